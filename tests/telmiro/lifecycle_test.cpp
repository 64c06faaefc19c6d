/*
 * Tests that drive the editor window through EditorFixture by editing cells, triggering menu
 * actions, clicking toolbar buttons and pressing Ctrl keys on the grid. They then check the
 * document bytes, the window state (modified, currentFile), the title, status pane (2, 7) and
 * whether 恢复 and 重复 are enabled. Any dialog the window opens takes its answer from the prompter,
 * so each test queues answers in the order the window will ask: the save question first, then the
 * file dialog.
 */
#include "editor_fixture.h"

#include <QFile>

using namespace telmiro_testing;
using common::MessageIcon;

namespace {
// Expected text of the yes/no/cancel question the window asks before it drops unsaved changes.
const QString kSaveQuestion = QStringLiteral("文件已经被修改，是否保存？");

// The words first, then the path, then the reason.
void expectMessage(const testing_support::PromptCall& call, const QString& words, const QString& path) {
    EXPECT_EQ(call.kind, QStringLiteral("message"));
    const QStringList lines = call.text.split(QLatin1Char('\n'));
    // Asserting the line count first stops the helper before lines[1] or lines[2] could be read
    // out of range; only the reason line is left free, so it is just required to be non-empty.
    ASSERT_EQ(lines.size(), 3) << call.text.toStdString();
    EXPECT_EQ(lines[0], words);
    EXPECT_EQ(lines[1], path);
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(call.title, QStringLiteral("错误"));
    EXPECT_EQ(call.icon, MessageIcon::Critical);
}
} // namespace

class Lifecycle : public EditorFixture {
protected:
    // Sends Ctrl plus the key to the grid; for example Key_Z gives Ctrl+Z, which main_window_test
    // binds to 恢复.
    void key(Qt::Key k) { QTest::keyClick(&grid(), k, Qt::ControlModifier); }
    // Opens a file through the menu, the document being unmodified.
    void open(const QString& path) {
        // The file answer is queued before the trigger because the dialog reads it at once; if the
        // document is modified, the caller must queue the save-question answer before calling this
        // (as at the answerNo before open(second)).
        prompter.answerFile(path);
        trigger(QStringLiteral("打开"));
    }
};

TEST_F(Lifecycle, UndoTakesBackTheLastCommandAndRedoMakesItAgain) {
    const QByteArray start = doc().toBytes();
    // Button 7 of 工具条2 shows the palette 图片框1, whose 图形按钮3 sets alignment 3 on cell (1, 1) and
    // hides the palette again.
    clickButton(2, 7); // the alignment palette
    QWidget* upperRight = window->findChild<QWidget*>(QStringLiteral("图形按钮3"));
    ASSERT_TRUE(upperRight->isVisible());
    QTest::mouseClick(upperRight, Qt::LeftButton);
    EXPECT_EQ(doc().format(1, 1).alignment, 3);
    EXPECT_EQ(pane(2, 0), QStringLiteral("上右"));
    EXPECT_FALSE(upperRight->isVisible());
    const QByteArray aligned = doc().toBytes();

    // Snapshot::Before records an undo step around a direct document change, so history now holds
    // two steps: the alignment and the input format.
    window->session().edit(telmiro::Snapshot::Before, [&] { doc().setInputFormat(common::cellAt(1, 1), 3); });
    const QByteArray formatted = doc().toBytes();
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("重复"))->isEnabled());

    // Each Ctrl+Z takes back one step: formatted to aligned, then aligned to start, after which
    // nothing is left to undo and only 重复 is enabled.
    key(Qt::Key_Z);
    EXPECT_EQ(doc().toBytes(), aligned);
    key(Qt::Key_Z);
    EXPECT_EQ(doc().toBytes(), start);
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());
    EXPECT_TRUE(action(QStringLiteral("重复"))->isEnabled());
    key(Qt::Key_Y);
    EXPECT_EQ(doc().toBytes(), aligned);
    key(Qt::Key_Y);
    EXPECT_EQ(doc().toBytes(), formatted);
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("重复"))->isEnabled());
}

