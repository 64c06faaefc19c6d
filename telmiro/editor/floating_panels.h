#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace telmiro {

// The floating panels (property panel, calculator, calendar) stay above other windows while the main
// window or one of them is active, and step back while a modal dialog is open. Only panels that still exist
// are touched.
class FloatingPanels {
public:
    void add(QWidget* panel);
    bool contains(const QWidget* window) const;
    // Follows the main window's activation.
    void setOnTop(bool onTop);
    void lower() { setOnTop(false); }
    void raise() { setOnTop(true); }
    bool isOnTop(const QWidget* panel) const;
    // Shows a panel, active and above the others, and keeps it among the panels.
    void show(QWidget* panel);

private:
    QList<QPointer<QWidget>> panels_;
};

// True when the mouse is strictly inside the 7-pixel strip at the window's left edge.
bool inRevealStrip(const QPoint& mouse, const QRect& window);

// The tool panel comes out when the mouse touches the main window's left edge.
class EdgeReveal {
public:
    void setPanel(QWidget* panel) { panel_ = panel; }
    QWidget* panel() const { return panel_; }
    // One tick of the timer: mouse and window in screen coordinates.
    void tick(const QPoint& mouse, const QRect& window);
    // A press or move over the grid sends it back.
    void hidePanel();
    int reveals() const { return reveals_; }

private:
    QPointer<QWidget> panel_;
    int reveals_ = 0;
};

} // namespace telmiro
