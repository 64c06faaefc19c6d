// A clerk's day with the keyboard alone: every step below is a key event sent where a user's keys go.
#include "app_fixture.h"
#include "sheets_fixture.h"

#include "corvel/widgets/incoming_classes.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/list_reading.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

using namespace corvel;
using namespace corvel_testing;

namespace {

// To the focused widget, or the open pop-up, as the window system delivers a key.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// Chinese text as an input method commits it, one character at a time.
void typeText(const QString& text) {
    // Each character is sent as its own key event with Key_unknown and the character as text. The
    // widget receives text with no key code, one character per event.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
}

QString focused() {
    // Gives the focused widget's object name, or an empty string when nothing has the focus.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Tab until the control has the focus, as a user does to reach it.
::testing::AssertionResult tabTo(const QString& name) {
    // Presses at most 300 Tabs. On failure, it names the first 80 widgets passed, to show where
    // the tab chain went.
    QStringList passed;
    for (int i = 0; i < 300; ++i) {
        if (focused() == name)
            return ::testing::AssertionSuccess();
        passed << focused();
        press(Qt::Key_Tab);
    }
    return ::testing::AssertionFailure() << name.toStdString() << " never got the focus; passed "
                                         << passed.mid(0, 80).join(u' ').toStdString();
}

// A radio of a group chosen as a user does: Tab into the group, arrows to the radio, Space.
::testing::AssertionResult chooseRadio(QWidget& window, const QString& name) {
    // Tabs until any radio of the target's button group has the focus. It then moves by arrows
    // toward the target's x position, at most six times, and presses Space only if the target is
    // not already checked.
    auto* target = window.findChild<QRadioButton*>(name);
    if (!target)
        return ::testing::AssertionFailure() << "no radio " << name.toStdString();
    const auto inGroup = [target] {
        auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        return radio && radio->group() == target->group();
    };
    for (int i = 0; i < 300 && !inGroup(); ++i)
        press(Qt::Key_Tab);
    if (!inGroup())
        return ::testing::AssertionFailure() << "Tab never reaches the group of " << name.toStdString();
    for (int i = 0; i < 6 && QApplication::focusWidget() != target; ++i)
        press(target->x() < QApplication::focusWidget()->x() ? Qt::Key_Left : Qt::Key_Right);
    if (!target->isChecked())
        press(Qt::Key_Space);
    return target->isChecked() ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << name.toStdString() << " is not checked";
}

// A pick panel opened from its box: F4 or Alt+Down, Enter on the first item, Escape back to the box.
void pickFirst(const QString& box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    ASSERT_TRUE(tabTo(box));
    press(key, modifiers);
    // The panel's list must take the focus as it opens.
    ASSERT_NE(qobject_cast<QListWidget*>(QApplication::focusWidget()), nullptr) << box.toStdString();
    press(Qt::Key_Return);
    // Enter may already close the panel and return the focus to the box. Escape is pressed only
    // when a visible widget other than the box still holds the focus.
    if (QApplication::focusWidget() && QApplication::focusWidget()->isVisible() && focused() != box)
        press(Qt::Key_Escape);
    EXPECT_EQ(focused(), box);
}

// Counts rows of a table under a condition through the query cursor. It gives -1 when no count can
// be read.
int rows(RegistryDb& db, const QString& table, const QString& where = QStringLiteral("1=1")) {
    EXPECT_TRUE(db.query(QStringLiteral("select count(*) as n from %1 where %2").arg(table, where)));
    db.moveFirst();
    const int n = int(db.readInteger(QStringLiteral("n")).value_or(-1));
    db.closeQuery();
    return n;
}

} // namespace

TEST(Keyboard, AClerksDayNeedsNoMouse) {
    AppFixture f;
    f.standAlone();
    writeTemplates(f.dir.path());
    // The login window is the first window shown: the password typed, Enter pressed.
    f.context.runModal = [](QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(focused(), QStringLiteral("口令编辑框"));
        typeText(kAdminPassword);
        press(Qt::Key_Return);
        return dialog.result();
    };
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    // Twenty handling documents are stored before the window shows. Their numbers come from 100+n
    // padded to four digits, so n=1 gives 20260101 and n=20 gives 20260120.
    for (int n = 1; n <= 20; ++n)
        ASSERT_TRUE(storeRecord(
            f.db, kHandling, sampleRecord(QStringLiteral("2026%1").arg(100 + n, 4, 10, QLatin1Char('0')))));
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Cleared so that the message checks below see only this test's prompts.
    f.prompter.clear();

    // One document of each class: class by arrows, senders and departments from their pick panels.
    int titles = 0;
    for (const IncomingClass& c : incomingClasses()) {
        ASSERT_TRUE(chooseRadio(w, c.formRadio));
        ASSERT_TRUE(tabTo(QStringLiteral("按钮登记")));
        // The first Space starts a registration, and the button then reads 保存. The second Space,
        // after the fields are filled, saves the document.
        press(Qt::Key_Space);
        ASSERT_EQ(w.findChild<QPushButton*>(QStringLiteral("按钮登记"))->text(), QStringLiteral("保存"));
        pickFirst(QStringLiteral("编辑框来文"), Qt::Key_F4, Qt::NoModifier);
        ASSERT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("编辑框来文"))->text().isEmpty());
        ASSERT_TRUE(tabTo(QStringLiteral("编辑框字号")));
        // Each class gets its own document number, 键发1号 to 键发3号, from the running count.
        typeText(QStringLiteral("键发%1号").arg(++titles));
        pickFirst(QStringLiteral("编辑框承办"), Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(tabTo(QStringLiteral("编辑框标题")));
        typeText(QStringLiteral("键盘登记的") + c.name);
        ASSERT_TRUE(tabTo(QStringLiteral("按钮登记")));
        press(Qt::Key_Space);
        ASSERT_FALSE(f.prompter.messages().empty());
        EXPECT_EQ(f.prompter.messages().back().text, QStringLiteral("保存成功！")) << c.name.toStdString();
        EXPECT_EQ(rows(f.db, c.table, QStringLiteral("文件标题 like '键盘登记的%'")), 1)
            << c.name.toStdString();
    }

