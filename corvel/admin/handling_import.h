#pragma once

#include <QString>

namespace common {
class Progress;
}

namespace corvel {

class RegistryDb;
struct AppState;
struct CorvelContext;

enum class ImportOutcome {
    Declined,   // no file chosen, or the import was not wanted without a backup
    Cancelled,  // stopped by the user before anything was written
    Unreadable, // no sheet Sheet1, or the workbook cannot be read or copied into cbtemp
    BeyondGrid, // a cell lies beyond the rows and columns a worksheet has
    TooLarge,   // the sheet spans more cells than an import takes
    Registered, // a number of the sheet is already registered or appears twice; nothing imported
    NotCopied,  // cbtemp holds the sheet, but 承办文件 refused its rows; nothing imported
    Done
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Declined;
    QString number;     // the number that was refused
    bool twice = false; // it appears twice in the sheet, rather than already registered
    int rows = 0;
};

struct SheetTable;
enum class SheetReadError;

// Sheet Sheet1 of a .xls or .xlsx workbook; a sheet without columns is unreadable.
SheetReadError readHandlingSheet(const QString& path, SheetTable& sheet);

// Imports documents to be handled from the sheet: it replaces the scratch table cbtemp in one
// transaction, then its rows go into 承办文件 in another, all or none. progress advances over the
// sheet's rows; a cancel rolls back the first transaction.
ImportResult importSheet(RegistryDb& db, const SheetTable& sheet, common::Progress& progress);

// Asks for the workbook, backs up the local registry file, imports and reports the outcome.
ImportOutcome importHandlingData(CorvelContext& context, const AppState& state);

} // namespace corvel
