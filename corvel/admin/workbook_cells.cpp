/*
 * Helpers for the sheet readers: collecting cells that have values within limits, and turning
 * spreadsheet numbers into dates and table values.
 */
#include "corvel/admin/workbook_formats.h"

#include <cmath>

namespace corvel::workbook {

SheetReadError addCell(SheetCells& cells, qint64 row, qint64 column, QVariant value) {
    // The place is checked before the value, so an empty cell outside the grid still fails.
    if (row < 0 || row >= kSheetRowLimit || column < 0 || column >= kSheetColumnLimit)
        return SheetReadError::BeyondGrid;
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return SheetReadError::None;
    if (qint64(cells.size()) >= kSheetCellLimit)
        return SheetReadError::TooLarge;
    cells.push_back({row, column, std::move(value)});
    return SheetReadError::None;
}

QDateTime dateOfSerial(double serial, bool epoch1904) {
    // The last day spreadsheets show is 9999-12-31.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return {};
    const QDate epoch = epoch1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double days = std::floor(serial);
    const qint64 seconds = std::llround((serial - days) * 86400.0);
    // Example: serial 1.5 with the 1900 epoch is 1899-12-31 plus 43200 seconds, which is 12:00.
    return QDateTime(epoch.addDays(qint64(days)), QTime(0, 0)).addSecs(seconds);
}

QVariant numberValue(double value) {
    // 3.0 becomes qint64 3; 3.5 and 1e16 stay double.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QVariant(qint64(value));
    return QVariant(value);
}

} // namespace corvel::workbook
