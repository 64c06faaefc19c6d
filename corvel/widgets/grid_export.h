#pragma once

#include "corvel/core/corvel_context.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace corvel {

class ListGrid;

// A list grid's texts: the header row and the data rows, every column (hidden ones too).
struct GridTable {
    QStringList header;
    std::vector<QStringList> rows;
    std::vector<int> widths; // pixels; 0 for a hidden column
};
GridTable gridTable(const ListGrid& grid);

inline const QString kExportWorkbook = QStringLiteral("查询记录.xlsx");
inline const QString kExportTextTable = QStringLiteral("查询记录.xls");

// Writes the table as a workbook: row 1 the header, then one row per data row, every cell with a thin
// border. False when the file cannot be written.
bool writeWorkbook(const QString& path, const GridTable& table);

// The text-file form: GBK, each cell followed by a TAB, lines ended by CR LF, then an empty line and
// the note that the file is not a real workbook. Line breaks and TABs inside a cell become spaces, so
// every grid row stays one line.
QByteArray textTableBytes(const GridTable& table);

enum class ExportFallback { None, TextFile };
enum class ExportResult { Nothing, Workbook, TextFile, Failed };

// ExportGridToSpreadsheet: a grid with data rows becomes 查询记录.xlsx in the program's folder (replaced),
// opened with the desktop's handler. When the workbook cannot be written, the text-file fallback runs
// if asked for (WriteTextTableFile); without one nothing else happens and Failed tells the caller.
ExportResult exportGridToSpreadsheet(const ListGrid& grid, CorvelContext& context, ExportFallback fallback);

// WriteTextTableFile: announces the fallback, writes 查询记录.xls in the program's folder and opens it.
bool writeTextTableFile(const GridTable& table, CorvelContext& context);

} // namespace corvel
