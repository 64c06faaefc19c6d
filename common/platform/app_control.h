#pragma once

#include <QStringList>

namespace common {

// Ending and restarting the process; tests observe instead of acting.
class AppControl {
public:
    virtual ~AppControl() = default;
    virtual void exit(int code) = 0;
    // Starts a new copy of the running program, then ends this one.
    virtual void restart() = 0;
};

class ProcessControl : public AppControl {
public:
    [[noreturn]] void exit(int code) override;
    [[noreturn]] void restart() override;
};

} // namespace common
