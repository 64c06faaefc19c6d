/*
 * Builds the two documents that the print buttons send to paper, and prints them with a
 * calibration offset. makeOverlayCopy fills a template copy with the main text only where the
 * template's back colour is the mark. withoutMark strips the mark from a copy of the main
 * document, and printCalibrated prints a block of either one directly or as a preview.
 */
#include "telmiro/toolpanel/overlay_print.h"

#include "common/platform/prompter.h"
#include "common/table/table_printer.h"
#include "telmiro/printjob/printer_job.h"

#include <QPrinter>

namespace telmiro {

common::CellRange makeOverlayCopy(common::TableDocument& scratch, const common::TableDocument& main,
                                  QRgb mark) {
    // This is taken before the scratch grows, so the returned block is the template's own extent.
    const common::CellRange printable = scratch.all();
    const int rows = main.rowCount();
    const int columns = main.columnCount();
    if (scratch.rowCount() < rows)
        scratch.insertRows(scratch.rowCount() + 1, rows - scratch.rowCount());
    if (scratch.columnCount() < columns)
        scratch.insertColumns(scratch.columnCount() + 1, columns - scratch.columnCount());
    // The mark is held without alpha, and the comparison is made with alpha forced to 0xff:
    // 0xffffc0 becomes 0xffffffc0.
    const QRgb opaqueMark = mark | 0xff000000u;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            // Each cell's colour is tested before clearBackColor below wipes the colours this test
            // depends on.
            const bool marked = scratch.format(row, column).backColor == opaqueMark;
            // Texts outside the marked cells would print white, that is not at all: they are left out.
            scratch.setText(row, column, marked ? main.text(row, column) : QString());
        }
    }
    const common::CellRange filled{1, 1, rows, columns};
    // Only the main document's extent is cleared; template cells beyond it keep their formats.
    scratch.clearBackColor(filled);
    scratch.removeLines(filled, kOverlayLines);
    return printable;
}

common::TableDocument withoutMark(const common::TableDocument& main, QRgb mark) {
    // The function works on a copy, so the main document on screen keeps its marks.
    common::TableDocument paper(main);
    const QRgb opaqueMark = mark | 0xff000000u;
    for (int row = 1; row <= paper.rowCount(); ++row)
        for (int column = 1; column <= paper.columnCount(); ++column)
            if (paper.format(row, column).backColor == opaqueMark)
                paper.clearBackColor(common::cellAt(row, column));
    return paper;
}

PrintOutcome printCalibrated(common::Prompter& prompter, QPrinter& printer,
                             const common::TableDocument& document, const CalibrationStore& calibration,
                             const common::CellRange& range, bool preview) {
    printer.setDocName(QStringLiteral("套打"));
    common::applyPrintSettings(printer, document.printSettings());
    common::PrintOptions options;
    options.range = range;
    // One lambda serves both paths: it fills options.offset from the calibration stored for the
    // printer it receives. options is captured by reference, so each call overwrites the last
    // offset.
    const auto calibrated = [&](const QPrinter& target) {
        const CalibrationOffset offset = calibration.offset(calibrationKey(target));
        options.offset = QPoint(offset.x, offset.y);
        return options;
    };
    if (preview) {
        // The preview's result is not inspected, and this path returns Done whatever happens
        // there.
        prompter.printPreview(
            printer, [&](QPrinter& target) { common::paintDocument(target, document, calibrated(target)); },
            QStringLiteral("打印预览"));
        return PrintOutcome::Done;
    }
    // A false from directPrint returns Cancelled before anything is painted.
    if (!prompter.directPrint(printer))
        return PrintOutcome::Cancelled;
    return common::paintDocument(printer, document, calibrated(printer)) ? PrintOutcome::Done
                                                                         : PrintOutcome::Failed;
}

} // namespace telmiro
