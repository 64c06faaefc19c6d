/*
 * Tests pure helpers behind the formatting, structure and grid-event commands: font flags and
 * sizes, menu item values, alternating row patterns, size and number parsing, and the status-pane
 * texts for a cell or a block of cells. The grid-event tests build a small common::TableDocument,
 * set sizes, alignment and texts on it, and read back the pane texts or the cell found by a text
 * search. The texts expected are the exact Chinese strings the program shows, units included.
 */
#include "telmiro/formatting/format_items.h"
#include "telmiro/gridevents/status_texts.h"
#include "telmiro/structure/structure_rules.h"

#include <gtest/gtest.h>

using namespace telmiro;

TEST(FormattingRules, FontDialogGivesBitsAndTruncatedSizes) {
    struct Case {
        bool bold, italic, underline, strike;
        int bits;
    };
    // The four flags add up as separate bits: bold with underline gives 5, italic with strike
    // gives 10, and all four give 15.
    for (const Case& c : {Case{true, false, true, false, 5}, Case{false, true, false, true, 10},
                          Case{true, true, true, true, 15}, Case{false, false, false, false, 0}})
        EXPECT_EQ(formatting::fontAttributesOf(c.bold, c.italic, c.underline, c.strike), c.bits);
    struct Size {
        double points;
        int stored;
    };
    // Stored sizes are truncated, not rounded, so 10.5 pt is stored as 37.
    for (const Size& s : {Size{12, 42}, Size{10.5, 37}, Size{9, 31}, Size{72, 253}, Size{0, 0}})
        EXPECT_EQ(formatting::storedFontSize(s.points), s.stored) << s.points;
    // Shown rounded: 37 is 10.496 pt.
    EXPECT_EQ(formatting::shownFontSize(37), 10);
    // Shown sizes round to the nearest whole point, so 39 shows as 11.
    EXPECT_EQ(formatting::shownFontSize(42), 12);
    EXPECT_EQ(formatting::shownFontSize(39), 11);
}

TEST(FormattingRules, ItemsSetTheirValuesInMenuOrder) {
    // Each item's value follows its menu position: index 2 has value 3, and index 3 of the cell
    // types has value 4.
    EXPECT_EQ(formatting::alignmentItems().at(2).item, QStringLiteral("上右"));
    EXPECT_EQ(formatting::alignmentItems().at(2).value, 3);
    EXPECT_EQ(formatting::alignmentItems().back().value, 14);
    EXPECT_EQ(formatting::inputFormatItems().back().item, QStringLiteral("日期时间型"));
    EXPECT_EQ(formatting::inputFormatItems().back().value, 8);
    EXPECT_EQ(formatting::cellTypeItems().at(3).value, 4);
    struct Lines {
        const char16_t* item;
        int remove, add;
    };
    for (const Lines& l :
         {Lines{u"添加内部表格线", 0, 63}, Lines{u"添加交叉线", 448, 256}, Lines{u"添加单斜线", 448, 64},
          Lines{u"清除所有表格线", 63, 0}, Lines{u"清除内部表格线", 48, 0}}) {
        const auto& items = formatting::lineItems();
        // Line items are looked up by their text, so the check does not depend on their order in
        // the menu.
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&](const auto& i) { return i.item == QString::fromUtf16(l.item); });
        ASSERT_NE(it, items.end());
        EXPECT_EQ(it->remove, l.remove);
        EXPECT_EQ(it->add, l.add);
    }
}