    // The list of every class shows them; Enter opens a row, 修改补充 changes its title.
    ASSERT_TRUE(chooseRadio(w, QStringLiteral("单选框全显")));
    ASSERT_TRUE(tabTo(QStringLiteral("查询今天")));
    press(Qt::Key_Space);
    auto* list = w.findChild<ListGrid*>(QStringLiteral("高级表格收文"));
    // The list holds 23 rows: the twenty stored before plus the three registered above.
    ASSERT_EQ(list->model().dataRowCount(), 23);
    ASSERT_TRUE(tabTo(QStringLiteral("高级表格收文")));
    // Ctrl+End makes the last row current. Its number in column 1 is read before Enter opens the
    // row into the form.
    press(Qt::Key_End, Qt::ControlModifier);
    const QString number = list->model().text(list->currentDataRow(), 1);
    press(Qt::Key_Return);
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("编辑框流水"))->text(), number);
    // One Yes is queued for the question the change asks before it saves.
    f.prompter.answerYes();
    ASSERT_TRUE(tabTo(QStringLiteral("按钮修改")));
    press(Qt::Key_Space);
    ASSERT_TRUE(tabTo(QStringLiteral("编辑框标题")));
    // Ctrl+A selects the whole title, so the typed text replaces it.
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(QStringLiteral("改过的标题"));
    ASSERT_TRUE(tabTo(QStringLiteral("按钮修改")));
    press(Qt::Key_Space);
    EXPECT_EQ(f.prompter.messages().back().text, QStringLiteral("修改并保存成功！"));
    EXPECT_EQ(rows(f.db, incomingClass(classOfNumber(number)).table,
                   QStringLiteral("文件编号='%1' and 文件标题='改过的标题'").arg(number)),
              1);

    // Rows ticked through the list's context menu, their sheets previewed and printed from 打印...
    ASSERT_TRUE(tabTo(QStringLiteral("高级表格收文")));
    // Ctrl+Home, then Shift+Down, selects the first two rows. Shift+F10 opens the 勾选 menu, and
    // Down then Enter choose its second item.
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_F10, Qt::ShiftModifier);
    auto* tickMenu = w.findChild<QMenu*>(QStringLiteral("勾选"));
    ASSERT_TRUE(tickMenu->isVisible());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_FALSE(tickMenu->isVisible());
    // The two rows selected, and the row opened for the change, which opening ticked.
    EXPECT_EQ(
        readTickedRows(list->model(), f.prompter, QString()).value_or(std::vector<QStringList>()).size(), 3u);
    f.prompter.clear();
    // 按钮16 opens the 打印收文单 menu. One Down takes its first item and two Downs its second; the
    // prompter records them as preview and then directPrint.
    for (const int downs : {1, 2}) {
        ASSERT_TRUE(tabTo(QStringLiteral("按钮16")));
        press(Qt::Key_Return);
        ASSERT_TRUE(w.findChild<QMenu*>(QStringLiteral("打印收文单"))->isVisible());
        for (int i = 0; i < downs; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
    }
    QStringList kinds;
    for (const auto& call : f.prompter.calls())
        kinds << call.kind;
    kinds.removeDuplicates();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("preview"), QStringLiteral("directPrint")}));
    // Across the three class tables, exactly three rows receive a 打印单号: the three ticked rows.
    EXPECT_EQ(rows(f.db, kHandling, QStringLiteral("打印单号 is not null")) +
                  rows(f.db, kReading, QStringLiteral("打印单号 is not null")) +
                  rows(f.db, kActivity, QStringLiteral("打印单号 is not null")),
              3);
    for (const QString& pdf : f.prompter.pdfs())
        EXPECT_FALSE(pdfWords(pdf).empty()) << pdf.toStdString();

    // The query tab, reached with Ctrl+Tab: a query of 承办件 and its next page.
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(w.findChild<QTabWidget*>(QStringLiteral("高级选择夹1"))->currentIndex(), 1);
    ASSERT_TRUE(tabTo(QStringLiteral("查询")));
    press(Qt::Key_Space);
    auto* results = w.findChild<ListGrid*>(QStringLiteral("高级表格查询"));
    // The 21 matches are the twenty stored handling documents plus the one handling document
    // registered today. The first page shows 12 rows and 按钮3 shows the other 9.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("标签12"))->text(),
              QStringLiteral("提示：共查到了21条符合条件的记录。"));
    EXPECT_EQ(results->model().dataRowCount(), 12);
    ASSERT_TRUE(tabTo(QStringLiteral("按钮3")));
    press(Qt::Key_Space);
    EXPECT_EQ(results->model().dataRowCount(), 9);

    // An outgoing document: drafting office by arrow, number from its style list, texts typed.
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(w.findChild<QTabWidget*>(QStringLiteral("高级选择夹1"))->currentIndex(), 2);
    ASSERT_TRUE(tabTo(QStringLiteral("按钮登记1")));
    press(Qt::Key_Space);
    ASSERT_TRUE(tabTo(QStringLiteral("组合框拟稿")));
    // Down in the drafting-office box selects an item, so its current index is no longer -1.
    press(Qt::Key_Down);
    ASSERT_GE(w.findChild<QComboBox*>(QStringLiteral("组合框拟稿"))->currentIndex(), 0);
    ASSERT_TRUE(tabTo(QStringLiteral("编辑框签发人")));
    typeText(QStringLiteral("张局长"));
    ASSERT_TRUE(tabTo(QStringLiteral("编辑框发文范围")));
    typeText(QStringLiteral("各科室"));
    pickFirst(QStringLiteral("编辑框字号1"), Qt::Key_F4, Qt::NoModifier);
    ASSERT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("编辑框字号1"))->text().isEmpty());
    ASSERT_TRUE(tabTo(QStringLiteral("编辑框标题1")));
    typeText(QStringLiteral("键盘登记的发文"));
    f.prompter.clear();
    ASSERT_TRUE(tabTo(QStringLiteral("按钮登记1")));
    press(Qt::Key_Space);
    ASSERT_FALSE(f.prompter.messages().empty());
    EXPECT_EQ(f.prompter.messages().back().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(rows(f.db, QStringLiteral("制发文件"), QStringLiteral("文件标题='键盘登记的发文'")), 1);
}

