// Feeds arbitrary bytes to the .xlsx reader. Input starting like a zip archive is read as a whole
// workbook; any other input is split at NUL bytes into the sheet's XML, its shared strings and its
// styles, so the fuzzer reaches the XML without having to keep zip checksums right. It must refuse or
// give cells inside the grid, never more than a table may span, and never crash.
#include "corvel/admin/workbook_formats.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (input.startsWith("PK")) {
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("input.xlsx"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        file.write(input);
        file.close();
        SheetTable table;
        if (readWorksheet(path, QStringLiteral("Sheet1"), table) == SheetReadError::None)
            for (const QVariantList& row : table.rows)
                if (row.size() != table.columns.size())
                    __builtin_trap();
        if (qint64(table.rows.size()) * table.columns.size() > kSheetCellLimit)
            __builtin_trap();
        return 0;
    }
    const QList<QByteArray> pieces = input.split('\0');
    workbook::XlsxSheetParts parts;
    parts.cells = pieces.value(0);
    parts.sharedStrings = pieces.value(1);
    parts.styles = pieces.value(2);
    parts.epoch1904 = pieces.size() > 3;
    workbook::SheetCells cells;
    if (workbook::readXlsxCells(parts, cells) == SheetReadError::None)
        for (const workbook::SheetCell& cell : cells)
            if (cell.row < 0 || cell.row >= kSheetRowLimit || cell.column < 0 ||
                cell.column >= kSheetColumnLimit || cell.value.isNull())
                __builtin_trap();
    if (qint64(cells.size()) > kSheetCellLimit)
        __builtin_trap();
    return 0;
}
