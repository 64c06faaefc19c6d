/*
 * Drives the editor's commands for rows, columns, sizes, appending, zoom and row heights. The
 * commands run through menu actions and toolbar buttons on a 25-row, 4-column table whose first
 * column holds each row's number. The tests check the table, the status panes, the prompter's
 * questions and the undo history. An answer is set on the prompter before each command that asks a
 * question.
 */
#include "editor_fixture.h"

#include "telmiro/editor/ruler_picture.h"
#include "telmiro/structure/structure_rules.h"

using namespace telmiro_testing;
using common::CellRange;

class StructureCommands : public EditorFixture {
protected:
    // Committing and resetting the undo history here means each test's first 恢复 undoes only that
    // test's own commands.
    void SetUp() override {
        EditorFixture::SetUp();
        doc().create(25, 4);
        // Row r's first cell holds "r", which shows where rows ended up after inserts and deletes.
        for (int r = 1; r <= 25; ++r)
            doc().setText(r, 1, QString::number(r));
        doc().commit();
        window->session().resetUndoHistory();
    }
    telmiro::RulerPicture* ruler() const { return window->findChild<telmiro::RulerPicture*>(); }
};

TEST_F(StructureCommands, RowsGoBeforeOrAfterTheCursorAndTheCountIsShown) {
    grid().setCursorCell(25, 1);
    // With the cursor on the last row, 后插入行 adds an empty row 26 beneath it.
    trigger(QStringLiteral("后插入行"));
    EXPECT_EQ(doc().rowCount(), 26);
    EXPECT_TRUE(doc().text(26, 1).isEmpty());
    EXPECT_EQ(doc().text(25, 1), QStringLiteral("25"));
    // Pane (1, 4) shows the row count after each structural change.
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 26"));
    grid().setCursorCell(1, 1);
    // Toolbar 2's button 9 inserts before the cursor row, so "1" moves down to row 2.
    clickButton(2, 9);
    EXPECT_TRUE(doc().text(1, 1).isEmpty());
    EXPECT_EQ(doc().text(2, 1), QStringLiteral("1"));
    // One undo takes back the last insert only.
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().rowCount(), 26);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("1"));

    // Buttons 12 and 13: so many rows in one command, one undo step.
    prompter.answerText(QStringLiteral("3"));
    // Three rows go after cursor row 1, giving 26 + 3 = 29, with "1" still in row 1.
    clickButton(2, 13);
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("请输入要添加的行数"));
    EXPECT_EQ(doc().rowCount(), 29);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("1"));
    EXPECT_TRUE(doc().text(2, 1).isEmpty());
    prompter.answerText(QStringLiteral("2"));
    // Two more rows go before the cursor row: 29 + 2 = 31, and row 1 is now empty.
    clickButton(2, 12);
    EXPECT_EQ(doc().rowCount(), 31);
    EXPECT_TRUE(doc().text(1, 1).isEmpty());
    // Each 恢复 takes back one whole multi-row insert: first 31 to 29, then 29 to 26.
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().rowCount(), 29);
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().rowCount(), 26);
}

// Rows, columns or appended rows past the table's limits are refused with a word, the table unchanged.
TEST_F(StructureCommands, PastTheLimitsSaysSo) {
    const QString appended = file(QStringLiteral("big.grd"));
    // A file already holding kMaxRows rows cannot be appended to 25 rows without passing the
    // limit.
    ASSERT_TRUE(common::TableDocument(common::kMaxRows, 1).saveFile(appended));
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"button 13",
         [&] {
             // Asking for kMaxRows more rows on top of 25 also passes the limit.
             prompter.answerText(QString::number(common::kMaxRows));
             clickButton(2, 13);
         }},
        {"添加数据",
         [&] {
             prompter.answerFile(appended);
             trigger(QStringLiteral("添加数据"));
         }},
    };
    for (const Case& c : cases) {
        // This image is compared after the refused command to show the table is entirely
        // unchanged.
        const QByteArray before = doc().toBytes();
        c.run();
        ASSERT_FALSE(prompter.messages().empty()) << c.name;
        EXPECT_EQ(prompter.messages().back().text, telmiro::structure::beyondLimitsMessage()) << c.name;
        EXPECT_EQ(prompter.messages().back().icon, common::MessageIcon::Warning) << c.name;
        EXPECT_EQ(doc().toBytes(), before) << c.name;
    }
}

TEST_F(StructureCommands, DeletingThreeRowsFromRowFour) {
    // Rows 4 to 6 are deleted: 25 - 3 = 22, and the row that held "7" moves up to row 4.
    grid().setSelection(CellRange{4, 1, 3, 1});
    trigger(QStringLiteral("删除行"));
    EXPECT_EQ(doc().rowCount(), 22);
    EXPECT_EQ(doc().text(4, 1), QStringLiteral("7"));
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 22"));
}

