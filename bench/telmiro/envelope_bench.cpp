// A batch of 1,000 envelopes printed to PDF through the batch window, against painting the same texts at
// the same positions straight onto a QPdfWriter, one file per envelope as a batch prints them.
#include "common/table/table_document.h"
#include "support/silent_prompter.h"
#include "telmiro/envelope/batch_window.h"
#include "telmiro/envelope/envelope_fill.h"
#include "telmiro/envelope/envelope_printing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>

namespace {

// Each run prints this many envelopes. BatchWindow's announcement check and main's report both use
// the same count.
constexpr int kEnvelopes = 1000;

// Builds one row per envelope, with rows and columns counted from 1. Columns 1 to 5 change with
// the row: 100000 + r (101000 at the last row), street number r, building r % 40, recipient r, and
// r % 10000 padded to four digits (row 7 gives 0007). Columns 6 to 8 hold the same text on every
// row.
common::TableDocument envelopeTable() {
    common::TableDocument table(kEnvelopes, 8);
    for (int r = 1; r <= kEnvelopes; ++r) {
        table.setText(r, 1, QString::number(100000 + r));
        table.setText(r, 2, QStringLiteral("北京市海淀区中关村大街%1号").arg(r));
        table.setText(r, 3, QStringLiteral("科技园区%1号楼").arg(r % 40));
        table.setText(r, 4, QStringLiteral("张%1 同志收").arg(r));
        table.setText(r, 5, QStringLiteral("010-6275%1").arg(r % 10000, 4, 10, QLatin1Char('0')));
        table.setText(r, 6, QStringLiteral("广州市越秀区府前路1号"));
        table.setText(r, 7, QStringLiteral("办公室 李四 020-83330000"));
        table.setText(r, 8, QStringLiteral("510032"));
    }
    return table;
}

// Wall and processor seconds of one run; the machine is shared, so both are reported.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// A function-local static lets both benchmarks write into one map that main reads after
// RunSpecifiedBenchmarks. Entries are keyed by the name given to record.
std::map<std::string, Timing>& timings() {
    static std::map<std::string, Timing> all;
    return all;
}

// Starts both clocks on construction, and addTo adds the time since then. One Stopwatch per
// iteration therefore measures only that iteration's body. QElapsedTimer gives wall time in
// nanoseconds, and std::clock gives the process's processor time.
class Stopwatch {
public:
    Stopwatch() : cpu_(std::clock()) { wall_.start(); }
    void addTo(Timing& total) const {
        total.wall += wall_.nsecsElapsed() / 1e9;
        total.cpu += double(std::clock() - cpu_) / CLOCKS_PER_SEC;
    }

private:
    QElapsedTimer wall_;
    std::clock_t cpu_;
};

// Keeps the per-iteration mean: with Iterations(2) and 3.0 s of wall time in total, 1.5 s is
// stored. A later call under the same name replaces the earlier figure.
void record(benchmark::State& state, const char* name, Timing total) {
    timings()[name] = {total.wall / double(state.iterations()), total.cpu / double(state.iterations())};
}

// The window, layout and calibration are built once, before the loop. Only printRange over rows 1
// to kEnvelopes is timed.
void BatchWindow(benchmark::State& state) {
    const common::TableDocument table = envelopeTable();
    QTemporaryDir dir;
    PdfPrompter prompter(dir, QStringLiteral("batch"));
    telmiro::EnvelopeContext context{prompter, common::ProgramDir(dir.path())};
    telmiro::EnvelopeState envelopeState;
    telmiro::EnvelopeLayout layout = telmiro::initialLayout();
    const telmiro::CalibrationStore calibration(context.dir);
    telmiro::BatchEnvelopeWindow window(context, envelopeState, layout, table, {1, kEnvelopes}, calibration);
    Timing total;
    for (auto _ : state) {
        const Stopwatch watch;
        window.printRange();
        watch.addTo(total);
    }
    // Each iteration should announce every envelope once through the prompter. The count must
    // equal kEnvelopes times the iterations, or the run is marked as failed.
    if (prompter.messages != kEnvelopes * int(state.iterations()))
        state.SkipWithError("not every envelope was announced");
    record(state, "batch window", total);
}

// The same texts, fonts and positions painted straight onto a QPdfWriter.
void DirectPdfWriter(benchmark::State& state) {
    const common::TableDocument table = envelopeTable();
    QTemporaryDir dir;
    telmiro::EnvelopeState envelopeState;
    telmiro::EnvelopeLayout layout = telmiro::initialLayout();
    // Takes the page size from a default high-resolution QPrinter. Each writer then sets it in
    // landscape with no margins.
    const QPageSize paper = QPrinter(QPrinter::HighResolution).pageLayout().pageSize();
    Timing total;
    int file = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        for (int row = 1; row <= kEnvelopes; ++row) {
            // Fills the layout's field texts from this row before its own file is written.
            telmiro::fillEnvelopeFromRow(layout, envelopeState, table, row, QString());
            // The file number keeps rising across iterations, so the second iteration writes
            // direct-1001.pdf onward instead of overwriting.
            QPdfWriter writer(dir.filePath(QStringLiteral("direct-%1.pdf").arg(++file)));
            writer.setResolution(1200);
            writer.setPageLayout(QPageLayout(paper, QPageLayout::Landscape, QMarginsF()));
            QPainter painter(&writer);
            // Dots per layout unit: 1200 / 254 ≈ 4.72, which treats the result of toPrinterUnits
            // as tenths of a millimetre (254 per inch).
            const double dots = writer.resolution() / 254.0;
            for (int i = 0; i < telmiro::kFieldCount; ++i) {
                const telmiro::EnvelopeField& f = layout[telmiro::fieldAt(i)];
                // The first kPostcodeBoxes fields all take Post1's font; every later field uses
                // its own.
                painter.setFont(telmiro::toQFont(
                    i < telmiro::kPostcodeBoxes ? layout[telmiro::Field::Post1].font : f.font));
                const QPointF at(telmiro::toPrinterUnits(f.left) * dots,
                                 telmiro::toPrinterUnits(f.top) * dots);
                // drawText places text by its baseline, so adding the ascent puts the text's top
                // at the field's top-left corner.
                painter.drawText(at + QPointF(0, painter.fontMetrics().ascent()), f.text);
            }
        }
        watch.addTo(total);
    }
    record(state, "direct QPdfWriter", total);
}

// Two fixed iterations per benchmark, since one iteration already writes 1,000 files.
BENCHMARK(BatchWindow)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(DirectPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, because the platform plugin and font configuration
    // are read at startup. Offscreen lets the suite run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", SUITE_FONTS_CONF);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const Timing batch = timings()["batch window"];
    const Timing direct = timings()["direct QPdfWriter"];
    // Reports only when both benchmarks recorded time. operator[] default-constructs zero entries
    // for a benchmark that did not run, and the check keeps the divisions away from zero.
    if (batch.wall > 0 && direct.wall > 0 && direct.cpu > 0) {
        // The target is batch wall time at most 1.5 times direct. For example, 3.0 s against 2.4 s
        // gives 1.25, which is met.
        const double ratio = batch.wall / direct.wall;
        std::printf(
            "\n%d envelopes: batch window %.2f s (processor %.2f s), direct QPdfWriter %.2f s (processor "
            "%.2f s)\nratio %.2f wall, %.2f processor  (target 1.5 x: %s)\n",
            kEnvelopes, batch.wall, batch.cpu, direct.wall, direct.cpu, ratio, batch.cpu / direct.cpu,
            ratio <= 1.5 ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
