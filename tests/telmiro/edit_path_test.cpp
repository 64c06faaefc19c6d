// The one edit path: commands and the grid's own edits snapshot at their moment, count as changes, and a
// cell being typed in is finished before any command reads or replaces the document.
#include "editor_fixture.h"
#include "support/image_probes.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace telmiro_testing;
using telmiro::Snapshot;

namespace {
// Adds helpers that type through real key events and read the undo history position.
class EditPath : public EditorFixture {
protected:
    // Types text into a cell through the grid, as a user does (the cell editor opens on the first key).
    void typeInto(int row, int column, const QString& text, bool finish = true) {
        grid().setCursorCell(row, column);
        grid().setFocus();
        // Each character goes out as a key carrying only text. The first key opens the cell editor
        // and moves focus into it, which is why every key is sent to the focus widget rather than
        // to the grid.
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        // Return commits the cell. With finish false the editor stays open, so tests can check
        // commands that must finish it first.
        if (finish)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Found by object name, so it is null when no cell editor exists.
    QPlainTextEdit* cellEditor() const {
        return grid().findChild<QPlainTextEdit*>(QStringLiteral("cellEditor"));
    }
    // The number of undo steps currently applied: 0 after everything is undone.
    int position() const { return window->state().history.position(); }
};
} // namespace

// Whatever moment a command names, its edit is one undo step that takes back exactly its change.
TEST_F(EditPath, EveryEditIsOneStepWhateverItsMoment) {
    // states[k] holds the document bytes after k edits. Starting from the untouched document, each
    // moment adds one state.
    std::vector<QByteArray> states{doc().toBytes()};
    for (Snapshot moment : {Snapshot::None, Snapshot::Before, Snapshot::After}) {
        // The column is states.size(), so None writes (1, 1), Before writes (1, 2) and After
        // writes (1, 3). Each edit changes a different cell.
        window->session().edit(moment, [&] { doc().setText(1, int(states.size()), QStringLiteral("改")); });
        states.push_back(doc().toBytes());
        // The position equals the number of edits so far, so Snapshot::None also records a step.
        EXPECT_EQ(position(), int(states.size()) - 1);
    }
    EXPECT_TRUE(window->state().modified);
    // The seventh pane of the second status bar shows the modified text.
    EXPECT_EQ(pane(2, 7), QStringLiteral("已修改"));
    EXPECT_TRUE(title().endsWith(QLatin1Char('*')));
    // The change reached the grid: the edit path commits.
    EXPECT_EQ(grid().document()->text(1, 3), QStringLiteral("改"));
    // Undoing from the newest step back to n = 0, each undo must give back exactly the bytes
    // recorded before that edit.
    for (int n = int(states.size()) - 2; n >= 0; --n) {
        window->session().undo();
        EXPECT_EQ(doc().toBytes(), states[size_t(n)]) << n;
    }
    // A change that changes nothing is no step.
    window->session().edit(Snapshot::Before, [] {});
    EXPECT_EQ(position(), 0);
}

// Type into five cells, format one, undo once: the typing stays (it used to leave a blank sheet).
TEST_F(EditPath, TypingCountsAndOneUndoTakesBackOneStep) {
    for (int row = 1; row <= 5; ++row)
        typeInto(row, 1, QStringLiteral("第%1行").arg(row));
    EXPECT_TRUE(window->state().modified);
    EXPECT_TRUE(title().endsWith(QLatin1Char('*')));
    EXPECT_EQ(position(), 5);

    grid().setCursorCell(3, 1);
    clickButton(2, 7);
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("图形按钮5")), Qt::LeftButton);
    ASSERT_EQ(doc().format(3, 1).alignment, 5);
    QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(doc().text(row, 1), QStringLiteral("第%1行").arg(row));
    EXPECT_EQ(doc().format(3, 1).alignment, common::CellFormat{}.alignment);
    QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc().text(5, 1), QString());
    QTest::keyClick(&grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc().text(5, 1), QStringLiteral("第5行"));

    // Closing now asks.
    prompter.answerCancel();
    // With Cancel scripted, close returns false and the window stays.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("文件已经被修改，是否保存？"));
}

