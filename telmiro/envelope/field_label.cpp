/*
 * Paints a designer field: the label's frame first, then its text through drawPositionedText at
 * the contents' top-left, in the colour set by setTextColor.
 */
#include "telmiro/envelope/field_label.h"

#include "telmiro/printjob/positioned_text.h"

#include <QPainter>

namespace telmiro {

void FieldLabel::setTextColor(const QColor& color) {
    color_ = color;
    update();
}

void FieldLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(font());
    drawPositionedText(painter, contentsRect().topLeft(), text(), color_);
}

} // namespace telmiro
