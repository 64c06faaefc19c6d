// Feeds arbitrary bytes to corvel's side of the .xls reader: the reply of the reading process, which a
// damaged workbook may have made that process write. It must refuse or give cells inside the grid, and
// never crash.
#include "corvel/admin/workbook_formats.h"

#include <cstdint>

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray reply(reinterpret_cast<const char*>(data), qsizetype(size));
    workbook::SheetCells cells;
    const SheetReadError error = workbook::decodeXlsReply(reply, cells);
    if (error == SheetReadError::None)
        for (const workbook::SheetCell& cell : cells)
            if (cell.row < 0 || cell.row >= kSheetRowLimit || cell.column < 0 ||
                cell.column >= kSheetColumnLimit)
                __builtin_trap();
    if (qint64(cells.size()) > kSheetCellLimit)
        __builtin_trap();
    return 0;
}
