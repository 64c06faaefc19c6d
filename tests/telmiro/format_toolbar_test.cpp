/*
 * Tests the format toolbar's buttons on a fixed selection: style bits, alignment, the two colour
 * pickers and the alignment palette. Before each test the fixture selects rows 2–3 and columns
 * 2–4. expectOnSelection runs a check on all six of those cells, then confirms that cell (1,1)
 * outside the selection has no font bits. Buttons are pressed by toolbar and index through
 * clickButton, and pane(2, 0) shows the name of the cursor cell's alignment.
 */
#include "editor_fixture.h"

#include "telmiro/widgets/color_picker.h"

using namespace telmiro_testing;
using common::CellRange;

class FormatToolbar : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // {row, column, rows, columns}: two rows from row 2 and three columns from column 2,
        // matching the loops in expectOnSelection.
        grid().setSelection(CellRange{2, 2, 2, 3});
    }
    void expectOnSelection(const std::function<void(const common::CellFormat&)>& check) {
        for (int r = 2; r <= 3; ++r)
            for (int c = 2; c <= 4; ++c)
                check(doc().format(r, c));
        const common::CellFormat outside = doc().format(1, 1);
        EXPECT_EQ(outside.fontAttributes, 0);
    }
    telmiro::ColorPicker* picker(int n) {
        // Pickers are found by object name with their number appended, so picker(1) is 颜色选择器1.
        return window->findChild<telmiro::ColorPicker*>(QStringLiteral("颜色选择器%1").arg(n));
    }
};

TEST_F(FormatToolbar, StyleButtonsSetTheCursorCellsBitsOnTheWholeSelectionThenSnapshot) {
    doc().setFontAttributes(common::cellAt(2, 2), common::font_bits::Italic);
    doc().setFontAttributes(common::cellAt(3, 4),
                            common::font_bits::Underline | common::font_bits::StrikeOut);
    // Committing and clearing the undo history make this the baseline, so undoing everything must
    // give back exactly the bytes saved in before.
    doc().commit();
    window->session().resetUndoHistory();
    const QByteArray before = doc().toBytes();

    // The cursor cell (2,2) holds Italic, so bold's bit 1 is added to its bits. The result, 3,
    // goes to every selected cell and replaces the Underline and StrikeOut bits that (3,4) had.
    clickButton(3, 1);
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.fontAttributes, 3); });
    EXPECT_TRUE(window->state().modified);
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
    // Italic is already among the bits, so pressing its button leaves the value at 3.
    clickButton(3, 2);
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.fontAttributes, 3); });
    clickButton(3, 2); // unchecked again: the bit goes
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.fontAttributes, 1); });
    // Underline's bit 4 joins bold's 1, giving 5.
    clickButton(3, 3);
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.fontAttributes, 5); });

    // Undo is pressed until it is disabled, and the bytes must then equal the snapshot; every
    // click therefore had to be recorded as an undo step before it changed anything.
    while (action(QStringLiteral("恢复"))->isEnabled())
        trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().toBytes(), before);
}

TEST_F(FormatToolbar, AlignmentButtonsKeepTheOtherDirectionAndNameTheResult) {
    clickButton(3, 12); // right, from 中左
    // The vertical part is kept: 中左 pressed right gives 中右, code 6, and pressing top then gives
    // 上右, code 3.
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.alignment, 6); });
    EXPECT_EQ(pane(2, 0), QStringLiteral("中右"));
    clickButton(3, 13); // top
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.alignment, 3); });
    EXPECT_EQ(pane(2, 0), QStringLiteral("上右"));
    clickButton(3, 11);
    EXPECT_EQ(pane(2, 0), QStringLiteral("上中"));
    clickButton(3, 15);
    EXPECT_EQ(pane(2, 0), QStringLiteral("下中"));
    EXPECT_TRUE(window->state().modified);

    // Button (3,10) leaves cells alone when they hold a picture alignment such as FitPicture or
    // the code 1, and the pane then names the cursor cell's picture mode.
    doc().setAlignment(common::cellAt(2, 2), common::alignment::FitPicture);
    doc().setAlignment(common::cellAt(3, 3), 1);
    clickButton(3, 10);
    EXPECT_EQ(doc().format(2, 2).alignment, common::alignment::FitPicture);
    EXPECT_EQ(doc().format(3, 3).alignment, 1);
    EXPECT_EQ(pane(2, 0), QStringLiteral("缩放居中图片"));
}

TEST_F(FormatToolbar, ColourButtonsFillThePickersAndTheSelection) {
    prompter.answerColor(QColor(200, 10, 20));
    // Button (3,5) asks for a colour, shows it in picker 1 and writes it as the text colour of the
    // selection.
    clickButton(3, 5);
    EXPECT_EQ(prompter.calls().back().kind, QStringLiteral("color"));
    EXPECT_EQ(picker(1)->color(), QColor(200, 10, 20));
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.textColor, qRgb(200, 10, 20)); });
    EXPECT_TRUE(window->state().modified);

    prompter.answerColor(QColor(1, 2, 3));
    // Button (3,4) does the same for the back colour and picker 2.
    clickButton(3, 4);
    EXPECT_EQ(picker(2)->color(), QColor(1, 2, 3));
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.backColor, qRgb(1, 2, 3)); });

    const QByteArray before = doc().toBytes();
    prompter.answerColor(QColor(9, 9, 9));
    // Button (3,17) only fills picker 2; the document bytes stay as they were.
    clickButton(3, 17);
    EXPECT_EQ(picker(2)->color(), QColor(9, 9, 9));
    EXPECT_EQ(doc().toBytes(), before);
    // nullopt is a cancelled dialog: picker 1 keeps its colour and the document does not change.
    prompter.answerColor(std::nullopt);
    clickButton(3, 5);
    EXPECT_EQ(picker(1)->color(), QColor(200, 10, 20));
    EXPECT_EQ(doc().toBytes(), before);
}

TEST_F(FormatToolbar, PaletteSetsTheAlignmentOnTheSelectionAndHidesWithMouseMoves) {
    QWidget* palette = window->findChild<QWidget*>(QStringLiteral("图片框1"));
    EXPECT_FALSE(palette->isVisible());
    // Button (2,7) opens the palette 图片框1; picking 图形按钮8 writes alignment 8, which is named 下中,
    // and closes it.
    clickButton(2, 7);
    ASSERT_TRUE(palette->isVisible());
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("图形按钮8")), Qt::LeftButton);
    expectOnSelection([](const common::CellFormat& f) { EXPECT_EQ(f.alignment, 8); });
    EXPECT_EQ(pane(2, 0), QStringLiteral("下中"));
    EXPECT_FALSE(palette->isVisible());

    clickButton(2, 7);
    // Moving the mouse over 工具条1, or over the grid's viewport below, also closes an open palette.
    QTest::mouseMove(window->findChild<QWidget*>(QStringLiteral("工具条1")), QPoint(5, 5));
    QTest::mouseMove(window->findChild<QWidget*>(QStringLiteral("工具条1")), QPoint(9, 9));
    EXPECT_FALSE(palette->isVisible());
    clickButton(2, 7);
    QTest::mouseMove(grid().viewport(), QPoint(100, 100));
    QTest::mouseMove(grid().viewport(), QPoint(110, 100));
    EXPECT_FALSE(palette->isVisible());
    clickButton(2, 7);
    clickButton(2, 27); // any other button of 工具条2 hides it first
    EXPECT_FALSE(palette->isVisible());
}
