/*
 * Tests how grid events reach the document and the window: status panes, the input box, Enter on
 * the last row, Alt+arrow resizing, the font size box, find, double click and the clipboard items.
 * SetUp makes a 5×4 table with columns 258 wide and rows 56 high, in tenths of a millimetre, shown
 * as 25.8mm and 5.6mm. It then commits the table and clears the undo history. Widgets are found by
 * object name.
 */
#include "editor_fixture.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

using namespace telmiro_testing;
using common::CellRange;

class GridEvents : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        doc().create(5, 4);
        doc().setColumnWidth(1, 4, 258);
        doc().setRowHeight(1, 5, 56);
        doc().commit();
        window->session().resetUndoHistory();
    }
    QLineEdit* inputBox() const { return window->findChild<QLineEdit*>(QStringLiteral("编辑框1")); }
    QComboBox* sizeBox() const { return window->findChild<QComboBox*>(QStringLiteral("组合框2")); }
};

TEST_F(GridEvents, StatusPanesFollowTheCursorAndTheSelection) {
    EXPECT_EQ(pane(2, 3), QStringLiteral("列宽：25.8mm")) << "the start-up table's width before any move";
    doc().setText(2, 3, QStringLiteral("内容"));
    doc().setAlignment(common::cellAt(2, 3), 3);
    doc().setFontAttributes(common::cellAt(2, 3), common::font_bits::Bold);
    doc().commit();
    grid().setCursorCell(2, 3);
    EXPECT_EQ(pane(1, 2), QStringLiteral("光标行 = 2"));
    EXPECT_EQ(pane(1, 3), QStringLiteral("光标列 = 3"));
    // The cursor cell's alignment 3 is named 上右, and its Bold bit checks the first button of 工具条3.
    EXPECT_EQ(pane(2, 0), QStringLiteral("上右"));
    EXPECT_EQ(pane(2, 3), QStringLiteral("列宽：25.8mm"));
    EXPECT_EQ(pane(2, 4), QStringLiteral("行高：5.6mm"));
    EXPECT_EQ(pane(2, 5), QStringLiteral("行号：2"));
    EXPECT_EQ(inputBox()->text(), QStringLiteral("内容"));
    EXPECT_TRUE(action(QStringLiteral("工具条3按钮1"))->isChecked());
    EXPECT_EQ(sizeBox()->currentText(), QStringLiteral("10"));

    // Rows 1–3 and columns 1–2 give a total width of 2 × 25.8 = 51.6mm and a total height of 3 ×
    // 5.6 = 16.8mm.
    grid().setSelection(CellRange{1, 1, 3, 2});
    EXPECT_EQ(pane(1, 6), QStringLiteral("选择行列（3，2）"));
    EXPECT_EQ(pane(2, 5), QStringLiteral("行数：3"));
    EXPECT_EQ(pane(2, 6), QStringLiteral("列数：2"));
    EXPECT_EQ(pane(2, 3), QStringLiteral("总宽：51.6mm"));
    EXPECT_EQ(pane(2, 4), QStringLiteral("总高：16.8mm"));
}

