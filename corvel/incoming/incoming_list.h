#pragma once

#include "corvel/core/app_state.h"
#include "corvel/incoming/numbering.h"

#include <QStringList>
#include <vector>

namespace corvel {

class ListGrid;
class ListGridModel;
class RegistryDb;

// The incoming list rows of every record the statement returns, in its order.
std::vector<QStringList> incomingListRows(RegistryDb& db, const QString& sql, const QVariantList& values);

// Runs state.listSql with state.listValues and appends one unticked row per record in one batch;
// state.listCount becomes the number of records. Callers empty the list first.
void fillIncomingList(RegistryDb& db, AppState& state, ListGrid& list);

// The caption of column 10 and the widths of the columns the class shows or hides.
void showClassColumns(ListGrid& list, IncomingClassId id);

// Ticks or clears the rows first … last (1-based, clipped to the list).
void tickRows(ListGridModel& model, int first, int last, bool ticked);

} // namespace corvel