// Thirty states: the menu and button 10 of 工具条1 both step back through the last 29 commands.
TEST_F(Lifecycle, MenuAndToolbarUndoStepBackThroughTwentyNineCommands) {
    // Forty edits give more states than history keeps; thirty states leave 29 undo steps, so
    // undoing ends at 40 − 29 = 11.
    for (int n = 1; n <= 40; ++n)
        edit(1, 1, QString::number(n));
    QAction* button = telmiro::toolbarButton(window->toolbar(1), 10);
    int steps = 0;
    while (action(QStringLiteral("恢复"))->isEnabled()) {
        EXPECT_TRUE(button->isEnabled());
        // Ctrl+Z and toolbar button 10 alternate, which shows both step through the same history;
        // the loop stops when 恢复 turns disabled.
        if (steps % 2 == 0)
            key(Qt::Key_Z);
        else
            clickButton(1, 10);
        ++steps;
    }
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("11"));
    EXPECT_FALSE(button->isEnabled());
    // Button 11 of 工具条1 redoes one step, from 11 to 12.
    clickButton(1, 11);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("12"));

    // 否 to the save question lets 新建 drop the table and its history, so the undo button is
    // disabled again.
    prompter.answerNo();
    trigger(QStringLiteral("新建"));
    EXPECT_FALSE(button->isEnabled());
}

// Modified means "not the state last opened or saved": undoing back to it clears the marks.
TEST_F(Lifecycle, ModifiedFollowsTheSavedStateThroughUndoAndRedo) {
    edit(1, 1, QStringLiteral("a"));
    edit(1, 1, QStringLiteral("b"));
    ASSERT_TRUE(title().endsWith(QLatin1Char('*')));
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("a"));
    EXPECT_TRUE(window->state().modified);
    EXPECT_EQ(pane(2, 7), QStringLiteral("已修改"));
    // The second undo reaches the empty starting table, which counts as the saved state: no star
    // in the title and pane (2, 7) reads 未修改.
    trigger(QStringLiteral("恢复"));
    EXPECT_FALSE(window->state().modified);
    EXPECT_EQ(title(), kUntitled);
    EXPECT_EQ(pane(2, 7), QStringLiteral("未修改"));

    // Redo to "a", then saving the untitled table asks for a name; "a" becomes the new saved
    // state.
    trigger(QStringLiteral("重复"));
    prompter.answerFile(file(QStringLiteral("saved.grd")));
    trigger(QStringLiteral("保存"));
    EXPECT_FALSE(window->state().modified);
    EXPECT_EQ(title(), titled(file(QStringLiteral("saved.grd"))));
    EXPECT_EQ(pane(2, 7), QStringLiteral("未修改"));
    // Redo to "b" leaves the saved state, so the marks return; undoing back to "a" clears them
    // again.
    trigger(QStringLiteral("重复"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("b"));
    EXPECT_TRUE(window->state().modified);
    EXPECT_TRUE(title().endsWith(QLatin1Char('*')));
    trigger(QStringLiteral("恢复"));
    EXPECT_FALSE(window->state().modified);
}

// The dialog itself adds the extension (its default suffix), so it asks before replacing 报表.grd.
TEST_F(Lifecycle, SavingAnUntitledTableAsksForAName) {
    edit(2, 2, QStringLiteral("内容"));
    prompter.answerFile(file(QStringLiteral("报表.grd")));
    key(Qt::Key_S);
    // Only one prompt, the save dialog: no separate question about replacing a file comes from the
    // window.
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].kind, QStringLiteral("saveFile"));
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("请输入欲保存到的表格文件名："));
    EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("表格文件(*.grd)"));
    const QString path = file(QStringLiteral("报表.grd"));
    // A separate document reads the file back, so the check is on what reached disk, not on the
    // window's copy.
    common::TableDocument saved;
    ASSERT_TRUE(saved.loadFile(path));
    EXPECT_EQ(saved.text(2, 2), QStringLiteral("内容"));
    EXPECT_EQ(window->state().currentFile, path);
    EXPECT_FALSE(window->state().modified);
    EXPECT_EQ(title(), titled(path));
}

