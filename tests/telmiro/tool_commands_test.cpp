/*
 * Drives the 工具 menu's tools through the main window. The calculator and calendar each open as one
 * panel window that writes into the cursor cell as an undoable command. The 语言转换 items convert the
 * whole table between GB, GBK and BIG5, following an encoding state the window keeps across
 * documents and restarts from GB. The helpers choose menu items by object name, type into a cell
 * so its editor stays open, and find a visible tool window. fill() leaves a clean table with an
 * empty history, so any undo step seen afterwards comes from the command under test.
 */
#include "editor_fixture.h"

#include "telmiro/tools/calculator_window.h"
#include "telmiro/tools/calendar_texts.h"
#include "telmiro/tools/calendar_window.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace telmiro_testing;

namespace {

class ToolCommands : public EditorFixture {
protected:
    // The item chosen in the 工具 menu as a user finds it there.
    void choose(const QString& item, const QString& submenu = {}) {
        // An empty submenu name means the 工具 menu itself.
        QMenu* menu = window->actions().menu(submenu.isEmpty() ? QStringLiteral("工具") : submenu);
        ASSERT_TRUE(menu);
        QAction* found = nullptr;
        // The last action with a matching object name is taken; a missing or disabled item fails
        // the test rather than being triggered.
        for (QAction* a : menu->actions())
            if (a->objectName() == item)
                found = a;
        ASSERT_TRUE(found) << item.toStdString();
        ASSERT_TRUE(found->isEnabled());
        found->trigger();
    }
    void convert(const QString& item) { choose(item, QStringLiteral("语言转换")); }
    // Starts typing into a cell and leaves its editor open.
    void startTyping(int row, int column, const QString& text) {
        grid().setCursorCell(row, column);
        grid().setFocus();
        // Each character goes to the focus widget as a key click carrying its text, which opens
        // the cell editor the way typing does.
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        ASSERT_TRUE(grid().isEditing());
    }
    template <typename T> T* tool() const {
        // A missing or hidden window is recorded as a failure but still returned, so callers
        // assert on null themselves.
        T* found = window->findChild<T*>();
        EXPECT_TRUE(found && found->isVisible());
        return found;
    }
    static void click(QWidget* window, const QString& name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    void fill(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            doc().setText(i + 1, 1 + i % 2, texts[i]);
        doc().commit();
        window->session().resetUndoHistory();
        window->state().modified = false;
    }
};

} // namespace

TEST_F(ToolCommands, CalculatorFromTheMenuWritesIntoTheCursorCellAndKeepsItsState) {
    grid().setCursorCell(3, 2);
    choose(QStringLiteral("计算器"));
    auto* calculator = tool<telmiro::CalculatorWindow>();
    ASSERT_TRUE(calculator);
    EXPECT_TRUE(window->panels().contains(calculator));
    // Pressing 1, 2, +, 5, = gives 12 + 5 = 17, and 按钮10 writes that result into cursor cell (3,
    // 2).
    for (const char* name : {"按钮1", "按钮2", "按钮加", "按钮5", "按钮等于"})
        click(calculator, QString::fromUtf8(name));
    click(calculator, QStringLiteral("按钮10"));
    EXPECT_EQ(doc().text(3, 2), QStringLiteral("17"));
    grid().setCursorCell(4, 2);
    // 按钮11 writes the same 17 into cell (4, 2) as an amount in words.
    click(calculator, QStringLiteral("按钮11"));
    EXPECT_EQ(doc().text(4, 2), QStringLiteral("一十七元整"));
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled()); // each write is a command like any other
    EXPECT_TRUE(window->state().modified);

    // Closed and opened again from 工具条2: first texts, the same running result.
    click(calculator, QStringLiteral("退出"));
    // Delivering the deferred delete makes the closed window really gone before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->findChild<telmiro::CalculatorWindow*>());
    // Reopened from toolbar 2's button 1, the display starts at 0, but 3 then = shows 20, so the
    // earlier 17 was kept.
    clickButton(2, 1);
    calculator = tool<telmiro::CalculatorWindow>();
    ASSERT_TRUE(calculator);
    EXPECT_EQ(calculator->findChild<QLabel*>(QStringLiteral("数字显示"))->text(), QStringLiteral("0"));
    click(calculator, QStringLiteral("按钮3"));
    click(calculator, QStringLiteral("按钮等于"));
    EXPECT_EQ(calculator->findChild<QLabel*>(QStringLiteral("数字显示"))->text(), QStringLiteral("20"));
    // A second open shows the same window.
    choose(QStringLiteral("计算器"));
    EXPECT_EQ(window->findChildren<telmiro::CalculatorWindow*>().size(), 1);
}

