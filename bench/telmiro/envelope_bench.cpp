// A batch of 1,000 envelopes printed to PDF through the batch window, against painting the same texts at
// the same positions straight onto a QPdfWriter, one file per envelope as a batch prints them.
#include "../corvel/silent_prompter.h"
#include "common/table/table_document.h"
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
#include <map>

namespace {

constexpr int kEnvelopes = 1000;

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

// Direct prints go to numbered PDF files, as the tests' prompter sends them.
class PdfPrompter : public SilentPrompter {
public:
    explicit PdfPrompter(const QTemporaryDir& dir) : dir_(dir) {}
    bool directPrint(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(QStringLiteral("batch-%1.pdf").arg(++jobs)));
        return true;
    }
    int jobs = 0;

private:
    const QTemporaryDir& dir_;
};

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> all;
    return all;
}

void record(benchmark::State& state, const char* name, double elapsed) {
    seconds()[name] = elapsed / double(state.iterations());
}

void BatchWindow(benchmark::State& state) {
    const common::TableDocument table = envelopeTable();
    QTemporaryDir dir;
    PdfPrompter prompter(dir);
    telmiro::EnvelopeContext context{prompter, common::ProgramDir(dir.path())};
    telmiro::EnvelopeState envelopeState;
    telmiro::EnvelopeLayout layout = telmiro::initialLayout();
    const telmiro::CalibrationStore calibration(context.dir);
    telmiro::BatchEnvelopeWindow window(context, envelopeState, layout, table, {1, kEnvelopes}, calibration);
    double elapsed = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window.printRange();
        elapsed += timer.nsecsElapsed() / 1e9;
    }
    if (prompter.messages != kEnvelopes * int(state.iterations()))
        state.SkipWithError("not every envelope was announced");
    record(state, "batch window", elapsed);
}

// The same texts, fonts and positions painted straight onto a QPdfWriter.
void DirectPdfWriter(benchmark::State& state) {
    const common::TableDocument table = envelopeTable();
    QTemporaryDir dir;
    telmiro::EnvelopeState envelopeState;
    telmiro::EnvelopeLayout layout = telmiro::initialLayout();
    const QPageSize paper = QPrinter(QPrinter::HighResolution).pageLayout().pageSize();
    double elapsed = 0;
    int file = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (int row = 1; row <= kEnvelopes; ++row) {
            telmiro::fillEnvelopeFromRow(layout, envelopeState, table, row, QString());
            QPdfWriter writer(dir.filePath(QStringLiteral("direct-%1.pdf").arg(++file)));
            writer.setResolution(1200);
            writer.setPageLayout(QPageLayout(paper, QPageLayout::Landscape, QMarginsF()));
            QPainter painter(&writer);
            const double dots = writer.resolution() / 254.0;
            for (int i = 0; i < telmiro::kFieldCount; ++i) {
                const telmiro::EnvelopeField& f = layout[telmiro::fieldAt(i)];
                painter.setFont(telmiro::toQFont(
                    i < telmiro::kPostcodeBoxes ? layout[telmiro::Field::Post1].font : f.font));
                const QPointF at(telmiro::toPrinterUnits(f.left, telmiro::kBatchFactor) * dots,
                                 telmiro::toPrinterUnits(f.top, telmiro::kBatchFactor) * dots);
                painter.drawText(at + QPointF(0, painter.fontMetrics().ascent()), f.text);
            }
        }
        elapsed += timer.nsecsElapsed() / 1e9;
    }
    record(state, "direct QPdfWriter", elapsed);
}

BENCHMARK(BatchWindow)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(DirectPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", SUITE_FONTS_CONF);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double batch = seconds()["batch window"];
    const double direct = seconds()["direct QPdfWriter"];
    if (batch > 0 && direct > 0)
        std::printf(
            "\n%d envelopes: batch window %.2f s, direct QPdfWriter %.2f s, ratio %.2f  (target 1.5 x: %s)\n",
            kEnvelopes, batch, direct, batch / direct, batch <= 1.5 * direct ? "met" : "MISSED");
    benchmark::Shutdown();
    return 0;
}
