/*
 * Moves print settings between TableDocument and QPrinter and prints or previews a document page
 * by page. applyPrintSettings loads the document's paper, orientation, margins and copies into a
 * printer before any dialog, and printSettingsFrom reads the dialog's choices back. paintDocument
 * paginates the document, picks the page range and copy loop, and has paintPage draw each page: an
 * optional title band, then the repeated header rows and columns and the body through
 * TablePainter. printDocument, previewDocument and the page-setup functions wrap these in the
 * prompter's dialogs.
 */
#include "common/table/table_printer.h"

#include "common/platform/prompter.h"
#include "common/table/paper.h"
#include "common/table/table_painter.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

Q_LOGGING_CATEGORY(tablePrint, "table.print")

namespace common {

namespace {
// Document margins are in 0.1 mm, so ten units make a millimetre.
constexpr double kUnitsPerMillimetre = 10.0;

void paintPage(QPainter& painter, const TableDocument& doc, const Pagination& pagination,
               const PrintPage& page, const PrintOptions& options, double dotsPerUnit) {
    const PrintSettings& settings = doc.printSettings();
    // The printer is set to full page, so the origin is the page corner plus the document's left
    // and top margins and the caller's offset, all in 0.1 mm: a 150 margin at 1200 dpi lands at
    // 150 × 1200 / 254 ≈ 708.7 pixels.
    QPointF origin((settings.marginLeft + options.offset.x()) * dotsPerUnit,
                   (settings.marginTop + options.offset.y()) * dotsPerUnit);
    if (!pagination.title.isEmpty()) {
        CellFormat titleFormat;
        titleFormat.fontSize = kTitleFontSize;
        titleFormat.fontAttributes = font_bits::Bold;
        // The title font uses the unscaled dotsPerUnit, so pagination.scale shrinks the table but
        // not the title.
        painter.setFont(TablePainter(doc, {dotsPerUnit}).font(titleFormat));
        painter.setPen(Qt::black);
        const QRectF band(origin, QSizeF(printablePageSize(settings).width() * dotsPerUnit,
                                         kTitleBandHeight * dotsPerUnit));
        painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop, pagination.title);
        origin.ry() += kTitleBandHeight * dotsPerUnit;
    }
    // Only the table is drawn at pagination.scale, and without the screen's dashed grid.
    const TablePainter table(doc, {dotsPerUnit * pagination.scale, options.lineColor, false});
    const CellRange& body = page.body;
    // A page is drawn in four parts: the corner of repeated rows and columns, the repeated rows
    // above the body's columns, the repeated columns beside the body's rows, and the body. With no
    // repeated rows or columns those ranges hold no cell and paint draws nothing for them.
    const CellRange corner{1, 1, page.repeatedRows, page.repeatedColumns};
    const CellRange headerRows{1, body.column, page.repeatedRows, body.columns};
    const CellRange headerColumns{body.row, 1, body.rows, page.repeatedColumns};
    // The left edge of the first unrepeated column is the width of the repeated columns at the
    // table's scale; the height comes likewise from the rows.
    const double headerWidth = table.toDevice(doc.columnLeft(page.repeatedColumns + 1));
    const double headerHeight = table.toDevice(doc.rowTop(page.repeatedRows + 1));
    table.paint(painter, corner, origin);
    table.paint(painter, headerRows, origin + QPointF(headerWidth, 0));
    table.paint(painter, headerColumns, origin + QPointF(0, headerHeight));
    table.paint(painter, body, origin + QPointF(headerWidth, headerHeight));
}
} // namespace

void usePrinterPapers() {
    // The static initialiser runs once, so the default paper source is installed on the first call
    // only.
    static const bool done = [] {
        setDefaultPaperSource([] { return QPrinterInfo::defaultPrinter().defaultPageSize(); });
        return true;
    }();
    Q_UNUSED(done);
}

