/*
 * Tests moving blocks of cells between documents. extract copies a range into a new document with
 * its own 1-based coordinates; paste writes one document into another at a target cell, either
 * clipping or extending the target; pasteTexts does the same for a grid of plain strings;
 * appendRows adds another document's rows below. The tests compare texts, formats, data, sizes and
 * merges before and after, including cases where source and target are the same object.
 */
#include "common/table/table_document.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

using namespace common;
using table_testing::expectSameDocument;

TEST(TableBlocks, ExtractedBlockPastesBackUnchanged) {
    const TableDocument doc = table_testing::richDocument();
    const CellRange block{5, 2, 4, 4};
    // Block 5,2 of size 4 × 4 maps document cell 5,2 to part cell 1,1, so part 4,1 is document 8,2
    // and part 2,4 is document 6,5.
    const TableDocument part = doc.extract(block);
    EXPECT_EQ(part.rowCount(), 4);
    EXPECT_EQ(part.columnCount(), 4);
    EXPECT_EQ(part.text(1, 1), doc.text(5, 2));
    EXPECT_EQ(part.data(4, 1), doc.data(8, 2));
    EXPECT_EQ(part.format(4, 1), doc.format(8, 2));
    EXPECT_EQ(part.lines(2, 4), doc.lines(6, 5));
    EXPECT_EQ(part.rowHeight(2), doc.rowHeight(6));
    EXPECT_EQ(part.columnWidth(1), doc.columnWidth(2));
    // Only the 2 × 3 merge at 6,2 lies inside the block; shifted up 4 rows and left 1 column, it
    // starts at 2,1.
    EXPECT_EQ(part.merges(), (std::vector<CellRange>{{2, 1, 2, 3}}));

    TableDocument copy = doc;
    // Clearing the block, splitting the merge and changing the alignment first makes the paste
    // alone responsible for restoring texts, formats and the merge.
    copy.clear(block);
    copy.split(6, 2);
    copy.setAlignment(block, 1);
    EXPECT_TRUE(copy.paste(part, 5, 2, false));
    for (int r = 5; r <= 8; ++r)
        for (int c = 2; c <= 5; ++c) {
            EXPECT_EQ(copy.text(r, c), doc.text(r, c));
            EXPECT_EQ(copy.format(r, c), doc.format(r, c));
        }
    EXPECT_EQ(copy.merges(), doc.merges());
}

TEST(TableBlocks, PasteClipsOrExtends) {
    TableDocument block(3, 3);
    block.setText(3, 3, QStringLiteral("角"));
    block.merge(CellRange{2, 2, 2, 2});
    TableDocument doc(4, 4);
    doc.merge(CellRange{4, 3, 1, 2});
    // Without extending, the 3 × 3 block at 3,3 is cut to rows and columns 3-4, so its 2 × 2 merge
    // shrinks to the single cell 4,4 and is not kept.
    EXPECT_TRUE(doc.paste(block, 3, 3, false));
    EXPECT_EQ(doc.rowCount(), 4);
    EXPECT_EQ(doc.columnCount(), 4);
    // The block's merge is clipped to what fits; the one under the target is gone.
    EXPECT_TRUE(doc.merges().empty());

    // Extending grows the table to 5 × 5 so the block fits: part 3,3 lands on 5,5, and the merge
    // covers 4,4 to 5,5.
    EXPECT_TRUE(doc.paste(block, 3, 3, true));
    EXPECT_EQ(doc.rowCount(), 5);
    EXPECT_EQ(doc.columnCount(), 5);
    EXPECT_EQ(doc.text(5, 5), QStringLiteral("角"));
    EXPECT_EQ(doc.mergedRange(5, 5), (CellRange{4, 4, 2, 2}));
    // Row 6 is one past the last row; a paste that starts outside the table is refused even when
    // extending.
    EXPECT_FALSE(doc.paste(block, 6, 1, true));
}

