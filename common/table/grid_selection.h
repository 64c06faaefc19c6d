#pragma once

#include "common/table/table_document.h"

namespace common {

// The grid's selection: the cell where it began (anchor) and the cell it reaches (active). The block
// between them, grown over merged cells, is what is selected; its top-left cell is the cursor.
struct GridSelection {
    int anchorRow = 1;
    int anchorColumn = 1;
    int activeRow = 1;
    int activeColumn = 1;

    CellRange block(const TableDocument& document) const;
    // The selection of one cell (its merged block when merged).
    static GridSelection at(int row, int column) { return {row, column, row, column}; }
    // Keeps both ends inside the document (1, 1 for an empty one).
    GridSelection clamped(const TableDocument& document) const;
};

// The smallest block holding range and every merged block it touches.
CellRange withMerges(const TableDocument& document, CellRange range);

// The cell one step away from (row, column) in a direction, stepping over merged blocks and staying
// inside the table. Steps may be larger than one (page moves).
void stepCell(const TableDocument& document, int& row, int& column, int rowStep, int columnStep);

} // namespace common
