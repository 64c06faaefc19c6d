/*
 * Tests money-text conversion both on its own and through the editor's menu items, then the 筛选
 * filter that hides rows. The first test feeds a table of texts and styles straight to moneyText.
 * The others use the EditorFixture helpers edit, trigger, grid, doc and prompter to act on the
 * window, then check cell text, hidden rows and undo. Under a filter, several commands are run
 * over a selection that spans hidden rows, and each one is checked to leave those rows unchanged.
 */
#include "editor_fixture.h"
#include "telmiro/formatting/money_text.h"

using namespace telmiro_testing;
using telmiro::formatting::MoneyStyle;

namespace {
// Pairs a named action with a check that it took effect; for each case, run is called first and
// then done.
struct CellRangeCase {
    const char* name;
    std::function<void()> run;
    std::function<bool()> done;
};
} // namespace

TEST(MoneyText, AmountsInEveryStyleAndOtherTextsLeftAlone) {
    struct Case {
        const char* text;
        MoneyStyle style;
        const char* shown; // nullptr: no amount, the text stays
    };
    // Covers every style and amounts that already carry separators or a currency sign: "$12" in
    // Yuan style becomes "¥12.00". It also covers texts with no amount (a trailing 元, an empty
    // text, letters), which must give no value.
    const Case cases[] = {
        {"1234.5", MoneyStyle::Yuan, "¥1,234.50"},
        {"-1234567", MoneyStyle::Dollar, "-$1,234,567.00"},
        {"0.5", MoneyStyle::Euro, "€0.50"},
        {"1,234.50", MoneyStyle::Capital, "壹仟贰佰叁拾肆元伍角整"},
        {"¥1,234.50", MoneyStyle::Plain, "1234.5"},
        {"$12", MoneyStyle::Yuan, "¥12.00"},
        {"12元", MoneyStyle::Yuan, nullptr},
        {"", MoneyStyle::Plain, nullptr},
        {"abc", MoneyStyle::Capital, nullptr},
    };
    for (const Case& c : cases) {
        const auto shown = telmiro::formatting::moneyText(QString::fromUtf8(c.text), c.style);
        // value_or("none") turns a missing result into a plain mismatch instead of an access to an
        // empty optional.
        if (c.shown)
            EXPECT_EQ(shown.value_or(QStringLiteral("none")), QString::fromUtf8(c.shown)) << c.text;
        else
            EXPECT_FALSE(shown.has_value()) << c.text;
    }
}

