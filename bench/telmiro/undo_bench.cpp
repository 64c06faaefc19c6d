// The undo step every command takes (EnsureSnapshot: image the document, compare it with the current
// slot, store it) on a table of 100,000 cells, next to a plain serialisation of the same document; and the
// memory a full history of thirty images holds. Prints the ratios at the end.
#include "telmiro/editor/document_session.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace common;
using telmiro::DocumentSession;
using telmiro::EditorState;

namespace {
constexpr int kRows = 10000;
constexpr int kColumns = 10;

// Every cell holds text; some rows carry colours, alignments and lines, as a filled-in form does.
TableDocument filledTable() {
    TableDocument doc(kRows, kColumns);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            doc.setText(r, c,
                        c == 1 ? QString::number(r) : QStringLiteral("第%1行第%2列的内容").arg(r).arg(c));
    for (int r = 1; r <= kRows; r += 3)
        doc.setBackColor(CellRange{r, 1, 1, kColumns}, qRgb(240, 248, 255));
    doc.setAlignment(CellRange{1, 1, kRows, 1}, alignment::Center);
    doc.addLines(doc.all(), line_bits::Border | line_bits::InnerHorizontal | line_bits::InnerVertical);
    return doc;
}

// The window side of the lifecycle does nothing here.
class NoWindow : public telmiro::SessionWindow {
public:
    QString title() const override { return {}; }
    void setTitle(const QString&) override {}
    void showModifiedPane(const QString&) override {}
    void showUndoState(bool, bool) override {}
    void lowerPanels() override {}
    void raisePanels() override {}
};

struct Editor {
    TableDocument doc = filledTable();
    EditorState state;
    DialogPrompter prompter;
    NoWindow window;
    DocumentSession session{doc, state, prompter, window};
    Editor() { session.resetUndoHistory(); }
};

void PlainSerialisation(benchmark::State& state) {
    Editor e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.doc.toBytes());
    state.counters["image bytes"] = double(e.doc.toBytes().size());
}

// A command changed one cell since the last snapshot: the new image is taken, compared and stored.
void SnapshotAfterAChange(benchmark::State& state) {
    Editor e;
    int n = 0;
    for (auto _ : state) {
        e.doc.setText(kRows / 2, 3, QString::number(++n));
        e.session.ensureSnapshot();
    }
    if (e.state.history.position() < 3)
        state.SkipWithError("no image was stored");
}

// A command that changed nothing: the image equals the current slot byte for byte.
void SnapshotUnchanged(benchmark::State& state) {
    Editor e;
    e.session.ensureSnapshot();
    for (auto _ : state)
        e.session.ensureSnapshot();
}

// The cost of the change itself inside SnapshotAfterAChange.
void ChangeOneCell(benchmark::State& state) {
    Editor e;
    int n = 0;
    for (auto _ : state)
        e.doc.setText(kRows / 2, 3, QString::number(++n));
}

BENCHMARK(PlainSerialisation)->Unit(benchmark::kMillisecond);
BENCHMARK(SnapshotAfterAChange)->Unit(benchmark::kMillisecond);
BENCHMARK(SnapshotUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeOneCell)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

void timeRatio(const RatioReporter& r, const char* what, const char* measured, double target) {
    const auto m = r.seconds.find(measured);
    const auto b = r.seconds.find("PlainSerialisation");
    if (m == r.seconds.end() || b == r.seconds.end() || b->second <= 0)
        return;
    const double times = m->second / b->second;
    std::printf("%-36s %8.3f ms vs %8.3f ms: %5.2f x  (target %.0f x: %s)\n", what, m->second * 1e3,
                b->second * 1e3, times, target, times <= target ? "met" : "MISSED");
}

// Thirty different images, as after thirty commands that each changed the table.
void reportHistoryMemory() {
    Editor e;
    for (int n = 1; n <= 40; ++n) {
        e.doc.setText(n, 2, QStringLiteral("改%1").arg(n));
        e.session.ensureSnapshot();
    }
    const double image = double(e.doc.toBytes().size());
    const double held = double(e.state.history.heldBytes());
    std::printf("%-36s %8.1f MB = %5.2f images of %.1f MB  (target 31 images: %s)\n", "full 30-slot history",
                held / 1e6, held / image, image / 1e6, held <= 31 * image ? "met" : "MISSED");
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nTable of %d cells\n", kRows * kColumns);
    timeRatio(reporter, "snapshot after a change / serialise", "SnapshotAfterAChange", 3);
    timeRatio(reporter, "snapshot, nothing changed / serialise", "SnapshotUnchanged", 3);
    reportHistoryMemory();
    benchmark::Shutdown();
    return 0;
}
