/*
 * Reads incoming records into list rows in one of two ways: all at once into a vector, or lazily
 * through SqlListSource objects handed to the ListGrid model. Both fill functions build one source
 * per statement part, set state.listCount from its row count, then install it in the model. They
 * return whether counting succeeded, not whether rows were read.
 */
#include "corvel/incoming/incoming_list.h"

#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_list_query.h"
#include "corvel/widgets/incoming_record.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/sql_list_source.h"

namespace corvel {

std::optional<std::vector<QStringList>> incomingListRows(RegistryDb& db, const QString& sql,
                                                         const QVariantList& values) {
    if (!db.query(sql, values))
        return std::nullopt;
    std::vector<QStringList> rows;
    // Reserves space for all rows in one step, using the record count the query reports.
    rows.reserve(std::size_t(db.recordCount()));
    // One ListDates object is passed by reference to every incomingListRow call of this read.
    ListDates dates;
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        rows.push_back(incomingListRow(readIncomingRecord(db), dates));
    db.closeQuery();
    return rows;
}

namespace {

std::shared_ptr<SqlListSource> incomingRows(RegistryDb& db, const QString& select, const QString& count,
                                            const QVariantList& values) {
    // The ListDates lives in a shared_ptr captured by the row lambda, so rows built later, as they
    // come into view, share it for as long as the source lives.
    auto dates = std::make_shared<ListDates>();
    return std::make_shared<SqlListSource>(db, select, count, values, [dates](const RegistryDb& read, int) {
        return incomingListRow(readIncomingRecord(read), *dates);
    });
}

void show(AppState& state, ListGrid& list, std::shared_ptr<ListRowSource> source) {
    // The count is read before the move below, because source is empty afterwards.
    state.listCount = source->rowCount();
    list.model().setSource(std::move(source));
}

} // namespace

bool fillIncomingList(RegistryDb& db, AppState& state, ListGrid& list) {
    // No count statement is passed here, unlike the per-part overload.
    std::shared_ptr<SqlListSource> source = incomingRows(db, state.listSql, QString(), state.listValues);
    const bool counted = source->ok();
    show(state, list, std::move(source));
    return counted;
}

bool fillIncomingList(RegistryDb& db, AppState& state, ListGrid& list,
                      const IncomingListStatement& statement) {
    std::vector<std::shared_ptr<ListRowSource>> parts;
    bool counted = true;
    for (const IncomingListStatement::Part& part : statement.parts) {
        std::shared_ptr<SqlListSource> source = incomingRows(db, part.select, part.count, part.values);
        // One part that fails to count makes the whole fill return false, yet every part is still
        // shown.
        counted = counted && source->ok();
        parts.push_back(std::move(source));
    }
    // A lone part is shown directly. Two or more are chained in statement order, which for the
    // whole list is Handling, Activity, Reading.
    show(state, list,
         parts.size() == 1 ? parts.front() : std::make_shared<ChainedListSource>(std::move(parts)));
    return counted;
}

void showClassColumns(ListGrid& list, IncomingClassId id) {
    const ClassColumns c = classColumns(id);
    // Columns 10, 8, 7 and 12 are fixed positions in the incoming list. For any class other than
    // Handling, classColumns gives all three widths as 0.
    list.model().setHeader(10, c.abstractCaption);
    list.setColumnWidthPx(8, c.gradeWidth);
    list.setColumnWidthPx(7, c.secrecyWidth);
    list.setColumnWidthPx(12, c.instructionsWidth);
}

} // namespace corvel