// Each case must show its effect, mark the table modified, add exactly one step, undo to the byte
// image taken before it, and redo to its effect. The cases share state in order: the cut of 乙 from
// (1, 2) fills the clipboard that the paste case puts at (3, 3).
TEST_F(EditPath, DeleteCutPasteAndBorderDragsAreEdits) {
    typeInto(1, 1, QStringLiteral("甲"));
    typeInto(1, 2, QStringLiteral("乙"));
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"Delete",
         [&] {
             grid().setCursorCell(1, 1);
             QTest::keyClick(&grid(), Qt::Key_Delete);
         },
         [&] { return doc().text(1, 1).isEmpty(); }},
        {"cut",
         [&] {
             grid().setCursorCell(1, 2);
             QTest::keyClick(&grid(), Qt::Key_X, Qt::ControlModifier);
         },
         [&] { return doc().text(1, 2).isEmpty(); }},
        {"paste",
         [&] {
             grid().setCursorCell(3, 3);
             QTest::keyClick(&grid(), Qt::Key_V, Qt::ControlModifier);
         },
         [&] { return doc().text(3, 3) == QStringLiteral("乙"); }},
        {"border drag",
         [&] {
             const QRect cell = grid().cellRect(1, 1);
             // One pixel right of cell (1, 1)'s right edge and four pixels above its top, where
             // the press grabs the border between columns 1 and 2.
             const QPoint border(cell.right() + 1, cell.top() - 4);
             QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, border);
             // Built by hand so that the move holds the left button while going 40 pixels right,
             // which the grid needs to see a drag.
             QMouseEvent move(QEvent::MouseMove, QPointF(border + QPoint(40, 0)),
                              grid().viewport()->mapToGlobal(QPointF(border + QPoint(40, 0))), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(grid().viewport(), &move);
             QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
         },
         [&] { return doc().columnWidth(1) > 258; }},
    };
    for (const Case& c : cases) {
        const int steps = position();
        const QByteArray image = doc().toBytes();
        c.act();
        EXPECT_TRUE(c.done()) << c.name;
        EXPECT_TRUE(window->state().modified) << c.name;
        EXPECT_EQ(position(), steps + 1) << c.name;
        window->session().undo();
        EXPECT_EQ(doc().toBytes(), image) << c.name;
        window->session().redo();
        EXPECT_TRUE(c.done()) << c.name;
    }
}

// Unfinished typing is finished by 保存, so the saved file holds it. It is also in the printed PDF.
// At close, the pending text alone is enough to make the window ask.
TEST_F(EditPath, ACellBeingTypedInIsSavedPrintedAndAskedAbout) {
    typeInto(2, 2, QStringLiteral("未按回车"), false);
    ASSERT_TRUE(grid().isEditing());
    const QString path = file(QStringLiteral("typed.grd"));
    prompter.answerFile(path);
    trigger(QStringLiteral("保存"));
    EXPECT_FALSE(grid().isEditing());
    common::TableDocument saved;
    ASSERT_TRUE(saved.loadFile(path));
    EXPECT_EQ(saved.text(2, 2), QStringLiteral("未按回车"));

    typeInto(3, 3, QStringLiteral("印出来"), false);
    prompter.answerPrint(true);
    trigger(QStringLiteral("打印"));
    ASSERT_EQ(prompter.pdfs().size(), 1u);
    EXPECT_TRUE(testing_support::pdfText(prompter.pdfs().front()).contains(QStringLiteral("印出来")));

    // The close box: the typed text makes the table modified, so it asks.
    window->state().modified = false;
    typeInto(4, 4, QStringLiteral("别丢"), false);
    prompter.answerCancel();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(doc().text(4, 4), QStringLiteral("别丢"));
    // No closes without saving; the earlier Cancel kept both the window and the text.
    prompter.answerNo();
    EXPECT_TRUE(window->close());
}

// With 旧的 pending in row 3, 恢复 closes the editor and takes back the last finished step, 二 in row
// 2, without committing 旧的 first.
TEST_F(EditPath, UndoWhileTypingDropsTheTypedTextInsteadOfWritingItLater) {
    typeInto(1, 1, QStringLiteral("一"));
    typeInto(2, 1, QStringLiteral("二"));
    typeInto(3, 1, QStringLiteral("旧的"), false);
    ASSERT_TRUE(grid().isEditing());
    // A QPointer, because the editor may be deleted once editing ends.
    QPointer<QPlainTextEdit> editor = cellEditor();
    trigger(QStringLiteral("恢复"));
    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(doc().text(2, 1), QString());
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("一"));
    // The editor's focus loss or any later command writes nothing over the restored table.
    QApplication::processEvents();
    grid().setFocus();
    trigger(QStringLiteral("重复"));
    EXPECT_EQ(doc().text(3, 1), QString());
    EXPECT_TRUE(!editor || !editor->isVisible());
}

