#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace common {
class Prompter;
}

namespace corvel {

class ListGridModel;

// Lists longer than this show a progress window with 取消 while long work reads them.
inline constexpr int kProgressRows = 2000;

enum class ReadOutcome { Done, Cancelled, Failed };

// What long work (export, printing) does with a list's rows: the rows first … last (1-based, clipped to
// the list), as the list shows them, read through one statement rather than block by block. Past
// kProgressRows a progress window titled title shows text and offers 取消. visit returns false to stop,
// which counts as Failed.
ReadOutcome readListRows(const ListGridModel& model, int first, int last, common::Prompter& prompter,
                         const QString& text, const QString& title,
                         const std::function<bool(int row, const QStringList& cells)>& visit);

// The cells of the ticked rows, in row order, read as readListRows reads them; nullopt when cancelled or
// unreadable.
std::optional<std::vector<QStringList>> readTickedRows(const ListGridModel& model, common::Prompter& prompter,
                                                       const QString& title);

} // namespace corvel
