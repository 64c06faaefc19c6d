#pragma once

#include "corvel/core/corvel_context.h"

#include <QIODevice>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace corvel {

class ListGrid;

// A list grid's texts: the header row and the data rows, every column (hidden ones too).
struct GridTable {
    QStringList header;
    std::vector<QStringList> rows;
    std::vector<int> widths; // pixels; 0 for a hidden column
};
// The header and widths of a grid, without its rows.
GridTable gridColumns(const ListGrid& grid);
// The whole grid for work that needs every row at once, read as readListRows reads it (a progress window
// with 取消 on long lists, titled title); nullopt when cancelled or unreadable.
std::optional<GridTable> gridTable(const ListGrid& grid, common::Prompter& prompter, const QString& title);

// Hands the data rows to put one at a time, in order, until put returns false; false when it stopped
// early or the rows could not be read.
using RowFeed = std::function<bool(const std::function<bool(const QStringList& cells)>& put)>;

inline const QString kExportWorkbook = QStringLiteral("查询记录.xlsx");
inline const QString kExportTextTable = QStringLiteral("查询记录.xls");

// Writes a workbook: row 1 the header, then one row per data row, every cell with a thin border; the
// rows go to disk as they come. Nothing is left at path unless every row was written.
bool writeWorkbook(const QString& path, const GridTable& columns, const RowFeed& rows);

// The text-file form: GBK, each cell followed by a TAB, lines ended by CR LF, then an empty line and
// the note that the file is not a real workbook. Line breaks and TABs inside a cell become spaces, so
// every grid row stays one line. False when a write failed or the feed stopped.
bool writeTextTable(QIODevice& out, const GridTable& columns, const RowFeed& rows);

enum class ExportFallback { None, TextFile };
enum class ExportResult { Nothing, Workbook, TextFile, Cancelled, Failed };

// ExportGridToSpreadsheet: a grid with data rows becomes 查询记录.xlsx in the program's folder (replaced),
// opened with the desktop's handler. When the workbook cannot be written, the text-file fallback runs
// if asked for (WriteTextTableFile); without one nothing else happens and Failed tells the caller. Long
// lists show their progress and can be cancelled: then no file is written or replaced.
ExportResult exportGridToSpreadsheet(const ListGrid& grid, CorvelContext& context, ExportFallback fallback);

} // namespace corvel
