// Rows, columns, sizes, header counts and merged blocks of a table document.
#include "common/table/table_document.h"

#include <algorithm>

namespace common {

namespace {
// How a run of rows (or columns) [first, first + length) moves when count are inserted before `before`.
void insertIntoSpan(int& first, int& length, int before, int count) {
    // Only a span that starts at or after the insertion point moves; a span the insertion point
    // falls strictly inside grows. For rows 3..5 (first 3, length 3): inserting 2 before 4 gives
    // 3..7, inserting before 3 gives 5..7, and inserting before 6 leaves the span unchanged.
    if (first >= before)
        first += count;
    else if (first + length > before)
        length += count;
}

// ... and when [from, from + count) are deleted.
void deleteFromSpan(int& first, int& length, int from, int count) {
    // overlap counts the deleted indices inside the span; a span starting inside the deleted run
    // now starts where the run began. For span 3..6 with 2..4 deleted: overlap is 2, first becomes
    // 2 and length 2, so old rows 5 and 6 now sit at 2 and 3. A span that is wholly deleted ends
    // with length 0.
    const int overlap = std::max(0, std::min(first + length, from + count) - std::max(first, from));
    if (first >= from + count)
        first -= count;
    else if (first >= from)
        first = from;
    length -= overlap;
}

// True when every cell of inner lies inside outer; a range encloses itself.
bool encloses(const CellRange& outer, const CellRange& inner) {
    return outer.row <= inner.row && outer.column <= inner.column && inner.lastRow() <= outer.lastRow() &&
           inner.lastColumn() <= outer.lastColumn();
}

// The smallest range covering both a and b; it may also cover cells that are in neither.
CellRange boundingBox(const CellRange& a, const CellRange& b) {
    const int row = std::min(a.row, b.row);
    const int column = std::min(a.column, b.column);
    return {row, column, std::max(a.lastRow(), b.lastRow()) - row + 1,
            std::max(a.lastColumn(), b.lastColumn()) - column + 1};
}

// Row-major order (row first, then column); the merges list is kept sorted by it.
bool byPosition(const CellRange& a, const CellRange& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

// Packs a position into one hash key, with the row in the high 32 bits and the column's bits in
// the low 32, so distinct pairs give distinct keys.
qint64 mergeKey(int row, int column) {
    return (qint64(row) << 32) | quint32(column);
}

// Prefix sums: offsets[k] is the summed size of the first k entries, so entry k+1 starts at
// offsets[k] and the last element is the total. Sizes {20, 30} give {0, 20, 50}.
void buildOffsets(std::vector<qint64>& offsets, const std::vector<int>& sizes) {
    offsets.resize(sizes.size() + 1);
    offsets[0] = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
        offsets[i + 1] = offsets[i] + sizes[i];
}

// Finds the 1-based entry containing offset, using upper_bound to get the first start beyond it.
// With {0, 20, 50}, both 25 and 20 give 2, since a boundary belongs to the entry that starts
// there. Offsets below 0 clamp to 1, and 50 or more clamp to the last entry. Zero-size entries are
// skipped: {0, 0, 20} with 0 gives 2. No entries gives 0.
int indexAt(const std::vector<qint64>& offsets, qint64 offset) {
    const int count = int(offsets.size()) - 1;
    if (count <= 0)
        return 0;
    const auto it = std::upper_bound(offsets.begin(), offsets.end(), offset);
    return std::clamp(int(it - offsets.begin()), 1, count);
}

// Sets size on the 1-based run first..first+count-1, clipped to the existing entries. Returns
// false for a size outside 0..kMaxLength, a non-positive count, or a run lying wholly outside. The
// bounds are in qint64 so first + count cannot overflow. With 5 entries, first 4 and count 10 set
// entries 4 and 5.
bool setRun(std::vector<int>& sizes, int first, int count, int size) {
    if (size < 0 || size > kMaxLength || count <= 0)
        return false;
    const qint64 begin = std::max(first, 1);
    const qint64 end = std::min<qint64>(qint64(first) + count, qint64(sizes.size()) + 1);
    if (begin >= end)
        return false;
    std::fill(sizes.begin() + (begin - 1), sizes.begin() + (end - 1), size);
    return true;
}
} // namespace

// An empty cache means stale, and rowTop and columnLeft rebuild it on their next call, so every
// change to counts or sizes must come through here.
void TableDocument::invalidateGeometry() {
    data_.rowTops.clear();
    data_.columnLefts.clear();
}

// Comparing count against kMaxRows - rows avoids computing rows + count past the int range; the
// cell total is multiplied in qint64.
bool TableDocument::canInsertRows(int count) const {
    return count >= 1 && count <= kMaxRows - data_.rows &&
           qint64(data_.rows + count) * data_.columns <= kMaxCells;
}

bool TableDocument::canInsertColumns(int count) const {
    return count >= 1 && count <= kMaxColumns - data_.columns &&
           qint64(data_.columns + count) * data_.rows <= kMaxCells;
}

// The cell limit is checked against the wider of the two column counts.
bool TableDocument::canAppendRows(const TableDocument& other) const {
    const int columns = std::max(data_.columns, other.columnCount());
    return qint64(data_.rows) + other.rowCount() <= kMaxRows &&
           (qint64(data_.rows) + other.rowCount()) * columns <= kMaxCells;
}

// before may be rows + 1, which appends at the end. Cells are stored row by row, so row before
// starts at (before - 1) * columns, and the new rows go in as one contiguous block of
// default-format cells.
bool TableDocument::insertRows(int before, int count) {
    Data& d = data_;
    if (before < 1 || before > d.rows + 1 || !canInsertRows(count))
        return false;
    std::vector<Cell>& cells = d.cells.own();
    cells.insert(cells.begin() + qsizetype(before - 1) * d.columns, size_t(count) * d.columns,
                 Cell{0, 0, d.formats.defaultFormat()});
    d.rowHeights.insert(d.rowHeights.begin() + (before - 1), size_t(count), kDefaultRowHeight);
    d.rows += count;
    moveData([&](int& row, int&) {
        row += row >= before ? count : 0;
        return true;
    });
    // Merges are shifted or grown by insertIntoSpan.
    for (CellRange& m : d.merges)
        insertIntoSpan(m.row, m.rows, before, count);
    // The header block grows when rows go in before or inside it: with 2 header rows, inserting
    // before 2 gives 3, while inserting before 3 leaves 2.
    if (before <= d.headerRows)
        d.headerRows += count;
    invalidateGeometry();
    invalidateMerges();
    return true;
}

bool TableDocument::deleteRows(int first, int count) {
    Data& d = data_;
    if (first < 1 || first > d.rows || count < 1)
        return false;
    // count may reach past the end, so it is cut to the rows left from first: with 10 rows, first
    // 8 and count 5 delete 3.
    const int n = std::min(count, d.rows - first + 1);
    std::vector<Cell>& cells = d.cells.own();
    const auto begin = cells.begin() + qsizetype(first - 1) * d.columns;
    const auto end = begin + qsizetype(n) * d.columns;
    // Each removed cell's text is released before the cells are erased.
    std::for_each(begin, end, [this](Cell& c) { releaseText(c); });
    cells.erase(begin, end);
    // The callback drops positions inside the deleted rows and moves later ones up by n.
    moveData([&](int& row, int&) {
        if (row >= first && row < first + n)
            return false;
        row -= row >= first + n ? n : 0;
        return true;
    });
    d.rowHeights.erase(d.rowHeights.begin() + (first - 1), d.rowHeights.begin() + (first - 1 + n));
    d.rows -= n;
    for (CellRange& m : d.merges)
        deleteFromSpan(m.row, m.rows, first, n);
    // A merge is dropped once it has no rows or is down to a single cell.
    std::erase_if(d.merges, [](const CellRange& m) { return m.rows <= 0 || qint64(m.rows) * m.columns < 2; });
    // Re-sorted because spans collapsing onto the same first row can fall out of order. A merge at
    // row 5 column 3 sorted before one at row 7 column 1 leaves both starting at row 4 once rows
    // 4..8 go, and column order must then put the second first.
    std::sort(d.merges.begin(), d.merges.end(), byPosition);
    // The header rows are treated as a span starting at row 1, so only the deleted rows inside it
    // come off its count.
    int headerStart = 1;
    deleteFromSpan(headerStart, d.headerRows, first, n);
    invalidateGeometry();
    invalidateMerges();
    return true;
}

// New columns change every row's layout in the row-major vector, so a new vector is built. Each
// row copies its cells left of before, then the rest shifted right by count, leaving
// default-format cells in the gap.
bool TableDocument::insertColumns(int before, int count) {
    Data& d = data_;
    if (before < 1 || before > d.columns + 1 || !canInsertColumns(count))
        return false;
    const int columns = d.columns + count;
    std::vector<Cell> cells(size_t(d.rows) * columns, Cell{0, 0, d.formats.defaultFormat()});
    const std::vector<Cell>& old = d.cells.own();
    for (int row = 0; row < d.rows; ++row) {
        const auto from = old.begin() + qsizetype(row) * d.columns;
        const auto to = cells.begin() + qsizetype(row) * columns;
        std::copy(from, from + (before - 1), to);
        std::copy(from + (before - 1), from + d.columns, to + (before - 1 + count));
    }
    d.cells.own() = std::move(cells);
    d.columnWidths.insert(d.columnWidths.begin() + (before - 1), size_t(count), kDefaultColumnWidth);
    d.columns = columns;
    moveData([&](int&, int& column) {
        column += column >= before ? count : 0;
        return true;
    });
    for (CellRange& m : d.merges)
        insertIntoSpan(m.column, m.columns, before, count);
    if (before <= d.headerColumns)
        d.headerColumns += count;
    invalidateGeometry();
    invalidateMerges();
    return true;
}

bool TableDocument::deleteColumns(int first, int count) {
    Data& d = data_;
    if (first < 1 || first > d.columns || count < 1)
        return false;
    // count is clipped as in deleteRows. The vector is then rebuilt row by row: the cells of the
    // deleted columns are released and the rest are copied together, closing the gap.
    const int n = std::min(count, d.columns - first + 1);
    const int columns = d.columns - n;
    std::vector<Cell> cells(size_t(d.rows) * columns);
    std::vector<Cell>& old = d.cells.own();
    for (int row = 0; row < d.rows; ++row) {
        const auto from = old.begin() + qsizetype(row) * d.columns;
        const auto to = cells.begin() + qsizetype(row) * columns;
        std::for_each(from + (first - 1), from + (first - 1 + n), [this](Cell& c) { releaseText(c); });
        std::copy(from, from + (first - 1), to);
        std::copy(from + (first - 1 + n), from + d.columns, to + (first - 1));
    }
    d.cells.own() = std::move(cells);
    moveData([&](int&, int& column) {
        if (column >= first && column < first + n)
            return false;
        column -= column >= first + n ? n : 0;
        return true;
    });
    d.columnWidths.erase(d.columnWidths.begin() + (first - 1), d.columnWidths.begin() + (first - 1 + n));
    d.columns = columns;
    for (CellRange& m : d.merges)
        deleteFromSpan(m.column, m.columns, first, n);
    // As with rows, a merge left empty or with one cell is dropped and the list is re-sorted.
    std::erase_if(d.merges,
                  [](const CellRange& m) { return m.columns <= 0 || qint64(m.rows) * m.columns < 2; });
    std::sort(d.merges.begin(), d.merges.end(), byPosition);
    int headerStart = 1;
    deleteFromSpan(headerStart, d.headerColumns, first, n);
    invalidateGeometry();
    invalidateMerges();
    return true;
}

// A row outside 1..rows gives 0.
int TableDocument::rowHeight(int row) const {
    return row >= 1 && row <= data_.rows ? data_.rowHeights[size_t(row - 1)] : 0;
}

int TableDocument::columnWidth(int column) const {
    return column >= 1 && column <= data_.columns ? data_.columnWidths[size_t(column - 1)] : 0;
}

bool TableDocument::setRowHeight(int first, int count, int height) {
    if (!setRun(data_.rowHeights, first, count, height))
        return false;
    invalidateGeometry();
    return true;
}

bool TableDocument::setColumnWidth(int first, int count, int width) {
    if (!setRun(data_.columnWidths, first, count, width))
        return false;
    invalidateGeometry();
    return true;
}

// row is clamped to 1..rows + 1, and rows + 1 gives the bottom edge, which is the table's total
// height. The cache is built on first use even though the method is const.
qint64 TableDocument::rowTop(int row) const {
    if (data_.rowTops.empty())
        buildOffsets(data_.rowTops, data_.rowHeights);
    return data_.rowTops[size_t(std::clamp(row, 1, data_.rows + 1) - 1)];
}

qint64 TableDocument::columnLeft(int column) const {
    if (data_.columnLefts.empty())
        buildOffsets(data_.columnLefts, data_.columnWidths);
    return data_.columnLefts[size_t(std::clamp(column, 1, data_.columns + 1) - 1)];
}

int TableDocument::rowAt(qint64 offset) const {
    // Called only to build the offset cache if it is stale.
    rowTop(1);
    return indexAt(data_.rowTops, offset);
}

int TableDocument::columnAt(qint64 offset) const {
    columnLeft(1);
    return indexAt(data_.columnLefts, offset);
}

// Clamped to 0..rows.
void TableDocument::setHeaderRows(int count) {
    data_.headerRows = std::clamp(count, 0, data_.rows);
}

void TableDocument::setHeaderColumns(int count) {
    data_.headerColumns = std::clamp(count, 0, data_.columns);
}

// The cell-to-merge map is built lazily over every cell each merge covers, and rebuilt whenever
// mergeIndexValid is false. It stores indices into merges, so any change to that list must
// invalidate it.
int TableDocument::mergeIndexAt(int row, int column) const {
    if (data_.merges.empty())
        return -1;
    if (!data_.mergeIndexValid) {
        data_.mergeOfCell.clear();
        for (int i = 0; i < int(data_.merges.size()); ++i) {
            const CellRange& m = data_.merges[size_t(i)];
            for (int r = m.row; r <= m.lastRow(); ++r)
                for (int c = m.column; c <= m.lastColumn(); ++c)
                    data_.mergeOfCell.insert(mergeKey(r, c), i);
        }
        data_.mergeIndexValid = true;
    }
    return data_.mergeOfCell.value(mergeKey(row, column), -1);
}

// A position outside the table gives an empty range; a cell in no merge gives its own one-cell
// range.
CellRange TableDocument::mergedRange(int row, int column) const {
    if (!isCell(row, column))
        return {};
    const int index = mergeIndexAt(row, column);
    return index >= 0 ? data_.merges[size_t(index)] : cellAt(row, column);
}

// The range is clipped and needs at least two cells. It then grows to the bounding box of every
// merge it partly overlaps, repeating until a full pass adds nothing, since each growth may reach
// further merges. With merges at rows 1-2 columns 1-2 and rows 3-4 columns 3-4, a request for rows
// 2-3 columns 2-3 becomes rows 1-4 columns 1-4.
bool TableDocument::merge(const CellRange& range) {
    CellRange r = clipped(range);
    if (r.isEmpty() || qint64(r.rows) * r.columns < 2)
        return false;
    for (bool grown = true; grown;) {
        grown = false;
        for (const CellRange& m : data_.merges) {
            if (!intersection(m, r).isEmpty() && !encloses(r, m)) {
                r = boundingBox(r, m);
                grown = true;
            }
        }
    }
    // Merges now inside the result are replaced by it, and it is inserted at its sorted place.
    std::erase_if(data_.merges, [&r](const CellRange& m) { return encloses(r, m); });
    data_.merges.insert(std::lower_bound(data_.merges.begin(), data_.merges.end(), r, byPosition), r);
    invalidateMerges();
    return true;
}

// Returns false for a cell outside the table or in no merge; otherwise the whole merge covering it
// is removed.
bool TableDocument::split(int row, int column) {
    const int index = isCell(row, column) ? mergeIndexAt(row, column) : -1;
    if (index < 0)
        return false;
    data_.merges.erase(data_.merges.begin() + index);
    invalidateMerges();
    return true;
}

} // namespace common
