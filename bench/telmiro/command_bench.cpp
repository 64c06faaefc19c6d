// Two commands on a table of 100,000 cells in the real main window, each against one plain serialisation
// of the same document, in one run: a row inserted at the top (前插入行, an undo image and the change), and
// one character typed into the input box (the cell, its undo image, the modified marker; the recovery copy
// is written later on its timer and is not part of the keystroke).
#include "common/platform/app_control.h"
#include "common/platform/shell.h"
#include "common/table/grid_view.h"
#include "telmiro/editor/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {
constexpr int kRows = 10000;
constexpr int kColumns = 10;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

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
    double serialisation() {
        constexpr int kRuns = 20;
        const double start = threadSeconds();
        for (int i = 0; i < kRuns; ++i)
            benchmark::DoNotOptimize(window.document().toBytes());
        return (threadSeconds() - start) / kRuns;
    }
};

double insertRatio = 0;
double keystrokeMs = 0;
double keystrokeRatio = 0;

void InsertRowAtTheTop(benchmark::State& state) {
    Window w;
    const double plain = w.serialisation();
    QAction* insert = w.window.findChild<QAction*>(QStringLiteral("前插入行"));
    double spent = 0;
    for (auto _ : state) {
        w.window.grid().setCursorCell(1, 1);
        const double start = threadSeconds();
        insert->trigger();
        spent += threadSeconds() - start;
    }
    insertRatio = spent / double(state.iterations()) / plain;
    state.counters["x serialisation"] = insertRatio;
}
BENCHMARK(InsertRowAtTheTop)->Unit(benchmark::kMillisecond);

void TypeIntoTheInputBox(benchmark::State& state) {
    Window w;
    const double plain = w.serialisation();
    auto* box = w.window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    w.window.grid().setCursorCell(kRows / 2, 3);
    QString text;
    double spent = 0;
    for (auto _ : state) {
        text += QLatin1Char('a' + char(text.size() % 26));
        const double start = threadSeconds();
        box->setText(text);
        emit box->textEdited(text);
        spent += threadSeconds() - start;
    }
    keystrokeMs = spent / double(state.iterations()) * 1e3;
    keystrokeRatio = spent / double(state.iterations()) / plain;
    state.counters["keystroke ms"] = keystrokeMs;
    state.counters["x serialisation"] = keystrokeRatio;
}
BENCHMARK(TypeIntoTheInputBox)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nTable of %d cells\n", kRows * kColumns);
    if (insertRatio > 0)
        std::printf("%-32s %5.2f x a plain serialisation  (target 2 x: %s)\n", "insert a row at the top",
                    insertRatio, insertRatio <= 2 ? "met" : "MISSED");
    if (keystrokeMs > 0)
        std::printf("%-32s %5.2f ms, %5.2f x a plain serialisation  (target 16 ms: %s)\n",
                    "one character in the input box", keystrokeMs, keystrokeRatio,
                    keystrokeMs <= 16 ? "met" : "MISSED");
    benchmark::Shutdown();
    return 0;
}
