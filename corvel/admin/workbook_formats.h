#pragma once

#include "corvel/admin/workbook_sheet.h"

#include <QDateTime>

namespace corvel::workbook {

// The cells of one worksheet, row by row as the file holds them (rows may differ in length).
using CellRows = std::vector<QVariantList>;

SheetReadError readXlsSheet(const QString& path, const QString& sheet, CellRows& rows);
SheetReadError readXlsxSheet(const QString& path, const QString& sheet, CellRows& rows);

// A spreadsheet date serial (days since the workbook's epoch, the fraction the time of day).
QDateTime dateOfSerial(double serial, bool epoch1904);

// A number as the table gets it: whole numbers as integers.
QVariant numberValue(double value);

} // namespace corvel::workbook
