#pragma once

namespace common {

// A progress window over long work; it closes when destroyed.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows done of the total; false once the user has asked to cancel.
    virtual bool advance(int done) = 0;
};

// For callers that show nothing.
class NoProgress : public Progress {
public:
    bool advance(int) override { return true; }
};

} // namespace common
