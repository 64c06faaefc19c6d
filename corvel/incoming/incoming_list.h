#pragma once

#include "corvel/core/app_state.h"
#include "corvel/incoming/incoming_list_query.h"
#include "corvel/incoming/numbering.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace corvel {

class ListGrid;
class RegistryDb;

// The incoming list rows of every record the statement returns, in its order; nullopt when the read failed.
std::optional<std::vector<QStringList>> incomingListRows(RegistryDb& db, const QString& sql,
                                                         const QVariantList& values);

// Shows the records of state.listSql with state.listValues in the list, unticked, read as they come into
// view; state.listCount becomes the number of records. False when they could not be counted.
[[nodiscard]] bool fillIncomingList(RegistryDb& db, AppState& state, ListGrid& list);
// The same for the list's own statement, whose records are read class by class.
[[nodiscard]] bool fillIncomingList(RegistryDb& db, AppState& state, ListGrid& list,
                                    const IncomingListStatement& statement);

// The caption of column 10 and the widths of the columns the class shows or hides.
void showClassColumns(ListGrid& list, IncomingClassId id);

} // namespace corvel
