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
    bool contains(int r, int c) const {
        return r >= row && c >= column && qint64(r) < qint64(row) + rows &&
               qint64(c) < qint64(column) + columns;
    }
    bool operator==(const CellRange&) const = default;
};

// The range of one cell.
inline CellRange cellAt(int row, int column) {
    return {row, column, 1, 1};
}

} // namespace common
