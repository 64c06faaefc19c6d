#pragma once

#include "common/platform/prompter.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/sheets/incoming_sheets.h"
#include "corvel/widgets/incoming_record.h"
#include "corvel/widgets/sheet_notice.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace corvel {

class ListGrid;

// One sheet to print: a ticked row's record, on the sheet of its own class, recorded in its class table.
struct SheetJob {
    IncomingRecord record;
    IncomingSheet sheet;
    QString table;
};

// The sheets for the ticked rows (cells of the incoming list, column 0 the tick), in list order.
std::vector<SheetJob> sheetJobs(const std::vector<QStringList>& tickedRows, TemplateChoice templateChoice);

// Prints (or previews, one after the other) a processing sheet for every ticked row of the incoming
// list and records each printed sheet's number in its record.
void printIncomingSheets(CorvelContext& context, AppState& state, const ListGrid& list, bool formModifying,
                         SheetPrintMode mode);

} // namespace corvel
