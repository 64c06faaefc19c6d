#include "corvel/admin/admin_log.h"
#include "corvel/admin/workbook_formats.h"

#include "common/text/date_text.h"

#include <QFile>
#include <freexl.h>

namespace corvel::workbook {

namespace {

// FreeXL gives dates and times as text.
QVariant dateValue(const char* text) {
    const QString value = QString::fromUtf8(text);
    if (const auto parsed = common::parseDateText(value))
        return *parsed;
    return value;
}

QVariant cellValue(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QVariant(qint64(cell.value.int_value));
    case FREEXL_CELL_DOUBLE:
        return numberValue(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return dateValue(cell.value.text_value);
    default:
        return {};
    }
}

class Workbook {
public:
    explicit Workbook(const QString& path) {
        if (freexl_open(QFile::encodeName(path).constData(), &handle_) != FREEXL_OK)
            handle_ = nullptr;
    }
    ~Workbook() {
        if (handle_)
            freexl_close(handle_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    const void* handle() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

} // namespace

SheetReadError readXlsSheet(const QString& path, const QString& sheet, CellRows& rows) {
    const Workbook book(path);
    unsigned int sheets = 0;
    if (!book.handle() || freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        qCWarning(corvelAdmin) << "FreeXL cannot read" << path;
        return SheetReadError::Unreadable;
    }
    for (unsigned short index = 0; index < sheets; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book.handle(), index, &name) != FREEXL_OK ||
            QString::fromUtf8(name).compare(sheet, Qt::CaseInsensitive) != 0)
            continue;
        unsigned int height = 0;
        unsigned short width = 0;
        if (freexl_select_active_worksheet(book.handle(), index) != FREEXL_OK ||
            freexl_worksheet_dimensions(book.handle(), &height, &width) != FREEXL_OK) {
            qCWarning(corvelAdmin) << "FreeXL cannot read the sheet" << sheet << "of" << path;
            return SheetReadError::Unreadable;
        }
        rows.assign(height, {});
        for (unsigned int r = 0; r < height; ++r) {
            rows[r].reserve(width);
            for (unsigned short c = 0; c < width; ++c) {
                FreeXL_CellValue cell;
                rows[r] << (freexl_get_cell_value(book.handle(), r, c, &cell) == FREEXL_OK ? cellValue(cell)
                                                                                           : QVariant());
            }
        }
        return SheetReadError::None;
    }
    return SheetReadError::NoSuchSheet;
}

} // namespace corvel::workbook