TEST_F(StructureCommands, DatabaseAppendsRecordsAndRefusesColumnChanges) {
    // With both mode and provider set to Database, inserting a row appends a record instead.
    window->state().mode = telmiro::DocumentMode::Database;
    window->state().provider = telmiro::Provider::Database;
    grid().setCursorCell(3, 2);
    // 前插入行 at row 3 appends row 26 and moves the cursor to column 1 of that row, while row 3 still
    // holds "3".
    trigger(QStringLiteral("前插入行"));
    EXPECT_EQ(doc().rowCount(), 26);
    EXPECT_EQ(doc().text(3, 1), QStringLiteral("3"));
    EXPECT_EQ(grid().cursorRow(), 26);
    EXPECT_EQ(grid().cursorColumn(), 1);
    for (const char16_t* item : {u"前插入列", u"删除列"})
        trigger(QString::fromUtf16(item));
    // Each column command is refused with its own message, and the column count stays at 4.
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("数据库不能插入列,请先修改数据库结构!"));
    EXPECT_EQ(prompter.messages()[1].text, QStringLiteral("数据库不能删除列,请先修改数据库结构!"));
    EXPECT_EQ(prompter.messages()[1].icon, common::MessageIcon::None);
    EXPECT_EQ(doc().columnCount(), 4);
}

TEST_F(StructureCommands, ColumnsAndSizes) {
    grid().setSelection(CellRange{1, 2, 1, 2});
    trigger(QStringLiteral("后插入列"));
    EXPECT_EQ(doc().columnCount(), 5);
    // Pane (1, 5) shows the column count.
    EXPECT_EQ(pane(1, 5), QStringLiteral("总列数 = 5"));
    trigger(QStringLiteral("删除列"));
    EXPECT_EQ(doc().columnCount(), 3);

    doc().setColumnWidth(2, 1, 300);
    doc().commit();
    grid().setSelection(CellRange{1, 2, 1, 2});
    // An answer of 0 is refused, so column 2 keeps its width of 300.
    prompter.answerText(QStringLiteral("0"));
    trigger(QStringLiteral("置列宽"));
    EXPECT_EQ(prompter.calls().back().title, QStringLiteral("新列宽"));
    EXPECT_EQ(doc().columnWidth(2), 300);
    // An answer of 200 takes effect on column 2, and column 3 also reads 200 afterwards.
    prompter.answerText(QStringLiteral("200"));
    trigger(QStringLiteral("置列宽"));
    EXPECT_EQ(doc().columnWidth(2), 200);
    EXPECT_EQ(doc().columnWidth(3), 200);

    doc().setRowHeight(1, 1, 40);
    doc().setRowHeight(2, 1, 50);
    doc().setRowHeight(3, 1, 61);
    doc().commit();
    grid().setSelection(CellRange{1, 1, 3, 1});
    // Toolbar 2's button 17 gives all three selected rows one common height, which is 50 for
    // heights of 40, 50 and 61.
    clickButton(2, 17);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(doc().rowHeight(r), 50);

    prompter.answerText(QStringLiteral("2"));
    // Toolbar 1's button 21 asks for the number of header rows and sets it.
    clickButton(1, 21);
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("请输入表头行数:"));
    EXPECT_EQ(doc().headerRows(), 2);
}

TEST_F(StructureCommands, AppendingATableFileAndAFileThatCannotBeRead) {
    // The 3-row file's rows land after row 25, giving 25 + 3 = 28, and its 6 columns widen the
    // table from 4 to 6.
    const QString other = writeTable(QStringLiteral("more.grd"), QStringLiteral("外"), 3, 6);
    prompter.answerFile(other);
    trigger(QStringLiteral("添加数据"));
    EXPECT_EQ(doc().rowCount(), 28);
    EXPECT_EQ(doc().text(26, 1), QStringLiteral("外"));
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 28"));
    EXPECT_EQ(pane(1, 5), QStringLiteral("总列数 = 6"));

    // A missing file is reported as a critical error titled 错误, and the table keeps its 28 rows.
    prompter.answerFile(file(QStringLiteral("gone.grd")));
    trigger(QStringLiteral("添加数据"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("打开欲添加文件失败！"));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(prompter.messages()[0].icon, common::MessageIcon::Critical);
    EXPECT_EQ(doc().rowCount(), 28);
}

TEST_F(StructureCommands, ZoomHidesTheRulerExceptAtTheNativeZoom) {
    // At 200 the ruler is hidden, at a custom 120 it shows, at 100 it hides again, and 标尺可视 brings
    // it back.
    trigger(QStringLiteral("200%"));
    EXPECT_EQ(grid().zoom(), 200);
    EXPECT_FALSE(ruler()->isVisible());
    prompter.answerText(QStringLiteral("120"));
    trigger(QStringLiteral("自定义"));
    EXPECT_EQ(grid().zoom(), 120);
    EXPECT_TRUE(ruler()->isVisible());
    trigger(QStringLiteral("100%"));
    EXPECT_FALSE(ruler()->isVisible());
    trigger(QStringLiteral("标尺可视"));
    EXPECT_TRUE(ruler()->isVisible());
    // A cancelled custom zoom (no answer) leaves the zoom at 100 and hides the ruler again.
    prompter.answerText(std::nullopt);
    trigger(QStringLiteral("自定义"));
    EXPECT_EQ(grid().zoom(), 100);
    EXPECT_FALSE(ruler()->isVisible());
}

TEST_F(StructureCommands, EqualRowHeightsFollowTheirButton) {
    // 行高相等 sets the window state's equalRowHeights flag, and 自由行高 clears it.
    trigger(QStringLiteral("行高相等"));
    EXPECT_TRUE(window->state().equalRowHeights);
    trigger(QStringLiteral("自由行高"));
    EXPECT_FALSE(window->state().equalRowHeights);
}
