/*
 * Runs one page on a caller-owned QPrinter. begin sets up the page, lets the prompter show the
 * dialog or start the printer, then picks the offset and opens the painter. text and line turn 0.1
 * mm positions into device dots through toDevice, and end closes the painter. When an override
 * offset is set, it replaces the stored calibration for every job.
 */
#include "telmiro/printjob/printer_job.h"

#include "common/platform/prompter.h"
#include "common/table/paper.h"
#include "telmiro/printjob/positioned_text.h"

#include <QLoggingCategory>
#include <QPrinter>

Q_LOGGING_CATEGORY(telmiroPrint, "telmiro.print")

namespace telmiro {

QString calibrationKey(const QPrinter& printer) {
    // PDF output and a printer with no name share one calibration entry.
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return kPdfPrinterKey;
    return printer.printerName();
}

PrinterJob::PrinterJob(QPrinter& printer, common::Prompter& prompter, const CalibrationStore& calibration)
    : printer_(printer), prompter_(prompter), calibration_(calibration) {}

bool PrinterJob::begin(const JobSetup& setup) {
    failed_ = false;
    printer_.setDocName(setup.name);
    // Full page and zero margins make 0,0 the paper's corner rather than the printable area's.
    printer_.setFullPage(true);
    if (setup.page)
        printer_.setPageSize(*setup.page);
    else if (setup.paperCode != 0)
        printer_.setPageSize(common::paperSize(setup.paperCode));
    printer_.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer_.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    if (!(setup.askFirst ? prompter_.printDialog(printer_) : prompter_.directPrint(printer_)))
        return false;
    // This is read after the dialog, because the user may have picked another printer there.
    offset_ = override_.value_or(calibration_.offset(calibrationKey(printer_)));
    if (!painter_.begin(&printer_)) {
        qCWarning(telmiroPrint) << "the printer" << printer_.printerName() << printer_.outputFileName()
                                << "did not start the job" << setup.name;
        failed_ = true;
        return false;
    }
    // There are 254 tenths of a millimetre per inch. At 600 dpi one unit is 600 / 254 ≈ 2.36 dots,
    // so x = 100 (10 mm) lands at about 236 dots.
    dotsPerUnit_ = printer_.resolution() / 254.0;
    painter_.setPen(Qt::black);
    color_ = Qt::black;
    return true;
}

void PrinterJob::setFont(const QFont& font) {
    painter_.setFont(font);
}

QPointF PrinterJob::toDevice(int x, int y) const {
    // In double: a position read from a template plus the calibration must not wrap around.
    return {(double(x) + offset_.x) * dotsPerUnit_, (double(y) + offset_.y) * dotsPerUnit_};
}

void PrinterJob::text(int x, int y, const QString& text) {
    drawPositionedText(painter_, toDevice(x, y), text, color_);
}

void PrinterJob::line(int x1, int y1, int x2, int y2) {
    painter_.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

bool PrinterJob::end() {
    // An inactive painter means begin did not open the page. End returns false and leaves failed_
    // as begin set it.
    if (!painter_.isActive())
        return false;
    if (!painter_.end()) {
        qCWarning(telmiroPrint) << "the printer" << printer_.printerName() << "did not finish the page";
        failed_ = true;
        return false;
    }
    return true;
}

} // namespace telmiro
