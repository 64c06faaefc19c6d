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
};

} // namespace common
