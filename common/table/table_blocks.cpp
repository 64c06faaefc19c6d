// Copying blocks of cells between documents: extract, paste and append.
#include "common/table/table_document.h"

#include <algorithm>

namespace common {

namespace {
// Shifts the range's corner by the given rows and columns and keeps its size.
CellRange moved(const CellRange& range, int rows, int columns) {
    return {range.row + rows, range.column + columns, range.rows, range.columns};
}
} // namespace

// Copies one cell's text, byte data, format and lines. Format indexes belong to each document's
// own table, so each source format is interned here once. The resulting index is cached in
// formatMap, which callers share across a whole block.
void TableDocument::copyCell(const TableDocument& source, int sourceRow, int sourceColumn, int row,
                             int column, QHash<quint32, quint32>& formatMap) {
    const Cell& from = source.cell(sourceRow, sourceColumn);
    Cell& to = cell(row, column);
    storeText(to, source.textOf(from));
    setData(row, column, source.data(sourceRow, sourceColumn));
    auto it = formatMap.constFind(from.format);
    if (it == formatMap.constEnd())
        it = formatMap.insert(from.format, data_.formats.intern(source.data_.formats.at(from.format)));
    to.format = it.value();
    to.setLines(from.lines());
}

// Builds a standalone document from the clipped range with its row heights, column widths, cells
// and print settings. Merges are cut to the range and moved so the range's corner becomes row 1,
// column 1. For example, a merge over rows 3..6 extracted from row 5 on becomes rows 1..2.
TableDocument TableDocument::extract(const CellRange& range) const {
    const CellRange r = clipped(range);
    TableDocument block(r.rows, r.columns);
    QHash<quint32, quint32> formatMap;
    for (int row = 0; row < r.rows; ++row) {
        block.data_.rowHeights[size_t(row)] = rowHeight(r.row + row);
        for (int column = 0; column < r.columns; ++column)
            block.copyCell(*this, r.row + row, r.column + column, row + 1, column + 1, formatMap);
    }
    for (int column = 0; column < r.columns; ++column)
        block.data_.columnWidths[size_t(column)] = columnWidth(r.column + column);
    for (const CellRange& m : data_.merges) {
        const CellRange inside = intersection(m, r);
        if (!inside.isEmpty())
            block.merge(moved(inside, 1 - r.row, 1 - r.column));
    }
    block.data_.print = data_.print;
    return block;
}

namespace {
// Rows or columns still missing for a block of `needed` starting at `first` in a table of `count`.
int shortfall(int first, int needed, int count) {
    // Example: first 8, needed 5, count 10 gives 8 + 5 − 1 − 10 = 2 to add. The sum is taken in 64
    // bits, and a block that already fits gives 0.
    return int(std::max<qint64>(0, qint64(first) + needed - 1 - count));
}
} // namespace

bool TableDocument::paste(const TableDocument& block, int row, int column, bool extend) {
    // A document pasted into itself is pasted from a copy, because extending and overwriting would
    // change the very cells being read.
    if (&block == this)
        return paste(TableDocument(block), row, column, extend);
    if (!isCell(row, column))
        return false;
    // With extend, rows and columns are added at the end so the whole block fits; without it, the
    // block is clipped at the table's edge.
    if (extend) {
        insertRows(data_.rows + 1, shortfall(row, block.rowCount(), data_.rows));
        insertColumns(data_.columns + 1, shortfall(column, block.columnCount(), data_.columns));
    }
    const CellRange target = clipped({row, column, block.rowCount(), block.columnCount()});
    if (target.isEmpty())
        return false;
    // Every merge touching the target is dropped whole, including any part outside it, before the
    // block's own merges are laid in.
    std::erase_if(data_.merges, [&target](const CellRange& m) { return !intersection(m, target).isEmpty(); });
    invalidateMerges();
    QHash<quint32, quint32> formatMap;
    for (int r = 0; r < target.rows; ++r)
        for (int c = 0; c < target.columns; ++c)
            copyCell(block, r + 1, c + 1, target.row + r, target.column + c, formatMap);
    // The block's merges are moved so its cell (1, 1) lands on (row, column), then cut to the
    // clipped target.
    for (const CellRange& m : block.merges()) {
        const CellRange inside = intersection(moved(m, row - 1, column - 1), target);
        if (!inside.isEmpty())
            merge(inside);
    }
    return true;
}

// Rows shorter than the widest are padded with empty texts, since QStringList::value gives an
// empty string past the end. This keeps the block rectangular.
bool TableDocument::pasteTexts(const QList<QStringList>& rows, int row, int column, bool extend) {
    int width = 0;
    for (const QStringList& line : rows)
        width = std::max(width, int(line.size()));
    TextBlock block(width);
    block.reserveRows(rows.size());
    for (const QStringList& line : rows)
        for (int c = 0; c < width; ++c)
            block.append(line.value(c));
    return pasteTexts(block, row, column, extend);
}

bool TableDocument::pasteTexts(const TextBlock& block, int row, int column, bool extend) {
    if (!isCell(row, column) || block.rows() == 0)
        return false;
    if (extend) {
        insertRows(data_.rows + 1, shortfall(row, int(block.rows()), data_.rows));
        insertColumns(data_.columns + 1, shortfall(column, block.columns(), data_.columns));
    }
    const CellRange target = clipped({row, column, int(block.rows()), block.columns()});
    QString& texts = data_.texts.own();
    // Offsets are taken relative to the store's start. unusedText starts as the whole buffer and
    // drops by each text placed, so texts that are clipped off or too long stay counted as unused.
    if (texts.isEmpty() && block.textSize() <= kMaxTextStore) {
        // The block's buffer becomes the store as it is: shared, not copied, until either changes.
        texts = block.buffer();
        data_.unusedText = texts.size();
        for (int r = 0; r < target.rows; ++r) {
            for (int c = 0; c < target.columns; ++c) {
                const QStringView text = block.text(r, c);
                // A text that is too long leaves its cell as it was.
                if (text.size() > kMaxTextLength)
                    continue;
                Cell& to = cell(target.row + r, target.column + c);
                to.textOffset = quint32(text.data() - texts.constData());
                to.setTextLength(quint32(text.size()));
                data_.unusedText -= text.size();
            }
        }
        return true;
    }
    // Reserving at least double the capacity makes repeated pastes grow the store geometrically.
    if (texts.capacity() < texts.size() + block.textSize())
        texts.reserve(std::max(texts.size() + block.textSize(), 2 * texts.capacity()));
    for (int r = 0; r < target.rows; ++r)
        for (int c = 0; c < target.columns; ++c)
            storeText(cell(target.row + r, target.column + c), block.text(r, c));
    return true;
}

// Widens this table to the other's column count, giving the new columns the other's widths. Then
// it appends the other's rows below, with their heights, cells, formats and merges shifted down by
// the old row count. An other with no rows can still widen the table.
bool TableDocument::appendRows(const TableDocument& other) {
    if (&other == this)
        return appendRows(TableDocument(other));
    if (!canAppendRows(other))
        return false;
    const int oldRows = data_.rows;
    const int oldColumns = data_.columns;
    const int columns = std::max(oldColumns, other.columnCount());
    if (columns > oldColumns) {
        insertColumns(oldColumns + 1, columns - oldColumns);
        for (int c = oldColumns + 1; c <= columns; ++c)
            setColumnWidth(c, 1, other.columnWidth(c));
    }
    if (other.rowCount() == 0)
        return true;
    insertRows(oldRows + 1, other.rowCount());
    QHash<quint32, quint32> formatMap;
    for (int r = 1; r <= other.rowCount(); ++r) {
        data_.rowHeights[size_t(oldRows + r - 1)] = other.rowHeight(r);
        for (int c = 1; c <= other.columnCount(); ++c)
            copyCell(other, r, c, oldRows + r, c, formatMap);
    }
    // Merges are pushed directly rather than through merge(), because they lie entirely in the
    // freshly added rows.
    for (const CellRange& m : other.merges())
        data_.merges.push_back(moved(m, oldRows, 0));
    // Row heights were written straight into rowHeights, so the cached geometry must be rebuilt.
    invalidateGeometry();
    invalidateMerges();
    return true;
}

} // namespace common
