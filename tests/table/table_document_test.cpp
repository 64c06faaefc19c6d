/*
 * Tests the core TableDocument rules. It covers creation within the row, column and cell limits,
 * refusal of coordinates outside the 1-based table and of values outside each setter's set, and
 * text storage after many rewrites. It also covers colours and the separate no-background state,
 * validation of whole formats, line bits shared between neighbouring cells, clearing, commit
 * subscriptions, the names of value sets and sanitizing of print settings. A refused call returns
 * false and must leave the document as it was, which most tests check by reading the value back.
 */
#include "common/table/table_document.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

using namespace common;

TEST(TableDocument, CreatesEmptyDefaultCellsWithinTheLimits) {
    TableDocument doc(25, 8);
    EXPECT_EQ(doc.rowCount(), 25);
    EXPECT_EQ(doc.columnCount(), 8);
    EXPECT_EQ(doc.text(25, 8), QString());
    EXPECT_EQ(doc.format(1, 1), CellFormat{});
    EXPECT_EQ(doc.rowHeight(3), kDefaultRowHeight);
    EXPECT_EQ(doc.columnWidth(8), kDefaultColumnWidth);
    EXPECT_EQ(doc.printSettings(), PrintSettings{});

    // A negative row count gives zero rows, but the column count is still taken.
    doc.create(-5, 3);
    EXPECT_EQ(doc.rowCount(), 0);
    EXPECT_EQ(doc.columnCount(), 3);
    doc.create(kMaxRows + 10, kMaxColumns + 10);
    EXPECT_EQ(doc.columnCount(), kMaxColumns);
    // The product is taken in qint64 so that two large counts cannot overflow int; the row count
    // is checked only through this cell total.
    EXPECT_LE(qint64(doc.rowCount()) * doc.columnCount(), kMaxCells);
}

TEST(TableDocument, RefusesCellsOutsideTheTable) {
    TableDocument doc(3, 2);
    // Row or column 0, one past each end, negatives and INT_MAX must all be rejected by the
    // setters and read back as defaults: empty text, default format, no lines and an empty merge.
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 3}, {-1, -1}, {INT_MAX, INT_MAX}}) {
        EXPECT_FALSE(doc.setText(r, c, QStringLiteral("x")));
        EXPECT_FALSE(doc.setData(r, c, "x"));
        EXPECT_EQ(doc.text(r, c), QString());
        EXPECT_EQ(doc.format(r, c), CellFormat{});
        EXPECT_EQ(doc.lines(r, c), 0);
        EXPECT_TRUE(doc.mergedRange(r, c).isEmpty());
    }
    // A range that starts past the last row and a range with zero rows are both refused.
    EXPECT_FALSE(doc.setAlignment(CellRange{4, 1, 2, 2}, 3));
    EXPECT_FALSE(doc.setAlignment(CellRange{1, 1, 0, 2}, 3));
    // One character more than kMaxTextLength makes the text too long, so it is refused.
    EXPECT_FALSE(doc.setText(1, 1, QString(kMaxTextLength + 1, QLatin1Char('a'))));
}

TEST(TableDocument, TextsSurviveManyRewritesOfDifferentLengths) {
    TableDocument doc(50, 4);
    for (int round = 0; round < 400; ++round)
        for (int r = 1; r <= 50; ++r)
            for (int c = 1; c <= 4; ++c)
                doc.setText(r, c, QString(((round * 7 + r + c) % 23), QChar(0x4e00 + r + c)));
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(doc.text(r, c), QString(((399 * 7 + r + c) % 23), QChar(0x4e00 + r + c)));
}

