#pragma once

#include "common/table/grid_view.h"
#include "support/bench_support.h"
#include "telmiro/editor/main_window.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace bench {

// One character typed into the input box per iteration at a cell (the cell, its undo step, the marks;
// the recovery copy is written later on its timer). Returns the milliseconds a character took.
inline double typeIntoInputBox(benchmark::State& state, telmiro::MainWindow& window, int row, int column) {
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    window.grid().setCursorCell(row, column);
    QString text;
    double spent = 0;
    for (auto _ : state) {
        text += QLatin1Char('a' + char(text.size() % 26));
        const double start = threadSeconds();
        box->setText(text);
        emit box->textEdited(text);
        const double once = threadSeconds() - start;
        state.SetIterationTime(once);
        spent += once;
    }
    return spent / double(state.iterations()) * 1e3;
}

} // namespace bench
