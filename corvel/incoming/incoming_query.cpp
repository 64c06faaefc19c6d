/*
 * Runs a query's key statement once to collect where each matching record lives (class table,
 * rowid and 文件编号), then reads grid rows for any slice of those keys when they are needed.
 * findIncoming builds the QueryResult; queryRows reads a slice table by table and puts the rows
 * back in the result's order; fillOfResult updates QueryPaging and either reads one page at once
 * or hands the shared result to a row source that reads rows as the grid asks. runIncomingQuery
 * chains these for a single fill, and handOverQueriedRecord points the incoming list at one
 * record's statement and refills it.
 */
#include "corvel/incoming/incoming_query.h"

#include "corvel/core/app_state.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_list.h"
#include "corvel/widgets/list_grid.h"

#include <algorithm>
#include <map>

namespace corvel {

// Cells follow the query grid's order, which differs from incomingListRow's; the indexes in
// query_column (Number 0, Received 1, Edocs 9 for attachments, Issued 13) depend on this order.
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

std::optional<QueryResult> findIncoming(RegistryDb& db, const IncomingQueryStatement& statement) {
    QueryResult result;
    result.tables = statement.tables;
    // By position: a large result has hundreds of thousands of keys, and finding columns by name per row
    // would cost more than reading them.
    const bool read = db.forEachRow(statement.keys, statement.values, [&](const QVariantList& row) {
        // The key statement's columns are taken by position: 0 is 文件编号, 1 the rowid, 2 the index
        // into statement.tables.
        result.keys.push_back({row[2].toInt(), row[1].toLongLong(), row[0].toString()});
    });
    if (!read)
        return std::nullopt;
    return result;
}

std::optional<std::vector<QStringList>> queryRows(RegistryDb& db, const QueryResult& result, int first,
                                                  int count) {
    // Clamping: a negative first becomes 0 and a negative count reads nothing; with 100 keys,
    // first 90 and count 20 give end 100, so keys 90 to 99. A first past the end leaves both loops
    // empty.
    first = std::max(first, 0);
    const int end = std::min(first + std::max(count, 0), int(result.keys.size()));
    // Keyed by table index and rowid, so each key finds its row in one lookup whatever order the
    // database returns rows in.
    std::map<std::pair<int, qint64>, QStringList> read;
    const RegistryDb::ResultAside aside(db);
    ListDates dates;
    for (int table = 0; table < result.tables.size(); ++table) {
        QVariantList ids;
        for (int i = first; i < end; ++i)
            if (result.keys[std::size_t(i)].table == table)
                ids << result.keys[std::size_t(i)].rowid;
        // Only tables with keys in this slice are queried.
        if (ids.isEmpty())
            continue;
        // One placeholder per rowid: three ids give "rowid in (?,?,?)".
        QStringList marks(ids.size(), QStringLiteral("?"));
        if (!db.query(QStringLiteral("select *, rowid as 行序 from %1 where rowid in (%2)")
                          .arg(result.tables[table], marks.join(QLatin1Char(','))),
                      ids))
            return std::nullopt;
        // rowid is selected again as 行序 so each row can be matched to its key; a missing value
        // counts as 0.
        for (db.moveFirst(); !db.atEnd(); db.moveNext())
            read[{table, db.readInteger(QStringLiteral("行序")).value_or(0)}] =
                queryGridRow(readIncomingRecord(db), dates);
    }
    std::vector<QStringList> rows;
    for (int i = first; i < end; ++i) {
        const QueryKey& key = result.keys[std::size_t(i)];
        const auto found = read.find({key.table, key.rowid});
        // A key whose rowid is gone, or now holds a record with another number, yields no row, so
        // fewer than count rows may come back.
        if (found != read.end() && found->second.value(query_column::Number) == key.number)
            rows.push_back(found->second);
    }
    return rows;
}

namespace {

// All records of a result, read as they come into view.
class QueryRowSource : public ListRowSource {
public:
    QueryRowSource(RegistryDb& db, std::shared_ptr<const QueryResult> result)
        : db_(db), result_(std::move(result)) {}
    int rowCount() const override { return int(result_->keys.size()); }
    std::vector<QStringList> rows(int first, int count) override {
        // A failed read shows as an empty slice, because the source cannot report errors.
        return queryRows(db_, *result_, first, count).value_or(std::vector<QStringList>());
    }

private:
    RegistryDb& db_;
    std::shared_ptr<const QueryResult> result_;
};

} // namespace

// pageWindow turns the current page, page size and showAll into an offset and a row count. In
// show-all mode nothing is read yet and rowsOnPage is the whole count; otherwise the page is read
// now.
QueryFill fillOfResult(RegistryDb& db, std::shared_ptr<const QueryResult> result, QueryPaging& paging,
                       bool showAll) {
    QueryFill fill;
    const int records = int(result->keys.size());
    const PageWindow window = pageWindow(records, paging.currentPage, paging.pageSize, showAll);
    paging.recordCount = records;
    paging.pageCount = pageCountOf(records, paging.pageSize);
    paging.offset = window.offset;
    if (showAll) {
        paging.rowsOnPage = records;
        fill.allRows = std::make_shared<QueryRowSource>(db, std::move(result));
    } else {
        std::optional<std::vector<QStringList>> page = queryRows(db, *result, window.offset, window.rows);
        // readFailed is set only for a failed read; a page whose records were all deleted is empty
        // but not failed.
        fill.readFailed = !page;
        fill.pageRows = std::move(page).value_or(std::vector<QStringList>());
        paging.rowsOnPage = int(fill.pageRows.size());
    }
    return fill;
}

std::optional<std::vector<QStringList>>
runIncomingQuery(RegistryDb& db, const IncomingQueryStatement& statement, QueryPaging& paging, bool showAll) {
    std::optional<QueryResult> found = findIncoming(db, statement);
    if (!found)
        return std::nullopt;
    // Shared, so a show-all row source keeps the result alive after this call returns.
    auto result = std::make_shared<const QueryResult>(std::move(*found));
    QueryFill fill = fillOfResult(db, result, paging, showAll);
    if (fill.readFailed)
        return std::nullopt;
    // In show-all mode every row is read here at once, because this caller returns a vector rather
    // than the source.
    if (fill.allRows)
        return queryRows(db, *result, 0, fill.allRows->rowCount());
    return std::move(fill.pageRows);
}

// The mode and the record's statement are stored in state, and the grid is emptied, before
// fillIncomingList is given that state.
bool handOverQueriedRecord(RegistryDb& db, AppState& state, ListGrid& incomingList, const QString& number,
                           bool pastYears) {
    state.pastYearsMode = pastYears;
    const RecordStatement statement = queriedRecordStatement(number, pastYears);
    state.listSql = statement.sql;
    state.listValues = statement.values;
    incomingList.model().clearRows();
    return fillIncomingList(db, state, incomingList);
}

} // namespace corvel
