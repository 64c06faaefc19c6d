/*
 * Tests the sum and fill commands, which work on the selection recorded in the window state. That
 * selection is set when the left button is released after a drag, or directly by select().
 * Horizontal sums go right of the selection and vertical sums below it, each as one undo step;
 * numbers are read from text that may carry commas or units. Fills extend each column's first two
 * values down the selected rows. For a database table, the field types decide which columns are
 * summed.
 */
#include "common/zdb/zdb_file.h"
#include "editor_fixture.h"
#include "telmiro/sums/sums.h"

using namespace telmiro_testing;
using telmiro::RecordedSelection;

namespace {

class SumsTest : public EditorFixture {
protected:
    // Writes texts left to right along one row starting at column, then commits once.
    void put(int row, int column, const QStringList& texts) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            doc().setText(row, column + int(i), texts[i]);
        doc().commit();
    }
    QStringList column(int c, int first, int last) const {
        QStringList texts;
        for (int r = first; r <= last; ++r)
            texts << doc().text(r, c);
        return texts;
    }
    void select(const RecordedSelection& selection) { window->state().recordedSelection = selection; }
    // The length of the undo history, used to count how many steps a command added.
    int undoSteps() const { return window->state().history.size(); }
};

TEST_F(SumsTest, ReleasingTheLeftButtonRecordsTheSelection) {
    const QRect from = grid().cellRect(2, 2);
    const QRect to = grid().cellRect(4, 3);
    // A real press, move and release over cell centres from (2, 2) to (4, 3) records rows 2 to 4
    // and columns 2 to 3.
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, from.center());
    QTest::mouseMove(grid().viewport(), to.center());
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, to.center());
    const RecordedSelection& recorded = window->state().recordedSelection;
    EXPECT_EQ(recorded.firstRow, 2);
    EXPECT_EQ(recorded.lastRow, 4);
    EXPECT_EQ(recorded.firstColumn, 2);
    EXPECT_EQ(recorded.lastColumn, 3);
    // The keyboard leaves it alone.
    QTest::keyClick(grid().viewport(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(window->state().recordedSelection.lastRow, 4);
}

TEST_F(SumsTest, HorizontalSumsGoRightOfTheSelection) {
    put(1, 1, {"1", "2", "3"});
    put(2, 1, {"4", "5", "6"});
    // Selects rows 1 to 2 and columns 1 to 3; the sums go into column 4: 1 + 2 + 3 = 6 and 4 + 5 +
    // 6 = 15.
    select({1, 2, 1, 3});
    const int steps = undoSteps();
    trigger(QStringLiteral("→横向累加计算"));
    EXPECT_EQ(column(4, 1, 2), (QStringList{"6", "15"}));
    EXPECT_EQ(doc().columnCount(), 8);
    EXPECT_EQ(undoSteps(), steps + 1);

    put(1, 6, {"1", "2", "3"});
    // Columns 6 to 8 of rows 1 to 2 sum into a new column 9: row 1 gives 6, and row 2, whose cells
    // are empty, gives "0".
    select({1, 2, 6, 8});
    trigger(QStringLiteral("→横向累加计算"));
    EXPECT_EQ(doc().columnCount(), 9);
    EXPECT_EQ(column(9, 1, 2), (QStringList{"6", "0"}));
    EXPECT_EQ(pane(1, 5), QStringLiteral("总列数 = 9"));
    EXPECT_EQ(undoSteps(), steps + 2);
    window->state().modified = false;
}

TEST_F(SumsTest, VerticalSumsKeepTheirInputsPrecision) {
    // Column 1 gives 1,000 + 2,500.5 = 3500.5, with commas ignored and the empty cell skipped.
    // Column 2 gives 1000000 + 234567 = 1234567, with "abc" adding nothing. Column 3 keeps two
    // decimals: 12345.67 + 1.01 + 0.10 + 0.20 = 12346.98. In column 4, the leading numbers of
    // "12元" and " 4.5kg" count: 12 + 3 + 4.5 = 19.5.
    put(1, 1, {"1,000", "1000000", "12345.67", "12元"});
    put(2, 1, {"2,500.5", "234567", "1.01", "3"});
    put(3, 1, {"", "abc", "0.10", " 4.5kg"});
    put(4, 3, {"0.20"});
    select({1, 4, 1, 4});
    trigger(QStringLiteral("↓纵向累加计算"));
    EXPECT_EQ(doc().text(5, 1), QStringLiteral("3500.5"));
    EXPECT_EQ(doc().text(5, 2), QStringLiteral("1234567"));
    EXPECT_EQ(doc().text(5, 3), QStringLiteral("12346.98"));
    EXPECT_EQ(doc().text(5, 4), QStringLiteral("19.5"));

    // The column sum 2 + 3 = 5 for rows 24 to 25 needs a new row 26, and the row sums go into
    // column 2.
    select({24, 25, 1, 1});
    put(24, 1, {"2"});
    put(25, 1, {"3"});
    trigger(QStringLiteral("→↓横纵累加计算"));
    EXPECT_EQ(doc().rowCount(), 26);
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 26"));
    EXPECT_EQ(doc().text(26, 1), QStringLiteral("5"));
    EXPECT_EQ(column(2, 24, 26), (QStringList{"2", "3", ""})); // the new sum column is not summed
    window->state().modified = false;
}

TEST_F(SumsTest, Fills) {
    struct Case {
        const char* item;
        QStringList first;
        QStringList second;
        QStringList column1;
        QStringList column2;
    };
    // Every case selects rows 1 to 5 of columns 1 to 2 after writing two rows. With 2 and 5 the
    // step is 3, giving 8, 11 and 14. The 一列 items fill column 1 only, while the 选中列 items fill
    // each selected column. A zero step (3, 3) or an empty pair writes nothing more. 1元 and 3元
    // continue as plain 5, 7, 9, and the 重复 items copy the first row's text down.
    const QList<Case> cases = {
        {"等比填充一列", {"2", "1"}, {"5", "3"}, {"2", "5", "8", "11", "14"}, {"1", "3", "", "", ""}},
        {"等比填充选中列", {"2", "1"}, {"5", "3"}, {"2", "5", "8", "11", "14"}, {"1", "3", "5", "7", "9"}},
        {"等比填充一列", {"3", ""}, {"3", ""}, {"3", "3", "", "", ""}, {"", "", "", "", ""}},
        {"等比填充选中列",
         {"0.1", ""},
         {"0.3", ""},
         {"0.1", "0.3", "0.5", "0.7", "0.9"},
         {"", "", "", "", ""}},
        {"等比填充一列", {"1元", ""}, {"3元", ""}, {"1元", "3元", "5", "7", "9"}, {"", "", "", "", ""}},
        {"重复填充一列", {"甲", "乙"}, {"x", "y"}, {"甲", "甲", "甲", "甲", "甲"}, {"乙", "y", "", "", ""}},
        {"重复填充选中列",
         {"甲", "乙"},
         {"x", "y"},
         {"甲", "甲", "甲", "甲", "甲"},
         {"乙", "乙", "乙", "乙", "乙"}},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, so no cell is left over from the previous case.
        window->resetToNewTable();
        put(1, 1, c.first);
        put(2, 1, c.second);
        select({1, 5, 1, 2});
        trigger(QString::fromUtf8(c.item));
        EXPECT_EQ(column(1, 1, 5), c.column1) << c.item;
        EXPECT_EQ(column(2, 1, 5), c.column2) << c.item;
    }
    window->resetToNewTable();
    put(1, 1, {"2"});
    put(2, 1, {"5"});
    // With only rows 1 to 2 selected, neither fill writes past the selection, so row 3 stays
    // empty.
    select({1, 2, 1, 1});
    trigger(QStringLiteral("等比填充一列"));
    trigger(QStringLiteral("重复填充一列"));
    EXPECT_EQ(column(1, 1, 3), (QStringList{"2", "5", ""}));
    window->state().modified = false;
}

TEST_F(SumsTest, DatabaseFieldTypesChooseTheSummedColumns) {
    common::ZdbFile zdb;
    const QString path = file(QStringLiteral("n.zdb"));
    // 数量 is an integer field, 名称 text and 单价 double, holding the records (1, 5, 1.5) and (2, 6,
    // 2).
    ASSERT_EQ(zdb.create(path, {{QStringLiteral("数量"), common::ZdbInteger, 0},
                                {QStringLiteral("名称"), common::ZdbText, 0},
                                {QStringLiteral("单价"), common::ZdbDouble, 0}}),
              common::ZdbError::None);
    ASSERT_TRUE(zdb.appendRecords({1, 2, 3}, {{"1", "5", "1.5"}, {"2", "6", "2"}}));
    zdb.close();

    prompter.answerFile(path);
    trigger(QStringLiteral("用Telmiro修改数据库"));
    select({1, 2, 1, 3});
    trigger(QStringLiteral("↓纵向累加计算"));
    EXPECT_EQ(doc().text(3, 1), QStringLiteral("3"));
    // 名称 is a text field, so its "5" and "6" are not added and the sum reads "0"; 1.5 + 2 = 3.5.
    EXPECT_EQ(doc().text(3, 2), QStringLiteral("0"));
    EXPECT_EQ(doc().text(3, 3), QStringLiteral("3.5"));
    window->state().modified = false;
    trigger(QStringLiteral("新建"));

    // Through the provider the sums go into the record after the selected ones.
    prompter.answerFile(path);
    trigger(QStringLiteral("用Telmiro打开数据库"));
    ASSERT_EQ(doc().rowCount(), 3);
    select({2, 3, 1, 3});
    trigger(QStringLiteral("↓纵向累加计算"));
    ASSERT_EQ(doc().rowCount(), 4);
    EXPECT_EQ(doc().text(4, 1), QStringLiteral("3"));
    // Through the provider the text field's sum is left empty rather than "0".
    EXPECT_EQ(doc().text(4, 2), QString());
    EXPECT_EQ(doc().text(4, 3), QStringLiteral("3.5"));
    ASSERT_EQ(zdb.open(path), common::ZdbError::None);
    // Reopening the file shows the sums stored as its third record.
    EXPECT_EQ(zdb.readRecords({1, 2, 3})->value(2), (QStringList{"3", "", "3.5"}));
}

} // namespace
