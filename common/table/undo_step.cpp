/*
 * Records one document change for undo and redo. The constructor takes the state before the change
 * over the declared reach, which keptReach widens to a whole image when a cell block covers more
 * than half the table. finish takes the state after the change and reports whether anything
 * changed. undo and redo each first call restructure, which inserts or deletes rows or columns to
 * go between the two frames. put then writes the kept state back: a whole image replaces the
 * document; otherwise the counts are aligned at the end, the kept block is copied in, and the
 * header counts and merges are restored.
 */
#include "common/table/undo_step.h"

namespace common {

namespace {
using Kind = ChangeReach::Kind;

bool removesCells(Kind kind) {
    return kind == Kind::DeleteRows || kind == Kind::DeleteColumns;
}
} // namespace

namespace {
// A block of more than half the table is kept as the whole document's image: as small, and cheaper to
// take than copying its cells one by one.
ChangeReach keptReach(const TableDocument& document, const ChangeReach& reach) {
    // Only Cells reaches are widened. A 10 by 10 table holds 100 cells: a 6 by 9 block (54,
    // doubled to 108) becomes whole, while a 5 by 10 block (100, not more) stays Cells. An empty
    // table is never widened.
    if (reach.kind != Kind::Cells)
        return reach;
    const CellRange r = document.clipped(reach.range);
    const qint64 cells = qint64(document.rowCount()) * document.columnCount();
    return qint64(r.rows) * r.columns * 2 > cells && cells > 0 ? ChangeReach::whole() : reach;
}
} // namespace

// reach_ is declared before before_, so it is already widened when take reads it.
UndoStep::UndoStep(const TableDocument& before, const ChangeReach& reach)
    : reach_(keptReach(before, reach)), before_(take(before, reach_)) {}

// Formats are compared by value through each document's own format table.
bool UndoStep::sameCells(const TableDocument& a, const TableDocument& b) {
    const TableDocument::Data& x = a.data_;
    const TableDocument::Data& y = b.data_;
    if (x.rows != y.rows || x.columns != y.columns || x.rowHeights != y.rowHeights ||
        x.columnWidths != y.columnWidths || x.blobs != y.blobs || x.merges != y.merges)
        return false;
    for (int r = 1; r <= x.rows; ++r)
        for (int c = 1; c <= x.columns; ++c) {
            const TableDocument::Cell& p = a.cell(r, c);
            const TableDocument::Cell& q = b.cell(r, c);
            if (p.packed != q.packed || a.textOf(p) != b.textOf(q) ||
                !(x.formats.at(p.format) == y.formats.at(q.format)))
                return false;
        }
    return true;
}

void UndoStep::shareWith(const UndoStep& previous) {
    // Assigning the equal image makes both steps hold one implicitly shared QByteArray buffer.
    if (!before_.image.isEmpty() && before_.image == previous.after_.image)
        before_.image = previous.after_.image;
}

UndoStep::State UndoStep::take(const TableDocument& document, const ChangeReach& reach) {
    const TableDocument::Data& d = document.data_;
    State state;
    // The frame is kept for every kind.
    state.frame = {d.rows, d.columns, d.headerRows, d.headerColumns, d.merges};
    const CellRange& r = reach.range;
    switch (reach.kind) {
    case Kind::Whole:
        state.image = document.toBytes();
        break;
    case Kind::Cells:
        state.at = document.clipped(r);
        break;
    // A deletion keeps its rows across all columns, which are the cells undo puts back; insertions
    // keep no cells.
    case Kind::DeleteRows:
        state.at = document.clipped({r.row, 1, r.rows, d.columns});
        break;
    case Kind::DeleteColumns:
        state.at = document.clipped({1, r.column, d.rows, r.columns});
        break;
    case Kind::InsertRows:
    case Kind::InsertColumns:
        break;
    }
    if (!state.at.isEmpty())
        state.block = document.extract(state.at);
    return state;
}

bool UndoStep::finish(const TableDocument& after) {
    after_ = take(after, reach_);
    // Only what is put back is kept: the cells a deletion removed, the cells as they were and are.
    if (removesCells(reach_.kind))
        after_.block = TableDocument();
    // Structural kinds count as changed only when the row or column count moved.
    switch (reach_.kind) {
    case Kind::Whole:
        return before_.image != after_.image;
    case Kind::Cells:
        return !(before_.frame == after_.frame) || before_.at != after_.at ||
               !sameCells(before_.block, after_.block);
    case Kind::InsertRows:
    case Kind::DeleteRows:
    case Kind::InsertColumns:
    case Kind::DeleteColumns:
        return before_.frame.rows != after_.frame.rows || before_.frame.columns != after_.frame.columns;
    }
    return true;
}

void UndoStep::restructure(TableDocument& document, bool forward) const {
    // The counts in the two frames decide the direction. deleteRows(5, 3) on 10 rows leaves 7, so
    // undoing goes from 7 to 10 by inserting 3 rows at 5 for put to fill.
    const Frame& from = forward ? before_.frame : after_.frame;
    const Frame& to = forward ? after_.frame : before_.frame;
    const CellRange& r = reach_.range;
    if (reach_.kind == Kind::InsertRows || reach_.kind == Kind::DeleteRows) {
        if (to.rows > from.rows)
            document.insertRows(r.row, to.rows - from.rows);
        else
            document.deleteRows(r.row, from.rows - to.rows);
    } else if (reach_.kind == Kind::InsertColumns || reach_.kind == Kind::DeleteColumns) {
        if (to.columns > from.columns)
            document.insertColumns(r.column, to.columns - from.columns);
        else
            document.deleteColumns(r.column, from.columns - to.columns);
    }
}

void UndoStep::put(TableDocument& document, const State& state) {
    if (!state.image.isEmpty()) {
        document.fromBytes(state.image);
        return;
    }
    TableDocument::Data& d = document.data_;
    const Frame& f = state.frame;
    // Growth at the table's end (a paste that extends it) is taken back or made again.
    if (d.rows > f.rows)
        document.deleteRows(f.rows + 1, d.rows - f.rows);
    else if (d.rows < f.rows)
        document.insertRows(d.rows + 1, f.rows - d.rows);
    if (d.columns > f.columns)
        document.deleteColumns(f.columns + 1, d.columns - f.columns);
    else if (d.columns < f.columns)
        document.insertColumns(d.columns + 1, f.columns - d.columns);
    const CellRange& at = state.at;
    // One format map serves every copyCell call of this put.
    QHash<quint32, quint32> formatMap;
    for (int r = 1; r <= state.block.rowCount(); ++r) {
        // at.row + r - 2 is the zero-based index of table row at.row + r - 1.
        d.rowHeights[size_t(at.row + r - 2)] = state.block.rowHeight(r);
        for (int c = 1; c <= state.block.columnCount(); ++c)
            document.copyCell(state.block, r, c, at.row + r - 1, at.column + c - 1, formatMap);
    }
    for (int c = 1; c <= state.block.columnCount(); ++c)
        d.columnWidths[size_t(at.column + c - 2)] = state.block.columnWidth(c);
    // Header counts and merges are set last, after the structural calls above have shifted them.
    d.headerRows = f.headerRows;
    d.headerColumns = f.headerColumns;
    d.merges = f.merges;
    document.invalidateGeometry();
    document.invalidateMerges();
}

void UndoStep::undo(TableDocument& document) const {
    restructure(document, false);
    put(document, before_);
}

void UndoStep::redo(TableDocument& document) const {
    restructure(document, true);
    put(document, after_);
}

// An estimate: the object itself, plus both images' and merge lists' capacities and what each
// block holds.
qsizetype UndoStep::bytes() const {
    qsizetype total = qsizetype(sizeof(UndoStep));
    for (const State* s : {&before_, &after_}) {
        total += s->image.capacity() + qsizetype(s->frame.merges.capacity() * sizeof(CellRange));
        total += s->block.heldBytes();
    }
    return total;
}

} // namespace common
