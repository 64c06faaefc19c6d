/*
 * Builds the shared test fixtures: uniform tables for geometry tests, a two-colour PNG for picture
 * cells, and richDocument. richDocument sets cell attributes across a 12 × 6 table, and some later
 * calls overwrite values that earlier loops set. expectSameDocument compares two documents only
 * through the public getters, so round-trip and copy tests can call it after any operation.
 */
#include "sample_documents.h"

#include <QBuffer>

using namespace common;

namespace table_testing {

TableDocument uniformTable(int rows, int columns, int height, int width) {
    TableDocument doc(rows, columns);
    // Both setters take a first index and a count, so one call covers every row and one covers
    // every column.
    doc.setRowHeight(1, rows, height);
    doc.setColumnWidth(1, columns, width);
    return doc;
}

QByteArray pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, x < width / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    // The PNG is encoded into a QBuffer over the byte array, so no file is written.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TableDocument richDocument() {
    TableDocument doc(12, 6);
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 6; ++c)
            doc.setText(r, c, QStringLiteral("格%1-%2").arg(r).arg(c));
    doc.setText(1, 1, QStringLiteral("收文处理单"));
    // CR LF inside the text gives the cell two lines; cell 3,3 is then set back to empty so tests
    // can check an empty cell.
    doc.setText(2, 2, QStringLiteral("第一行\r\n第二行"));
    doc.setText(3, 3, QString());
    for (int format = 0; format <= 8; ++format)
        doc.setInputFormat(cellAt(4, 1 + format % 6), format);
    for (int a = 1; a <= 14; ++a)
        doc.setAlignment(cellAt(5 + (a - 1) / 6, 1 + (a - 1) % 6), a);
    doc.setType(cellAt(8, 1), cell_type::PictureFile);
    doc.setText(8, 1, QStringLiteral("/tmp/不存在的图片.png"));
    doc.setType(cellAt(8, 2), cell_type::PictureData);
    doc.setData(8, 2, pngBytes());
    doc.setType(cellAt(8, 3), cell_type::ByteData);
    // The explicit length 4 keeps the leading zero byte, where a plain C string would stop.
    doc.setData(8, 3, QByteArray("\x00\x01\x02\xff", 4));
    doc.setTextColor(CellRange{9, 1, 1, 3}, qRgb(200, 10, 20));
    doc.setBackColor(CellRange{9, 2, 2, 2}, qRgb(250, 240, 10));
    // Clearing 9,3 after the 2 × 2 back colour leaves 9,2, 10,2 and 10,3 coloured and 9,3 with no
    // background.
    doc.clearBackColor(cellAt(9, 3));
    doc.setFontName(CellRange{10, 1, 1, 6}, QStringLiteral("黑体"));
    doc.setFontSize(CellRange{10, 1, 1, 3}, 60);
    for (int bits = 0; bits <= 15; ++bits)
        doc.setFontAttributes(cellAt(11 + bits / 8, 1 + bits % 6), bits);
    doc.setMargin(CellRange{12, 1, 1, 2}, 30);
    doc.addLines(CellRange{1, 1, 12, 6},
                 line_bits::Border | line_bits::InnerHorizontal | line_bits::InnerVertical);
    doc.addLines(cellAt(6, 6), line_bits::SingleDiagonal);
    doc.addLines(cellAt(7, 6), line_bits::DoubleDiagonal);
    doc.addLines(cellAt(12, 6), line_bits::Cross);
    // Inner vertical lines are taken out of the 2 × 2 block at 3,3 after the full grid was added.
    doc.removeLines(CellRange{3, 3, 2, 2}, line_bits::InnerVertical);
    doc.merge(CellRange{1, 1, 1, 6});
    doc.merge(CellRange{6, 2, 2, 3});
    doc.setRowHeight(1, 1, 120);
    // setRowHeight takes a first row and a count, so rows 6 and 7, both covered by the merge,
    // become 8 mm.
    doc.setRowHeight(6, 2, 80);
    doc.setColumnWidth(2, 2, 300);
    doc.setColumnWidth(6, 1, 180);
    doc.setHeaderRows(2);
    doc.setHeaderColumns(1);
    PrintSettings print;
    print.paper = 1;
    print.orientation = 1;
    print.marginLeft = 100;
    print.marginTop = 150;
    print.marginRight = 120;
    print.marginBottom = 90;
    print.copies = 3;
    print.scale = kScaleLimitWidth;
    print.title = QStringLiteral("打印单打印");
    doc.setPrintSettings(print);
    return doc;
}

} // namespace table_testing

#include <gtest/gtest.h>

namespace table_testing {

// Row and column counts use ASSERT, so a size mismatch ends the comparison instead of reporting
// every cell.
void expectSameDocument(const TableDocument& a, const TableDocument& b) {
    ASSERT_EQ(a.rowCount(), b.rowCount());
    ASSERT_EQ(a.columnCount(), b.columnCount());
    for (int r = 1; r <= a.rowCount(); ++r) {
        EXPECT_EQ(a.rowHeight(r), b.rowHeight(r)) << "row " << r;
        for (int c = 1; c <= a.columnCount(); ++c) {
            EXPECT_EQ(a.text(r, c), b.text(r, c)) << r << "," << c;
            EXPECT_EQ(a.data(r, c), b.data(r, c)) << r << "," << c;
            EXPECT_EQ(a.format(r, c), b.format(r, c)) << r << "," << c;
            EXPECT_EQ(a.lines(r, c), b.lines(r, c)) << r << "," << c;
        }
    }
    for (int c = 1; c <= a.columnCount(); ++c)
        EXPECT_EQ(a.columnWidth(c), b.columnWidth(c)) << "column " << c;
    EXPECT_EQ(a.merges(), b.merges());
    EXPECT_EQ(a.headerRows(), b.headerRows());
    EXPECT_EQ(a.headerColumns(), b.headerColumns());
    EXPECT_EQ(a.printSettings(), b.printSettings());
}

} // namespace table_testing