// An input format of 3 on (1, 1) makes the grid refuse "abc" when committing. 保存 then stops with
// no prompt, the editor stays open, and a further session().edit returns false without applying
// its change.
TEST_F(EditPath, TextThatDoesNotFitTheCellStopsTheCommandAndKeepsTheEditor) {
    window->session().edit(Snapshot::Before, [&] { doc().setInputFormat(common::cellAt(1, 1), 3); });
    // Cleared so that the check sees only what the refused typing does.
    window->state().modified = false;
    typeInto(1, 1, QStringLiteral("abc"), false);
    trigger(QStringLiteral("保存")); // no dialog: the command stops at the refused text
    EXPECT_TRUE(grid().isEditing());
    EXPECT_TRUE(prompter.calls().empty());
    EXPECT_FALSE(window->session().edit(Snapshot::Before, [&] { doc().setText(5, 5, QStringLiteral("x")); }));
    EXPECT_EQ(doc().text(5, 5), QString());
    // Ends the refused edit so the window is left with no open editor for TearDown.
    grid().cancelEdit();
}

// A successful setCellText emits cellContentChanged once with (row, column). It also marks the
// table modified and makes one undo step.
TEST_F(EditPath, InputBoxStyleChangesRaiseTheCellNotification) {
    QSignalSpy changed(&grid(), &common::GridView::cellContentChanged);
    ASSERT_TRUE(grid().setCellText(2, 3, QStringLiteral("程序写入")));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.front(), (QList<QVariant>{2, 3}));
    EXPECT_EQ(doc().text(2, 3), QStringLiteral("程序写入"));
    EXPECT_TRUE(window->state().modified);
    window->session().undo();
    EXPECT_EQ(doc().text(2, 3), QString());
}

// With the printer broken and the print dialog confirmed, exactly one critical box reports the
// failure under 错误.
TEST_F(EditPath, APrintThatFailsIsReported) {
    prompter.breakPrinter();
    prompter.answerPrint(true);
    trigger(QStringLiteral("打印"));
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("打印失败！"));
    EXPECT_EQ(messages[0].title, QStringLiteral("错误"));
    EXPECT_EQ(messages[0].icon, common::MessageIcon::Critical);
}

// The cursor moves to (5, 5) so cell (2, 2) is drawn without the cursor on it. The cell rect is
// shrunk by 2 pixels on each side to leave out the grid lines, and a dark run longer than half its
// width counts as the underline.
TEST_F(EditPath, UnderlinedCellsShowTheirLineInTheGrid) {
    window->session().edit(Snapshot::Before, [&] {
        doc().setText(2, 2, QStringLiteral("下划线下划线"));
        doc().setFontAttributes(common::cellAt(2, 2), common::font_bits::Underline);
    });
    grid().setCursorCell(5, 5);
    const QImage shot = grid().viewport()->grab().toImage();
    const QRect cell = grid().cellRect(2, 2).adjusted(2, 2, -2, -2);
    EXPECT_GT(testing_support::longestDarkRun(shot, cell), cell.width() / 2);
}

// 剪切 and 粘贴 from the menu finish the cell being typed in first, as 复制 does: the typed text is what is
// cut, and a paste is not overwritten by it later.
TEST_F(EditPath, MenuCutAndPasteFinishTheCellBeingTypedIn) {
    // Cut first finishes 先写 into (1, 1) and then cuts it, leaving the cell empty and 先写 on the
    // clipboard.
    typeInto(1, 1, QStringLiteral("先写"), false);
    ASSERT_TRUE(grid().isEditing());
    trigger(QStringLiteral("剪切"));
    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(doc().text(1, 1), QString());

    typeInto(2, 2, QStringLiteral("旧字"), false);
    ASSERT_TRUE(grid().isEditing());
    // The paste replaces pending 旧字 with 先写. processEvents runs any delayed editor close, which
    // must not write 旧字 back.
    trigger(QStringLiteral("粘贴"));
    QApplication::processEvents();
    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("先写"));
    // 恢复 restores 旧字, so the typed text was committed as its own step before the paste.
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("旧字"));
}
