#pragma once

#include <QtGlobal>

namespace common {

// A block of cells: first row, first column, row count, column count. Rows and columns count from 1.
struct CellRange {
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;

    bool isEmpty() const { return rows <= 0 || columns <= 0; }
    // Only meaningful for a range already clipped to a table (no overflow there).
    int lastRow() const { return row + rows - 1; }
    int lastColumn() const { return column + columns - 1; }
    bool operator==(const CellRange&) const = default;
};

// The range of one cell.
inline CellRange cellAt(int row, int column) {
    return {row, column, 1, 1};
}

// The cells two ranges share (empty when none); both must lie within a table.
inline CellRange intersection(const CellRange& a, const CellRange& b) {
    const int row = a.row > b.row ? a.row : b.row;
    const int column = a.column > b.column ? a.column : b.column;
    const int lastRow = a.lastRow() < b.lastRow() ? a.lastRow() : b.lastRow();
    const int lastColumn = a.lastColumn() < b.lastColumn() ? a.lastColumn() : b.lastColumn();
    if (a.isEmpty() || b.isEmpty() || row > lastRow || column > lastColumn)
        return {};
    return {row, column, lastRow - row + 1, lastColumn - column + 1};
}

} // namespace common
