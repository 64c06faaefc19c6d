/*
 * Tracks floating panel windows, keeps their stay-on-top hint in step, and reveals a panel from
 * the window's left edge. FloatingPanels holds QPointers, so destroyed panels become null and are
 * pruned on the next add. setOnTop and isOnTop use the native window's flags when one exists.
 * EdgeReveal shows its panel at x = 0 whenever a tick finds the mouse in the strip.
 */
#include "floating_panels.h"

#include <QWindow>
#include <algorithm>

namespace telmiro {

void FloatingPanels::add(QWidget* panel) {
    // Panels destroyed since the last add are dropped here.
    panels_.removeAll(nullptr);
    if (!panels_.contains(panel))
        panels_ << panel;
}

bool FloatingPanels::contains(const QWidget* window) const {
    return window && std::any_of(panels_.begin(), panels_.end(),
                                 [window](const QPointer<QWidget>& panel) { return panel == window; });
}

void FloatingPanels::setOnTop(bool onTop) {
    for (const QPointer<QWidget>& panel : panels_) {
        if (!panel || isOnTop(panel) == onTop)
            continue;
        // On a window that exists the hint changes in place; QWidget's own flags would hide and show it
        // again, and showing would take the activation.
        if (QWindow* window = panel->windowHandle())
            window->setFlag(Qt::WindowStaysOnTopHint, onTop);
        else
            panel->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
}

bool FloatingPanels::isOnTop(const QWidget* panel) const {
    const Qt::WindowFlags flags =
        panel->windowHandle() ? panel->windowHandle()->flags() : panel->windowFlags();
    return flags.testFlag(Qt::WindowStaysOnTopHint);
}

void FloatingPanels::show(QWidget* panel) {
    add(panel);
    panel->show();
    panel->raise();
    panel->activateWindow();
    raise();
}

bool inRevealStrip(const QPoint& mouse, const QRect& window) {
    // The bounds are strict: for a window at left 100, only x from 101 to 106 counts, and the top
    // and bottom rows are excluded.
    return mouse.x() > window.left() && mouse.x() < window.left() + 7 && mouse.y() > window.top() &&
           mouse.y() < window.top() + window.height();
}

void EdgeReveal::tick(const QPoint& mouse, const QRect& window) {
    if (!panel_ || !inRevealStrip(mouse, window))
        return;
    panel_->move(0, panel_->y());
    panel_->show();
    // Only the first reveal repaints the panel.
    if (++reveals_ == 1)
        panel_->update();
}

void EdgeReveal::hidePanel() {
    if (panel_ && panel_->isVisible())
        panel_->hide();
}

} // namespace telmiro
