/*
 * Checks TextBlock, a grid with a fixed number of columns filled cell by cell in row order. Cells
 * read back as strings, and their text also sits together in one buffer.
 */
#include "common/text/text_block.h"

#include <QByteArray>
#include <gtest/gtest.h>

using common::TextBlock;

TEST(TextBlock, DecodesEachTextAsFromUtf8Does) {
    // Byte-order marks, bytes that are no UTF-8 (overlong, surrogates, cut short), characters beyond the
    // basic plane and non-characters come out as fromUtf8 makes them; nothing carries over into the next.
    const QByteArray texts[] = {
        QByteArray("收文"),
        QByteArray(),
        QByteArray("\xEF\xBB\xBF"
                   "甲"),
        QByteArray("a\xFF"
                   "b"),
        QByteArray("\xE6\x94"),
        QByteArray("\x80"
                   "z"),
        QByteArray("1000"),
        QByteArray("\xEF\xBF\xBE"),
        QByteArray("\xED\xA0\x80"),
        QByteArray("\xC0\xAF"),
        QByteArray("\xE0\x80\xAF"),
        QByteArray("\xF0\x9F\x98\x80"
                   "x"),
        QByteArray("a\xEF\xBB\xBF"
                   "b"),
        QByteArray("\xC3\xA9t\xC3"),
    };
    // With two columns, fourteen texts fill seven rows, and text i sits at row i/2, column i%2;
    // for i = 5 that is row 2, column 1.
    TextBlock block(2);
    for (const QByteArray& text : texts)
        block.appendUtf8(text.constData(), text.size());
    ASSERT_EQ(block.rows(), 7);
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(block.text(i / 2, i % 2), QString::fromUtf8(texts[i])) << i;
    // A null pointer with zero length appends an empty cell, which still starts row 7.
    block.appendUtf8(nullptr, 0);
    EXPECT_EQ(block.text(7, 0), QString());
    EXPECT_EQ(block.rows(), 8);
}

TEST(TextBlock, CellsOutsideAreEmpty) {
    TextBlock block(2);
    block.append(u"左");
    block.append(u"右");
    block.append(u"下");
    EXPECT_EQ(block.rows(), 2);
    EXPECT_EQ(block.text(0, 1), QStringLiteral("右"));
    EXPECT_EQ(block.text(1, 0), QStringLiteral("下"));
    // Row 1, column 1 was never appended, and negative or out-of-range indices also read as empty
    // rather than failing.
    for (auto [row, column] : {std::pair{1, 1}, {2, 0}, {-1, 0}, {0, 2}, {0, -1}})
        EXPECT_TRUE(block.text(row, column).isEmpty()) << row << column;
    // buffer holds every cell's text back to back with no separators.
    EXPECT_EQ(block.buffer(), QStringLiteral("左右下"));
}
