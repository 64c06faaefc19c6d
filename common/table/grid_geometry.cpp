/*
 * Converts between document lengths, in 0.1 mm units, and viewport pixels for the grid's rulers,
 * frozen header panes and scrolled area. Positions in the frozen part are measured from the ruler
 * edge; positions past it are measured from the frozen edge and shifted by the scroll offset. When
 * rows are hidden, row positions come from the shownTops prefix sums instead of from the document.
 */
#include "common/table/grid_geometry.h"

#include <algorithm>

namespace common {

// columnLeft of the first scrolled column is the total width of the frozen columns.
double GridGeometry::frozenRight() const {
    return rulerWidth + toPixels(doc->columnLeft(headerColumns() + 1));
}

double GridGeometry::frozenBottom() const {
    return rulerHeight + toPixels(rowTop(headerRows() + 1));
}

qint64 GridGeometry::rowTop(int row) const {
    if (!shownTops)
        return doc->rowTop(row);
    // The row is clamped, so row 0 reads entry 1 and rows beyond count + 1 read the bottom edge.
    return (*shownTops)[size_t(std::clamp(row, 1, doc->rowCount() + 1))];
}

// The row whose band holds offset: hidden rows hold none, so a shown row comes back.
int GridGeometry::rowAt(qint64 offset) const {
    if (!shownTops)
        return doc->rowAt(offset);
    const auto first = shownTops->begin() + 1;
    const auto end = shownTops->begin() + doc->rowCount() + 2;
    // upper_bound finds the first top greater than offset, and one less is the row whose band
    // holds it. With tops 0, 50, 50, 80 for rows 1 to 4 (row 2 hidden), an offset of 50 gives row
    // 3.
    int row = int(std::upper_bound(first, end, offset) - shownTops->begin()) - 1;
    row = std::clamp(row, 1, doc->rowCount());
    // Steps back over rows with zero height, such as a hidden last row that the clamp landed on,
    // to the nearest shown row above.
    while (row > 1 && rowTop(row) == rowTop(row + 1))
        --row;
    return row;
}

double GridGeometry::columnX(int column) const {
    if (column <= headerColumns())
        return rulerWidth + toPixels(doc->columnLeft(column));
    // A scrolled column starts at the frozen edge plus its distance from the first scrolled
    // column, minus the scroll. With a frozen edge at 100 px, a distance of 300 px and scrollX
    // 120, the result is 280.
    return frozenRight() + toPixels(doc->columnLeft(column) - doc->columnLeft(headerColumns() + 1)) - scrollX;
}

double GridGeometry::rowY(int row) const {
    if (row <= headerRows())
        return rulerHeight + toPixels(rowTop(row));
    return frozenBottom() + toPixels(rowTop(row) - rowTop(headerRows() + 1)) - scrollY;
}

QRectF GridGeometry::rangeRect(const CellRange& range) const {
    const double left = columnX(range.column);
    const double top = rowY(range.row);
    return QRectF(left, top, columnX(range.column + range.columns) - left,
                  rowY(range.row + range.rows) - top);
}

int GridGeometry::columnAtX(double x) const {
    if (x < rulerWidth || doc->columnCount() == 0)
        return 0;
    // Inverts columnX: frozen pixels count from the ruler, and scrolled pixels have the scroll
    // added back and the frozen width in units added on.
    const double units = x < frozenRight() ? (x - rulerWidth) / dotsPerUnit
                                           : (x - frozenRight() + scrollX) / dotsPerUnit +
                                                 double(doc->columnLeft(headerColumns() + 1));
    return doc->columnAt(qint64(units));
}

int GridGeometry::rowAtY(double y) const {
    if (y < rulerHeight || doc->rowCount() == 0)
        return 0;
    const double units =
        y < frozenBottom() ? (y - rulerHeight) / dotsPerUnit
                           : (y - frozenBottom() + scrollY) / dotsPerUnit + double(rowTop(headerRows() + 1));
    return rowAt(qint64(units));
}

CellRange GridGeometry::visibleScrolledBlock() const {
    const int firstRow = headerRows() + 1;
    const int firstColumn = headerColumns() + 1;
    if (firstRow > doc->rowCount() || firstColumn > doc->columnCount())
        return {};
    // Probing from no higher than the frozen edge keeps the block clear of the frozen rows; the
    // max with the header counts below does the same for a probe that lands inside them.
    const int top = rowAtY(std::max(frozenBottom(), rulerHeight));
    const int bottom = rowAtY(std::max(frozenBottom(), viewport.height()));
    const int left = columnAtX(std::max(frozenRight(), rulerWidth));
    const int right = columnAtX(std::max(frozenRight(), viewport.width()));
    const int row = std::max(top, firstRow);
    const int column = std::max(left, firstColumn);
    // The counts are floored at 0, so a block that shows nothing comes back empty.
    return {row, column, std::max(0, bottom - row + 1), std::max(0, right - column + 1)};
}

double GridGeometry::scrollWidth() const {
    // The content width covers only the scrolled columns; the range is whatever exceeds the room
    // right of the frozen edge, and never less than 0.
    const double content = toPixels(doc->totalWidth() - doc->columnLeft(headerColumns() + 1));
    return std::max(0.0, content - (viewport.width() - frozenRight()));
}

double GridGeometry::scrollHeight() const {
    const double content = toPixels(rowTop(doc->rowCount() + 1) - rowTop(headerRows() + 1));
    return std::max(0.0, content - (viewport.height() - frozenBottom()));
}

} // namespace common
