#include "corvel/incoming/incoming_query.h"

#include "corvel/core/app_state.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_list.h"
#include "corvel/widgets/list_grid.h"

#include <algorithm>

namespace corvel {

QStringList queryGridRow(const IncomingRecord& r, ListDates& dates) {
    return {r.number,       dates.text(r.received),
            r.sender,       r.docNumber,
            r.title,        r.secrecy,
            r.copies,       r.abstract,
            r.proposal,     r.attachments,
            r.instructions, r.departments,
            r.outcome,      dates.text(r.issued),
            r.pages};
}

std::optional<std::vector<QStringList>>
runIncomingQuery(RegistryDb& db, const IncomingQueryStatement& statement, QueryPaging& paging, bool showAll) {
    std::optional<qint64> records;
    bool fromEnd = false;
    if (showAll) {
        db.query(statement.select, statement.values);
    } else {
        records = db.scalarInteger(statement.count, statement.countValues);
        if (!records)
            return std::nullopt;
        const PageWindow window = pageWindow(int(*records), paging.currentPage, paging.pageSize, false);
        paging.offset = window.offset;
        // A page past the middle is read from the last record back: the engine then steps over the records
        // behind the page instead of all those before it.
        const int behind = int(*records) - window.offset - window.rows;
        fromEnd = behind >= 0 && behind < window.offset;
        db.query(pageSelect(statement, fromEnd),
                 pageValues(statement, window.rows, fromEnd ? behind : window.offset));
    }
    if (db.lastError() != DbError::None)
        return std::nullopt;
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(db.recordCount()));
    ListDates dates;
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        rows.push_back(queryGridRow(readIncomingRecord(db), dates));
    db.closeQuery();
    if (fromEnd)
        std::reverse(rows.begin(), rows.end());
    if (showAll) {
        records = qint64(rows.size());
        paging.offset = 0;
    }
    paging.recordCount = int(*records);
    paging.pageCount = pageCountOf(paging.recordCount, paging.pageSize);
    paging.rowsOnPage = int(rows.size());
    return rows;
}

void handOverQueriedRecord(RegistryDb& db, AppState& state, ListGrid& incomingList, const QString& number,
                           bool pastYears) {
    state.pastYearsMode = pastYears;
    const RecordStatement statement = queriedRecordStatement(number, pastYears);
    state.listSql = statement.sql;
    state.listValues = statement.values;
    incomingList.model().clearRows();
    fillIncomingList(db, state, incomingList);
}

} // namespace corvel
