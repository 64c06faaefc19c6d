/*
 * Checks how a table keeps its shape. The tests cover inserting and deleting rows and columns,
 * merging and splitting blocks, carrying merges and header counts through those edits, and the row
 * offsets behind layout. Positions are 1-based, and a CellRange reads as first row, first column,
 * row count, column count. Each test builds a fresh table, and labelled() names every cell by
 * where it began, so moved cells can be traced.
 */
#include "common/table/table_document.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
// Each cell's text names where it started: "r,c".
TableDocument labelled(int rows, int columns) {
    TableDocument doc(rows, columns);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            doc.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    return doc;
}
} // namespace

TEST(TableStructure, InsertsAndDeletesRows) {
    TableDocument doc = labelled(25, 3);
    doc.setRowHeight(25, 1, 99);
    // Position rowCount + 1 appends; the new row is empty and gets the default height, while row
    // 25 keeps its 99.
    EXPECT_TRUE(doc.insertRows(26));
    EXPECT_EQ(doc.rowCount(), 26);
    EXPECT_EQ(doc.text(26, 1), QString());
    EXPECT_EQ(doc.rowHeight(26), kDefaultRowHeight);
    EXPECT_EQ(doc.rowHeight(25), 99);
    EXPECT_TRUE(doc.insertRows(1, 2));
    EXPECT_EQ(doc.text(3, 1), QStringLiteral("1,1"));
    EXPECT_EQ(doc.text(1, 1), QString());

    // The table holds 28 rows before this: 25, plus one appended and two put on top. Deleting
    // three leaves 25, with original row 5 at row 4.
    EXPECT_TRUE(doc.deleteRows(4, 3)); // original rows 2..4
    EXPECT_EQ(doc.rowCount(), 25);
    EXPECT_EQ(doc.text(4, 2), QStringLiteral("5,2"));
    EXPECT_TRUE(doc.deleteRows(20, 100)); // clipped to the end
    EXPECT_EQ(doc.rowCount(), 19);

    // These are refused: position 0, position 21 (past rowCount + 1 = 20), and counts of zero or
    // below.
    for (auto [at, count] : {std::pair{0, 1}, {21, 1}, {1, 0}, {1, -2}})
        EXPECT_FALSE(doc.insertRows(at, count)) << at << " " << count;
    // Deletion must start on an existing row, 1 to 19, and remove at least one.
    for (auto [at, count] : {std::pair{0, 1}, {20, 1}, {1, 0}})
        EXPECT_FALSE(doc.deleteRows(at, count)) << at << " " << count;
    // An insert that would take the table past kMaxRows is refused whole, not clipped.
    EXPECT_FALSE(doc.insertRows(1, kMaxRows));
    EXPECT_EQ(doc.rowCount(), 19);
}

TEST(TableStructure, InsertsAndDeletesColumns) {
    TableDocument doc = labelled(3, 4);
    doc.setColumnWidth(2, 1, 150);
    // Original column 2 and its width of 150 move to column 4; the two new columns take the
    // default width.
    EXPECT_TRUE(doc.insertColumns(2, 2));
    EXPECT_EQ(doc.columnCount(), 6);
    EXPECT_EQ(doc.text(2, 1), QStringLiteral("2,1"));
    EXPECT_EQ(doc.text(2, 2), QString());
    EXPECT_EQ(doc.text(2, 4), QStringLiteral("2,2"));
    EXPECT_EQ(doc.columnWidth(4), 150);
    EXPECT_EQ(doc.columnWidth(2), kDefaultColumnWidth);
    EXPECT_TRUE(doc.insertColumns(7));
    EXPECT_EQ(doc.text(3, 6), QStringLiteral("3,4"));

    // Before this, column 1 is original 1, columns 2–3 are new, columns 4–6 are originals 2–4 and
    // column 7 is new. Deleting 1–3 leaves originals 2, 3 and 4, then the new column.
    EXPECT_TRUE(doc.deleteColumns(1, 3));
    EXPECT_EQ(doc.columnCount(), 4);
    EXPECT_EQ(doc.text(1, 1), QStringLiteral("1,2"));
    EXPECT_EQ(doc.text(1, 3), QStringLiteral("1,4"));
    EXPECT_FALSE(doc.deleteColumns(5, 1));
    // A count past the end is clipped, so every column goes; a cell read outside the table then
    // gives an empty text.
    EXPECT_TRUE(doc.deleteColumns(1, 99));
    EXPECT_EQ(doc.columnCount(), 0);
    EXPECT_EQ(doc.text(1, 1), QString());
}

