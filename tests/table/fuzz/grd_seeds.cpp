// Writes a few sound documents and hostile shapes into a folder, as the fuzzer's starting corpus.
#include "common/table/table_document.h"
#include "grd_seal.h"

#include "seed_folder.h"

#include <QDir>
#include <QFile>

using namespace common;

// Exits with 2 when seedFolder gives no folder, with 1 when a seed file cannot be opened or
// written, and with 0 after every image is written.
int main(int argc, char** argv) {
    const std::optional<QDir> folder = seedFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& dir = *folder;
    std::vector<TableDocument> seeds;
    // The first two seeds are the default-constructed document and a one-by-one table, the
    // smallest images the writer makes.
    seeds.emplace_back();
    seeds.emplace_back(1, 1);
    TableDocument sheet(6, 4);
    // Each cell gets 格 followed by row times column, so cell (3,4) holds 格12, and cells (2,3) and
    // (3,2) share 格6.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 4; ++c)
            sheet.setText(r, c, QStringLiteral("格%1").arg(r * c));
    // Each kind of attribute the image stores is set once, so the corpus starts with alignment,
    // fonts, colours, lines, merges, picture data, row height, header rows and print settings all
    // present.
    sheet.setAlignment(CellRange{2, 2, 2, 2}, 9);
    sheet.setFontName(CellRange{1, 1, 1, 4}, QStringLiteral("黑体"));
    sheet.setBackColor(cellAt(3, 3), qRgb(255, 255, 0));
    sheet.addLines(sheet.all(), 63);
    sheet.addLines(cellAt(6, 4), line_bits::Cross);
    sheet.merge(CellRange{1, 1, 1, 4});
    sheet.merge(CellRange{4, 2, 2, 2});
    sheet.setType(cellAt(5, 1), cell_type::PictureData);
    sheet.setData(5, 1, QByteArray("\x89PNG not really", 15));
    sheet.setRowHeight(1, 1, 120);
    sheet.setHeaderRows(1);
    PrintSettings print;
    print.scale = kScaleFitWidth;
    print.title = QStringLiteral("标题");
    sheet.setPrintSettings(print);
    seeds.push_back(sheet);
    // Two hundred rows with a single text at row 150, so nearly every cell of this seed is empty.
    TableDocument tall(200, 3);
    tall.setText(150, 2, QStringLiteral("x"));
    seeds.push_back(tall);
    QList<QByteArray> images;
    for (const TableDocument& seed : seeds)
        images << seed.toBytes();
    // Shapes the reader refuses: many empty font names, more fonts and formats than cells.
    using table_testing::handMade;
    // This is the list of the first hand-made image without its last number 4000, and the second
    // image follows it with raw bytes instead.
    const std::initializer_list<quint32> fourByFour = {4, 4,   0, 0, 2, 0,  230, 230, 230, 230,
                                                       1, 200, 0, 1, 4, 56, 1,   4,   256};
    images << handMade({4, 4, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 0, 1, 4, 56, 1, 4, 256, 4000},
                       QByteArray(4000, '\0'));
    images << handMade(fourByFour,
                       QByteArray("\x03\x01\x61\x00\x01\x62\x00\x01\x63\x00", 10) + QByteArray(300, '\0'));
    images << handMade(
        {1, 1, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 0, 1, 1, 56, 1, 1, 256, 1, 1, 0x61, 0, 3},
        QByteArray(120, '\0'));
    // Files are named seed0.grd, seed1.grd and so on in the order of the images, and only a
    // negative write result counts as a failure.
    for (int i = 0; i < images.size(); ++i) {
        QFile file(dir.filePath(QStringLiteral("seed%1.grd").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(images[i]) < 0)
            return 1;
    }
    return 0;
}
