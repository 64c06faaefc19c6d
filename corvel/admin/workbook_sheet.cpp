/*
 * Reads one worksheet into a SheetTable. The file's first four bytes pick the .xlsx or the .xls
 * reader, which collects the cells that have values, and shape lays those cells out as a header
 * and rows. Errors from either step are logged here by kind before being returned.
 */
#include "workbook_sheet.h"

#include "corvel/admin/admin_log.h"
#include "corvel/admin/workbook_formats.h"

#include <QFile>
#include <algorithm>

namespace corvel {

namespace {

// Lays the cells out as a table, refusing one that would span more than kSheetCellLimit cells (a single
// value in the last column widens every row).
SheetReadError shape(workbook::SheetCells& cells, SheetTable& table) {
    table = {};
    // By place; of two values for one cell the later in the file wins.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    qint64 width = 0;
    qint64 rows = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        width = std::max(width, cells[i].column + 1);
        // Counts distinct data rows only: row 0 is the header, and gaps between rows take no
        // space. Example: a header and one value at row 5, column 99 give width 100 and rows 1, so
        // 100 cells.
        if (cells[i].row > 0 && (i == 0 || cells[i - 1].row != cells[i].row))
            ++rows;
    }
    if (rows * width > kSheetCellLimit)
        return SheetReadError::TooLarge;
    QVariantList header(width);
    auto cell = cells.cbegin();
    // Cells are sorted, so row 0's cells come first, and with none every column gets an F name.
    // Assigning in order lets the later of two values for one place win.
    for (; cell != cells.cend() && cell->row == 0; ++cell)
        header[cell->column] = cell->value;
    for (qsizetype c = 0; c < width; ++c) {
        const QVariant& name = header[c];
        const QString text = name.typeId() == QMetaType::QDateTime ? name.toDateTime().toString(Qt::ISODate)
                                                                   : name.toString().trimmed();
        // Column 0 with no name becomes F1.
        table.columns << (text.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : text);
    }
    table.rows.reserve(std::size_t(rows));
    while (cell != cells.cend()) {
        QVariantList row(width);
        const qint64 at = cell->row;
        for (; cell != cells.cend() && cell->row == at; ++cell)
            row[cell->column] = cell->value;
        table.rows.push_back(std::move(row));
    }
    return SheetReadError::None;
}

} // namespace

SheetReadError readWorksheet(const QString& path, const QString& sheet, SheetTable& table) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(corvelAdmin) << "workbook" << path << "cannot be read:" << file.errorString();
        return SheetReadError::Unreadable;
    }
    const QByteArray magic = file.read(4);
    // Only the signature is needed here; the chosen reader opens the file again by its path.
    file.close();
    workbook::SheetCells cells;
    SheetReadError error = SheetReadError::Unreadable;
    if (magic == QByteArrayLiteral("PK\x03\x04"))
        error = workbook::readXlsxSheet(path, sheet, cells);
    else if (magic == QByteArrayLiteral("\xD0\xCF\x11\xE0"))
        error = workbook::readXlsSheet(path, sheet, cells);
    else
        qCWarning(corvelAdmin) << path << "is neither a .xls nor a .xlsx workbook";
    // The table is only shaped when the reader succeeded.
    if (error == SheetReadError::None)
        error = shape(cells, table);
    switch (error) {
    case SheetReadError::NoSuchSheet:
        qCWarning(corvelAdmin) << "workbook" << path << "has no sheet" << sheet;
        break;
    case SheetReadError::BeyondGrid:
        qCWarning(corvelAdmin) << "workbook" << path << "has a cell beyond row" << kSheetRowLimit
                               << "or column" << kSheetColumnLimit;
        break;
    case SheetReadError::TooLarge:
        qCWarning(corvelAdmin) << "the sheet" << sheet << "of" << path << "spans more than" << kSheetCellLimit
                               << "cells";
        break;
    // Unreadable and None are returned without a message here.
    default:
        break;
    }
    return error;
}

} // namespace corvel