TEST(TableDocument, FormatSettersAcceptTheirSetsAndRefuseTheRest) {
    TableDocument doc(4, 4);
    const CellRange block{2, 2, 2, 2};
    // Each case pairs a setter over the block 2,2 to 3,3 with a getter that reads 3,3, and lists
    // the values it must accept and the values it must refuse.
    struct Case {
        const char* what;
        std::function<bool(int)> set;
        std::function<int()> get;
        std::vector<int> accepted;
        std::vector<int> refused;
    } cases[] = {
        {"input format",
         [&](int v) { return doc.setInputFormat(block, v); },
         [&] { return doc.format(3, 3).inputFormat; },
         {0, 5, 8},
         {-1, 9, 100}},
        {"alignment",
         [&](int v) { return doc.setAlignment(block, v); },
         [&] { return doc.format(3, 3).alignment; },
         {1, 9, 10, 14},
         {0, 15, -3}},
        {"font size",
         [&](int v) { return doc.setFontSize(block, v); },
         [&] { return doc.format(3, 3).fontSize; },
         {1, 42, kMaxFontSize},
         {0, -1, kMaxFontSize + 1}},
        {"margin",
         [&](int v) { return doc.setMargin(block, v); },
         [&] { return doc.format(3, 3).margin; },
         {0, 9, kMaxLength},
         {-1, kMaxLength + 1}},
    };
    for (Case& c : cases) {
        for (int v : c.accepted) {
            EXPECT_TRUE(c.set(v)) << c.what << " " << v;
            EXPECT_EQ(c.get(), v) << c.what;
        }
        // The last accepted value stays in place, so each refused value must leave it unchanged;
        // for input format that value is 8.
        const int kept = c.get();
        for (int v : c.refused) {
            EXPECT_FALSE(c.set(v)) << c.what << " " << v;
            EXPECT_EQ(c.get(), kept) << c.what;
        }
    }
    // Unknown types are text; unknown attribute bits are dropped.
    doc.setType(block, 3);
    // Type 3 reads back as PictureData, while 7 is outside the set and becomes Text instead of
    // being refused.
    EXPECT_EQ(doc.format(2, 2).type, cell_type::PictureData);
    doc.setType(block, 7);
    EXPECT_EQ(doc.format(2, 2).type, cell_type::Text);
    doc.setFontAttributes(block, 16 | font_bits::Bold | font_bits::Underline);
    // 16 lies outside the known bits and is dropped, leaving Bold | Underline, which reads back as
    // 5.
    EXPECT_EQ(doc.format(2, 2).fontAttributes, 5);
    // An empty font name is refused, while a non-empty one is stored as given.
    EXPECT_FALSE(doc.setFontName(block, QString()));
    EXPECT_TRUE(doc.setFontName(block, QStringLiteral("楷体_GB2312")));
    EXPECT_EQ(doc.format(3, 3).fontName, QStringLiteral("楷体_GB2312"));
    // Only the block changed.
    EXPECT_EQ(doc.format(1, 1), CellFormat{});
    EXPECT_EQ(doc.format(4, 4), CellFormat{});
}

TEST(TableDocument, ColoursAreRgbAndOnlyClearingTakesTheBackgroundAway) {
    TableDocument doc(1, 3);
    doc.setTextColor(cellAt(1, 1), qRgba(10, 20, 30, 0));
    // The alpha of a text colour is ignored and the colour is stored fully opaque; textRgb gives
    // the plain 24-bit value.
    EXPECT_EQ(doc.format(1, 1).textColor, qRgb(10, 20, 30));
    EXPECT_EQ(doc.format(1, 1).textRgb(), 0x0a141e);
    doc.setBackColor(cellAt(1, 1), qRgba(1, 2, 3, 128));
    EXPECT_EQ(doc.format(1, 1).backColor, qRgb(1, 2, 3));
    // An RGB integer from a setting or a database field, black included, is a colour.
    for (const int rgb : {0x000000, 0xff0000, 0x0000ff, 0xffffff}) {
        // Opaque black 0x000000 must count as a set background, not as the absence of one.
        doc.setBackColor(cellAt(1, 2), QRgb(rgb));
        EXPECT_TRUE(doc.format(1, 2).hasBackColor()) << rgb;
        EXPECT_EQ(doc.format(1, 2).backRgb(), rgb);
    }
    doc.setBackColor(cellAt(1, 1), qRgba(0, 0, 0, 0));
    // Even fully transparent black is stored as opaque black; only clearBackColor removes the
    // background, after which backRgb reports -1.
    EXPECT_EQ(doc.format(1, 1).backColor, qRgb(0, 0, 0));
    EXPECT_TRUE(doc.clearBackColor(cellAt(1, 1)));
    EXPECT_FALSE(doc.format(1, 1).hasBackColor());
    EXPECT_EQ(doc.format(1, 1).backRgb(), -1);
    // A cell that was never given a back colour holds kTransparent.
    EXPECT_EQ(doc.format(1, 3).backColor, kTransparent);
    // Read back from an image, black stays black.
    doc.setBackColor(cellAt(1, 3), 0);
    TableDocument copy;
    // Serializing and reading back keeps a set black (0) and a cleared background (-1) apart.
    ASSERT_TRUE(copy.fromBytes(doc.toBytes()));
    EXPECT_EQ(copy.format(1, 3).backRgb(), 0);
    EXPECT_EQ(copy.format(1, 1).backRgb(), -1);
}

