// Writes replies of the .xls reading process into a folder, as the fuzzer's starting corpus.
#include "corvel/admin/workbook_formats.h"

#include "seed_folder.h"

#include <QDir>
#include <QFile>

using namespace corvel;
using namespace corvel::workbook;

// Exits with 2 for a bad command line or folder, with 1 when a seed cannot be written in full, and
// with 0 otherwise.
int main(int argc, char** argv) {
    const std::optional<QDir> folder = seedFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& dir = *folder;
    QByteArray cells = xlsReplyHeader(SheetReadError::None);
    appendXlsCell(cells, 0, 0, XlsValueKind::Text, QStringLiteral("文件编号"));
    appendXlsCell(cells, 1, 0, XlsValueKind::Integer, qint64(20260101));
    appendXlsCell(cells, 1, 1, XlsValueKind::Number, 2.5);
    appendXlsCell(cells, 1, 2, XlsValueKind::DateText, QStringLiteral("2026-03-02 13:45:00"));
    // A text at row 65535, column 255, far from the other cells, so the reply spans a wide grid.
    appendXlsCell(cells, 65535, 255, XlsValueKind::Text, QStringLiteral("末"));
    // Each seed is written to a file named by its first member. The last two seeds are a header
    // alone: one reports no such sheet and the other reports success with no cells.
    const std::pair<const char*, QByteArray> seeds[] = {
        {"cells", cells},
        {"no-sheet", xlsReplyHeader(SheetReadError::NoSuchSheet)},
        {"empty", xlsReplyHeader(SheetReadError::None)},
    };
    for (const auto& [name, bytes] : seeds) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}