TEST_F(GridEvents, TypingInTheInputBoxReachesTextCellsOnly) {
    grid().setCursorCell(2, 2);
    // Each key typed into the box reaches the cursor cell at once and marks the window modified,
    // with an undo step.
    QTest::keyClicks(inputBox(), QStringLiteral("ab"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("ab"));
    EXPECT_TRUE(window->state().modified);
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
    doc().setType(common::cellAt(3, 2), common::cell_type::ByteData);
    doc().commit();
    grid().setCursorCell(3, 2);
    // A ByteData cell does not take typed text.
    QTest::keyClicks(inputBox(), QStringLiteral("c"));
    EXPECT_TRUE(doc().text(3, 2).isEmpty());
}

TEST_F(GridEvents, EnterOnTheLastRowAppendsOnlyWithItsButton) {
    grid().setCursorCell(5, 2);
    // Enter on row 5, the last row, appends row 6 and moves the cursor there in the same column.
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(doc().rowCount(), 6);
    EXPECT_EQ(grid().cursorRow(), 6);
    EXPECT_EQ(grid().cursorColumn(), 2);
    // Button (2,27) turns appendOnEnter off, so Enter on the new last row adds nothing.
    clickButton(2, 27);
    EXPECT_FALSE(window->state().appendOnEnter);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(doc().rowCount(), 6);
    EXPECT_EQ(grid().cursorRow(), 6);
}

TEST_F(GridEvents, AltArrowsStepHeightsAndWidthsAsUndoSteps) {
    // Row 2 is set to height 3, so the step down shows its lower limit while row 1 goes from 56 to
    // 55.
    doc().setRowHeight(2, 1, 3);
    doc().commit();
    grid().setSelection(CellRange{1, 1, 2, 2});
    QTest::keyClick(&grid(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(doc().rowHeight(1), 55);
    EXPECT_EQ(doc().rowHeight(2), 3);
    EXPECT_EQ(pane(2, 4), QStringLiteral("行高：5.5mm"));
    // Alt+Right widens column 2 from 258 to 259, shown as 25.9mm.
    QTest::keyClick(&grid(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(doc().columnWidth(2), 259);
    EXPECT_EQ(pane(2, 3), QStringLiteral("列宽：25.9mm"));
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
    // With the Database provider, Alt+Down makes no change: row 1 stays at 55.
    window->state().provider = telmiro::Provider::Database;
    QTest::keyClick(&grid(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(doc().rowHeight(1), 55);
}

TEST_F(GridEvents, SizeBoxTakesDigitsAndPutsBackTheLastSizeOnLeaving) {
    grid().setSelection(CellRange{1, 1, 1, 2});
    sizeBox()->lineEdit()->clear();
    QTest::keyClicks(sizeBox()->lineEdit(), QStringLiteral("12"));
    // 12 points becomes 42 tenths of a millimetre, as with the 字体 dialog, and is written to the
    // whole selection.
    EXPECT_EQ(doc().format(1, 2).fontSize, 42);
    grid().setSelection(CellRange{3, 1, 1, 1});
    sizeBox()->lineEdit()->clear();
    // Only the digit is kept from "1a": 1 point gives 3, and the box shows "1" again after focus
    // leaves. (1,2) keeps its 42.
    QTest::keyClicks(sizeBox()->lineEdit(), QStringLiteral("1a"));
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(sizeBox()->lineEdit(), &leave);
    EXPECT_EQ(sizeBox()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(doc().format(3, 1).fontSize, 3);
    EXPECT_EQ(doc().format(1, 2).fontSize, 42);
}

TEST_F(GridEvents, FindGoesColumnByColumnAndDoubleClickSaysSo) {
    doc().setText(1, 4, QStringLiteral("查找它"));
    doc().setText(3, 2, QStringLiteral("它"));
    doc().commit();
    prompter.answerText(QStringLiteral("它"));
    clickButton(1, 29);
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("请输入要查找的内容:"));
    // Find searches column by column, so "它" at (3,2) is found before "查找它" at (1,4) even though
    // row 1 comes first.
    EXPECT_EQ(grid().cursorRow(), 3);
    EXPECT_EQ(grid().cursorColumn(), 2);
    prompter.answerText(QStringLiteral("无"));
    trigger(QStringLiteral("查找"));
    // A text that is not found leaves the cursor where it was.
    EXPECT_EQ(grid().cursorRow(), 3);

    const QRect cell = grid().cellRect(2, 2);
    // A double click shows one message, 被双击!, with no icon; cancelEdit then ends any editing the
    // click began.
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("被双击!"));
    EXPECT_EQ(prompter.messages()[0].icon, common::MessageIcon::None);
    grid().cancelEdit();
}

TEST_F(GridEvents, CutCopyAndPasteThroughTheMenu) {
    doc().setText(1, 1, QStringLiteral("甲"));
    doc().commit();
    grid().setCursorCell(1, 1);
    trigger(QStringLiteral("复制"));
    grid().setCursorCell(4, 3);
    // The text copied from (1,1) is pasted at the cursor, (4,3).
    trigger(QStringLiteral("粘贴"));
    EXPECT_EQ(doc().text(4, 3), QStringLiteral("甲"));
    grid().setCursorCell(1, 1);
    // Cut empties the source cell and can be undone.
    trigger(QStringLiteral("剪切"));
    EXPECT_TRUE(doc().text(1, 1).isEmpty());
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
}
