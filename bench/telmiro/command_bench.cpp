// Two commands on a table of 100,000 cells in the real main window, each against one plain serialisation
// of the same document, in one run: a row inserted at the top (前插入行, an undo image and the change), and
// one character typed into the input box (the cell, its undo image, the modified marker; the recovery copy
// is written later on its timer and is not part of the keystroke).
#include "common/platform/app_control.h"
#include "common/platform/shell.h"
#include "common/table/grid_view.h"
#include "input_box_typing.h"
#include "support/bench_support.h"
#include "telmiro/editor/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int kRows = 10000;
constexpr int kColumns = 10;

struct Window {
    QTemporaryDir dir;
    common::DialogPrompter prompter;
    common::DesktopShell shell;
    common::ProcessControl control;
    telmiro::MainWindow window{prompter, shell, control, common::ProgramDir(dir.path())};
    Window() {
        common::TableDocument& doc = window.document();
        doc.create(kRows, kColumns);
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kColumns; ++c)
                doc.setText(r, c, QStringLiteral("第%1行第%2列的内容").arg(r).arg(c));
        doc.commit();
        window.session().resetUndoHistory();
        window.resize(1024, 720);
        window.show();
    }
};

void SerialiseTheTable(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        const double start = bench::threadSeconds();
        benchmark::DoNotOptimize(w.window.document().toBytes());
        state.SetIterationTime(bench::threadSeconds() - start);
    }
}
BENCHMARK(SerialiseTheTable)->Unit(benchmark::kMillisecond)->UseManualTime();

void InsertRowAtTheTop(benchmark::State& state) {
    Window w;
    QAction* insert = w.window.findChild<QAction*>(QStringLiteral("前插入行"));
    for (auto _ : state) {
        w.window.grid().setCursorCell(1, 1);
        const double start = bench::threadSeconds();
        insert->trigger();
        state.SetIterationTime(bench::threadSeconds() - start);
    }
}
BENCHMARK(InsertRowAtTheTop)->Unit(benchmark::kMillisecond)->UseManualTime();

double keystrokeMs = 0;

void TypeIntoTheInputBox(benchmark::State& state) {
    Window w;
    keystrokeMs = bench::typeIntoInputBox(state, w.window, kRows / 2, 3);
}
BENCHMARK(TypeIntoTheInputBox)->Unit(benchmark::kMillisecond)->UseManualTime();

const bool compared = bench::compare({
    {"insert a row at the top", "InsertRowAtTheTop", "SerialiseTheTable", 2.0},
});
const bool summed = bench::note([](const bench::RealTime&) {
    if (keystrokeMs > 0)
        std::printf("%-22s %10.3f ms on the typing thread (target 16 ms: %s)\n", "one character typed",
                    keystrokeMs, keystrokeMs <= 16 ? "met" : "MISSED");
});
} // namespace
