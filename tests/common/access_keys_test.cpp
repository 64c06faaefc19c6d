/*
 * Checks the Alt shortcuts that buttons receive once their window is shown. KeyedDialog builds a
 * window in which a label and a window action already hold U and S. The tests compare each
 * button's shortcut text with the key expected for its caption. They then press keys through QTest
 * and count clicked signals with QSignalSpy, to show the keys really trigger the buttons.
 */
#include "common/platform/access_keys.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Owns the dialog; the widgets become its children through the layout, and buttons keeps pointers
// in caption order for the checks.
struct KeyedDialog {
    QDialog dialog;
    std::vector<QPushButton*> buttons;

    explicit KeyedDialog(const QStringList& captions) {
        auto* layout = new QVBoxLayout(&dialog);
        auto* name = new QLineEdit;
        // The label's &U, with a buddy to focus, takes U before any button is given a key.
        auto* label = new QLabel(QStringLiteral("用户姓名(&U)"));
        label->setBuddy(name);
        layout->addWidget(label);
        layout->addWidget(name);
        auto* save = new QAction(&dialog);
        // A window action on Alt+S takes S, so no button may be given it.
        save->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
        dialog.addAction(save);
        for (const QString& caption : captions) {
            buttons.push_back(new QPushButton(caption));
            layout->addWidget(buttons.back());
        }
    }
    // An empty string when the button received no key.
    QString keyOf(int i) const { return buttons[size_t(i)]->shortcut().toString(); }
};

} // namespace

TEST(AccessKeys, AShownWindowGivesEachButtonTheFirstFreeInitialOfItsCaption) {
    const QStringList captions{QStringLiteral("登录(&I)"), QStringLiteral("确定"), QStringLiteral("取消"),
                               QStringLiteral("删除"),     QStringLiteral("清除"), QStringLiteral("OK"),
                               QStringLiteral("打印"),     QStringLiteral("..."),  QStringLiteral("查询")};
    KeyedDialog d(captions);
    // A tooltip set beforehand must survive; only buttons without one are given their key as a
    // tooltip, as the checks below show.
    d.buttons[6]->setToolTip(QStringLiteral("打印勾选行"));
    d.dialog.show();
    // Keys are given only once the window is shown, so the checks wait until it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));

    // U is the label's, S the window's action's; 清除 finds Q and C taken, 查询 C and X.
    const QStringList expected{QStringLiteral("Alt+I"),
                               QStringLiteral("Alt+Q"),
                               QStringLiteral("Alt+X"),
                               QStringLiteral("Alt+C"),
                               QString(),
                               QStringLiteral("Alt+O"),
                               QStringLiteral("Alt+D"),
                               QString(),
                               QString()};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(d.keyOf(i), expected[i]) << captions[i].toStdString();
    // The key goes into the shortcut and tooltip, never into the caption text.
    EXPECT_EQ(d.buttons[1]->text(), QStringLiteral("确定"));
    EXPECT_EQ(d.buttons[1]->toolTip(), QStringLiteral("Alt+Q"));
    EXPECT_EQ(d.buttons[6]->toolTip(), QStringLiteral("打印勾选行"));

    QSignalSpy cancelled(d.buttons[2], &QPushButton::clicked);
    // Alt+X must click 取消, the button that took X.
    QTest::keyClick(&d.dialog, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&cancelled] { return cancelled.size() == 1; }));

    // Shown again, with a button added meanwhile: the keys given stay, the new button takes a free one.
    d.dialog.hide();
    // Parented to the dialog directly rather than placed in the layout; 新建 finds X taken and
    // receives J.
    d.buttons.push_back(new QPushButton(QStringLiteral("新建"), &d.dialog));
    d.dialog.show();
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(d.keyOf(i), expected[i]) << captions[i].toStdString();
    EXPECT_EQ(d.keyOf(9), QStringLiteral("Alt+J"));
}

// Both 返回 buttons sit on different tab pages, so they may both take F. 发送 is beside the tabs and
// always visible, so it finds F taken and receives S. After switching to the second page, Alt+F
// must click that page's button.
TEST(AccessKeys, PagesOfATabControlMayShareALetterButNotWithWhatShowsBesideThem) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget;
    auto* first = new QPushButton(QStringLiteral("返回"));
    auto* second = new QPushButton(QStringLiteral("返回"));
    tabs->addTab(first, QStringLiteral("单位"));
    tabs->addTab(second, QStringLiteral("用户"));
    auto* send = new QPushButton(QStringLiteral("发送"));
    layout->addWidget(tabs);
    layout->addWidget(send);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(first->shortcut().toString(), QStringLiteral("Alt+F"));
    EXPECT_EQ(second->shortcut().toString(), QStringLiteral("Alt+F"));
    EXPECT_EQ(send->shortcut().toString(), QStringLiteral("Alt+S"));

    tabs->setCurrentIndex(1);
    QSignalSpy pressed(second, &QPushButton::clicked);
    QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&pressed] { return pressed.size() == 1; }));
}