// A document pasted onto itself reads the cells as they were before the paste, as a copy of it does.
TEST(TableBlocks, ADocumentPastedOntoItselfActsLikeItsCopy) {
    TableDocument doc(3, 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            doc.setText(r, c, QStringLiteral("%1%2").arg(r).arg(c));
    doc.setAlignment(cellAt(1, 1), 9);
    doc.merge(CellRange{2, 2, 2, 2});
    const QByteArray before = doc.toBytes();
    // Pasting the whole document onto itself at 1,1 must change nothing, down to the serialized
    // bytes.
    EXPECT_TRUE(doc.paste(doc, 1, 1, false));
    EXPECT_EQ(doc.toBytes(), before);

    for (const bool extend : {false, true}) {
        TableDocument self;
        ASSERT_TRUE(self.fromBytes(before));
        TableDocument expected;
        ASSERT_TRUE(expected.fromBytes(before));
        const TableDocument copy = expected;
        // The self-paste is compared with a paste from a separate copy of the same bytes, so it
        // must read its source before it overwrites any target cell.
        ASSERT_TRUE(self.paste(self, 2, 2, extend));
        ASSERT_TRUE(expected.paste(copy, 2, 2, extend));
        EXPECT_EQ(self.toBytes(), expected.toBytes()) << extend;
        // The source cells were read before any was overwritten.
        EXPECT_EQ(self.text(3, 3), QStringLiteral("22")) << extend;
        EXPECT_EQ(self.format(2, 2).alignment, 9) << extend;
        // Three source rows starting at row 2 reach row 4, which only the extending paste adds.
        EXPECT_EQ(self.rowCount(), extend ? 4 : 3);
    }
}

TEST(TableBlocks, PastedTextsKeepTheFormats) {
    TableDocument doc(2, 2);
    doc.setAlignment(doc.all(), 6);
    // Rows may differ in length; without extending, the third text of the first row falls outside
    // the two columns and is dropped.
    EXPECT_TRUE(doc.pasteTexts({{"a", "b", "c"}, {"d"}}, 1, 1, false));
    EXPECT_EQ(doc.text(1, 2), QStringLiteral("b"));
    EXPECT_EQ(doc.text(2, 1), QStringLiteral("d"));
    EXPECT_EQ(doc.text(2, 2), QString());
    EXPECT_EQ(doc.columnCount(), 2);
    EXPECT_EQ(doc.format(1, 1).alignment, 6);
    // Three texts starting at column 2 need columns 2-4, so the extending paste widens the table
    // to 4 columns.
    EXPECT_TRUE(doc.pasteTexts({{"x", "y", "z"}}, 2, 2, true));
    EXPECT_EQ(doc.columnCount(), 4);
    EXPECT_EQ(doc.text(2, 4), QStringLiteral("z"));
    // Row 0 lies outside the 1-based table, so the call is refused.
    EXPECT_FALSE(doc.pasteTexts({{"x"}}, 0, 1, true));
}

TEST(TableBlocks, AppendsRowsAndWidensWhenNeeded) {
    TableDocument doc(2, 2);
    doc.setText(2, 2, QStringLiteral("上"));
    TableDocument more = table_testing::richDocument();
    EXPECT_TRUE(doc.appendRows(more));
    // The 12 appended rows follow the existing 2, and the width grows to the source's 6 columns.
    EXPECT_EQ(doc.rowCount(), 14);
    EXPECT_EQ(doc.columnCount(), 6);
    EXPECT_EQ(doc.text(2, 2), QStringLiteral("上"));
    // Column 6 is new and takes the source's width, but column 2 already existed and keeps its
    // default width even though the source's is 300.
    EXPECT_EQ(doc.columnWidth(6), more.columnWidth(6));
    EXPECT_EQ(doc.columnWidth(2), kDefaultColumnWidth);
    for (int r = 1; r <= more.rowCount(); ++r) {
        EXPECT_EQ(doc.rowHeight(r + 2), more.rowHeight(r));
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(doc.text(r + 2, c), more.text(r, c));
            EXPECT_EQ(doc.format(r + 2, c), more.format(r, c));
            EXPECT_EQ(doc.data(r + 2, c), more.data(r, c));
        }
    }
    // The sample's 2 × 3 merge at 6,2 moves down 2 rows; any cell inside it, such as 9,3, reports
    // the whole merge.
    EXPECT_EQ(doc.mergedRange(9, 3), (CellRange{8, 2, 2, 3}));
    // Appending the document to itself doubles 14 rows to 28, which copies row 2 to row 16.
    EXPECT_TRUE(doc.appendRows(doc));
    EXPECT_EQ(doc.rowCount(), 28);
    EXPECT_EQ(doc.text(16, 2), QStringLiteral("上"));
}