TEST_F(Lifecycle, SaveClearsTheMarksWhileSaveAsAndOpenRewriteTheTitle) {
    const QString first = writeTable(QStringLiteral("a.grd"), QStringLiteral("甲"));
    const QString second = writeTable(QStringLiteral("b.grd"), QStringLiteral("乙"));
    open(first);
    edit(1, 2, QStringLiteral("改"));
    EXPECT_EQ(title(), titled(first) + QStringLiteral("*"));
    EXPECT_EQ(pane(2, 7), QStringLiteral("已修改"));

    // The table already has its file, so 保存 writes straight to it.
    trigger(QStringLiteral("保存")); // no dialog: the table has its file
    EXPECT_FALSE(window->state().modified);
    EXPECT_EQ(title(), titled(first));
    EXPECT_EQ(pane(2, 7), QStringLiteral("未修改"));
    common::TableDocument saved;
    ASSERT_TRUE(saved.loadFile(first));
    EXPECT_EQ(saved.text(1, 2), QStringLiteral("改"));

    // 另存为 asks even for a table that has its file, with its own prompt text, and then retitles the
    // window to the new path.
    const QString copy = file(QStringLiteral("c.grd"));
    prompter.answerFile(copy);
    trigger(QStringLiteral("另存为"));
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("请输入欲另存到的表格文件名："));
    EXPECT_EQ(title(), titled(copy));
    EXPECT_EQ(window->state().currentFile, copy);
    EXPECT_TRUE(QFile::exists(copy));

    edit(3, 1, QStringLiteral("又改"));
    ASSERT_TRUE(title().endsWith(QLatin1Char('*')));
    // The table is modified, so open() first meets the save question; 否 drops the edit, then the
    // file dialog takes second.
    prompter.answerNo();
    open(second);
    EXPECT_EQ(title(), titled(second));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("乙"));
    EXPECT_EQ(window->state().currentFile, second);
    EXPECT_FALSE(window->state().modified);
    // Opening a file leaves no undo steps behind.
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());
}

TEST_F(Lifecycle, OpenAsksForAFileAndTakesIt) {
    const QString path = writeTable(QStringLiteral("表.grd"), QStringLiteral("打开了"), 4, 3);
    prompter.answerFile(path);
    key(Qt::Key_O);
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("请输入欲打开的表格文件名："));
    EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("表格文件(*.grd)"));
    EXPECT_EQ(doc().rowCount(), 4);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("打开了"));
    // The grid still shows the same document object that doc() returns after the load.
    EXPECT_EQ(grid().document(), &doc());
    EXPECT_EQ(title(), titled(path));
    EXPECT_EQ(window->state().currentFile, path);
}

// Nothing changes: document, file, title, marks and undo steps.
TEST_F(Lifecycle, AFileThatCannotBeReadChangesNothingAndSaysWhereAndWhy) {
    const QString good = writeTable(QStringLiteral("good.grd"), QStringLiteral("好"));
    open(good);
    edit(1, 1, QStringLiteral("未存"));
    const QByteArray before = doc().toBytes();
    const QString broken = file(QStringLiteral("broken.grd"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a table");
    f.close();

    const QString marked = title();
    // The table is modified, so the save question comes before the file dialog of open().
    prompter.answerNo();
    open(broken);
    // The last prompt is the failure message, with the broken path on its second line.
    expectMessage(prompter.calls().back(), QStringLiteral("打开文件失败！"), broken);
    EXPECT_EQ(doc().toBytes(), before);
    EXPECT_EQ(window->state().currentFile, good);
    EXPECT_TRUE(window->state().modified);
    EXPECT_EQ(title(), marked);
    // The failed open kept the undo steps, so undoing goes back to the file's own text.
    ASSERT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("好"));

    // Ctrl+S writes the document shown, to its own file.
    trigger(QStringLiteral("重复"));
    key(Qt::Key_S);
    common::TableDocument saved;
    ASSERT_TRUE(saved.loadFile(good));
    EXPECT_EQ(saved.text(1, 1), QStringLiteral("未存"));
}

TEST_F(Lifecycle, AFailedSaveIsReportedAndKeepsTheDocumentModified) {
    const QString good = writeTable(QStringLiteral("good.grd"), QStringLiteral("好"));
    open(good);
    edit(1, 1, QStringLiteral("改"));
    const QString marked = title();
    // The folder does not exist, so writing there fails.
    const QString unwritable = file(QStringLiteral("missing-folder/x.grd"));
    prompter.answerFile(unwritable);
    trigger(QStringLiteral("另存为"));
    expectMessage(prompter.calls().back(), QStringLiteral("保存文件失败！"), unwritable);
    EXPECT_EQ(window->state().currentFile, good);
    EXPECT_TRUE(window->state().modified);
    EXPECT_EQ(title(), marked); // never retitled to a file that was not written
    EXPECT_FALSE(QFile::exists(unwritable));

    // The table's own file can no longer be written (its folder went away): 保存 fails the same way.
    window->state().currentFile = unwritable;
    trigger(QStringLiteral("保存"));
    expectMessage(prompter.calls().back(), QStringLiteral("保存文件失败！"), unwritable);
    EXPECT_TRUE(window->state().modified);
}

// 关闭, 退出, 新建, 打开 and a drop, answered 是, keep the document when the save fails.
TEST_F(Lifecycle, AFailedSaveCancelsWhatAskedForIt) {
    const QString other = writeTable(QStringLiteral("other.grd"), QStringLiteral("别的"));
    edit(1, 1, QStringLiteral("未存"));
    const QString unwritable = file(QStringLiteral("missing-folder/x.grd"));
    // Queues 是 for the save question, then the unwritable name for the untitled table's save
    // dialog, in the order the window asks.
    const auto answerYesThenFail = [&] {
        prompter.answerYes();
        prompter.answerFile(unwritable);
    };
    answerYesThenFail();
    // close() returns false when the window refuses the close.
    EXPECT_FALSE(window->close());
    answerYesThenFail();
    trigger(QStringLiteral("退出"));
    EXPECT_TRUE(window->isVisible());
    answerYesThenFail();
    trigger(QStringLiteral("新建"));
    answerYesThenFail();
    trigger(QStringLiteral("打开"));
    answerYesThenFail();
    window->openDroppedFiles({other});
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("未存"));
    EXPECT_TRUE(window->state().modified);
    EXPECT_TRUE(window->isVisible());
    // One failure message for each of the five commands that asked to save.
    int failures = 0;
    for (const auto& call : prompter.calls())
        failures += call.text.startsWith(QStringLiteral("保存文件失败！"));
    EXPECT_EQ(failures, 5);
}

