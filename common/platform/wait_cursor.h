#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace common {

// The wait cursor for as long as it lives.
class [[nodiscard]] WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Runs run with the ordinary cursor, for a message or a preview the user looks at meanwhile.
    template <typename Run> auto lifted(Run run) {
        QGuiApplication::restoreOverrideCursor();
        struct Again {
            ~Again() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        } again;
        return run();
    }
};

} // namespace common
