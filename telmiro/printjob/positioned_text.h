#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

namespace telmiro {

// A positioned text as the envelope designer shows it and the printer puts it on paper: the top of its line
// at `at` (device pixels), in the painter's font and the given colour. Screen and paper draw through this
// one function, so that what the designer shows is what prints.
void drawPositionedText(QPainter& painter, QPointF at, const QString& text, const QColor& color);

} // namespace telmiro
