#pragma once

#include "corvel/incoming/query_paging.h"
#include "corvel/incoming/query_statement.h"
#include "corvel/widgets/incoming_record.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace corvel {

class ListGrid;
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

// One fill of the query grid: the rows of the current page (or all of them), read with limit and offset
// after counting with count(*). paging gets the record count, page count, rows and offset; the rows
// stop where the result ends, even when records vanished since they were counted. Nullopt when the
// database could not answer.
std::optional<std::vector<QStringList>>
runIncomingQuery(RegistryDb& db, const IncomingQueryStatement& statement, QueryPaging& paging, bool showAll);

// OpenQueryRecord's hand-over: HistoryMode, the record's statement as the incoming list's, and the
// incoming list emptied and filled with that one record.
void handOverQueriedRecord(RegistryDb& db, AppState& state, ListGrid& incomingList, const QString& number,
                           bool pastYears);

} // namespace corvel
