// Overlay printing of a 200-row source table onto a one-page form to PDF (the template read, the overlay
// copy made, the page printed with the calibration), against painting the same texts at the same positions
// straight onto a QPdfWriter, in one run.
#include "common/table/table_painter.h"
#include "support/bench_support.h"
#include "support/silent_prompter.h"
#include "telmiro/toolpanel/overlay_print.h"
#include "telmiro/toolpanel/template_parameters.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSourceRows = 200;
constexpr int kFormRows = 40;
constexpr int kColumns = 6;
constexpr QRgb kMark = 0xffffc0;
const bool fonts = [] { return qputenv("FONTCONFIG_FILE", SUITE_FONTS_CONF); }();

// One A4 page: 40 rows of 6 mm, captions in the odd columns, the marked boxes in the even ones.
common::TableDocument form() {
    common::TableDocument doc(kFormRows, kColumns);
    doc.setColumnWidth(1, kColumns, 300);
    doc.setRowHeight(1, kFormRows, 60);
    doc.setAlignment(doc.all(), common::alignment::TopLeft);
    doc.setMargin(doc.all(), 15);
    doc.addLines(doc.all(), common::line_bits::Border | common::line_bits::InnerHorizontal |
                                common::line_bits::InnerVertical);
    for (int r = 1; r <= kFormRows; ++r)
        for (int c = 1; c <= kColumns; c += 2) {
            doc.setText(r, c, QStringLiteral("项目%1").arg(r));
            doc.setBackColor({r, c + 1, 1, 1}, kMark);
        }
    return doc;
}

common::TableDocument source() {
    common::TableDocument doc(kSourceRows, kColumns);
    for (int r = 1; r <= kSourceRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            doc.setText(r, c, QStringLiteral("第%1行第%2列").arg(r).arg(c));
    return doc;
}

telmiro::TemplateRecord record() {
    telmiro::TemplateRecord r;
    r.top = r.left = 15;
    return r;
}

void OverlayPrint(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.grd"));
    if (!form().saveFile(path))
        state.SkipWithError("cannot write the form");
    const common::TableDocument main = source();
    PdfPrompter prompter(dir, QStringLiteral("overlay"));
    const telmiro::CalibrationStore calibration(common::ProgramDir(dir.path()));
    // The panel keeps its printer between jobs.
    QPrinter printer(QPrinter::HighResolution);
    for (auto _ : state) {
        common::TableDocument scratch;
        scratch.loadFile(path);
        const common::CellRange printable = telmiro::makeOverlayCopy(scratch, main, kMark);
        scratch.setPrintSettings(telmiro::templatePrintSettings(record(), QStringLiteral("1")));
        if (telmiro::printCalibrated(prompter, printer, scratch, calibration, printable, false) !=
            telmiro::PrintOutcome::Done)
            state.SkipWithError("the overlay did not print");
    }
}

// The texts the overlay prints (the marked boxes of the form's rows), each at its box's top-left corner
// inside the margin, in the box's font.
void DirectPdfWriter(benchmark::State& state) {
    QTemporaryDir dir;
    const common::TableDocument layout = form();
    const common::TableDocument main = source();
    const int left = 150;
    const int top = 150;
    int file = 0;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("direct-%1.pdf").arg(++file)));
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const double dots = writer.resolution() / 254.0;
        const common::TablePainter fonts(layout, {dots});
        for (int r = 1; r <= kFormRows; ++r)
            for (int c = 2; c <= kColumns; c += 2) {
                const common::CellFormat format = layout.format(r, c);
                painter.setFont(fonts.font(format));
                const QPointF at((left + layout.columnLeft(c) + format.margin) * dots,
                                 (top + layout.rowTop(r) + format.margin) * dots);
                painter.drawText(at + QPointF(0, painter.fontMetrics().ascent()), main.text(r, c));
            }
    }
}

BENCHMARK(OverlayPrint)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(DirectPdfWriter)->Unit(benchmark::kMillisecond)->MinTime(2);

const bool compared = bench::compare({{"overlay print", "OverlayPrint", "DirectPdfWriter", 1.5}});

} // namespace