TEST(TableStructure, MergesGrowOverTouchingBlocksAndSplitAgain) {
    TableDocument doc = labelled(6, 6);
    EXPECT_FALSE(doc.merge(cellAt(2, 2)));
    // Clipping to the table leaves the single cell 6,6, and a single cell is no merge.
    EXPECT_FALSE(doc.merge(CellRange{6, 6, 5, 5} /* clipped to one cell */));
    EXPECT_TRUE(doc.merge(CellRange{2, 2, 2, 2}));
    EXPECT_EQ(doc.mergedRange(3, 3), (CellRange{2, 2, 2, 2}));
    EXPECT_EQ(doc.mergedRange(1, 1), cellAt(1, 1));
    // Touching the block takes it in whole.
    EXPECT_TRUE(doc.merge(CellRange{3, 1, 1, 2}));
    // Row 3, columns 1–2 overlaps the block at 3,2, so the result is the box around both: rows
    // 2–3, columns 1–3.
    EXPECT_EQ(doc.merges(), (std::vector<CellRange>{{2, 1, 2, 3}}));
    EXPECT_TRUE(doc.merge(CellRange{5, 5, 2, 2}));
    EXPECT_TRUE(doc.merge(CellRange{1, 5, 1, 2}));
    // Blocks that do not touch stay separate, and merges() lists them by first row, whatever order
    // they were made in.
    EXPECT_EQ(doc.merges(), (std::vector<CellRange>{{1, 5, 1, 2}, {2, 1, 2, 3}, {5, 5, 2, 2}}));
    // Hidden texts stay.
    EXPECT_EQ(doc.text(3, 3), QStringLiteral("3,3"));
    // Splitting from a covered cell, not only the top-left one, removes the whole block; a second
    // split finds no block and returns false.
    EXPECT_TRUE(doc.split(3, 3));
    EXPECT_FALSE(doc.split(3, 3));
    EXPECT_EQ(doc.mergedRange(3, 3), cellAt(3, 3));
    EXPECT_EQ(doc.merges().size(), 2u);
}

