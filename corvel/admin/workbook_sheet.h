#pragma once

#include <QStringList>
#include <QVariantList>
#include <vector>

namespace corvel {

// One worksheet as a table: the first row names the columns (an empty name becomes F and the column's
// number), the other rows hold the values. Rows without any value are left out. Values are qint64 for
// whole numbers, double, QString, QDateTime for cells formatted as dates, and null for empty cells.
struct SheetTable {
    QStringList columns;
    std::vector<QVariantList> rows;
};

// The grid of the newer workbook format; the older one is smaller.
inline constexpr qint64 kSheetRowLimit = 1048576;
inline constexpr qint64 kSheetColumnLimit = 16384;
// The most cells a table may span (its rows with values times its width), so that a workbook cannot ask
// for more memory and time than an import of documents can use.
inline constexpr qint64 kSheetCellLimit = 2000000;

enum class SheetReadError {
    None,
    Unreadable,
    NoSuchSheet,
    BeyondGrid, // a row or column past kSheetRowLimit × kSheetColumnLimit
    TooLarge    // more than kSheetCellLimit cells, or a part larger than a reader takes
};

// Reads the worksheet named sheet (compared without regard to case) of a .xls (BIFF8) or .xlsx
// workbook, whichever the file's content is. A .xls file is read by a process of its own (the reader
// program beside this one), so a damaged file cannot harm this process. The reason of a failure goes to
// the log.
SheetReadError readWorksheet(const QString& path, const QString& sheet, SheetTable& table);

} // namespace corvel
