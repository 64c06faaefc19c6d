/*
 * Checks how paginate splits a TableDocument into printed pages. It covers the printable area
 * given by paper, orientation and margins, the down-then-across order of pages, repeated header
 * rows and columns, titles, fixed and fit-to-width scales, breaks that avoid cutting merged
 * blocks, print ranges and empty results. All sizes are in tenths of a millimetre. Each test
 * builds a uniform grid, paginates it and compares each page's body range, a CellRange read as
 * row, column, row count, column count.
 */
#include "common/table/pagination.h"
#include "common/table/paper.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
// Rows of 10 mm and columns of 30 mm on A4 portrait with 23 mm margins: 164 × 251 mm to print on.
TableDocument grid(int rows, int columns) {
    // 100 and 300 tenths of a millimetre mean 25 rows (2500) fit in the 2510 height and 5 columns
    // (1500) fit in the 1640 width.
    return table_testing::uniformTable(rows, columns, 100, 300);
}

// Collects the body range of every page in page order, leaving out repeated headers, so a whole
// pagination can be compared as one list.
QList<CellRange> bodies(const Pagination& p) {
    QList<CellRange> out;
    for (const PrintPage& page : p.pages)
        out << page.body;
    return out;
}
} // namespace

TEST(Pagination, PrintableSizeFollowsPaperOrientationAndMargins) {
    PrintSettings s;
    EXPECT_EQ(printablePageSize(s), QSize(1640, 2510));
    s.orientation = 1;
    s.paper = 1;
    s.marginLeft = 0;
    // Paper 1 turned landscape is 4200 wide and 2970 tall; with the left margin at 0, only the
    // right 23 mm comes off the width, while both vertical margins come off the height.
    EXPECT_EQ(printablePageSize(s), QSize(4200 - 230, 2970 - 460));
    s.marginTop = 5000;
    // A top margin larger than the paper is clamped, so the printable height stays at 1 instead of
    // reaching zero or going negative.
    EXPECT_EQ(printablePageSize(s).height(), 1);
    // Every known paper code must survive a round trip through its QPageSize; code 0 still yields
    // a valid size, and a size with no code maps back to 0.
    for (int code = 1; code <= kLastPaperCode; ++code)
        EXPECT_EQ(paperCode(paperSize(code)), code);
    EXPECT_TRUE(paperSize(0).isValid());
    EXPECT_EQ(paperCode(QPageSize(QPageSize::A6)), 0);
}

TEST(Pagination, FillsPagesDownThenAcross) {
    TableDocument doc = grid(60, 10);
    const Pagination p = paginate(doc);
    EXPECT_DOUBLE_EQ(p.scale, 1.0);
    EXPECT_EQ(
        bodies(p),
        (QList<CellRange>{
            {1, 1, 25, 5}, {26, 1, 25, 5}, {51, 1, 10, 5}, {1, 6, 25, 5}, {26, 6, 25, 5}, {51, 6, 10, 5}}));
    EXPECT_EQ(p.pages[1].repeatedRows, 0);
}

TEST(Pagination, RepeatsHeaderRowsAndColumns) {
    TableDocument doc = grid(100, 9);
    doc.setHeaderRows(2);
    doc.setHeaderColumns(1);
    const Pagination p = paginate(doc);
    // 23 body rows fit under the repeated 20 mm header; 4 columns beside the repeated one.
    ASSERT_EQ(p.pages.size(), 10);
    EXPECT_EQ(p.pages[0].body, (CellRange{1, 1, 25, 5}));
    EXPECT_EQ(p.pages[0].repeatedRows, 0);
    EXPECT_EQ(p.pages[1].body, (CellRange{26, 1, 23, 5}));
    EXPECT_EQ(p.pages[1].repeatedRows, 2);
    // Rows run 1-25, 26-48, 49-71, 72-94, then the 6 rows 95-100, which close the first column
    // band after five pages.
    EXPECT_EQ(p.pages[4].body, (CellRange{95, 1, 6, 5}));
    // The second band fits only 4 columns because the repeated column takes 300 of the 1640 width;
    // its first page starts at row 1, so no header rows are repeated there.
    EXPECT_EQ(p.pages[5].body, (CellRange{1, 6, 25, 4}));
    EXPECT_EQ(p.pages[5].repeatedColumns, 1);
    EXPECT_EQ(p.pages[5].repeatedRows, 0);
    EXPECT_EQ(p.pages[6].repeatedRows, 2);
}

