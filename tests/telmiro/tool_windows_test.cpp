/*
 * Drives the calculator and calendar tool windows through their named child widgets with real
 * mouse and key events, then checks the labels they show and what they pass to the cell writer.
 * The fixture's writer() appends every copied string to written, so each copy button is checked by
 * comparing that list, while the scripted prompter records messages instead of showing them. The
 * calculator tests also show that a CalculatorState outlives the window built on it: memory and a
 * pending operation carry into the next window.
 */
#include "support/fakes.h"
#include "support/scripted_prompter.h"
#include "telmiro/tools/calculator_window.h"
#include "telmiro/tools/calendar_window.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telmiro;

namespace {

// Shared by all three tests; prompter and written start empty for each test.
class ToolWindow : public ::testing::Test {
protected:
    CellWriter writer() {
        // Captures this, so the returned writer must not be called after the fixture is gone.
        return [this](const QString& text) { written << text; };
    }
    // Defaults to QPushButton because most lookups are buttons; the failure message carries the
    // object name that was not found.
    template <typename T = QPushButton> static T* child(QWidget& window, const QString& name) {
        T* found = window.findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    static void click(QWidget& window, const QString& name) {
        QTest::mouseClick(child(window, name), Qt::LeftButton);
    }
    static QString text(QWidget& window, const QString& label) {
        return child<QLabel>(window, label)->text();
    }

    testing_support::ScriptedPrompter prompter;
    QStringList written;
};

// Clicks the buttons named by their captions' keys: digits, and the operator and command names.
void clickAll(QWidget& window, const QStringList& names) {
    for (const QString& name : names)
        QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
}

} // namespace

// Each click goes to a button by object name, so the digit and operator keys are named 按钮1, 按钮加
// and so on.
TEST_F(ToolWindow, CalculatorButtonsDriveTheDisplayAmountAndCopies) {
    CalculatorState state;
    auto* window = new CalculatorWindow(state, prompter, writer());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pel计算器"));
    EXPECT_EQ(window->size(), QSize(253, 286));
    EXPECT_EQ(child(*window, QStringLiteral("按钮点"))->text(), QStringLiteral(" ．"));
    EXPECT_EQ(child(*window, QStringLiteral("储存"))->text(), QStringLiteral("储  存"));

    // 12 + 5 = 17, shown as digits in 数字显示 and as an amount in words in 结果显示.
    clickAll(*window, {QStringLiteral("按钮1"), QStringLiteral("按钮2"), QStringLiteral("按钮加"),
                       QStringLiteral("按钮5"), QStringLiteral("按钮等于")});
    EXPECT_EQ(text(*window, QStringLiteral("数字显示")), QStringLiteral("17"));
    EXPECT_EQ(text(*window, QStringLiteral("结果显示")), QStringLiteral("一十七元整"));
    // Focus returns to 按钮1 after each click, which is what lets the key test below send keys
    // through that button.
    EXPECT_TRUE(child(*window, QStringLiteral("按钮1"))->hasFocus());
    // 按钮10 copies the display and 按钮11 the amount in words, in that order, as the list below
    // shows.
    click(*window, QStringLiteral("按钮10"));
    click(*window, QStringLiteral("按钮11"));
    EXPECT_EQ(written, (QStringList{QStringLiteral("17"), QStringLiteral("一十七元整")}));
    EXPECT_TRUE(child(*window, QStringLiteral("按钮1"))->hasFocus());

    // Division by zero: the message, then the display is empty and 0's amount shows.
    prompter.clear();
    clickAll(*window, {QStringLiteral("按钮8"), QStringLiteral("按钮除"), QStringLiteral("按钮0"),
                       QStringLiteral("按钮等于")});
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("注意！被除数不能为0！"));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("错误！"));
    EXPECT_EQ(prompter.messages()[0].icon, common::MessageIcon::Critical);
    EXPECT_EQ(text(*window, QStringLiteral("数字显示")), QString());
    EXPECT_EQ(text(*window, QStringLiteral("结果显示")), QStringLiteral("零元整"));

    // Memory across 清零, then the window closes and the state stays for the next one.
    clickAll(*window, {QStringLiteral("按钮C"), QStringLiteral("按钮1"), QStringLiteral("按钮2"),
                       QStringLiteral("按钮点"), QStringLiteral("按钮5"), QStringLiteral("储存"),
                       QStringLiteral("按钮C"), QStringLiteral("读出"), QStringLiteral("按钮3")});
    // Trace: C clears, 12.5 is typed and 储存 stores it, C clears again, 读出 recalls 12.5, and 3 is
    // appended to give 12.53.
    EXPECT_EQ(text(*window, QStringLiteral("数字显示")), QStringLiteral("12.53"));
    EXPECT_EQ(text(*window, QStringLiteral("内存显示")), QStringLiteral("存入数据"));
    clickAll(*window, {QStringLiteral("按钮乘")});
    // The window was made with new and is only freed by its own close; the QPointer turns null
    // once that deletion runs.
    QPointer<CalculatorWindow> closing = window;
    click(*window, QStringLiteral("退出"));
    // Lets the close run, then delivers the deferred delete so the deletion happens before the
    // check.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closing);

    // Built on the same state: the display starts at 0 but memory is kept, and 2 = gives 12.53 × 2
    // = 25.06, so the multiply pressed before closing is still pending.
    CalculatorWindow again(state, prompter, writer());
    again.show();
    EXPECT_EQ(text(again, QStringLiteral("数字显示")), QStringLiteral("0"));
    EXPECT_EQ(text(again, QStringLiteral("内存显示")), QStringLiteral("存入数据"));
    clickAll(again, {QStringLiteral("按钮2"), QStringLiteral("按钮等于")});
    EXPECT_EQ(text(again, QStringLiteral("数字显示")), QStringLiteral("25.06"));
}

