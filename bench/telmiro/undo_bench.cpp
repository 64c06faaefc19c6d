// The undo step every command takes (EnsureSnapshot: image the document, compare it with the current
// slot, store it) on a table of 100,000 cells, next to a plain serialisation of the same document; a
// formatting command through the edit path next to the same steps by hand; and the memory a full history
// of thirty images holds. Prints the ratios at the end.
#include "common/table/grid_view.h"
#include "support/bench_support.h"
#include "telmiro/editor/document_session.h"

#include <benchmark/benchmark.h>
#include <cstdio>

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
    void showProvider() override {}
    void showUndoState(bool, bool, bool) override {}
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

double& pathRatio() {
    static double ratio = 0;
    return ratio;
}

void snapshotBenchmark(benchmark::State& state, bool change) {
    Editor e;
    e.session.ensureSnapshot();
    int n = 0;
    for (auto _ : state) {
        if (change)
            e.doc.setText(kRows / 2, 3, QString::number(++n));
        const double start = bench::threadSeconds();
        e.session.ensureSnapshot();
        state.SetIterationTime(bench::threadSeconds() - start);
    }
    state.counters["image MB"] = double(e.doc.toBytes().size()) / 1e6;
}

// A command changed one cell since the last snapshot: the new image is taken, compared and stored.
void SnapshotAfterAChange(benchmark::State& state) {
    snapshotBenchmark(state, true);
}

// A command that changed nothing: the image equals the current slot byte for byte.
void SnapshotUnchanged(benchmark::State& state) {
    snapshotBenchmark(state, false);
}

void PlainSerialisation(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        const double start = bench::threadSeconds();
        benchmark::DoNotOptimize(e.doc.toBytes());
        state.SetIterationTime(bench::threadSeconds() - start);
    }
}

BENCHMARK(PlainSerialisation)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SnapshotAfterAChange)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SnapshotUnchanged)->Unit(benchmark::kMillisecond)->UseManualTime();

// A formatting command over the whole table (the alignment of 100,000 cells), with the grid showing it:
// through the edit path, and the same change, commit and snapshot written out by hand. The two alternate
// inside one run, so a busy machine slows both alike.
struct ShownEditor : Editor {
    common::GridView grid;
    ShownEditor() {
        grid.resize(800, 600);
        grid.setDocument(&doc);
        session.attachGrid(&grid);
    }
    ~ShownEditor() {
        session.attachGrid(nullptr);
        grid.setDocument(nullptr);
    }
};

void FormattingThroughTheEditPath(benchmark::State& state) {
    ShownEditor e;
    double byHand = 0;
    double throughPath = 0;
    int alignment = 1;
    for (auto _ : state) {
        const CellRange all = e.doc.all();
        alignment = alignment % 9 + 1;
        double start = bench::threadSeconds();
        e.session.ensureSnapshot();
        e.doc.setAlignment(all, alignment);
        e.doc.commit();
        byHand += bench::threadSeconds() - start;

        alignment = alignment % 9 + 1;
        start = bench::threadSeconds();
        e.session.edit(telmiro::Snapshot::Before, [&] { e.doc.setAlignment(all, alignment); });
        throughPath += bench::threadSeconds() - start;
    }
    state.counters["edit path x by hand"] = throughPath / byHand;
    state.counters["by hand ms"] = byHand / double(state.iterations()) * 1e3;
    state.counters["edit path ms"] = throughPath / double(state.iterations()) * 1e3;
    pathRatio() = throughPath / byHand;
}
BENCHMARK(FormattingThroughTheEditPath)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Thirty different images, as after thirty commands that each changed the table.
void reportHistoryMemory() {
    Editor e;
    for (int n = 1; n <= 40; ++n) {
        e.doc.setText(n, 2, QStringLiteral("改%1").arg(n));
        e.session.ensureSnapshot();
    }
    const double image = double(e.doc.toBytes().size());
    const double held = double(e.state.history.heldBytes());
    std::printf("%-28s %7.1f MB = %5.2f images of %.2f MB  (target 31 images: %s)\n", "full 30-slot history",
                held / 1e6, held / image, image / 1e6, held <= 31 * image ? "met" : "MISSED");
}

const bool compared = bench::compare({
    {"snapshot after a change", "SnapshotAfterAChange", "PlainSerialisation", 3.0},
    {"snapshot, nothing changed", "SnapshotUnchanged", "PlainSerialisation", 3.0},
});
const bool summed = bench::note([](const bench::RealTime&) {
    if (pathRatio() > 0)
        std::printf("%-28s %5.2f x the same change, commit and snapshot by hand  (target 1.1 x: %s)\n",
                    "formatting via the edit path", pathRatio(), pathRatio() <= 1.1 ? "met" : "MISSED");
    reportHistoryMemory();
});
} // namespace