TEST(TableDocument, SetFormatChecksEveryField) {
    TableDocument doc(2, 2);
    CellFormat f;
    f.alignment = 9;
    f.fontAttributes = 3;
    EXPECT_TRUE(doc.setFormat(doc.all(), f));
    EXPECT_EQ(doc.format(2, 2), f);
    CellFormat bad = f;
    bad.type = 0;
    // setFormat checks the whole format, so type 0 is refused here.
    EXPECT_FALSE(doc.setFormat(doc.all(), bad));
    bad = f;
    bad.textColor = qRgba(1, 1, 1, 7);
    // Unlike setTextColor, which drops alpha, setFormat refuses a colour with alpha 7, and the
    // refused calls leave the earlier format in place.
    EXPECT_FALSE(doc.setFormat(doc.all(), bad));
    EXPECT_EQ(doc.format(1, 1), f);
}

TEST(TableDocument, LinesFollowTheRangeAndItsNeighbours) {
    using namespace line_bits;
    TableDocument doc(5, 5);
    // Border on the 2 × 2 block sets only the edges on its outline, so each corner cell gets two
    // of them.
    doc.addLines(CellRange{2, 2, 2, 2}, Border);
    EXPECT_EQ(doc.lines(2, 2), Left | Top);
    EXPECT_EQ(doc.lines(2, 3), Top | Right);
    EXPECT_EQ(doc.lines(3, 2), Left | Bottom);
    EXPECT_EQ(doc.lines(3, 3), Right | Bottom);
    // The same edges from outside.
    EXPECT_EQ(doc.lines(1, 2), Bottom);
    EXPECT_EQ(doc.lines(2, 1), Right);
    EXPECT_EQ(doc.lines(4, 3), Top);
    EXPECT_EQ(doc.lines(3, 4), Left);
    EXPECT_EQ(doc.lines(1, 1), 0);

    doc.addLines(CellRange{2, 2, 2, 2}, InnerHorizontal | InnerVertical);
    // With the inner lines added, cell 2,2 has all four edges, which equals Border.
    EXPECT_EQ(doc.lines(2, 2), Border);
    doc.removeLines(CellRange{2, 2, 2, 2}, InnerHorizontal | InnerVertical);
    EXPECT_EQ(doc.lines(2, 2), Left | Top);

    // Cross replaces a single diagonal; clearing all lines keeps it.
    doc.addLines(cellAt(5, 5), SingleDiagonal);
    doc.removeLines(cellAt(5, 5), Diagonals);
    doc.addLines(cellAt(5, 5), Cross);
    doc.removeLines(cellAt(5, 5), 63);
    EXPECT_EQ(doc.lines(5, 5), Cross);
    // Unknown bits are dropped.
    doc.addLines(cellAt(1, 1), 1024 | Left);
    // 1024 is outside the known bits and is dropped, leaving only Left.
    EXPECT_EQ(doc.lines(1, 1), Left);
}

