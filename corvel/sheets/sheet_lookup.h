#pragma once

#include "corvel/widgets/incoming_classes.h"
#include "corvel/widgets/incoming_record.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace corvel {

class RegistryDb;

// The rules of the window "打印单查询", which finds printed sheets by their number.

// The result list always shows this many data rows: fewer results are padded, further ones dropped.
inline constexpr int kLookupRows = 11;

// The LIKE pattern of a typed search text: any text around it, and each space stands for any text.
QString sheetNumberPattern(const QString& typed);

// The format hint shown for a class.
QString lookupHint(IncomingClassId id);

// The result rows (running number, sheet number) for the numbers, padded or cut to kLookupRows.
std::vector<QStringList> lookupRows(const QStringList& numbers);

// Each read gives nullopt when it failed.
// The sheet numbers printed for 承办件, each once, without empty ones.
std::optional<QStringList> printedSheetNumbers(RegistryDb& db);
// The sheet numbers of the table's records matching the typed search text, one per record.
std::optional<QStringList> matchingSheetNumbers(RegistryDb& db, const QString& table, const QString& typed);
// The records of the table printed under the sheet number.
std::optional<std::vector<IncomingRecord>> sheetRecords(RegistryDb& db, const QString& table,
                                                        const QString& number);

} // namespace corvel
