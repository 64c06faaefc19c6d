/*
 * Restores the saved geometry on show, then lets each resize, move or state change restart a
 * single-shot 300 ms timer whose timeout writes saveGeometry under the same key.
 */
#include "window_placement.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace common {

// Parented to the window, so it is destroyed with it.
WindowPlacement::WindowPlacement(QWidget& window) : QObject(&window), window_(window) {
    saver_.setSingleShot(true);
    saver_.setInterval(300);
    connect(&saver_, &QTimer::timeout, this, [this] { QSettings().setValue(key_, window_.saveGeometry()); });
}

void WindowPlacement::show(const QString& key) {
    key_ = key;
    const QByteArray geometry = QSettings().value(key_).toByteArray();
    if (!geometry.isEmpty() && window_.restoreGeometry(geometry))
        window_.show();
    else
        window_.showMaximized();
    window_.installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                                event->type() == QEvent::WindowStateChange))
        saver_.start();
    // Returning false leaves every event to the window.
    return false;
}

} // namespace common
