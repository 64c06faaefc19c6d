#pragma once

#include "common/table/table_document.h"

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace common {

// Where cells lie on the grid view's viewport: the rulers along the top and left, the frozen header rows
// and columns next to them, and the scrolled rest. Pixel coordinates of the viewport.
struct GridGeometry {
    const TableDocument* doc = nullptr;
    double dotsPerUnit = 1.0; // pixels per 0.1 mm at the current zoom
    double rulerWidth = 0;    // the left band with row numbers (0 when hidden)
    double rulerHeight = 0;   // the top band with column numbers
    double scrollX = 0;       // pixels scrolled past the frozen columns
    double scrollY = 0;
    QSizeF viewport;
    // With rows hidden: each row's top edge as the view shows it, in 0.1 mm, indexed 1 … count + 1 (a
    // hidden row has no height). Null when every row shows.
    const std::vector<qint64>* shownTops = nullptr;

    int headerRows() const { return doc->headerRows(); }
    int headerColumns() const { return doc->headerColumns(); }
    // Where the scrolled part begins.
    double frozenRight() const;
    double frozenBottom() const;
    // Left edge of a column (top edge of a row); count + 1 gives the table's right (bottom) edge.
    double columnX(int column) const;
    double rowY(int row) const;
    QRectF rangeRect(const CellRange& range) const;
    // The column (row) under a pixel, clamped to the table; 0 over the ruler or when there is none.
    int columnAtX(double x) const;
    int rowAtY(double y) const;
    // Scrolled columns (rows) that show, from the first partly visible to the last.
    CellRange visibleScrolledBlock() const;
    // Pixels the scrolled part needs beyond what shows, for the scroll bars.
    double scrollWidth() const;
    double scrollHeight() const;
    double toPixels(qint64 length) const { return double(length) * dotsPerUnit; }

private:
    // Where a row's top edge shows (doc->rowTop when no row is hidden), and the row shown at an offset.
    qint64 rowTop(int row) const;
    int rowAt(qint64 offset) const;
};

} // namespace common
