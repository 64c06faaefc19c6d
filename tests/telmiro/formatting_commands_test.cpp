/*
 * Tests the formatting menu commands and buttons on a fresh 6×4 table. They cover alignment, input
 * and cell types, diagonal lines, fonts, colours, alternating fills, frames, pictures, margins and
 * merging. SetUp builds the table, commits it and clears the undo history, so canUndo reports only
 * what the test itself did. Dialog answers are queued on prompter before each trigger. A nullopt
 * answer is a cancelled dialog, and several tests check that after one neither the document nor
 * the undo history changes.
 */
#include "editor_fixture.h"

#include "telmiro/widgets/color_picker.h"

#include <QFile>

using namespace telmiro_testing;
using common::CellRange;

class FormattingCommands : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        doc().create(6, 4);
        doc().commit();
        window->session().resetUndoHistory();
    }
    // Undo is possible exactly when the 恢复 action is enabled.
    bool canUndo() const { return action(QStringLiteral("恢复"))->isEnabled(); }
};

TEST_F(FormattingCommands, AlignmentTypeAndFormatItemsSetTheBlockAndNameTheCursorCell) {
    // Rows 2–4, columns 2–3.
    grid().setSelection(CellRange{2, 2, 3, 2});
    trigger(QStringLiteral("上右"));
    // Cells outside the block keep the table's starting alignment 4.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(doc().format(r, c).alignment, r >= 2 && r <= 4 && c >= 2 && c <= 3 ? 3 : 4) << r << c;
    EXPECT_EQ(pane(2, 0), QStringLiteral("上右"));
    // Input format 8 is checked at (4,3), the block's bottom-right cell, and pane (2,1) names it.
    trigger(QStringLiteral("日期时间型"));
    EXPECT_EQ(doc().format(4, 3).inputFormat, 8);
    EXPECT_EQ(pane(2, 1), QStringLiteral("日期时间型"));
    trigger(QStringLiteral("图片文件名型"));
    EXPECT_EQ(doc().format(3, 2).type, common::cell_type::PictureFile);
    EXPECT_EQ(pane(2, 2), QStringLiteral("图片文件名型"));
    // Each took its image before: three undos give back the plain table.
    for (int n = 0; n < 3; ++n)
        trigger(QStringLiteral("恢复"));
    // After three undos, (3,2) equals a default CellFormat, so the 上右 step is undone as well.
    EXPECT_EQ(doc().format(3, 2), common::CellFormat{});
}

TEST_F(FormattingCommands, CrossReplacesADiagonalAndSurvivesClearingTheLines) {
    grid().setSelection(CellRange{1, 1, 2, 2});
    trigger(QStringLiteral("添加单斜线"));
    // Adding inner lines leaves the diagonal bits alone, so (1,1) still has just the single
    // diagonal.
    trigger(QStringLiteral("添加内部表格线"));
    EXPECT_EQ(doc().lines(1, 1) & common::line_bits::Diagonals, common::line_bits::SingleDiagonal);
    // A cross replaces the single diagonal instead of adding to it.
    trigger(QStringLiteral("添加交叉线"));
    EXPECT_EQ(doc().lines(2, 2) & common::line_bits::Diagonals, common::line_bits::Cross);
    // Clearing every table line keeps the diagonals: both cells then hold exactly the Cross bits.
    trigger(QStringLiteral("清除所有表格线"));
    EXPECT_EQ(doc().lines(1, 1), common::line_bits::Cross);
    EXPECT_EQ(doc().lines(2, 2), common::line_bits::Cross);
    trigger(QStringLiteral("清除斜线或交叉线"));
    EXPECT_EQ(doc().lines(1, 1), 0);
}