// Key presses are sent to 按钮1, the button that holds focus, rather than to the window.
TEST_F(ToolWindow, CalculatorKeysGoThroughTheFocusedButton) {
    CalculatorState state;
    CalculatorWindow window(state, prompter, writer());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPushButton* one = child(window, QStringLiteral("按钮1"));
    ASSERT_TRUE(one->hasFocus());
    const auto key = [one](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(one, k, m);
    };
    // 9 / 4 then Return gives 2.25, so Return acts as equals.
    key(Qt::Key_9);
    key(Qt::Key_Slash);
    key(Qt::Key_4);
    key(Qt::Key_Return);
    EXPECT_EQ(text(window, QStringLiteral("数字显示")), QStringLiteral("2.25"));
    // Backspace turns 1.25 into 1.2, and 2.25 − 1.2 = 1.05, shown as 一元零五分.
    key(Qt::Key_Minus);
    key(Qt::Key_1);
    key(Qt::Key_Period);
    key(Qt::Key_2);
    key(Qt::Key_5);
    key(Qt::Key_Backspace);
    key(Qt::Key_Equal);
    EXPECT_EQ(text(window, QStringLiteral("数字显示")), QStringLiteral("1.05"));
    EXPECT_EQ(text(window, QStringLiteral("结果显示")), QStringLiteral("一元零五分"));
    // Escape then resets the display to 0 and empties the amount; no key path ever calls the
    // writer.
    key(Qt::Key_7, Qt::KeypadModifier); // the keypad is not mapped
    key(Qt::Key_Escape);
    EXPECT_EQ(text(window, QStringLiteral("数字显示")), QStringLiteral("0"));
    EXPECT_EQ(text(window, QStringLiteral("结果显示")), QString());
    EXPECT_TRUE(written.isEmpty());
}

// The fixed clock supplies the time that 按钮2 copies; the label starts on the real current date, as
// the check on the initial label shows.
TEST_F(ToolWindow, CalendarShowsTheChosenDateAndCopiesItsForms) {
    const testing_support::FixedClock clock(QDateTime(QDate(2012, 5, 3), QTime(9, 5, 0)));
    CalendarWindow window(writer(), clock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pel万年历"));
    EXPECT_EQ(window.size(), QSize(289, 234));
    auto* calendar = child<QCalendarWidget>(window, QStringLiteral("月历1"));
    auto* label = child<QLabel>(window, QStringLiteral("标签1"));
    EXPECT_EQ(label->text(), fullDateText(QDateTime(QDate::currentDate(), QTime(0, 0))));

    // The label follows the selected date, and its tooltip gives the lunar date.
    calendar->setSelectedDate(QDate(2020, 3, 25));
    EXPECT_EQ(label->text(), QStringLiteral("2020年3月25日"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("农历庚子年三月初二"));
    // The label click and 按钮1 both copy the date text; 按钮2 copies the clock's time, 9:05:00 as
    // 9时5分0秒.
    QTest::mouseClick(label, Qt::LeftButton);
    click(window, QStringLiteral("按钮1"));
    click(window, QStringLiteral("按钮2"));
    EXPECT_EQ(written, (QStringList{QStringLiteral("2020年3月25日"), QStringLiteral("2020年3月25日"),
                                    QStringLiteral("9时5分0秒")}));

    // A day picked with the keyboard follows too; the solar term of the day is named.
    calendar->setSelectedDate(QDate(2026, 12, 21));
    // Right arrow in the calendar's item view moves the selection one day, and the label and
    // tooltip follow it.
    QTest::keyClick(calendar->findChild<QAbstractItemView*>(), Qt::Key_Right);
    EXPECT_EQ(label->text(), QStringLiteral("2026年12月22日"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("农历丙午年冬月十四 冬至"));
    EXPECT_FALSE(window.grab().isNull()); // paints the lunar notes of a whole month
}
