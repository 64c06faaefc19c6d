#pragma once

#include <QGuiApplication>

namespace corvel {

// The wait cursor for a long run, lifted while the user looks at a preview or a message.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    template <typename Run> auto lifted(Run run) {
        QGuiApplication::restoreOverrideCursor();
        struct Again {
            ~Again() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        } again;
        return run();
    }
};

} // namespace corvel
