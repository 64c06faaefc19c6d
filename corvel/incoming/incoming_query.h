#pragma once

#include "corvel/incoming/query_paging.h"
#include "corvel/incoming/query_statement.h"
#include "corvel/widgets/incoming_record.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace corvel {

class ListGrid;
class ListRowSource;
class RegistryDb;
struct AppState;

// The 15 cells of a row of the query grid 高级表格查询; dates as DateText of their date part.
QStringList queryGridRow(const IncomingRecord& record, ListDates& dates);

// Grid columns the query's operations read.
namespace query_column {
inline constexpr int Number = 0;
inline constexpr int Received = 1;
inline constexpr int Sender = 2;
inline constexpr int DocNumber = 3;
inline constexpr int Title = 4;
inline constexpr int Edocs = 9;
inline constexpr int Departments = 11;
inline constexpr int Issued = 13;
} // namespace query_column

// What a query found: where each of its records is, in the result's order. Paging reads the records of
// a page by these keys instead of running the query again.
struct QueryKey {
    int table = 0; // place in QueryResult::tables
    qint64 rowid = 0;
    QString number; // 文件编号, so that a row id taken by another record since is not shown for it
};
struct QueryResult {
    QStringList tables;
    std::vector<QueryKey> keys;
};

// Runs the statement's keys; nullopt when the database did not answer.
std::optional<QueryResult> findIncoming(RegistryDb& db, const IncomingQueryStatement& statement);

// The grid rows of the records first … first + count - 1 of the result (0-based); a record deleted since
// the query is left out. Nullopt when the read failed.
std::optional<std::vector<QStringList>> queryRows(RegistryDb& db, const QueryResult& result, int first,
                                                  int count);

// The page of the result paging asks for, or all of it: paging gets the record count, page count and
// offset. A page's rows are read at once; all records come as a source that reads them as they come
// into view.
struct QueryFill {
    std::vector<QStringList> pageRows;
    std::shared_ptr<ListRowSource> allRows; // set when everything is shown
    bool readFailed = false;                // the page's rows could not be read
};
QueryFill fillOfResult(RegistryDb& db, std::shared_ptr<const QueryResult> result, QueryPaging& paging,
                       bool showAll);

// One fill from scratch: the query is run and its page (or all of it) read. Nullopt when the database
// could not answer.
std::optional<std::vector<QStringList>>
runIncomingQuery(RegistryDb& db, const IncomingQueryStatement& statement, QueryPaging& paging, bool showAll);

// OpenQueryRecord's hand-over: HistoryMode, the record's statement as the incoming list's, and the
// incoming list emptied and filled with that one record. False when the record could not be read.
[[nodiscard]] bool handOverQueriedRecord(RegistryDb& db, AppState& state, ListGrid& incomingList,
                                         const QString& number, bool pastYears);

} // namespace corvel