TEST(TableStructure, MergesAndHeadersFollowInsertedAndDeletedRowsAndColumns) {
    TableDocument doc(10, 10);
    doc.merge(CellRange{3, 3, 3, 3});
    doc.merge(CellRange{8, 1, 1, 2});
    doc.setHeaderRows(2);
    doc.setHeaderColumns(2);

    // The two rows go in between block rows 3 and 5, so the block becomes 5 rows high, and the
    // block at row 8 moves to row 10.
    doc.insertRows(4, 2); // inside the first block: it grows
    EXPECT_EQ(doc.merges(), (std::vector<CellRange>{{3, 3, 5, 3}, {10, 1, 1, 2}}));
    // A row inserted at 1 lies within the header, which grows to 3 rows; both blocks move down
    // one.
    doc.insertRows(1); // into the header
    EXPECT_EQ(doc.headerRows(), 3);
    EXPECT_EQ(doc.merges(), (std::vector<CellRange>{{4, 3, 5, 3}, {11, 1, 1, 2}}));
    // Deleting rows 3–5 takes header row 3 and block rows 4–5, leaving the block 3 rows high from
    // row 3; the lower block moves from row 11 to row 8.
    doc.deleteRows(3, 3); // header row 3 and the block's first two rows
    EXPECT_EQ(doc.headerRows(), 2);
    EXPECT_EQ(doc.merges(), (std::vector<CellRange>{{3, 3, 3, 3}, {8, 1, 1, 2}}));
    // With column 2 gone, the row-8 block is only column 1 wide and stops being a merge; the other
    // block shifts left to column 2.
    doc.deleteColumns(2, 1); // shrinks the one-row block to one cell: gone
    EXPECT_EQ(doc.headerColumns(), 1);
    EXPECT_EQ(doc.merges(), (std::vector<CellRange>{{3, 2, 3, 3}}));
    // Columns put in at 1 join the header, making 1 + 3 = 4 header columns, and push the block to
    // column 5.
    doc.insertColumns(1, 3);
    EXPECT_EQ(doc.headerColumns(), 4);
    EXPECT_EQ(doc.merges(), (std::vector<CellRange>{{3, 5, 3, 3}}));
    doc.deleteRows(1, 100);
    EXPECT_TRUE(doc.merges().empty());
    EXPECT_EQ(doc.headerRows(), 0);

    doc.create(3, 3);
    // Header counts are clamped to the table: 7 becomes 3 rows and -1 becomes 0.
    doc.setHeaderRows(7);
    doc.setHeaderColumns(-1);
    EXPECT_EQ(doc.headerRows(), 3);
    EXPECT_EQ(doc.headerColumns(), 0);
}

TEST(TableStructure, SizesAndOffsets) {
    TableDocument doc(5, 3);
    EXPECT_TRUE(doc.setRowHeight(2, 2, 100));
    // Rows 5 to 14 clip to row 5 alone; a height of 0 is accepted, unlike -1 or anything above
    // kMaxLength.
    EXPECT_TRUE(doc.setRowHeight(5, 10, 0)); // clipped, zero allowed
    EXPECT_FALSE(doc.setRowHeight(1, 1, -1));
    EXPECT_FALSE(doc.setRowHeight(1, 1, kMaxLength + 1));
    EXPECT_FALSE(doc.setRowHeight(6, 1, 10));
    EXPECT_FALSE(doc.setColumnWidth(0, 0, 10));
    // The range -5 through 1 keeps only column 1.
    EXPECT_TRUE(doc.setColumnWidth(-5, 7, 50)); // clipped to columns 1
    EXPECT_EQ(doc.columnWidth(1), 50);
    EXPECT_EQ(doc.columnWidth(2), kDefaultColumnWidth);
    EXPECT_EQ(doc.rowHeight(0), 0);

    // Rows: 56, 100, 100, 56, 0.
    EXPECT_EQ(doc.rowTop(1), 0);
    // rowTop sums the heights above a row, so row 3 starts at 56 + 100 = 156; past the end it
    // gives the total height.
    EXPECT_EQ(doc.rowTop(3), 156);
    EXPECT_EQ(doc.totalHeight(), 312);
    EXPECT_EQ(doc.rowTop(99), 312);
    EXPECT_EQ(doc.rowAt(0), 1);
    EXPECT_EQ(doc.rowAt(55), 1);
    // An offset on a row boundary belongs to the row below, so 56 is the top of row 2.
    EXPECT_EQ(doc.rowAt(56), 2);
    // Row 5 is zero high, so the last offset, 311, lies in row 4, yet offsets past the end still
    // clamp to row 5.
    EXPECT_EQ(doc.rowAt(311), 4);
    EXPECT_EQ(doc.rowAt(-10), 1);
    EXPECT_EQ(doc.rowAt(100000), 5);
    // Column 1 is 50 wide, so offset 50 begins column 2.
    EXPECT_EQ(doc.columnAt(50), 2);
    doc.insertRows(1);
    // A default-height row on top moves every offset by 56, so row 4 now starts at 56 + 156 = 212.
    EXPECT_EQ(doc.rowTop(4), 56 + 156);
    // A table with no rows has no row to clamp to and answers 0.
    EXPECT_EQ(TableDocument().rowAt(5), 0);
}