TEST_F(Lifecycle, CancelledDialogsChangeNothing) {
    edit(1, 1, QStringLiteral("x"));
    // answerFile(QString()) is how these tests cancel a file dialog; here both 另存为 and 保存 on the
    // untitled table end that way.
    prompter.answerFile(QString());
    trigger(QStringLiteral("另存为"));
    prompter.answerFile(QString());
    trigger(QStringLiteral("保存"));
    EXPECT_TRUE(window->state().modified);
    EXPECT_TRUE(window->state().currentFile.isEmpty());
    EXPECT_EQ(title(), kUntitled + QStringLiteral("*"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("x"));
}

TEST_F(Lifecycle, CancellingTheSaveQuestionKeepsTheDocumentAndItsUndoSteps) {
    edit(1, 1, QStringLiteral("x"));
    edit(1, 1, QStringLiteral("y"));
    ASSERT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
    prompter.answerCancel();
    trigger(QStringLiteral("新建"));
    // The question must be a yes/no/cancel prompt titled 询问 with the Question icon.
    const auto& question = prompter.calls().back();
    EXPECT_EQ(question.kind, QStringLiteral("yesnocancel"));
    EXPECT_EQ(question.text, kSaveQuestion);
    EXPECT_EQ(question.title, QStringLiteral("询问"));
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("y"));
    EXPECT_TRUE(window->state().modified);
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled());

    prompter.answerCancel();
    trigger(QStringLiteral("打开"));
    EXPECT_EQ(prompter.calls().back().kind, QStringLiteral("yesnocancel"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("y"));
    // The file dialog cancelled after 否 keeps them as well.
    prompter.answerNo();
    prompter.answerFile(QString());
    trigger(QStringLiteral("打开"));
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("x"));
}

TEST_F(Lifecycle, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
    edit(1, 1, QStringLiteral("x"));
    prompter.answerCancel();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompter.calls().back().text, kSaveQuestion);

    // Yes on an untitled table asks for a name; cancelling that keeps the window too.
    prompter.answerYes();
    prompter.answerFile(QString());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompter.calls().back().kind, QStringLiteral("saveFile"));
    EXPECT_TRUE(window->state().modified);

    // 是 with a name writes the file, after which the close goes ahead.
    prompter.answerYes();
    prompter.answerFile(file(QStringLiteral("kept.grd")));
    EXPECT_TRUE(window->close());
    common::TableDocument saved;
    ASSERT_TRUE(saved.loadFile(file(QStringLiteral("kept.grd"))));
    EXPECT_EQ(saved.text(1, 1), QStringLiteral("x"));
}

TEST_F(Lifecycle, ClosingUnchangedAsksNothingAndExitAsksOnce) {
    // An unmodified window closes without any prompt.
    EXPECT_TRUE(window->close());
    window->show();
    edit(1, 1, QStringLiteral("x"));
    prompter.answerNo();
    trigger(QStringLiteral("退出"));
    EXPECT_FALSE(window->isVisible());
    // 退出 asked once, the save question answered 否, and nothing more.
    EXPECT_EQ(prompter.calls().size(), 1u);
    // A later close asks again.
    window->show();
    prompter.answerCancel();
    EXPECT_FALSE(window->close());
}
