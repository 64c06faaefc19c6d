// Every command is one undo step: a sequence of commands from every group, undone to the start one step
// at a time and redone to the end, shows after each step exactly the document it showed at that point.
#include "editor_fixture.h"

#include <QApplication>

using namespace telmiro_testing;
using common::CellRange;

namespace {
// name labels the failure output; run performs the command on the shared window.
struct Command {
    const char* name;
    std::function<void()> run;
};

class UndoSequences : public EditorFixture {
protected:
    // Each character goes as a key event to whatever has focus once the grid is focused, and
    // Return commits the text as one command.
    void type(int row, int column, const QString& text) {
        grid().setCursorCell(row, column);
        grid().setFocus();
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void select(const CellRange& range) { grid().setSelection(range); }

    // Runs the commands from a new document, then undoes and redoes them all, comparing each state.
    void check(const char* sequence, const std::vector<Command>& commands) {
        trigger(QStringLiteral("新建"));
        // states[k] is the document after k commands; states[0] is the fresh document from 新建.
        std::vector<QByteArray> states{doc().toBytes()};
        // 新建 clears the history, so 恢复 (undo) starts disabled.
        EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled()) << sequence;
        for (const Command& c : commands) {
            c.run();
            states.push_back(doc().toBytes());
            // A command that changes nothing would give two equal states, and a lost undo step
            // could then pass unseen.
            EXPECT_NE(states.back(), states[states.size() - 2])
                << sequence << ": " << c.name << " changed nothing";
            EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled()) << sequence << ": " << c.name;
        }
        // Undoing command n must bring back states[n - 1], one step at a time, down to the fresh
        // document.
        for (size_t n = commands.size(); n > 0; --n) {
            trigger(QStringLiteral("恢复"));
            EXPECT_EQ(doc().toBytes(), states[n - 1]) << sequence << ": undo of " << commands[n - 1].name;
        }
        EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled()) << sequence;
        // Back at the state 新建 left, the document counts as unmodified again.
        EXPECT_FALSE(window->state().modified) << sequence;
        // 重复 (redo) must replay each state in order up to states.back().
        for (size_t n = 1; n <= commands.size(); ++n) {
            trigger(QStringLiteral("重复"));
            EXPECT_EQ(doc().toBytes(), states[n]) << sequence << ": redo of " << commands[n - 1].name;
        }
        EXPECT_FALSE(action(QStringLiteral("重复"))->isEnabled()) << sequence;
        EXPECT_TRUE(window->state().modified) << sequence;
        prompter.answerNo(); // the next 新建 asks about the changes
    }
};
} // namespace

TEST_F(UndoSequences, EveryCommandGroupUndoneAndRedoneStepByStep) {
    const std::vector<std::pair<const char*, std::vector<Command>>> sequences = {
        // The sequence that lost a state: type, insert a column, delete a row.
        {"structure",
         {{"type A1", [&] { type(1, 1, QStringLiteral("A")); }},
          {"后插入列", [&] { trigger(QStringLiteral("后插入列")); }},
          {"删除行",
           [&] {
               // The cursor row decides which row 删除行 removes.
               grid().setCursorCell(2, 1);
               trigger(QStringLiteral("删除行"));
           }},
          {"前插入行", [&] { trigger(QStringLiteral("前插入行")); }},
          {"insert 3 rows",
           [&] {
               // "3" answers the count asked for by button (2, 13), giving three inserted rows.
               prompter.answerText(QStringLiteral("3"));
               clickButton(2, 13);
           }},
          {"删除列",
           [&] {
               // Selects all 25 rows of column 2, so 删除列 removes that column.
               select({1, 2, 25, 2});
               trigger(QStringLiteral("删除列"));
           }},
          {"置行高",
           [&] {
               select({1, 1, 3, 1});
               // "99" answers the height prompt of 置行高 for the selected rows 1 to 3.
               prompter.answerText(QStringLiteral("99"));
               trigger(QStringLiteral("置行高"));
           }},
          {"锁表头行数",
           [&] {
               // "2" answers how many header rows 锁表头行数 locks.
               prompter.answerText(QStringLiteral("2"));
               trigger(QStringLiteral("锁表头行数"));
           }}}},
        // The first command after 新建 is 删除行.
        {"first command",
         {{"删除行", [&] { trigger(QStringLiteral("删除行")); }},
          {"delete every row",
           [&] {
               // Deleting every row leaves a table with no rows, which the next command inserts
               // into.
               grid().selectAll();
               trigger(QStringLiteral("删除行"));
           }},
          {"前插入行 into no rows", [&] { trigger(QStringLiteral("前插入行")); }}}},
        {"formatting",
         {{"type", [&] { type(2, 2, QStringLiteral("格式")); }},
          {"alignment",
           [&] {
               select({1, 1, 3, 3});
               // Button (2, 7) and 图形按钮5 together make the alignment command.
               clickButton(2, 7);
               QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("图形按钮5")), Qt::LeftButton);
           }},
          {"bold", [&] { clickButton(3, 1); }},
          {"border", [&] { trigger(QStringLiteral("添加外边框")); }},
          {"组合", [&] { trigger(QStringLiteral("组合")); }},
          {"分解", [&] { trigger(QStringLiteral("分解")); }},
          {"margin",
           [&] {
               // "20" answers the margin prompt of 边距.
               prompter.answerText(QStringLiteral("20"));
               trigger(QStringLiteral("边距"));
           }}}},
        {"grid events",
         {{"type", [&] { type(3, 3, QStringLiteral("剪我")); }},
          {"cut",
           [&] {
               grid().setCursorCell(3, 3);
               // Cut is checked as its own undo step, apart from the paste that follows.
               trigger(QStringLiteral("剪切"));
           }},
          {"paste",
           [&] {
               grid().setCursorCell(5, 5);
               trigger(QStringLiteral("粘贴"));
           }},
          {"Delete",
           [&] {
               grid().setCursorCell(5, 5);
               // Delete pressed on the grid clears the cursor cell as one command.
               QTest::keyClick(&grid(), Qt::Key_Delete);
           }},
          {"Alt+Down", [&] { QTest::keyClick(&grid(), Qt::Key_Down, Qt::AltModifier); }},
          {"Alt+Right", [&] { QTest::keyClick(&grid(), Qt::Key_Right, Qt::AltModifier); }}}},
    };
    // Each sequence starts from a new document made by check.
    for (const auto& [name, commands] : sequences)
        check(name, commands);
    // The No queued at the end of the last check answers this 新建's question about saving.
    trigger(QStringLiteral("新建")); // answered by the last check
}
