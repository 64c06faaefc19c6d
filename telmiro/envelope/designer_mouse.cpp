// The designer's mouse: pressing, dragging and hovering the field labels, the handle and the panel.
#include "telmiro/envelope/envelope_designer.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace telmiro {

namespace {
// Gives back the event as a mouse event only for a left-button press, and null for anything else.
// The cast comes first, but eventFilter only sends press, move and release events here.
QMouseEvent* leftPress(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    return event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton ? mouse : nullptr;
}

// True while the left button is down during this event, so a hover, or a drag with another button,
// never moves anything.
bool leftHeld(QEvent* event) {
    return (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0;
}

// Where the mouse is in the widget's parent.
QPoint inParent(QWidget* widget, QEvent* event) {
    return widget->mapToParent(static_cast<QMouseEvent*>(event)->position().toPoint());
}
} // namespace

// Only press, move and release are handled. The label, handle and panel handlers always return
// true, so those events stop here and never reach their widget. The canvas and client fall through
// to QDialog::eventFilter and still get theirs.
bool EnvelopeDesigner::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    for (int i = 0; i < kFieldCount; ++i)
        if (watched == labels_[size_t(i)])
            return fieldMouse(fieldAt(i), event);
    if (watched == handle_)
        return handleMouse(event);
    if (watched == target_ && leftPress(event)) {
        showTarget();
        return true;
    }
    // The inner frame covers all of the panel but its 2 px border, so both frames have to start a
    // panel drag.
    if (watched == panel_ || watched == panel_->findChild<QFrame*>(QStringLiteral("图片框2")))
        return panelMouse(event);
    if (watched == canvas_ || watched == client_) {
        // Mouse tracking is on for the canvas, so every hover over it keeps the selected field
        // sized to the handle.
        if (type == QEvent::MouseMove && watched == canvas_)
            resizeSelectedToHandle();
        if (leftPress(event))
            emptyGeometryBoxes();
    }
    return QDialog::eventFilter(watched, event);
}

bool EnvelopeDesigner::fieldMouse(Field field, QEvent* event) {
    QLabel* label = labels_[size_t(indexOf(field))];
    // The press point inside the label is kept so the label moves by its grab point, not by its
    // corner.
    if (QMouseEvent* press = leftPress(event)) {
        selectField(field);
        dragOffset_ = press->position().toPoint();
        dragging_ = true;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        dragging_ = false;
        return true;
    }
    if (dragging_ && leftHeld(event)) {
        // The cursor in client coordinates minus the grab point is the new top-left. For example,
        // a press at (5, 3) in the label and a cursor at (105, 53) in the client put the label at
        // (100, 50), and the layout field records the same position.
        const QPoint at = inParent(label, event) - dragOffset_;
        EnvelopeField& f = layout_[field];
        f.left = at.x();
        f.top = at.y();
        label->move(at);
    }
    // Only moves get here, whether dragging or just hovering.
    refresh(field);
    return true;
}

bool EnvelopeDesigner::handleMouse(QEvent* event) {
    if (QMouseEvent* press = leftPress(event)) {
        dragOffset_ = press->position().toPoint();
        dragging_ = true;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        dragging_ = false;
        // Sizing again on release makes the field end exactly at the handle's final position.
        resizeSelectedToHandle();
        return true;
    }
    if (dragging_ && leftHeld(event))
        handle_->move(inParent(handle_, event) - dragOffset_);
    resizeSelectedToHandle();
    return true;
}

bool EnvelopeDesigner::panelMouse(QEvent* event) {
    if (QMouseEvent* press = leftPress(event)) {
        panel_->raise();
        // The grab point is taken in panel coordinates from the global position. The move maps the
        // global cursor into client_, the panel's parent, and subtracts it, so that point stays
        // under the cursor.
        dragOffset_ = panel_->mapFromGlobal(press->globalPosition().toPoint());
        dragging_ = true;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        dragging_ = false;
        return true;
    }
    if (dragging_ && leftHeld(event))
        panel_->move(client_->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()) -
                     dragOffset_);
    return true;
}

} // namespace telmiro
