#pragma once

#include "common/table/pagination.h"
#include "common/table/table_document.h"

#include <optional>

class QPrinter;

namespace common {

class Prompter;

// Paper code 0 stands for the default printer's paper from now on (the model alone knows only A4). The
// grid view and the print calls here make sure of it.
void usePrinterPapers();

// The document's paper, orientation, margins and copies on a printer. The printer draws on the whole
// sheet (full page), margins are kept by the drawing.
void applyPrintSettings(QPrinter& printer, const PrintSettings& settings);
// The printer's paper, orientation, margins and copies written into settings; scale and title stay.
PrintSettings printSettingsFrom(const QPrinter& printer, PrintSettings settings);

// Draws the chosen pages on a printer already set up (one job, all copies). False when the printer
// cannot be drawn on (no output, device failure, a spool that was cancelled); the reason is logged
// (category table.print).
bool paintDocument(QPrinter& printer, const TableDocument& document, const PrintOptions& options = {});

// Prints with the document's print settings: straight to the printer, or after the print dialog (whose
// page range and copies count). False when cancelled or nothing could be printed.
bool printDocument(Prompter& prompter, const TableDocument& document, const PrintOptions& options = {},
                   bool askFirst = false);
// Shows the print preview; the user may print from it.
void previewDocument(Prompter& prompter, const TableDocument& document, const PrintOptions& options = {});
// The page set-up dialog over the document's print settings: the settings with the chosen paper,
// orientation, margins and copies, nothing when cancelled.
std::optional<PrintSettings> askPageSetup(Prompter& prompter, const TableDocument& document);
// The same, and the chosen settings become the document's. Returns whether it was accepted.
bool runPageSetup(Prompter& prompter, TableDocument& document);

} // namespace common