TEST(TableDocument, ClearEmptiesTextsAndDataButKeepsFormats) {
    TableDocument doc(3, 3);
    doc.setText(2, 2, QStringLiteral("文字"));
    doc.setData(2, 2, "bytes");
    doc.setAlignment(cellAt(2, 2), 5);
    doc.addLines(cellAt(2, 2), 15);
    // The range runs past the 3 × 3 table; the part inside is cleared and the call succeeds. Texts
    // and data go, while alignment and lines stay.
    EXPECT_TRUE(doc.clear(CellRange{2, 2, 5, 5}));
    EXPECT_EQ(doc.text(2, 2), QString());
    EXPECT_EQ(doc.data(2, 2), QByteArray());
    EXPECT_EQ(doc.format(2, 2).alignment, 5);
    EXPECT_EQ(doc.lines(2, 2), 15);
    // A range that lies wholly outside the table returns false.
    EXPECT_FALSE(doc.clear(CellRange{9, 9, 1, 1}));
}

TEST(TableDocument, CommitReachesEverySubscriberWhileSubscribed) {
    int first = 0, second = 0;
    CommitSubscription outliving;
    {
        TableDocument doc(1, 1);
        CommitSubscription a = doc.subscribe([&] { ++first; });
        CommitSubscription b = doc.subscribe([&] { ++second; });
        doc.commit();
        // Resetting a stops its callback, so the second commit reaches only b.
        a.reset();
        doc.commit();
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 2);
        // Subscriptions belong to the object, not to its content.
        TableDocument copy = doc;
        // The copy has no subscribers, so its commit leaves the count at 2.
        copy.commit();
        EXPECT_EQ(second, 2);
        // Assigning new content keeps the subscribers of doc, so the next commit still reaches b.
        doc = TableDocument(2, 2);
        doc.commit();
        EXPECT_EQ(second, 3);
        // b is moved into outliving, which lives on after the document is destroyed.
        outliving = std::move(b);
    }
    // The document is gone; ending the subscription is harmless.
    outliving.reset();
    EXPECT_EQ(second, 3);
}

TEST(TableDocument, NamesTheValueSets) {
    EXPECT_EQ(alignmentName(3), QStringLiteral("上右"));
    EXPECT_EQ(alignmentName(14), QStringLiteral("缩放平铺图片"));
    // Values outside each set are named by an empty string.
    EXPECT_EQ(alignmentName(0), QString());
    EXPECT_EQ(inputFormatName(8), QStringLiteral("日期时间型"));
    EXPECT_EQ(inputFormatName(9), QString());
    EXPECT_EQ(cellTypeName(2), QStringLiteral("图片文件名型"));
    EXPECT_EQ(cellTypeName(5), QString());
}

TEST(PrintSettings, SanitizingMakesEveryValueUsable) {
    PrintSettings s;
    s.paper = 11;
    s.orientation = 5;
    s.marginLeft = -4;
    s.marginBottom = kMaxLength + 1;
    s.copies = 0;
    s.scale = -3;
    // Paper 11, orientation 5, a negative margin, a margin past kMaxLength, zero copies and a
    // negative scale each make the settings invalid.
    EXPECT_FALSE(isValid(s));
    const PrintSettings clean = sanitized(s);
    EXPECT_TRUE(isValid(clean));
    // An unknown paper or orientation falls back to 0, margins are clamped to 0..kMaxLength,
    // copies are raised to at least 1, and an unusable scale becomes 100.
    EXPECT_EQ(clean.paper, 0);
    EXPECT_EQ(clean.orientation, 0);
    EXPECT_EQ(clean.marginLeft, 0);
    EXPECT_EQ(clean.marginBottom, kMaxLength);
    EXPECT_EQ(clean.copies, 1);
    EXPECT_EQ(clean.scale, 100);
    // The two special scale codes and scales from 1 to kMaxScale pass through unchanged.
    for (int scale : {kScaleFitWidth, kScaleLimitWidth, 1, 80, kMaxScale}) {
        s.scale = scale;
        EXPECT_EQ(sanitized(s).scale, scale);
    }
    TableDocument doc(1, 1);
    doc.setPrintSettings(s);
    // s still holds the invalid paper, orientation and margins, yet the settings the document
    // stores are valid.
    EXPECT_TRUE(isValid(doc.printSettings()));
}
