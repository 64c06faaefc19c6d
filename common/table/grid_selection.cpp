/*
 * Computes selection blocks and cursor steps over a table whose merged blocks must stay whole.
 * withMerges grows a range until it covers every merge it touches, block builds the
 * anchor-to-active rectangle through it, and stepCell moves from one merged block to the next.
 */
#include "common/table/grid_selection.h"

#include <algorithm>

namespace common {

CellRange withMerges(const TableDocument& document, CellRange range) {
    range = document.clipped(range);
    if (range.isEmpty())
        return range;
    // Repeats until a pass grows nothing, because covering one merge can bring the range into
    // contact with another one.
    for (bool grown = true; grown;) {
        grown = false;
        for (const CellRange& m : document.merges()) {
            if (m.row > range.lastRow() || m.lastRow() < range.row || m.column > range.lastColumn() ||
                m.lastColumn() < range.column)
                continue;
            const int row = std::min(range.row, m.row);
            const int column = std::min(range.column, m.column);
            const CellRange grownRange{row, column, std::max(range.lastRow(), m.lastRow()) - row + 1,
                                       std::max(range.lastColumn(), m.lastColumn()) - column + 1};
            if (grownRange != range) {
                range = grownRange;
                grown = true;
            }
        }
    }
    return range;
}

// Normalizes the two ends: anchor (5, 4) and active (2, 6) give row 2, column 4, 4 rows by 3
// columns, before merges are added.
CellRange GridSelection::block(const TableDocument& document) const {
    const int row = std::min(anchorRow, activeRow);
    const int column = std::min(anchorColumn, activeColumn);
    return withMerges(document, {row, column, std::abs(activeRow - anchorRow) + 1,
                                 std::abs(activeColumn - anchorColumn) + 1});
}

GridSelection GridSelection::clamped(const TableDocument& document) const {
    // The max with 1 keeps clamp's upper bound at least its lower bound, so an empty document
    // yields (1, 1).
    const int rows = std::max(1, document.rowCount());
    const int columns = std::max(1, document.columnCount());
    return {std::clamp(anchorRow, 1, rows), std::clamp(anchorColumn, 1, columns),
            std::clamp(activeRow, 1, rows), std::clamp(activeColumn, 1, columns)};
}

void stepCell(const TableDocument& document, int& row, int& column, int rowStep, int columnStep) {
    const CellRange here = document.mergedRange(row, column);
    if (here.isEmpty())
        return;
    // Steps are taken from the far edge of the current merged block: from a block over rows 3–5,
    // one step down lands on row 6 and one step up on row 2.
    if (rowStep > 0)
        row = here.lastRow() + rowStep;
    else if (rowStep < 0)
        row = here.row + rowStep;
    if (columnStep > 0)
        column = here.lastColumn() + columnStep;
    else if (columnStep < 0)
        column = here.column + columnStep;
    row = std::clamp(row, 1, document.rowCount());
    column = std::clamp(column, 1, document.columnCount());
    // Snaps onto the top-left of any merged block it landed inside, so the cursor never rests on a
    // covered cell.
    const CellRange there = document.mergedRange(row, column);
    row = there.row;
    column = there.column;
}

} // namespace common
