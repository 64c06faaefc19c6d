// Reads one worksheet of a .xls workbook and writes its cells to standard output for corvel, which runs
// this program so that a damaged file can only harm this short-lived process.
// Arguments: the workbook's path and the sheet's name.
#include "corvel/admin/workbook_formats.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <freexl.h>
#include <sys/resource.h>

using namespace corvel;
using namespace corvel::workbook;

namespace {

// More than FreeXL needs for the largest sheet the format holds.
constexpr rlim_t kMemoryLimit = rlim_t(2) << 30;

class Workbook {
public:
    explicit Workbook(const char* path) {
        if (freexl_open(path, &handle_) != FREEXL_OK)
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

// Appends the cell's value; false when it holds none.
bool appendValue(QByteArray& body, qint64 row, qint64 column, const FreeXL_CellValue& cell) {
    // INT becomes Integer and DOUBLE becomes Number. Plain, shared and time text go as Text; the
    // two date types go as DateText, which the decoding side tries to parse. Any other cell type
    // adds nothing and is not counted.
    switch (cell.type) {
    case FREEXL_CELL_INT:
        appendXlsCell(body, row, column, XlsValueKind::Integer, qint64(cell.value.int_value));
        return true;
    case FREEXL_CELL_DOUBLE:
        appendXlsCell(body, row, column, XlsValueKind::Number, cell.value.double_value);
        return true;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        appendXlsCell(body, row, column, XlsValueKind::Text, QString::fromUtf8(cell.value.text_value));
        return true;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        appendXlsCell(body, row, column, XlsValueKind::DateText, QString::fromUtf8(cell.value.text_value));
        return true;
    default:
        return false;
    }
}

// Takes the first sheet whose name matches without regard to case; a sheet whose name cannot be
// read is skipped. The dimensions are checked against the grid limits before any cell is read.
// Cells are read row by row, and NoSuchSheet is returned when no name matches.
SheetReadError readSheet(const char* path, const QString& sheet, QByteArray& body) {
    const Workbook book(path);
    unsigned int sheets = 0;
    if (!book.handle() || freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        std::fprintf(stderr, "FreeXL cannot open the workbook\n");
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
            std::fprintf(stderr, "FreeXL cannot read the sheet's dimensions\n");
            return SheetReadError::Unreadable;
        }
        if (height > kSheetRowLimit || width > kSheetColumnLimit)
            return SheetReadError::BeyondGrid;
        qint64 found = 0;
        for (unsigned int r = 0; r < height; ++r)
            for (unsigned short c = 0; c < width; ++c) {
                FreeXL_CellValue cell;
                // Only cells that add a value are counted, and the count stops the read one cell
                // past kSheetCellLimit. Those partly gathered cells are dropped by main, which
                // sends a body only with None.
                if (freexl_get_cell_value(book.handle(), r, c, &cell) == FREEXL_OK &&
                    appendValue(body, r, c, cell) && ++found > kSheetCellLimit)
                    return SheetReadError::TooLarge;
            }
        return SheetReadError::None;
    }
    return SheetReadError::NoSuchSheet;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        // Exit code 2 marks a wrong call, apart from the 1 used for failed output.
        std::fprintf(stderr, "usage: %s WORKBOOK SHEET\n", argv[0]);
        return 2;
    }
    // Caps this process's address space at 2 GiB (2 << 30 bytes) before FreeXL opens the file, so
    // a file that drives allocation without bound ends only this process.
    const rlimit memory{kMemoryLimit, kMemoryLimit};
    setrlimit(RLIMIT_AS, &memory);
    QByteArray body;
    const SheetReadError error = readSheet(argv[1], QString::fromUtf8(argv[2]), body);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    // The header always goes out, so the caller learns the outcome even when no cells are sent.
    // Exit 0 only when the whole reply was written and flushed; the calling side treats any other
    // exit as unreadable.
    const QByteArray reply = xlsReplyHeader(error) + (error == SheetReadError::None ? body : QByteArray());
    return out.write(reply) == reply.size() && out.flush() ? 0 : 1;
}
