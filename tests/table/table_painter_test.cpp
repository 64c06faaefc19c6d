/*
 * Tests TablePainter by rendering documents onto white QImages and measuring pixels inside cell
 * rectangles that the painter itself reports through rangeRect. The measures are ink counts,
 * counts of one exact colour, and the bounding box of dark pixels. Probe areas are usually shrunk
 * by a few pixels so that lines on cell edges do not count as content. The tests cover the sample
 * document, underline and strike-out at several zooms, the nine text alignments, wrapping and
 * margins, fonts and colours, lines and dashed placeholders, merged cells, and pictures from files
 * and data.
 */
#include "common/table/table_painter.h"
#include "sample_documents.h"
#include "support/image_probes.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;

namespace {
// Cells of 30 × 10 mm: about 113 × 38 pixels at 96 dpi.
TableDocument canvas(int rows, int columns) {
    return table_testing::uniformTable(rows, columns, 100, 300);
}

// Lays the whole table out at the origin, sizes the image to it and paints every cell on white.
QImage render(const TableDocument& doc, PaintOptions options = {}) {
    const TablePainter painter(doc, options);
    const QRectF area = painter.rangeRect(doc.all(), doc.all(), QPointF(0, 0));
    // toSize rounds the area, and the extra pixel in each direction leaves room for anything drawn
    // on the far edges.
    QImage image(area.size().toSize() + QSize(1, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paint(p, doc.all(), QPointF(0, 0));
    return image;
}

QRect cellArea(const TableDocument& doc, int row, int column, PaintOptions options = {}) {
    // Returns the rectangle of one cell within the whole table laid out at the origin, rounded to
    // pixels, so it matches where render paints that cell.
    return TablePainter(doc, options).rangeRect(cellAt(row, column), doc.all(), QPointF(0, 0)).toRect();
}

// Pixels in an area that are not white, or of one colour.
int ink(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

int count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// The bounding box of the ink inside an area.
QRect inkBox(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

// What the sample document means on paper: texts in the cells that hold them and none in the empty one,
// its colours where they were set, the picture, and one merged title without inner lines.
TEST(TablePainter, RendersTheSampleTemplate) {
    const TableDocument doc = table_testing::richDocument();
    const QImage image = render(doc);
    const auto inside = [&](int row, int column) {
        // Three pixels in from each side keep the cell's lines out of the measurement.
        return cellArea(doc, row, column).adjusted(3, 3, -3, -3);
    };
    for (const auto& [row, column] : {std::pair{2, 2}, {4, 1}, {10, 4}, {12, 5}})
        EXPECT_GT(ink(image, inside(row, column)), 20) << row << "," << column;
    // Cell 3,3 was set back to an empty text in the sample, so nothing may be drawn in it.
    EXPECT_EQ(ink(image, inside(3, 3)), 0) << "the empty cell";
    // More than half of cell 9,2 must show its yellow background around the text.
    EXPECT_GT(count(image, inside(9, 2), qRgb(250, 240, 10)),
              inside(9, 2).width() * inside(9, 2).height() / 2);
    // Cell 9,3 had its back colour cleared after it was set.
    EXPECT_EQ(count(image, inside(9, 3), qRgb(250, 240, 10)), 0) << "no background";
    int reddish = 0;
    const QRect coloured = inside(9, 1);
    for (int y = coloured.top(); y <= coloured.bottom(); ++y)
        for (int x = coloured.left(); x <= coloured.right(); ++x)
            reddish += qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 120;
    EXPECT_GT(reddish, 10) << "red text";
    const QRect picture = inside(8, 2);
    // The picture data in 8,2 is the red-and-blue PNG, so both colours must appear.
    EXPECT_GT(count(image, picture, qRgb(255, 0, 0)), 0);
    EXPECT_GT(count(image, picture, qRgb(0, 0, 255)), 0);
    // The title spans the six columns: no line between columns 1 and 2 in its row, one in the row below.
    const QRect title = cellArea(doc, 1, 1);
    const int between = cellArea(doc, 2, 2).left();
    // A 3 × 3 probe straddling the column boundary, 2 pixels below the top of the merged title,
    // finds no line; the same probe in row 2 finds the inner vertical line.
    EXPECT_EQ(ink(image, QRect(between - 1, title.top() + 2, 3, 3)), 0);
    EXPECT_GT(ink(image, QRect(between - 1, cellArea(doc, 2, 2).top() + 2, 3, 3)), 0);
}

// The screen shows what paper shows: underline and strike-out lines through the text's width.
TEST(TablePainter, UnderlineAndStrikeOutShowAtScreenSizes) {
    for (const double zoom : {1.0, 1.2, 0.8}) {
        // Rows of the default height: the text's line is taller than the room inside the margins.
        TableDocument doc = table_testing::uniformTable(1, 3, kDefaultRowHeight, 300);
        for (int c = 1; c <= 3; ++c)
            doc.setText(1, c, QStringLiteral("下划线文字"));
        doc.setBackColor(doc.all(), qRgb(255, 255, 255));
        doc.setFontAttributes(cellAt(1, 2), font_bits::Underline);
        doc.setFontAttributes(cellAt(1, 3), font_bits::StrikeOut);
        // 96 / 254 converts tenths of a millimetre to pixels at 96 dpi, and the zoom then scales
        // that.
        const PaintOptions options{96 / 254.0 * zoom};
        const QImage image = render(doc, options);
        const auto longestRun = [&](int column) {
            return testing_support::longestDarkRun(image,
                                                   cellArea(doc, 1, column, options).adjusted(2, 2, -2, -2));
        };
        // Plain text has no long horizontal dark run, while a line through the text must run
        // across at least 90% of the text's inked width.
        const int plain = longestRun(1);
        const int textWidth = inkBox(image, cellArea(doc, 1, 1, options).adjusted(2, 2, -2, -2)).width();
        EXPECT_LT(plain, textWidth / 2) << zoom;
        EXPECT_GT(longestRun(2), textWidth * 9 / 10) << "underline at zoom " << zoom;
        EXPECT_GT(longestRun(3), textWidth * 9 / 10) << "strike-out at zoom " << zoom;
    }
}

TEST(TablePainter, PlacesTextsByTheNineAlignments) {
    TableDocument doc = canvas(3, 3);
    for (int a = 1; a <= 9; ++a) {
        // Alignment a goes to row (a - 1) / 3 + 1 and column (a - 1) % 3 + 1, so the nine cells
        // form a 3 × 3 grid in the order of the alignments.
        doc.setText((a - 1) / 3 + 1, (a - 1) % 3 + 1, QStringLiteral("文"));
        doc.setAlignment(cellAt((a - 1) / 3 + 1, (a - 1) % 3 + 1), a);
    }
    const QImage image = render(doc);
    for (int a = 1; a <= 9; ++a) {
        const QRect cell = cellArea(doc, (a - 1) / 3 + 1, (a - 1) % 3 + 1).adjusted(2, 2, -2, -2);
        const QPoint centre = inkBox(image, cell).center() - cell.topLeft();
        // The centre of the ink is mapped to a third of the cell: alignment 6, in cell 2,3, must
        // put its ink in the right third (2) and the middle third (1).
        const int column = centre.x() * 3 / cell.width();
        const int row = centre.y() * 3 / cell.height();
        EXPECT_EQ(column, (a - 1) % 3) << "alignment " << a;
        EXPECT_EQ(row, (a - 1) / 3) << "alignment " << a;
    }
}

TEST(TablePainter, WrapsLongTextsInsideTheCellAndHonoursMargins) {
    TableDocument doc = canvas(1, 2);
    // A row height of 400 is 40 mm, enough for several wrapped lines of 20 characters that do not
    // fit in 30 mm.
    doc.setRowHeight(1, 1, 400);
    doc.setAlignment(doc.all(), alignment::TopLeft);
    const QString text = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
    doc.setText(1, 1, text);
    doc.setText(1, 2, QStringLiteral("甲\r\n乙"));
    doc.setMargin(cellAt(1, 2), 60);
    const QImage image = render(doc);
    const QRect first = cellArea(doc, 1, 1);
    const QRect box = inkBox(image, first.adjusted(2, 2, -2, -2));
    // The ink must be taller than two 14-pixel lines and must stay inside the cell's right edge.
    EXPECT_GT(box.height(), 2 * 14) << "several lines";
    EXPECT_LE(box.right(), first.right());
    const QRect second = cellArea(doc, 1, 2);
    const QRect lines = inkBox(image, second.adjusted(2, 2, -2, -2));
    // A 6 mm margin is 60 × 96 / 254, about 22.7 pixels, truncated to 22; one pixel less allows
    // for rounding.
    EXPECT_GE(lines.left() - second.left(), int(60 * 96 / 254.0) - 1);
    EXPECT_GE(lines.top() - second.top(), int(60 * 96 / 254.0) - 1);
    // The CR LF pair puts the two characters on two lines, making the ink taller than a single
    // line.
    EXPECT_GT(lines.height(), 20) << "CR LF breaks the line";
}

TEST(TablePainter, FontAttributesAndColours) {
    TableDocument doc = canvas(2, 2);
    doc.setText(1, 1, QStringLiteral("文字"));
    doc.setText(1, 2, QStringLiteral("文字"));
    doc.setFontAttributes(cellAt(1, 2), font_bits::Bold);
    doc.setBackColor(cellAt(2, 1), qRgb(250, 240, 10));
    doc.setText(2, 2, QStringLiteral("红"));
    doc.setTextColor(cellAt(2, 2), qRgb(255, 0, 0));
    doc.setFontSize(cellAt(2, 2), 80);
    const QImage image = render(doc);
    // Bold strokes are thicker, so the same text leaves more ink.
    EXPECT_GT(ink(image, cellArea(doc, 1, 2)), ink(image, cellArea(doc, 1, 1)));
    const QRect back = cellArea(doc, 2, 1);
    // At least 90% of the cell's pixels must be the exact back colour.
    EXPECT_GT(count(image, back, qRgb(250, 240, 10)), back.width() * back.height() * 9 / 10);
    // Red text at size 80 must give more than 30 pixels of exact red.
    EXPECT_GT(count(image, cellArea(doc, 2, 2), qRgb(255, 0, 0)), 30);
    EXPECT_EQ(count(image, cellArea(doc, 1, 1), qRgb(250, 240, 10)), 0) << "transparent back";
}

TEST(TablePainter, DrawsLinesDiagonalsAndDashedEmptyLines) {
    TableDocument doc = canvas(3, 3);
    doc.addLines(CellRange{1, 1, 2, 2}, line_bits::Border);
    doc.addLines(cellAt(3, 3), line_bits::Cross);
    const QRect a = cellArea(doc, 1, 1);
    const QRect c = cellArea(doc, 3, 3);
    // Lines are drawn in blue, without the dashed marks for edges that have no line, so only real
    // lines count as blue.
    QImage image = render(doc, {96 / 254.0, QColor(0, 0, 255), false});
    const QRgb blue = qRgb(0, 0, 255);
    // A vertical (horizontal) line within a pixel of x (y).
    auto vertical = [&](int x, int y) { return count(image, QRect(x - 1, y, 3, 1), blue) > 0; };
    auto horizontal = [&](int x, int y) { return count(image, QRect(x, y - 1, 1, 3), blue) > 0; };
    EXPECT_TRUE(vertical(a.left(), a.center().y()));
    EXPECT_TRUE(horizontal(a.center().x(), a.top()));
    // Border draws no line between 1,1 and 1,2 inside the block, but it draws the block's right
    // and bottom edges just past cell 2,2.
    EXPECT_FALSE(vertical(a.right() + 1, a.center().y())) << "no inner line";
    EXPECT_TRUE(vertical(cellArea(doc, 2, 2).right() + 1, cellArea(doc, 2, 2).center().y()));
    EXPECT_TRUE(horizontal(cellArea(doc, 2, 2).center().x(), cellArea(doc, 2, 2).bottom() + 1));
    // The cross in 3,3 runs corner to corner, so it must leave more blue pixels than the cell is
    // wide.
    EXPECT_GT(count(image, c.adjusted(3, 3, -3, -3), blue), 2 * c.width() / 2);
    // Cell 1,3 is outside the bordered block and has neither lines nor text.
    EXPECT_EQ(ink(image, cellArea(doc, 1, 3).adjusted(2, 2, -2, -2)), 0);

    // Painting again in black with dashed empty lines makes the lineless bottom edge of 1,3 show
    // dashes.
    image = render(doc, {96 / 254.0, Qt::black, true});
    EXPECT_GT(ink(image, QRect(cellArea(doc, 1, 3).left() + 1, cellArea(doc, 1, 3).bottom(), 100, 2)), 10)
        << "dashed where no line";
}

TEST(TablePainter, MergedCellsShowOnceWithoutInnerLines) {
    TableDocument doc = canvas(2, 3);
    // Lines are set on every cell, so a white pixel on a boundary inside the merge shows that
    // inner lines are skipped.
    doc.addLines(doc.all(), 63);
    doc.setText(1, 1, QStringLiteral("合并"));
    // Text in 1,2, a cell covered by the merge, must not pull the measured ink away from the
    // merge's centre.
    doc.setText(1, 2, QStringLiteral("藏"));
    doc.setAlignment(cellAt(1, 1), alignment::Center);
    doc.merge(CellRange{1, 1, 2, 2});
    const QImage image = render(doc);
    const QRect merged = cellArea(doc, 1, 1).united(cellArea(doc, 2, 2));
    // One pixel past the right edge and one below the bottom edge of cell 1,1 both lie inside the
    // merge, where no line may be drawn.
    EXPECT_EQ(image.pixel(cellArea(doc, 1, 1).right() + 1, cellArea(doc, 1, 1).top() + 5),
              qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(cellArea(doc, 1, 1).left() + 5, cellArea(doc, 1, 1).bottom() + 1),
              qRgb(255, 255, 255));
    const QRect box = inkBox(image, merged.adjusted(3, 3, -3, -3));
    EXPECT_NEAR(box.center().x(), merged.center().x(), 4);
    EXPECT_NEAR(box.center().y(), merged.center().y(), 4);
    // Drawn from a block that starts inside it, the merged cell is still drawn whole (clipped).
    const TablePainter painter(doc, {});
    QImage part(400, 200, QImage::Format_RGB32);
    part.fill(Qt::white);
    QPainter p(&part);
    // Block 2,2 starts inside the merge, so painting it at the origin puts the merge's centre, and
    // with it the centred text, near the block's top-left corner.
    painter.paint(p, CellRange{2, 2, 1, 2}, QPointF(0, 0));
    p.end();
    EXPECT_GT(ink(part, QRect(0, 0, 20, 10)), 0) << "the part of the centred text inside the block";
    // A row is about 38 pixels tall, so everything from y 60 down lies below the painted block.
    EXPECT_EQ(ink(part, QRect(0, 60, 400, 140)), 0) << "nothing below the block";
}

TEST(TablePainter, PicturesFromFilesAndDataWithTheirAlignments) {
    // QTemporaryDir removes the picture file when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("图片.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(table_testing::pngBytes(40, 20));
    out.close();
    TableDocument doc = canvas(2, 5);
    for (int a = 0; a < 5; ++a) {
        doc.setType(cellAt(1, a + 1), cell_type::PictureData);
        doc.setData(1, a + 1, table_testing::pngBytes(40, 20));
        // Row 1 uses the five picture alignments from StretchPicture on, one per column, each with
        // no margin and the same 40 × 20 picture.
        doc.setAlignment(cellAt(1, a + 1), alignment::StretchPicture + a);
        doc.setMargin(cellAt(1, a + 1), 0);
    }
    doc.setType(cellAt(2, 1), cell_type::PictureFile);
    doc.setText(2, 1, file);
    doc.setAlignment(cellAt(2, 1), alignment::StretchPicture);
    doc.setType(cellAt(2, 2), cell_type::PictureFile);
    doc.setText(2, 2, dir.filePath(QStringLiteral("missing.png")));
    doc.setType(cellAt(2, 3), cell_type::PictureData);
    doc.setData(2, 3, "not a picture at all");
    doc.setType(cellAt(2, 4), cell_type::PictureData);
    const QImage image = render(doc);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const QRect stretch = cellArea(doc, 1, 1).adjusted(1, 1, -1, -1);
    const int area = stretch.width() * stretch.height();
    // Stretched, the picture fills more than 90% of the cell with its two colours.
    EXPECT_GT(count(image, stretch, red) + count(image, stretch, blue), area * 9 / 10);
    // Centred at its own size: 40 × 20 pixels at 96 dpi.
    const QRect centred = cellArea(doc, 1, 2);
    // 40 × 20 is 800 pixels, with 10% allowed for edges; 5 pixels left of the centre falls in the
    // red half.
    EXPECT_NEAR(count(image, centred, red) + count(image, centred, blue), 800, 80);
    EXPECT_EQ(image.pixel(centred.center() + QPoint(-5, 0)), red);
    // Fitted: the full height of the cell, aspect kept.
    const QRect fitted = cellArea(doc, 1, 3).adjusted(1, 1, -1, -1);
    const QRect fittedBox = inkBox(image, fitted);
    // The 2:1 picture scaled to the cell's height is twice as wide as it is tall.
    EXPECT_NEAR(fittedBox.height(), fitted.height(), 3);
    EXPECT_NEAR(fittedBox.width(), 2 * fitted.height(), 4);
    // Tiled: repeated at own size; fitted tiles fill the cell too.
    for (int column : {4, 5}) {
        const QRect tiled = cellArea(doc, 1, column).adjusted(1, 1, -1, -1);
        EXPECT_GT(count(image, tiled, red) + count(image, tiled, blue),
                  tiled.width() * tiled.height() * 9 / 10)
            << column;
    }
    const QRect fromFile = cellArea(doc, 2, 1).adjusted(1, 1, -1, -1);
    // Loaded from the file and stretched, the red left half covers more than 40% of the cell.
    EXPECT_GT(count(image, fromFile, red), fromFile.width() * fromFile.height() * 4 / 10);
    for (int column : {2, 3, 4})
        EXPECT_EQ(ink(image, cellArea(doc, 2, column).adjusted(1, 1, -1, -1)), 0) << column;
}
