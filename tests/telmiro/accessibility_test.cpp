// Every window of telmiro as a screen reader walks it: each control named, each pop-up inside its window.
#include "editor_fixture.h"

#include "support/access_tree.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using testing_support::accessFaults;

namespace {

class Accessibility : public telmiro_testing::EditorFixture {
protected:
    // Walks every window shown besides the main window, under the name of what opened it.
    void walkShownWindows(const QString& openedBy) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible() && top->windowType() != Qt::Popup &&
                !walked_.contains(top)) {
                walked_ << top;
                report(openedBy + QStringLiteral(" → ") + top->objectName(), accessFaults(top));
            }
    }
    void report(const QString& name, const QStringList& found) {
        for (const QString& fault : found)
            faults << name + QStringLiteral(": ") + fault;
    }

    QStringList faults;

private:
    QList<QWidget*> walked_;
};

} // namespace

TEST_F(Accessibility, EveryControlOfEveryWindowIsNamedAndEveryPopupInsideItsWindow) {
    report(QStringLiteral("主窗口"), accessFaults(window.get()));
    // The modal windows, walked as they open.
    QStringList modals;
    window->context().runModal = [this, &modals](QDialog& dialog) {
        modals << dialog.objectName();
        dialog.show();
        report(dialog.objectName(), accessFaults(&dialog));
        // The printer calibration opens from the envelope designer's menu too.
        if (auto* calibrate = dialog.findChild<QAction*>(QStringLiteral("打印机校准")))
            calibrate->trigger();
        return int(QDialog::Rejected);
    };
    for (const char* item : {"信封打印模板管理", "批量打印信封", "关于Telmiro"})
        trigger(QString::fromUtf8(item));
    // The tool windows and panels stay open beside the table.
    for (const char* item : {"计算器", "万年历", "表格属性", "控制面板", "工具面板", "函数面板"}) {
        trigger(QString::fromUtf8(item));
        walkShownWindows(QString::fromUtf8(item));
    }
    // And from the tool panel.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPushButton* calibrate : top->findChildren<QPushButton*>(QStringLiteral("按钮校准")))
            calibrate->click();
    // The designer, its printer calibration, the batch window and the about window (the calibration opens
    // from the tool panel too).
    modals.removeDuplicates();
    EXPECT_EQ(modals, (QStringList{QStringLiteral("EnvelopeDesigner"), QStringLiteral("打印机校准"),
                                   QStringLiteral("BatchEnvelopeWindow"), QStringLiteral("关于窗口")}));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Accessibility, TheGridsContextMenuOpensFromTheKeyboardAndBelongsToTheWindow) {
    grid().setFocus();
    auto* edit = window->findChild<QMenu*>(QStringLiteral("编辑"));
    ASSERT_TRUE(edit);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        QTest::keyClick(&grid(), key, modifiers);
        EXPECT_TRUE(edit->isVisible()) << key;
        // Reached from the window through its item in the menu bar.
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(edit)->parent();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->object(), edit->menuAction());
        EXPECT_EQ(item->parent()->role(), QAccessible::MenuBar);
        edit->hide();
    }
}

TEST_F(Accessibility, ItemsAndButtonsDescribeThemselvesWithTheirStatusTips) {
    auto* edit = window->findChild<QMenu*>(QStringLiteral("编辑"));
    ASSERT_TRUE(edit);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(edit);
    int described = 0;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAction* action = edit->actions().at(i);
        if (action->isSeparator())
            continue;
        EXPECT_EQ(menu->child(i)->text(QAccessible::Description), action->statusTip())
            << action->text().toStdString();
        EXPECT_EQ(menu->child(i)->parent(), menu);
        described += !action->statusTip().isEmpty();
    }
    EXPECT_GT(described, 0);
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("工具条1"));
    for (QAction* action : bar->actions())
        if (QWidget* button = bar->widgetForAction(action); button && !action->isSeparator())
            EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                      action->statusTip())
                << action->text().toStdString();
}

// Controls that show a value are read by it; what they are is their description.
TEST_F(Accessibility, ValueBearingControlsReadTheirValues) {
    const auto read = [](QWidget* w, QAccessible::Text t) {
        return QAccessible::queryAccessibleInterface(w)->text(t);
    };
    trigger(QStringLiteral("计算器"));
    QWidget* calculator = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("Pel计算器") && top->isVisible())
            calculator = top;
    ASSERT_TRUE(calculator);
    for (const char* digit : {"按钮1", "按钮2"})
        QTest::mouseClick(calculator->findChild<QPushButton*>(QString::fromUtf8(digit)), Qt::LeftButton);
    QWidget* display = calculator->findChild<QWidget*>(QStringLiteral("数字显示"));
    EXPECT_EQ(read(display, QAccessible::Name), QStringLiteral("12"));
    EXPECT_EQ(read(display, QAccessible::Description), QStringLiteral("数字显示"));

    // The page reference line is drawn as a column of "|" and read by what it is.
    EXPECT_EQ(read(&window->referenceLine(), QAccessible::Name), QStringLiteral("页面参考线"));

    // The envelope designer's fields are read by their texts.
    window->context().runModal = [&](QDialog& dialog) {
        auto* name = dialog.findChild<QWidget*>(QStringLiteral("标签姓名"));
        EXPECT_TRUE(name);
        if (name) {
            EXPECT_EQ(read(name, QAccessible::Name), qobject_cast<QLabel*>(name)->text());
            EXPECT_EQ(read(name, QAccessible::Description), QStringLiteral("对方姓名"));
        }
        return int(QDialog::Rejected);
    };
    trigger(QStringLiteral("信封打印模板管理"));
}
