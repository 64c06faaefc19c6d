#pragma once

#include "common/platform/prompter.h"
#include "corvel/app/app_state.h"
#include "corvel/app/corvel_context.h"
#include "corvel/incoming/incoming_record.h"
#include "corvel/sheets/incoming_sheets.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace corvel {

class ListGrid;

// A message of the sheet printing.
struct SheetNotice {
    QString text;
    QString title;
    common::MessageIcon icon;
    bool operator==(const SheetNotice&) const = default;
};

void showNotice(common::Prompter& prompter, const SheetNotice& notice);

// Nothing is printed while the form modifies a record or when the list shows nothing.
std::optional<SheetNotice> sheetPrintRefusal(bool formModifying, int listRows);
// The template choice names no kind of sheet.
SheetNotice noSuchTemplate();
// A template file that cannot be read.
SheetNotice unreadableTemplate();
// A sheet that could not be printed.
SheetNotice printFailed();

// One sheet to print: a ticked row's record, on the sheet of its own class, recorded in its class table.
struct SheetJob {
    IncomingRecord record;
    IncomingSheet sheet;
    QString table;
};

// The sheets for the ticked rows (cells of the incoming list, column 0 the tick), in list order.
std::vector<SheetJob> sheetJobs(const std::vector<QStringList>& tickedRows, const QString& templateChoice);

// Prints (or previews, one after the other) a processing sheet for every ticked row of the incoming
// list and records each printed sheet's number in its record.
void printIncomingSheets(CorvelContext& context, AppState& state, const ListGrid& list, bool formModifying,
                         SheetPrintMode mode);

} // namespace corvel
