#pragma once

#include "common/table/table_document.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace common {

struct PaintOptions {
    // Device pixels per 0.1 mm: the device's dots per inch ÷ 254, times the zoom.
    double dotsPerUnit = 96.0 / 254.0;
    QColor lineColor = Qt::black;
    // Light dashed lines on the edges that have no line (the screen's grid; never printed).
    bool emptyLines = false;
};

// Draws blocks of a document in device pixels, so texts and lines are as sharp on a 1200 dpi printer
// as on the screen: fonts get pixel sizes, the painter is never scaled. Screen, print and preview all
// draw through here.
class TablePainter {
public:
    TablePainter(const TableDocument& document, PaintOptions options) : doc_(document), options_(options) {}

    // Draws block (clipped to the table) with its top-left corner at topLeft, clipped to the block: merged
    // cells reaching outside it show their part. Pictures that cannot be read are left out.
    void paint(QPainter& painter, const CellRange& block, QPointF topLeft) const;

    // Where a range lies when block is drawn at topLeft.
    QRectF rangeRect(const CellRange& range, const CellRange& block, QPointF topLeft) const;
    double toDevice(qint64 length) const { return double(length) * options_.dotsPerUnit; }
    // The font a cell's format asks for, sized for this device.
    QFont font(const CellFormat& format) const;

private:
    void paintCell(QPainter& painter, const CellRange& cell, const QRectF& rect) const;
    void paintEdges(QPainter& painter, const CellRange& block, QPointF topLeft) const;
    void paintDiagonals(QPainter& painter, int lines, const QRectF& rect) const;

    const TableDocument& doc_;
    PaintOptions options_;
};

} // namespace common