// Each form's expected focus order, starting from the field the focus is put on.
TEST(Keyboard, TheRegistrationFormsTabInReadingOrder) {
    const struct {
        int tab;
        const char* registerButton;
        QStringList order;
    } forms[] = {
        {0,
         "按钮登记",
         {QStringLiteral("编辑框流水"), QStringLiteral("单选框承办"), QStringLiteral("编辑框来文"),
          QStringLiteral("编辑框字号"), QStringLiteral("编辑框承办"), QStringLiteral("编辑框标题"),
          QStringLiteral("日期发文"), QStringLiteral("日期收文"), QStringLiteral("组合框密级"),
          QStringLiteral("组合框等级"), QStringLiteral("组合框紧急"), QStringLiteral("编辑框份数"),
          QStringLiteral("编辑框收文页数")}},
        {2,
         "按钮登记1",
         {QStringLiteral("日期发文1"), QStringLiteral("组合框拟稿"), QStringLiteral("编辑框签发人"),
          QStringLiteral("组合框文种2"), QStringLiteral("编辑框字号1"), QStringLiteral("组合框密级1"),
          QStringLiteral("组合框等级发"), QStringLiteral("编辑框标题1"), QStringLiteral("组合框公开"),
          QStringLiteral("编辑框发文范围"), QStringLiteral("编辑框页数"), QStringLiteral("编辑框印刷份"),
          QStringLiteral("编辑框抄报"), QStringLiteral("编辑框抄送")}}};
    StartedWindow t(0);
    for (const auto& form : forms) {
        t.find<QTabWidget>("高级选择夹1")->setCurrentIndex(form.tab);
        // Registering, when every field takes input.
        t.find<QPushButton>(form.registerButton)->setFocus();
        // Space on the register button starts a registration, so every field takes input before
        // the order is walked.
        press(Qt::Key_Space);
        t.find<QWidget>(form.order.front().toUtf8().constData())->setFocus();
        // A date box takes a Tab per part of the date before the focus leaves it.
        QStringList order{focused()};
        // A name is recorded only when the focus moves to a new widget. The extra Tabs a date box
        // takes are not counted. The loop stops after 80 presses or once the expected count is
        // reached.
        for (int i = 0; i < 80 && order.size() < form.order.size(); ++i) {
            press(Qt::Key_Tab);
            if (focused() != order.back())
                order << focused();
        }
        EXPECT_EQ(order, form.order) << form.tab;
    }
}

