// What an undoable command costs on large tables, in the real main window. Inserting N rows through
// button 13 of 工具条2 (one command, one undo step) for N = 1,000 … 100,000 into a filled 10,000 × 10 table:
// the time per 1,000 rows stays flat when the insert is linear. One character typed into a 100,000 × 8
// table (the cell, its undo step, the marks), against the 16 ms of a frame. The memory a full history
// holds after 29 commands on that table (keystrokes, rows inserted and deleted, a column formatted),
// against the document's own.
#include "common/platform/app_control.h"
#include "common/platform/shell.h"
#include "common/table/grid_view.h"
#include "input_box_typing.h"
#include "support/bench_support.h"
#include "support/silent_prompter.h"
#include "telmiro/editor/editor_toolbars.h"
#include "telmiro/editor/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// Answers the row-count prompt with a number.
class CountPrompter : public SilentPrompter {
public:
    // Every inputText prompt gets this text. Each test sets it before triggering the insert.
    QString count;
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override {
        return count;
    }
};

// Members are built in declaration order. The directory and prompter therefore exist before the
// window is constructed from them.
struct Window {
    QTemporaryDir dir;
    CountPrompter prompter;
    common::DesktopShell shell;
    common::ProcessControl control;
    telmiro::MainWindow window{prompter, shell, control, common::ProgramDir(dir.path())};
    Window(int rows, int columns) {
        common::TableDocument& doc = window.document();
        // Creates rows × columns cells, each with its own text (第3行第2列 at row 3, column 2), inside
        // the callback passed to replaceDocument.
        window.session().replaceDocument([&] {
            doc.create(rows, columns);
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= columns; ++c)
                    doc.setText(r, c, QStringLiteral("第%1行第%2列").arg(r).arg(c));
            return true;
        });
        // A fixed size gives every run the same visible area.
        window.resize(1024, 720);
        window.show();
    }
    QAction* action(const QString& name) { return window.findChild<QAction*>(name); }
};

std::map<int, double>& insertMs() {
    static std::map<int, double> figures;
    return figures;
}

// Only insert->trigger is timed. The row-count checks and the undo run outside the figure.
void InsertRows(benchmark::State& state) {
    Window w(10000, 10);
    const int count = int(state.range(0));
    w.prompter.count = QString::number(count);
    // The insert command is found by position: button 13 of toolbar 2. It asks for a count, which
    // the prompter answers with count.
    QAction* insert = telmiro::toolbarButton(w.window.toolbar(2), 13);
    QAction* undo = w.action(QStringLiteral("恢复"));
    double spent = 0;
    for (auto _ : state) {
        // The cursor is reset on every iteration so each insert lands at row 5000, mid-table.
        w.window.grid().setCursorCell(5000, 1);
        const double start = bench::threadSeconds();
        insert->trigger();
        const double once = bench::threadSeconds() - start;
        state.SetIterationTime(once);
        spent += once;
        if (w.window.document().rowCount() != 10000 + count)
            state.SkipWithError("rows not inserted");
        undo->trigger(); // one step takes them all back
        if (w.window.document().rowCount() != 10000)
            state.SkipWithError("one undo did not take the rows back");
    }
    // Stores the mean milliseconds per insert for this count, which the summary reads.
    insertMs()[count] = spent / double(state.iterations()) * 1e3;
}
// With UseManualTime the reported time is the SetIterationTime figure, which is the insert's
// thread time only.
BENCHMARK(InsertRows)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

constexpr int kBigRows = 100000;
constexpr int kBigColumns = 8;
// Stays 0 when the typing benchmark did not run, and the summary then leaves its line out.
double keystrokeMs = 0;

void TypeIntoTheInputBoxOfABigTable(benchmark::State& state) {
    Window w(kBigRows, kBigColumns);
    // Types at the middle row, 50000, in column 3.
    keystrokeMs = bench::typeIntoInputBox(state, w.window, kBigRows / 2, 3);
}
BENCHMARK(TypeIntoTheInputBoxOfABigTable)->Unit(benchmark::kMillisecond)->UseManualTime();

// Runs 20 keystrokes plus 3 rounds of insert, delete and format, which is 29 commands. It then
// compares the history's held bytes with the document's.
void reportHistory() {
    Window w(kBigRows, kBigColumns);
    common::GridView& grid = w.window.grid();
    auto* box = w.window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    // Twenty edits in column 2, at rows 100, 200, … 2000.
    for (int n = 1; n <= 20; ++n) {
        grid.setCursorCell(n * 100, 2);
        box->setText(QStringLiteral("改%1").arg(n));
        emit box->textEdited(box->text());
    }
    w.prompter.count = QStringLiteral("1000");
    for (int n = 0; n < 3; ++n) {
        grid.setCursorCell(10 + n, 1);
        telmiro::toolbarButton(w.window.toolbar(2), 13)->trigger();
        // After 1,000 rows are inserted at row 10 + n, this selects 50 rows from row 200 for 删除行.
        grid.setSelection({200, 1, 50, 1});
        w.action(QStringLiteral("删除行"))->trigger();
        // Selects the whole of column 3 for the 中中 action.
        grid.setSelection({1, 3, kBigRows, 1});
        w.action(QStringLiteral("中中"))->trigger();
    }
    const telmiro::UndoHistory& history = w.window.state().history;
    const double held = double(history.heldBytes());
    const double document = double(w.window.document().heldBytes());
    std::printf(
        "%-30s %7.1f MB after %d commands = %5.2f x the document's %.1f MB  (target a few times: %s)\n",
        "undo history at 100,000 x 8", held / 1e6, history.size(), held / document, document / 1e6,
        held <= 4 * document ? "met" : "MISSED");
}

// The closure passed to bench::note prints the summary; its RealTime argument is unused.
const bool summed = bench::note([](const bench::RealTime&) {
    const auto& figures = insertMs();
    if (!figures.empty()) {
        // The map is ordered by count, so begin is the smallest count. For example, 50 ms for
        // 1,000 rows and 6,000 ms for 100,000 rows give 50 and 60 ms per 1,000, a ratio of 1.2.
        const double first = figures.begin()->second / figures.begin()->first;
        double worst = 0;
        for (const auto& [count, ms] : figures) {
            const double perThousand = ms / count * 1000;
            worst = std::max(worst, perThousand / (first * 1000));
            std::printf("%-30s %8.1f ms = %6.2f ms per 1,000 rows\n",
                        QStringLiteral("insert %1 rows").arg(count).toUtf8().constData(), ms, perThousand);
        }
        std::printf("%-30s %8.2f x the smallest's cost per row  (target linear, at most 2 x: %s)\n",
                    "insert, largest cost per row", worst, worst <= 2 ? "met" : "MISSED");
    }
    if (keystrokeMs > 0)
        std::printf("%-30s %8.3f ms on the typing thread (target 16 ms: %s)\n", "one character, 100,000 x 8",
                    keystrokeMs, keystrokeMs <= 16 ? "met" : "MISSED");
    // Builds its own 100,000 × 8 window, separate from the benchmarks' windows.
    reportHistory();
});
} // namespace