TEST(Pagination, TitleScaleAndFitToWidth) {
    TableDocument doc = grid(100, 10);
    PrintOptions titled;
    titled.title = QStringLiteral("收文登记簿");
    EXPECT_EQ(paginate(doc, titled).pages[0].body.rows, 24); // 251 − 9 mm
    EXPECT_EQ(paginate(doc, titled).title, titled.title);

    PrintSettings s = doc.printSettings();
    s.scale = 50;
    doc.setPrintSettings(s);
    // At scale 50 each row counts as 5 mm and each column as 15 mm, so 50 rows and all 10 columns
    // (150 mm) fit on one page.
    EXPECT_EQ(bodies(paginate(doc)), (QList<CellRange>{{1, 1, 50, 10}, {51, 1, 50, 10}}));

    s.scale = kScaleFitWidth;
    doc.setPrintSettings(s);
    Pagination fit = paginate(doc);
    // Fit-to-width scales the 3000-wide table to the 1640 printable width; rows become about 5.47
    // mm, so 45 of them fit in 251 mm.
    EXPECT_NEAR(fit.scale, 1640.0 / 3000.0, 1e-12);
    EXPECT_EQ(fit.pages[0].body, (CellRange{1, 1, 45, 10}));

    s.scale = kScaleLimitWidth;
    doc.setPrintSettings(s);
    EXPECT_NEAR(paginate(doc).scale, 1640.0 / 3000.0, 1e-12);
    // The width limit only shrinks: the 600-wide narrow table stays at 1.0, while fit-to-width
    // enlarges it to 1640/600.
    TableDocument narrow = grid(10, 2);
    narrow.setPrintSettings(s);
    EXPECT_DOUBLE_EQ(paginate(narrow).scale, 1.0);
    s.scale = kScaleFitWidth;
    narrow.setPrintSettings(s);
    EXPECT_NEAR(paginate(narrow).scale, 1640.0 / 600.0, 1e-12);
}

TEST(Pagination, AvoidsCuttingMergedCells) {
    TableDocument doc = grid(60, 3);
    doc.merge(CellRange{24, 1, 4, 2});
    // The merge over rows 24-27 would be cut by the usual break after row 25, so the first page
    // stops at row 23 and the next page starts with the whole block.
    EXPECT_EQ(bodies(paginate(doc)), (QList<CellRange>{{1, 1, 23, 3}, {24, 1, 25, 3}, {49, 1, 12, 3}}));
    // A block taller than a page has to be cut, but the others are still kept whole.
    doc.merge(CellRange{1, 3, 40, 1});
    EXPECT_EQ(paginate(doc).pages[0].body.rows, 23);
    // Merges inside a single row never cross a break, so they leave the 23-row first page as it
    // was.
    doc.merge(CellRange{22, 1, 1, 2});
    doc.merge(CellRange{23, 1, 1, 2});
    EXPECT_EQ(paginate(doc).pages[0].body.rows, 23);
}

TEST(Pagination, RangesOversizedRowsAndEmptyTables) {
    TableDocument doc = grid(100, 3);
    doc.setHeaderRows(1);
    PrintOptions options;
    options.range = {40, 2, 10, 9};
    const Pagination p = paginate(doc, options);
    ASSERT_EQ(p.pages.size(), 1);
    // The range's 9 columns are clipped to the table's 3, leaving 2 from column 2; header row 1
    // lies outside the range, so it is repeated above it.
    EXPECT_EQ(p.pages[0].body, (CellRange{40, 2, 10, 2}));
    EXPECT_EQ(p.pages[0].repeatedRows, 1);

    // Row 5 set to 500 mm is taller than any page, so rows 4, 5 and 6 each get a page of their own
    // rather than being dropped.
    doc.setRowHeight(5, 1, 5000);
    options.range = {4, 1, 3, 3};
    EXPECT_EQ(bodies(paginate(doc, options)), (QList<CellRange>{{4, 1, 1, 3}, {5, 1, 1, 3}, {6, 1, 1, 3}}));
    // A default document, and a range that starts past the last row, both give no pages.
    EXPECT_TRUE(paginate(TableDocument()).pages.isEmpty());
    options.range = {500, 1, 1, 1};
    EXPECT_TRUE(paginate(doc, options).pages.isEmpty());
}