void applyPrintSettings(QPrinter& printer, const PrintSettings& settings) {
    usePrinterPapers();
    // Full page makes painter coordinates start at the paper's corner; paintPage adds the margins
    // itself, and they are given to the printer in millimetres, 150 becoming 15.
    printer.setFullPage(true);
    printer.setPageSize(paperSize(settings.paper));
    printer.setPageOrientation(settings.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(
        QMarginsF(settings.marginLeft, settings.marginTop, settings.marginRight, settings.marginBottom) /
            kUnitsPerMillimetre,
        QPageLayout::Millimeter);
    printer.setCopyCount(settings.copies);
}

PrintSettings printSettingsFrom(const QPrinter& printer, PrintSettings settings) {
    // The printer's layout is written over a copy of settings, so fields it does not cover, like
    // the title, carry over; sanitized then brings every value into its range.
    const QPageLayout layout = printer.pageLayout();
    settings.paper = paperCode(layout.pageSize());
    settings.orientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    // Millimetres back to 0.1 mm, rounded: 14.96 mm gives 150.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter) * kUnitsPerMillimetre;
    settings.marginLeft = qRound(margins.left());
    settings.marginTop = qRound(margins.top());
    settings.marginRight = qRound(margins.right());
    settings.marginBottom = qRound(margins.bottom());
    settings.copies = printer.copyCount();
    return sanitized(settings);
}

namespace {
bool failed(const QPrinter& printer, const char* step) {
    // Logs the output file when printing to one, otherwise the printer, with the step that failed;
    // returning false lets callers return it directly.
    const QString target =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    qCWarning(tablePrint) << "printing" << printer.docName() << "to" << target << "failed at" << step
                          << "; printer state" << int(printer.printerState());
    return false;
}
} // namespace

bool paintDocument(QPrinter& printer, const TableDocument& document, const PrintOptions& options) {
    usePrinterPapers();
    const Pagination pagination = paginate(document, options);
    // The page range is clamped: firstPage below 1 starts at 1 and lastPage 0 or less means the
    // last page. With 5 pages, 0 to 9 prints 1 to 5; with no pages, 1 > 0 fails.
    const int first = std::max(1, options.firstPage);
    const int last = options.lastPage > 0 ? std::min(options.lastPage, int(pagination.pages.size()))
                                          : int(pagination.pages.size());
    if (first > last)
        return failed(printer, "the page range");
    // Printers that cannot make copies themselves get the pages as often as asked, collated.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer))
        return failed(printer, "the start of the job");
    // Resolution is in dots per inch and an inch is 254 tenths of a millimetre, so 1200 dpi gives
    // about 4.72 pixels per unit.
    const double dotsPerUnit = printer.resolution() / 254.0;
    bool firstSheet = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int number = first; number <= last; ++number) {
            // Each sheet after the first needs a new page; the job stops at the first one that
            // fails.
            if (!firstSheet && !printer.newPage())
                return failed(printer, "a new page");
            firstSheet = false;
            paintPage(painter, document, pagination, pagination.pages[number - 1], options, dotsPerUnit);
        }
    }
    // A job can end without an error from end() and still be aborted or in error, so the printer
    // state is checked as well.
    if (!painter.end() || printer.printerState() == QPrinter::Aborted ||
        printer.printerState() == QPrinter::Error)
        return failed(printer, "the end of the job");
    return true;
}

namespace {
QString jobName(const TableDocument& document, const PrintOptions& options) {
    const QString title = options.title.isEmpty() ? document.printSettings().title : options.title;
    // The job name comes from the options' title, else the document's print title, else a fixed
    // default.
    return title.isEmpty() ? QStringLiteral("表格") : title;
}
} // namespace

bool printDocument(Prompter& prompter, const TableDocument& document, const PrintOptions& options,
                   bool askFirst) {
    // HighResolution sets the printer's own resolution, which paintDocument reads for its pixel
    // scale.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName(document, options));
    applyPrintSettings(printer, document.printSettings());
    // When the prompter returns false the function returns false without printing.
    if (!(askFirst ? prompter.printDialog(printer) : prompter.directPrint(printer)))
        return false;
    PrintOptions chosen = options;
    // Only a page range chosen in the dialog replaces the options' range; direct printing keeps
    // it.
    if (askFirst && printer.printRange() == QPrinter::PageRange) {
        chosen.firstPage = printer.fromPage();
        chosen.lastPage = printer.toPage();
    }
    return paintDocument(printer, document, chosen);
}

void previewDocument(Prompter& prompter, const TableDocument& document, const PrintOptions& options) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName(document, options));
    applyPrintSettings(printer, document.printSettings());
    // The preview paints through paintDocument with the options as given, into the printer the
    // preview hands over.
    prompter.printPreview(
        printer, [&](QPrinter& target) { paintDocument(target, document, options); },
        QStringLiteral("打印预览"));
}

std::optional<PrintSettings> askPageSetup(Prompter& prompter, const TableDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    applyPrintSettings(printer, document.printSettings());
    // Returns nullopt when the page setup is refused; otherwise the dialog's layout is read over
    // the document's current settings.
    if (!prompter.pageSetup(printer))
        return std::nullopt;
    return printSettingsFrom(printer, document.printSettings());
}

bool runPageSetup(Prompter& prompter, TableDocument& document) {
    const std::optional<PrintSettings> chosen = askPageSetup(prompter, document);
    // The document changes only when a setup was chosen, and the return tells the caller whether
    // it was.
    if (chosen)
        document.setPrintSettings(*chosen);
    return chosen.has_value();
}

} // namespace common