TEST_F(ToolCommands, CalendarFromTheMenuWritesTheChosenDate) {
    grid().setCursorCell(2, 1);
    choose(QStringLiteral("万年历"));
    auto* calendar = tool<telmiro::CalendarWindow>();
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(window->panels().contains(calendar));
    // The date is chosen on 月历1, and clicking 标签1 writes it into cell (2, 1) as 年月日 text.
    calendar->findChild<QCalendarWidget*>(QStringLiteral("月历1"))->setSelectedDate(QDate(2020, 3, 25));
    QTest::mouseClick(calendar->findChild<QLabel*>(QStringLiteral("标签1")), Qt::LeftButton);
    EXPECT_EQ(doc().text(2, 1), QStringLiteral("2020年3月25日"));
    // The time of day is the clock's: the month calendar carries none.
    grid().setCursorCell(2, 2);
    const QDateTime before = QDateTime::currentDateTime();
    click(calendar, QStringLiteral("按钮2"));
    const QDateTime after = QDateTime::currentDateTime();
    // Either clock reading around the click is accepted, so the check holds even if the minute
    // changes during it.
    EXPECT_TRUE(doc().text(2, 2) == telmiro::timePartText(before) ||
                doc().text(2, 2) == telmiro::timePartText(after))
        << doc().text(2, 2).toStdString();
    grid().setCursorCell(2, 3);
    // 按钮1 writes the chosen date again, this time into cell (2, 3).
    click(calendar, QStringLiteral("按钮1"));
    EXPECT_EQ(doc().text(2, 3), QStringLiteral("2020年3月25日"));
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled());
    // Toolbar 2's button 2 reaches the calendar without opening a second window.
    clickButton(2, 2);
    EXPECT_EQ(window->findChildren<telmiro::CalendarWindow*>().size(), 1);
}