TEST(Keyboard, EveryPickPanelOpensFromItsBoxAndGivesTheFocusBack) {
    StartedWindow t(0);
    const struct {
        int tab;
        const char* box;
        const char* list;
    } panels[] = {{0, "编辑框来文", "列表框3"},      {0, "编辑框字号", "列表框收文号"},
                  {0, "编辑框承办", "列表框2"},      {1, "编辑框查发文", "列表框发文"},
                  {1, "编辑框查字号", "列表框文号"}, {2, "编辑框字号1", "列表框发文号"}};
    // Each panel is opened both by F4 and by Alt+Down. Each time, its list must show, take the
    // focus and make row 0 current, or -1 when the list is empty. Escape must then hide the list
    // and hand the focus back to the box.
    for (const auto& p : panels) {
        t.find<QTabWidget>("高级选择夹1")->setCurrentIndex(p.tab);
        auto* list = t.find<QListWidget>(p.list);
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_F4, Qt::KeyboardModifiers{}},
              std::pair{Qt::Key_Down, Qt::KeyboardModifiers{Qt::AltModifier}}}) {
            t.edit(p.box)->setFocus();
            press(key, modifiers);
            EXPECT_TRUE(list->isVisible()) << p.list;
            EXPECT_EQ(QApplication::focusWidget(), list) << p.list;
            EXPECT_EQ(list->currentRow(), list->count() > 0 ? 0 : -1) << p.list;
            press(Qt::Key_Escape);
            EXPECT_FALSE(list->isVisible()) << p.list;
            EXPECT_EQ(focused(), QString::fromUtf8(p.box));
        }
    }
}

TEST(Keyboard, TheCommandButtonsOfEachTabHaveAltKeysOfTheirOwn) {
    StartedWindow t(0);
    auto* tabs = t.find<QTabWidget>("高级选择夹1");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QStringList keys;
        // Every button with a shortcut must expose the same key through accessibility as its press
        // action. Each tab needs at least four such keys, and no two buttons may share one.
        for (QPushButton* button : tabs->currentWidget()->findChildren<QPushButton*>())
            if (!button->shortcut().isEmpty()) {
                EXPECT_EQ(
                    QAccessible::queryAccessibleInterface(button)->actionInterface()->keyBindingsForAction(
                        QAccessibleActionInterface::pressAction()),
                    QStringList{button->shortcut().toString()});
                keys << button->shortcut().toString();
            }
        EXPECT_GE(keys.size(), 4) << tab;
        const qsizetype all = keys.size();
        keys.removeDuplicates();
        EXPECT_EQ(keys.size(), all) << tab;
    }
    // Alt+D starts a registration, Alt+Q leaves it.
    tabs->setCurrentIndex(0);
    t.edit("编辑框标题")->setFocus();
    // A button's key clicks it after the short press it shows.
    press(Qt::Key_D, Qt::AltModifier);
    // The caption of 按钮登记 switches to 保存 when a registration starts and back to 登记文件 when it ends.
    EXPECT_TRUE(QTest::qWaitFor([&t] { return t.caption("按钮登记") == QStringLiteral("保存"); }));
    press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&t] { return t.caption("按钮登记") == QStringLiteral("登记文件"); }));
}
