#include "workbook_sheet.h"

#include "corvel/admin/admin_log.h"
#include "corvel/admin/workbook_formats.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace corvel {

namespace workbook {

QDateTime dateOfSerial(double serial, bool epoch1904) {
    const QDate epoch = epoch1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double days = std::floor(serial);
    const qint64 seconds = std::llround((serial - days) * 86400.0);
    return QDateTime(epoch.addDays(qint64(days)), QTime(0, 0)).addSecs(seconds);
}

QVariant numberValue(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QVariant(qint64(value));
    return QVariant(value);
}

} // namespace workbook

namespace {

bool isEmpty(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

void shape(const workbook::CellRows& cells, SheetTable& table) {
    table = {};
    if (cells.empty())
        return;
    qsizetype width = 0;
    for (const QVariantList& row : cells)
        for (qsizetype c = row.size(); c > width; --c)
            if (!isEmpty(row[c - 1])) {
                width = c;
                break;
            }
    for (qsizetype c = 0; c < width; ++c) {
        const QVariant name = cells.front().value(c);
        QString text = name.typeId() == QMetaType::QDateTime ? name.toDateTime().toString(Qt::ISODate)
                                                             : name.toString().trimmed();
        table.columns << (text.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : text);
    }
    for (std::size_t r = 1; r < cells.size(); ++r) {
        QVariantList row = cells[r].mid(0, width);
        while (row.size() < width)
            row << QVariant();
        if (std::any_of(row.cbegin(), row.cend(), [](const QVariant& v) { return !isEmpty(v); }))
            table.rows.push_back(std::move(row));
    }
}

} // namespace

SheetReadError readWorksheet(const QString& path, const QString& sheet, SheetTable& table) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(corvelAdmin) << "workbook" << path << "cannot be read:" << file.errorString();
        return SheetReadError::Unreadable;
    }
    const QByteArray magic = file.read(4);
    file.close();
    workbook::CellRows cells;
    SheetReadError error = SheetReadError::Unreadable;
    if (magic == QByteArrayLiteral("PK\x03\x04"))
        error = workbook::readXlsxSheet(path, sheet, cells);
    else if (magic == QByteArrayLiteral("\xD0\xCF\x11\xE0"))
        error = workbook::readXlsSheet(path, sheet, cells);
    else
        qCWarning(corvelAdmin) << path << "is neither a .xls nor a .xlsx workbook";
    if (error == SheetReadError::NoSuchSheet)
        qCWarning(corvelAdmin) << "workbook" << path << "has no sheet" << sheet;
    if (error == SheetReadError::None)
        shape(cells, table);
    return error;
}

} // namespace corvel
