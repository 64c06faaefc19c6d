/*
 * Keeps the outgoing grid in step with the database by storing each document's id in one extra
 * cell after the shown columns, so any row leads back to its record. Rows come either from a query
 * source that reads them as they come into view, or from append and rewrite after the form saves.
 */
#include "corvel/outgoing/outgoing_list.h"

#include "corvel/db/registry_db.h"
#include "corvel/outgoing/outgoing_record.h"
#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/sql_list_source.h"

namespace corvel {

OutgoingList::OutgoingList(ListGrid& grid) : grid_(grid) {
    grid_.setColumns(outgoingGridColumns());
}

int OutgoingList::rowCount() const {
    return grid_.model().dataRowCount();
}

int OutgoingList::currentRow() const {
    return grid_.currentDataRow();
}

void OutgoingList::clear() {
    grid_.model().clearRows();
}

namespace {

// The cell beyond the shown columns that holds the document's key.
int idCell() {
    // Computed once: the id cell's index equals the number of shown columns, so 12 shown columns
    // put the id in cell 12.
    static const int cell = int(outgoingGridColumns().size());
    return cell;
}

QStringList rowWithId(const OutgoingRecord& record, int rowNumber, qint64 id) {
    QStringList cells = outgoingListRow(record, rowNumber);
    // Short rows are padded so that the id always lands in that cell.
    while (cells.size() < idCell())
        cells << QString();
    cells << QString::number(id);
    return cells;
}

} // namespace

bool OutgoingList::show(RegistryDb& db, const OutgoingConditions& conditions) {
    const OutgoingStatement s = outgoingStatement(conditions);
    auto source =
        std::make_shared<SqlListSource>(db, s.sql, s.count, s.values, [](const RegistryDb& read, int row) {
            // The source's row index is 0-based while the shown number is 1-based; a missing 记录号
            // gives id 0.
            return rowWithId(readOutgoingRecord(read), row + 1,
                             read.readInteger(QStringLiteral("记录号")).value_or(0));
        });
    const bool counted = source->ok();
    grid_.model().setSource(std::move(source));
    return counted;
}

void OutgoingList::append(qint64 id, const OutgoingRecord& record) {
    grid_.model().appendRow(rowWithId(record, rowCount() + 1, id));
}

void OutgoingList::rewrite(qint64 id, const OutgoingRecord& record) {
    const int row = grid_.model().findRow(idCell(), QString::number(id), currentRow());
    // Row 0 means the id is not in the list. Only the shown cells are rewritten, and the id cell
    // keeps its value.
    if (row == 0)
        return;
    const QStringList cells = outgoingListRow(record, row);
    for (int column = 0; column < cells.size(); ++column)
        grid_.model().setText(row, column, cells[column]);
}

qint64 OutgoingList::idOf(int row) const {
    return grid_.model().text(row, idCell()).toLongLong();
}

OutgoingRecord OutgoingList::recordOf(int row) const {
    return outgoingRecordOfRow(grid_.model().rowTexts(row));
}

} // namespace corvel