TEST_F(ToolCommands, ConversionsFollowTheEncodingStateWithOneSnapshotEach) {
    const QStringList start = {QStringLiteral("后台头发"), QStringLiteral("朱镕基 酶"), QString(),
                               QStringLiteral("abc 123")};
    fill(start);
    const QByteArray gbImage = doc().toBytes();

    convert(QStringLiteral("到GB码(简体)")); // already GB: nothing, not even a snapshot
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());
    EXPECT_FALSE(window->state().modified);

    // GB to GBK changes 头发 and 镕 into their traditional forms, leaves 酶 as it is, and keeps empty
    // cells empty.
    convert(QStringLiteral("到GBK码(繁体)"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("後臺頭髮"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("朱鎔基 酶"));
    EXPECT_EQ(doc().text(3, 1), QString());
    EXPECT_TRUE(window->state().modified);

    // From GBK, the BIG5 conversion leaves the text of cell (1, 1) unchanged.
    convert(QStringLiteral("到BIG5台湾码"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("後臺頭髮"));
    const QByteArray big5Image = doc().toBytes();
    convert(QStringLiteral("到BIG5台湾码")); // twice converts once
    EXPECT_EQ(doc().toBytes(), big5Image);

    // Back to GB restores every cell and yields exactly the starting image.
    convert(QStringLiteral("到GB码(简体)"));
    for (int i = 0; i < start.size(); ++i)
        EXPECT_EQ(doc().text(i + 1, 1 + i % 2), start[i]);
    EXPECT_EQ(doc().toBytes(), gbImage);

    // Undo goes back to the start.
    for (int steps = 0; steps < 3 && action(QStringLiteral("恢复"))->isEnabled(); ++steps)
        trigger(QStringLiteral("恢复"));
    // At most three 恢复 steps, one for each conversion that changed the table, lead back to the GB
    // image with nothing left to undo.
    EXPECT_EQ(doc().toBytes(), gbImage);
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());
}

TEST_F(ToolCommands, ATableSavedInBig5ReadsCorrectlyAndConvertsBackAfterARestart) {
    const QStringList start = {QStringLiteral("后台头发"), QStringLiteral("为众人"),
                               QStringLiteral("abc 123")};
    fill(start);
    convert(QStringLiteral("到BIG5台湾码"));
    prompter.answerFile(file(QStringLiteral("台湾.grd")));
    trigger(QStringLiteral("保存"));
    ASSERT_FALSE(window->state().modified);

    // A new run starts in GB: the file shows its traditional text, and to GBK then to GB gives it back.
    window.reset();
    // A new MainWindow over the same prompter, shell, control and program directory acts as a
    // restart, with its encoding state back at GB.
    window = std::make_unique<telmiro::MainWindow>(prompter, shell, control, common::ProgramDir(dir.path()));
    ASSERT_TRUE(window->session().openTableFile(file(QStringLiteral("台湾.grd"))));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("後臺頭髮"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("為眾人"));
    // With the state at GB, 到GB码 alone would change nothing, so the text goes to GBK first and
    // then back to GB.
    convert(QStringLiteral("到GBK码(繁体)"));
    convert(QStringLiteral("到GB码(简体)"));
    for (int i = 0; i < start.size(); ++i)
        EXPECT_EQ(doc().text(i + 1, 1 + i % 2), start[i]);
    window->state().modified = false;
}

TEST_F(ToolCommands, TheEncodingOutlivesTheDocument) {
    fill({QStringLiteral("头发")});
    convert(QStringLiteral("到BIG5台湾码"));
    prompter.answerNo();
    trigger(QStringLiteral("新建"));
    doc().setText(1, 1, QStringLiteral("臺灣"));
    // The new table is taken to be in BIG5 as well: to GB converts it.
    convert(QStringLiteral("到GB码(简体)"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("台湾"));
    // The toolbar's 语言转换 button offers the same three items.
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("工具条1"));
    // Toolbar 1's button 30 is the 语言转换 button; its drop-down is the very same menu object as the
    // submenu.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(telmiro::toolbarButton(*bar, 30)));
    ASSERT_TRUE(button && button->menu());
    EXPECT_EQ(button->menu(), window->actions().menu(QStringLiteral("语言转换")));
}

TEST_F(ToolCommands, AConversionThatWouldNotFitChangesNothing) {
    // 㓆 becomes 𠗣, two code units.
    fill({QStringLiteral("头发"), QString(common::kMaxTextLength / 2 + 1, QChar(u'㓆'))});
    const QByteArray before = doc().toBytes();
    convert(QStringLiteral("到BIG5台湾码"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    // The message names the cell that would overflow, and the table stays both unchanged and
    // unmodified.
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("第2行第2列的文字转换后过长，表格未转换。"));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(prompter.messages()[0].icon, common::MessageIcon::Critical);
    EXPECT_EQ(doc().toBytes(), before);
    EXPECT_FALSE(window->state().modified);
    // The state stayed GB: to GBK still converts.
    doc().setText(2, 2, QString());
    convert(QStringLiteral("到GBK码(繁体)"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("頭髮"));
}

TEST_F(ToolCommands, ACellBeingTypedInIsFinishedFirst) {
    // The conversion first finishes the open editor, storing 头发, and then converts that stored
    // text.
    startTyping(2, 1, QStringLiteral("头发"));
    convert(QStringLiteral("到GBK码(繁体)"));
    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(doc().text(2, 1), QStringLiteral("頭髮"));

    // The calculator's copy replaces what was being typed in the cursor cell.
    choose(QStringLiteral("计算器"));
    auto* calculator = tool<telmiro::CalculatorWindow>();
    ASSERT_TRUE(calculator);
    // While 半截 is still being typed at (3, 1), 9 and 按钮10 close the editor and write 9 in place of
    // the typed text.
    startTyping(3, 1, QStringLiteral("半截"));
    click(calculator, QStringLiteral("按钮9"));
    click(calculator, QStringLiteral("按钮10"));
    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(doc().text(3, 1), QStringLiteral("9"));
}