TEST_F(EditorFixture, MoneyItemsRewriteTheSelectionsAmountsAsOneUndoStep) {
    edit(1, 1, QStringLiteral("100"));
    edit(2, 1, QStringLiteral("名称"));
    edit(2, 2, QStringLiteral("2500.5"));
    // The range is {row, column, rows, columns}, so (1,1)–(2,2) is selected and 名称 at (2,1) lies
    // inside it; the item must leave texts that are not amounts as they are.
    grid().setSelection({1, 1, 2, 2});
    trigger(QStringLiteral("人民币符号"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("¥100.00"));
    EXPECT_EQ(doc().text(2, 1), QStringLiteral("名称"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("¥2,500.50"));
    trigger(QStringLiteral("普通数字"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("2500.5"));
    // Each item is one step.
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("¥2,500.50"));
    // This second undo reverses the whole 人民币符号 step, so both amounts go back to their typed text
    // together.
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("100"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("2500.5"));
    // 重复 redoes the step just undone, so (2,2) shows the Yuan form again.
    trigger(QStringLiteral("重复"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("¥2,500.50"));
}

TEST_F(EditorFixture, FilterHidesRowsWithoutTheTextInTheCursorColumnAndShowsThemAgain) {
    edit(1, 2, QStringLiteral("北京办公室"));
    edit(2, 2, QStringLiteral("上海"));
    edit(3, 2, QStringLiteral("北京分部"));
    // The filter searches the cursor's column, here column 2.
    grid().setCursorCell(1, 2);
    prompter.answerText(QStringLiteral("北京"));
    trigger(QStringLiteral("筛选"));
    EXPECT_FALSE(grid().isRowHidden(1));
    EXPECT_TRUE(grid().isRowHidden(2));
    EXPECT_FALSE(grid().isRowHidden(3));
    // Of the 25 rows only 1 and 3 contain 北京, so 23 are hidden: row 2 and the empty rows 4–25.
    EXPECT_EQ(grid().hiddenRowCount(), 23);
    EXPECT_EQ(doc().rowCount(), 25);

    // A text found in no row gives one message and leaves the current filter in place, so 23 rows
    // stay hidden.
    prompter.answerText(QStringLiteral("广州"));
    trigger(QStringLiteral("筛选"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("当前列没有包含“广州”的行！"));
    EXPECT_EQ(grid().hiddenRowCount(), 23);

    // An empty answer removes the filter and shows every row again.
    prompter.answerText(QString());
    trigger(QStringLiteral("筛选"));
    EXPECT_EQ(grid().hiddenRowCount(), 0);
    const auto& calls = prompter.calls();
    // front() is the test's first prompt, the one asked by the first 筛选.
    EXPECT_EQ(calls.front().title, QStringLiteral("筛选"));
}

// Under 筛选 the commands act on the rows shown: Delete, 清空, 删除行, formats, the font size.
TEST_F(EditorFixture, CommandsUnderAFilterLeaveHiddenRowsAlone) {
    // Odd rows get 留n and even rows 藏n, so filtering for 留 hides rows 2, 4 and 6 as well as every
    // empty row.
    for (int r = 1; r <= 6; ++r)
        edit(r, 1, r % 2 ? QStringLiteral("留%1").arg(r) : QStringLiteral("藏%1").arg(r));
    grid().setCursorCell(1, 1);
    prompter.answerText(QStringLiteral("留"));
    trigger(QStringLiteral("筛选"));
    ASSERT_TRUE(grid().isRowHidden(2));
    // The hidden cell's format before any command is the reference each later check compares
    // against.
    const common::CellFormat untouched = doc().format(2, 1);
    const auto hiddenUntouched = [&](const char* name) {
        for (int r : {2, 4, 6}) {
            EXPECT_EQ(doc().text(r, 1), QStringLiteral("藏%1").arg(r)) << name;
            EXPECT_EQ(doc().format(r, 1), untouched) << name << " row " << r;
        }
    };
    // Alignment 5 is what 中中 writes; button (3,1) sets font bit 1; Delete empties the visible cell
    // (3,1).
    const CellRangeCase cases[] = {
        {"中中", [&] { trigger(QStringLiteral("中中")); }, [&] { return doc().format(3, 1).alignment == 5; }},
        {"bold", [&] { clickButton(3, 1); }, [&] { return doc().format(5, 1).fontAttributes & 1; }},
        {"Delete", [&] { QTest::keyClick(&grid(), Qt::Key_Delete); },
         [&] { return doc().text(3, 1).isEmpty(); }},
    };
    for (const CellRangeCase& c : cases) {
        // The selection is set again before each case, so each command sees all six rows, hidden
        // ones included.
        grid().setSelection({1, 1, 6, 1});
        c.run();
        EXPECT_TRUE(c.done()) << c.name;
        hiddenUntouched(c.name);
    }
    // Row 3 was emptied by the Delete case, so it is refilled to give 清空 a visible text to clear.
    edit(3, 1, QStringLiteral("留3"));
    grid().setSelection({1, 1, 6, 1});
    trigger(QStringLiteral("清空"));
    EXPECT_TRUE(doc().text(3, 1).isEmpty());
    hiddenUntouched("清空");
    grid().setSelection({1, 1, 6, 1});
    trigger(QStringLiteral("删除行"));
    // Only the shown rows 1, 3 and 5 are deleted: 25 rows become 22, and 藏2, 藏4 and 藏6 move up to
    // rows 1, 2 and 3.
    EXPECT_EQ(doc().rowCount(), 22);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("藏2"));
    EXPECT_EQ(doc().text(3, 1), QStringLiteral("藏6"));
    trigger(QStringLiteral("恢复"));
    // One undo brings back all three deleted rows in their old places.
    EXPECT_EQ(doc().rowCount(), 25);
    EXPECT_EQ(doc().text(2, 1), QStringLiteral("藏2"));
}
