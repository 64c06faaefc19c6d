#pragma once

#include "common/table/table_document.h"
#include "telmiro/printjob/calibration.h"

class QPrinter;

namespace common {
class Prompter;
}

namespace telmiro {

// The line bits an overlay takes away: outer edges, inner lines, double diagonal and cross; the single
// diagonal stays.
inline constexpr int kOverlayLines = 447;

// Turns the scratch document (the template as read) into the overlay copy of the main document: every
// cell of the main document's size gets the main text when its template back colour is the mark colour
// and no text otherwise, loses its background and the overlay lines. The scratch grows to the main
// document's size first. Returns the block that can print: the scratch's own extent before it grew
// (cells beyond it hold nothing that prints).
common::CellRange makeOverlayCopy(common::TableDocument& scratch, const common::TableDocument& main,
                                  QRgb mark);

// The main document as 完整打印 puts it on paper: the cells that carry the mark colour lose it (the mark
// shows the user on screen which cells the overlay fills); everything else prints as it is.
common::TableDocument withoutMark(const common::TableDocument& main, QRgb mark);

enum class PrintOutcome { Done, Cancelled, Failed };

// Prints a block of a document straight to the printer (set up anew from the document's print settings),
// or shows its preview, with every page moved by the printer's calibration offset. Failed when the printer
// did not start or finish the job.
PrintOutcome printCalibrated(common::Prompter& prompter, QPrinter& printer,
                             const common::TableDocument& document, const CalibrationStore& calibration,
                             const common::CellRange& range, bool preview);

} // namespace telmiro