TEST_F(FormattingCommands, FontStoresBitsNameAndTruncatedSizeAfterTheDialog) {
    grid().setSelection(CellRange{1, 1, 1, 2});
    QFont font(QStringLiteral("黑体"));
    font.setPointSize(12);
    font.setBold(true);
    font.setUnderline(true);
    prompter.answerFont(font);
    trigger(QStringLiteral("字体"));
    for (int c : {1, 2}) {
        EXPECT_EQ(doc().format(1, c).fontAttributes, 5);
        // 12 points is 12 × 25.4 / 72 ≈ 4.233 mm, stored as 42 tenths of a millimetre; bold (1)
        // and underline (4) give the bits 5.
        EXPECT_EQ(doc().format(1, c).fontSize, 42);
        EXPECT_EQ(doc().format(1, c).fontName, QStringLiteral("黑体"));
    }
    // Cell (1,3) is outside the selection and keeps the table's size 37.
    EXPECT_EQ(doc().format(1, 3).fontSize, 37);
    // Cancelled: nothing changes and no undo step.
    window->session().resetUndoHistory();
    prompter.answerFont(std::nullopt);
    trigger(QStringLiteral("字体"));
    EXPECT_FALSE(canUndo());
}

TEST_F(FormattingCommands, ColourRequestsAskWithTheirPromptAndCancelChangesNothing) {
    // Row 2, columns 1–3.
    grid().setSelection(CellRange{2, 1, 1, 3});
    prompter.answerColor(QColor(Qt::red));
    trigger(QStringLiteral("文本颜色"));
    EXPECT_EQ(prompter.calls().back().kind, QStringLiteral("color"));
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("请选择文本颜色:"));
    EXPECT_EQ(doc().format(2, 3).textColor, qRgb(255, 0, 0));
    window->session().resetUndoHistory();
    prompter.answerColor(std::nullopt);
    // The back-colour item is cancelled, so (2,1) keeps no back colour and no undo step is added.
    trigger(QStringLiteral("改当前单元格背景颜色"));
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("请选择背景颜色:"));
    EXPECT_FALSE(doc().format(2, 1).hasBackColor());
    EXPECT_FALSE(canUndo());
    prompter.answerColor(QColor(Qt::blue));
    trigger(QStringLiteral("改表格线颜色"));
    // The line colour goes to the grid, not to any cell.
    EXPECT_EQ(grid().lineColor(), QColor(Qt::blue));
    // The back-colour picker acts at once, as one undo step.
    window->session().resetUndoHistory();
    auto* picker = window->findChild<telmiro::ColorPicker*>(QStringLiteral("颜色选择器2"));
    ASSERT_TRUE(picker->isEnabled());
    // Emitting colorPicked acts like a choice made in picker 2; the colour lands in the selection,
    // checked here at (2,2).
    emit picker->colorPicked(QColor(Qt::green));
    EXPECT_EQ(doc().format(2, 2).backColor, qRgb(0, 255, 0));
    EXPECT_TRUE(canUndo());
}

TEST_F(FormattingCommands, AlternatingColoursAndFramedRowsFromTheirButtons) {
    doc().create(5, 4);
    doc().commit();
    prompter.answerColor(QColor(Qt::yellow));
    // With yellow chosen, button (2,24) fills even rows with yellow and odd rows with white,
    // checked in column 4.
    clickButton(2, 24);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(doc().format(r, 4).backColor, r % 2 ? qRgb(255, 255, 255) : qRgb(255, 255, 0)) << r;

    doc().create(6, 4);
    doc().commit();
    prompter.answerText(QStringLiteral("3"));
    // The answer 3 limits the frame to columns 1–3: even rows get a left line on column 1 and a
    // right line on column 3, and column 4 gets no right line.
    clickButton(2, 25);
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("请输入右边最大列数："));
    for (int r = 1; r <= 6; ++r) {
        const bool framed = r % 2 == 0;
        EXPECT_EQ(doc().lines(r, 1) & common::line_bits::Left, framed ? common::line_bits::Left : 0) << r;
        EXPECT_EQ(doc().lines(r, 3) & common::line_bits::Right, framed ? common::line_bits::Right : 0) << r;
        EXPECT_EQ(doc().lines(r, 4) & common::line_bits::Right, 0);
    }
    window->session().resetUndoHistory();
    // A cancelled column prompt adds no undo step.
    prompter.answerText(std::nullopt);
    clickButton(2, 25);
    EXPECT_FALSE(canUndo());
}

