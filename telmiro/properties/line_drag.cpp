/*
 * Filters the line widget's mouse events. A left press records the grip, moves with the button
 * held shift the line sideways, and a left release or hiding ends the drag.
 */
#include "line_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

namespace telmiro {

LineDrag::LineDrag(QWidget& line, QObject* parent) : QObject(parent), line_(line) {
    // Tracking delivers moves with no button down, which is why moved() fires outside a drag too.
    line.setMouseTracking(true);
    line.setCursor(Qt::SizeHorCursor);
    line.installEventFilter(this);
}

bool LineDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &line_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            break;
        grip_ = int(press->globalPosition().x()) - line_.x();
        return true;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (grip_ && (move->buttons() & Qt::LeftButton)) {
            const int right =
                line_.parentWidget() ? line_.parentWidget()->width() - line_.width() : line_.x();
            const int x = int(move->globalPosition().x()) - *grip_;
            line_.move(std::clamp(x, 0, std::max(0, right)), line_.y());
        }
        emit moved();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            grip_.reset();
        return true;
    case QEvent::Hide:
        // Hiding mid-drag drops the grip, so a stale drag does not resume on the next move.
        grip_.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace telmiro
