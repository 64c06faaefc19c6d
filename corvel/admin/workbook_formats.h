#pragma once

#include "corvel/admin/workbook_sheet.h"

#include <QDateTime>

namespace corvel::workbook {

// A cell that holds a value; row and column count from 0.
struct SheetCell {
    qint64 row = 0;
    qint64 column = 0;
    QVariant value;
};

// The cells of one worksheet as the file holds them, only those with values: a sheet with one value in
// its last cell stays one cell.
using SheetCells = std::vector<SheetCell>;

// Keeps a cell that has a value; BeyondGrid for a place outside the grid, TooLarge for one cell more than
// any table may span.
SheetReadError addCell(SheetCells& cells, qint64 row, qint64 column, QVariant value);

SheetReadError readXlsSheet(const QString& path, const QString& sheet, SheetCells& cells);
SheetReadError readXlsxSheet(const QString& path, const QString& sheet, SheetCells& cells);

// The parts of a .xlsx workbook that make up one sheet's values.
struct XlsxSheetParts {
    QByteArray cells;
    QByteArray sharedStrings;
    QByteArray styles;
    bool epoch1904 = false;
};
SheetReadError readXlsxCells(const XlsxSheetParts& parts, SheetCells& cells);

// The reply of the .xls reading process: a header with its outcome, then one record per cell with a
// value, kept as the process read it and made a table value when decoded here.
enum class XlsValueKind : quint8 { Integer, Number, Text, DateText };
QByteArray xlsReplyHeader(SheetReadError error);
void appendXlsCell(QByteArray& reply, qint64 row, qint64 column, XlsValueKind kind, const QVariant& value);
// Refuses a reply that is damaged or names cells outside the grid, as a file would be refused.
SheetReadError decodeXlsReply(const QByteArray& reply, SheetCells& cells);

// A spreadsheet date serial (days since the workbook's epoch, the fraction the time of day); invalid
// for a serial no spreadsheet shows as a date.
QDateTime dateOfSerial(double serial, bool epoch1904);

// A number as the table gets it: whole numbers as integers.
QVariant numberValue(double value);

} // namespace corvel::workbook
