/*
 * Reads a range of a list's rows for long work, showing a progress window with cancel only for
 * large ranges; reading the ticked rows is built on the same call.
 */
#include "corvel/widgets/list_reading.h"

#include "common/platform/progress.h"
#include "common/platform/prompter.h"
#include "corvel/widgets/list_grid.h"

#include <algorithm>
#include <memory>

namespace corvel {

namespace {
// The window is told of progress this often, so that it costs nothing beside the reading.
constexpr int kProgressStep = 100;
} // namespace

ReadOutcome readListRows(const ListGridModel& model, int first, int last, common::Prompter& prompter,
                         const QString& text, const QString& title,
                         const std::function<bool(int row, const QStringList& cells)>& visit) {
    first = std::max(first, 1);
    last = std::min(last, model.dataRowCount());
    // Example: first -5 and last 10000 on a 3000-row list clip to 1 … 3000, a total of 3000, which
    // is above kProgressRows and so gets a progress window.
    const int total = last - first + 1;
    if (total <= 0)
        return ReadOutcome::Done;
    const std::unique_ptr<common::Progress> progress = total > kProgressRows
                                                           ? prompter.showProgress(text, title, total, true)
                                                           : std::make_unique<common::NoProgress>();
    int done = 0;
    bool cancelled = false;
    const bool read = model.forEachRow(first, last, [&](int row, const QStringList& cells) {
        // The count is raised before the check, so progress is reported at 100, 200, …; a false
        // from advance stops the reading before that row is visited.
        if (++done % kProgressStep == 0 && !progress->advance(done)) {
            cancelled = true;
            return false;
        }
        return visit(row, cells);
    });
    if (cancelled)
        return ReadOutcome::Cancelled;
    // A false from forEachRow, whether the visitor stopped or the reading failed, becomes Failed.
    return read ? ReadOutcome::Done : ReadOutcome::Failed;
}

std::optional<std::vector<QStringList>> readTickedRows(const ListGridModel& model, common::Prompter& prompter,
                                                       const QString& title) {
    std::vector<QStringList> rows;
    // Only the span from the first to the last ticked row is read, and unticked rows inside it are
    // skipped; an empty span yields an empty vector.
    const auto [first, last] = model.tickedSpan();
    const ReadOutcome read =
        readListRows(model, first, last, prompter, QStringLiteral("正在读取勾选的记录……"), title,
                     [&](int row, const QStringList& cells) {
                         if (model.isTicked(row))
                             rows.push_back(cells);
                         return true;
                     });
    if (read != ReadOutcome::Done)
        return std::nullopt;
    return rows;
}

} // namespace corvel
