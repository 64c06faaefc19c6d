#include "corvel/outgoing/outgoing_list.h"

#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_grid.h"

#include <algorithm>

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
    ids_.clear();
}

void OutgoingList::show(const std::vector<OutgoingRow>& rows) {
    clear();
    std::vector<QStringList> texts;
    texts.reserve(rows.size());
    for (const OutgoingRow& row : rows) {
        ids_.push_back(row.id);
        texts.push_back(outgoingListRow(row.record, int(texts.size()) + 1));
    }
    grid_.model().appendRows(std::move(texts));
}

void OutgoingList::append(qint64 id, const OutgoingRecord& record) {
    ids_.push_back(id);
    grid_.model().appendRow(outgoingListRow(record, rowCount() + 1));
}

void OutgoingList::rewrite(qint64 id, const OutgoingRecord& record) {
    const auto at = std::find(ids_.begin(), ids_.end(), id);
    if (at == ids_.end())
        return;
    const int row = int(at - ids_.begin()) + 1;
    const QStringList cells = outgoingListRow(record, row);
    for (int column = 0; column < cells.size(); ++column)
        grid_.model().setText(row, column, cells[column]);
}

qint64 OutgoingList::idOf(int row) const {
    return row >= 1 && row <= int(ids_.size()) ? ids_[size_t(row - 1)] : 0;
}

OutgoingRecord OutgoingList::recordOf(int row) const {
    return outgoingRecordOfRow(grid_.model().rowTexts(row));
}

} // namespace corvel
