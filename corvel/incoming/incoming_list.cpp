#include "corvel/incoming/incoming_list.h"

#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_list_query.h"
#include "corvel/widgets/incoming_record.h"
#include "corvel/widgets/list_grid.h"

namespace corvel {

std::vector<QStringList> incomingListRows(RegistryDb& db, const QString& sql, const QVariantList& values) {
    db.query(sql, values);
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(db.recordCount()));
    ListDates dates;
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        rows.push_back(incomingListRow(readIncomingRecord(db), dates));
    db.closeQuery();
    return rows;
}

void fillIncomingList(RegistryDb& db, AppState& state, ListGrid& list) {
    std::vector<QStringList> rows = incomingListRows(db, state.listSql, state.listValues);
    state.listCount = int(rows.size());
    list.model().appendRows(std::move(rows));
}

void showClassColumns(ListGrid& list, IncomingClassId id) {
    const ClassColumns c = classColumns(id);
    list.model().setHeader(10, c.abstractCaption);
    list.setColumnWidthPx(8, c.gradeWidth);
    list.setColumnWidthPx(7, c.secrecyWidth);
    list.setColumnWidthPx(12, c.instructionsWidth);
}

void tickRows(ListGridModel& model, int first, int last, bool ticked) {
    for (int row = std::max(first, 1); row <= std::min(last, model.dataRowCount()); ++row)
        model.setTicked(row, ticked);
}

} // namespace corvel
