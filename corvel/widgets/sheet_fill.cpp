/*
 * Fills processing sheets and sends them out: a template is read from the program's mb folder,
 * cell writes are applied with optional fonts and committed, and the sheet is then previewed or
 * printed. Fonts from 设置 become sheet sizes by adding a fixed base. Both print paths go through
 * one local routine. It sets up a QPrinter from the document's own print settings, then either
 * opens the print dialog or prints directly, and logs a refused direct print or a failed paint.
 */
#include "corvel/widgets/sheet_fill.h"

#include "common/platform/program_dir.h"
#include "common/platform/prompter.h"
#include "common/table/table_document.h"
#include "common/table/table_printer.h"
#include "corvel/core/corvel_log.h"

#include <QPrinter>

namespace corvel {

namespace {
// Sizes in 设置 are counted from 4 mm up.
constexpr int kFontSizeBase = 40;

// ask chooses between the print dialog and a direct print; only a refused direct print is logged,
// while a cancelled dialog just returns false.
bool printSheet(common::Prompter& prompter, const common::TableDocument& sheet, const QString& jobName,
                const QColor& lineColor, bool ask) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    // Applied before the dialog or the direct print, so both start from the paper and margins
    // stored in the sheet.
    common::applyPrintSettings(printer, sheet.printSettings());
    if (!(ask ? prompter.printDialog(printer) : prompter.directPrint(printer))) {
        if (!ask)
            qCWarning(corvelPrint) << "printer refused" << jobName << printer.printerName();
        return false;
    }
    common::PrintOptions options;
    options.lineColor = lineColor;
    if (common::paintDocument(printer, sheet, options))
        return true;
    qCWarning(corvelPrint) << "printing failed:" << jobName << printer.printerName()
                           << printer.outputFileName();
    return false;
}
} // namespace

// Example: a 字号 of 50 gives 50 + 40 = 90, that is 9 mm in the sheet's tenths of a millimetre.
SheetFont sheetTitleFont(const SheetFonts& fonts) {
    return {fonts.titleFont, fonts.titleSize + kFontSizeBase};
}

SheetFont sheetBodyFont(const SheetFonts& fonts) {
    return {fonts.bodyFont, fonts.bodySize + kFontSizeBase};
}

// For each cell the font goes in before the text, and a single commit follows all writes, so the
// commit is the last step of a fill.
void applySheetFill(common::TableDocument& sheet, const SheetFill& fill) {
    for (const CellWrite& write : fill) {
        if (write.font) {
            const common::CellRange cell = common::cellAt(write.row, write.column);
            sheet.setFontName(cell, write.font->name);
            sheet.setFontSize(cell, write.font->size);
        }
        sheet.setText(write.row, write.column, write.text);
    }
    sheet.commit();
}

QString indented(const QString& text) {
    return QStringLiteral("    ") + text;
}

std::optional<common::TableDocument> readSheetTemplate(const common::ProgramDir& dir,
                                                       const QString& fileName) {
    common::TableDocument sheet;
    // The name is resolved under mb/ in the program directory; a failed load is logged with the
    // full path.
    const QString path = dir.file(QStringLiteral("mb/") + fileName);
    if (!sheet.loadFile(path)) {
        qCWarning(corvelPrint) << "cannot read sheet template" << path;
        return std::nullopt;
    }
    return sheet;
}

bool outputSheet(common::Prompter& prompter, const common::TableDocument& sheet, SheetPrintMode mode,
                 const QString& jobName, const QColor& lineColor) {
    // Only a direct print can return false; a preview is always reported as success.
    if (mode == SheetPrintMode::Direct)
        return printSheet(prompter, sheet, jobName, lineColor, false);
    common::PrintOptions options;
    options.lineColor = lineColor;
    common::previewDocument(prompter, sheet, options);
    return true;
}

bool printSheetAsking(common::Prompter& prompter, const common::TableDocument& sheet, const QString& jobName,
                      const QColor& lineColor) {
    return printSheet(prompter, sheet, jobName, lineColor, true);
}

} // namespace corvel
