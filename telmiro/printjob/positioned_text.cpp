/*
 * Draws non-empty text in the given colour with its line's top at the point, leaving the painter's
 * pen as it found it.
 */
#include "telmiro/printjob/positioned_text.h"

#include <QPainter>

namespace telmiro {

void drawPositionedText(QPainter& painter, QPointF at, const QString& text, const QColor& color) {
    if (text.isEmpty())
        return;
    painter.save();
    painter.setPen(color);
    // drawText places the baseline, so adding the ascent puts the line's top at `at`.
    painter.drawText(at + QPointF(0, painter.fontMetrics().ascent()), text);
    painter.restore();
}

} // namespace telmiro