TEST_F(FormattingCommands, PictureGoesIntoTheCursorCellOnlyAndAnUnreadableOneKeepsTheOldAndSaysWhy) {
    QFile picture(file(QStringLiteral("p.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("PNGDATA");
    picture.close();
    grid().setSelection(CellRange{2, 2, 2, 2});
    prompter.answerFile(picture.fileName());
    trigger(QStringLiteral("插入图片"));
    // The file's bytes are stored unchanged in the selected cell only, and the cell's type stays
    // Text.
    EXPECT_EQ(doc().data(2, 2), QByteArray("PNGDATA"));
    EXPECT_TRUE(doc().data(3, 3).isEmpty());
    EXPECT_EQ(doc().format(2, 2).type, common::cell_type::Text);
    // Too large for a cell (a sparse file: its size is refused before anything is read), missing, a folder.
    QFile huge(file(QStringLiteral("huge.bmp")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(common::kMaxDataSize) + 1));
    huge.close();
    window->session().resetUndoHistory();
    // The three paths fail in three ways: too large, missing, and a folder. Each must give one
    // critical 错误 message made of the heading, the path and a reason after them, keep PNGDATA in
    // (2,2) and add no undo step.
    for (const QString& path : {huge.fileName(), file(QStringLiteral("gone.png")), dir.path()}) {
        prompter.answerFile(path);
        trigger(QStringLiteral("插入图片"));
        ASSERT_FALSE(prompter.messages().empty());
        const auto& message = prompter.messages().back();
        EXPECT_TRUE(
            message.text.startsWith(QStringLiteral("读取图片文件失败！\n") + path + QLatin1Char('\n')))
            << message.text.toStdString();
        EXPECT_GT(message.text.size(),
                  (QStringLiteral("读取图片文件失败！\n") + path + QLatin1Char('\n')).size());
        if (path == huge.fileName())
            EXPECT_TRUE(message.text.contains(QString::number(qint64(common::kMaxDataSize) + 1)));
        EXPECT_EQ(message.title, QStringLiteral("错误"));
        EXPECT_EQ(message.icon, common::MessageIcon::Critical);
        EXPECT_EQ(doc().data(2, 2), QByteArray("PNGDATA")) << path.toStdString();
        EXPECT_FALSE(canUndo());
    }
    // 置为图片类型 writes the PictureData type; the check reads cell (3,3).
    trigger(QStringLiteral("置为图片类型"));
    EXPECT_EQ(doc().format(3, 3).type, common::cell_type::PictureData);
}

TEST_F(FormattingCommands, MarginMergeSplitAndClear) {
    grid().setSelection(CellRange{1, 1, 2, 2});
    prompter.answerText(QStringLiteral("20"));
    // The margin prompt is titled 单元格边距设置, and the answer 20 is stored in the selection's margin.
    trigger(QStringLiteral("边距"));
    EXPECT_EQ(prompter.calls().back().title, QStringLiteral("单元格边距设置"));
    EXPECT_EQ(doc().format(2, 2).margin, 20);
    doc().setText(2, 2, QStringLiteral("x"));
    trigger(QStringLiteral("组合"));
    // The merged range is reported from any of its cells, here (2,2); after 分解 it is that cell
    // alone.
    EXPECT_EQ(doc().mergedRange(2, 2), (CellRange{1, 1, 2, 2}));
    trigger(QStringLiteral("分解"));
    EXPECT_EQ(doc().mergedRange(2, 2), common::cellAt(2, 2));
    // {2, 2, 1, 1} selects (2,2) by itself.
    grid().setSelection(CellRange{2, 2, 1, 1});
    trigger(QStringLiteral("清空"));
    EXPECT_TRUE(doc().text(2, 2).isEmpty());
}