TEST(FormattingRules, PatternsTakeTheEvenRows) {
    const QRgb red = qRgb(255, 0, 0);
    // Odd rows keep white and even rows take the given color. framedRows lists the even rows up to
    // the count, so 1 row gives none.
    EXPECT_EQ(formatting::alternatingBackColor(1, red), qRgb(255, 255, 255));
    EXPECT_EQ(formatting::alternatingBackColor(4, red), red);
    EXPECT_EQ(formatting::framedRows(6), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(formatting::framedRows(5), (std::vector<int>{2, 4}));
    EXPECT_TRUE(formatting::framedRows(1).empty());
}

TEST(StructureRules, SizesAndNumbers) {
    // The mean 151 / 3 = 50.33 is truncated to 50, and an empty list gives 0.
    EXPECT_EQ(structure::equalSize({40, 50, 61}), 50);
    EXPECT_EQ(structure::equalSize({7}), 7);
    EXPECT_EQ(structure::equalSize({}), 0);
    // Shrinking 4 gives 3, while 3 stays at 3.
    EXPECT_EQ(structure::shrunkSize(3), 3);
    EXPECT_EQ(structure::shrunkSize(4), 3);
    EXPECT_EQ(structure::grownSize(3), 4);
    // A missing answer or text that is not a whole number gives 0. Surrounding blanks are trimmed
    // and a minus sign is kept.
    EXPECT_EQ(structure::enteredNumber(std::nullopt), 0);
    EXPECT_EQ(structure::enteredNumber(QStringLiteral("1a")), 0);
    EXPECT_EQ(structure::enteredNumber(QStringLiteral(" 40 ")), 40);
    EXPECT_EQ(structure::enteredNumber(QStringLiteral("-2")), -2);
    EXPECT_TRUE(structure::rulerShows(120, 120));
    EXPECT_FALSE(structure::rulerShows(100, 120));
}

TEST(GridEventRules, PanesForOneCellAndForABlock) {
    common::TableDocument doc(6, 4);
    // Sizes are kept in tenths of a millimetre: 258 shows as 25.8mm and 56 as 5.6mm.
    doc.setColumnWidth(1, 4, 258);
    doc.setRowHeight(1, 6, 56);
    doc.setAlignment(common::cellAt(2, 2), 3);
    const auto one = gridevents::cellPanes(doc, common::cellAt(2, 2));
    EXPECT_EQ(one.alignment, QStringLiteral("上右"));
    EXPECT_EQ(one.width, QStringLiteral("列宽：25.8mm"));
    EXPECT_EQ(one.height, QStringLiteral("行高：5.6mm"));
    EXPECT_EQ(one.rows, QStringLiteral("行号：2"));
    EXPECT_EQ(one.columns, QStringLiteral("列号：2"));
    // A block three rows high and two columns wide: its width is 2 × 25.8 = 51.6mm and its height
    // 3 × 5.6 = 16.8mm.
    const common::CellRange block{2, 2, 3, 2};
    const auto several = gridevents::cellPanes(doc, block);
    EXPECT_EQ(several.width, QStringLiteral("总宽：51.6mm"));
    EXPECT_EQ(several.height, QStringLiteral("总高：16.8mm"));
    EXPECT_EQ(several.rows, QStringLiteral("行数：3"));
    EXPECT_EQ(several.columns, QStringLiteral("列数：2"));
    EXPECT_EQ(gridevents::selectionPane(block), QStringLiteral("选择行列（3，2）"));
    // A whole number of millimetres is shown without a decimal part.
    EXPECT_EQ(gridevents::millimetres(250), QStringLiteral("25"));
}

TEST(GridEventRules, SizeTextsAndFindOrder) {
    // The empty text counts as a size text, and only plain digits are accepted.
    for (const char* digits : {"", "12", "007"})
        EXPECT_TRUE(gridevents::isSizeText(QString::fromLatin1(digits))) << digits;
    for (const char* other : {"1a", " 12", "1.5", "-3"})
        EXPECT_FALSE(gridevents::isSizeText(QString::fromLatin1(other))) << other;
    common::TableDocument doc(5, 5);
    doc.setText(1, 4, QStringLiteral("甲乙丙"));
    doc.setText(3, 2, QStringLiteral("乙"));
    // The 乙 alone in column 2 is found ahead of the cell in column 4 whose text also contains 乙.
    EXPECT_EQ(gridevents::findText(doc, QStringLiteral("乙")), (std::pair{3, 2}));
    EXPECT_EQ(gridevents::findText(doc, QStringLiteral("甲")), (std::pair{1, 4}));
    doc.setText(2, 1, QStringLiteral("abc"));
    // Matching is case-sensitive, so "ABC" does not find "abc".
    EXPECT_FALSE(gridevents::findText(doc, QStringLiteral("ABC")));
    EXPECT_TRUE(gridevents::mirrorsInputBox(common::cell_type::PictureFile));
    EXPECT_FALSE(gridevents::mirrorsInputBox(common::cell_type::PictureData));
}
