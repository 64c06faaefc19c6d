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

enum class SheetReadError { None, Unreadable, NoSuchSheet };

// Reads the worksheet named sheet (compared without regard to case) of a .xls (BIFF8) or .xlsx
// workbook, whichever the file's content is. The reason of a failure goes to the log.
SheetReadError readWorksheet(const QString& path, const QString& sheet, SheetTable& table);

} // namespace corvel
