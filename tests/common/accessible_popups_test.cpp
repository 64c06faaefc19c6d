/*
 * Tests how popup menus and context-menu keys appear to accessibility tools. PopupDialog supplies
 * a push button whose menu is wired with attachPopup, and a tool button that drops its own menu
 * down. An opened menu must be listed both ways with the dialog as its parent. Menus are named by
 * their title or the tool button's text. Items are named without their & mnemonic and described by
 * their status tips. onContextMenuKeys runs its callback only for the Menu key and Shift+F10, and
 * popupPoint lies just below its control.
 */
#include "common/platform/accessible_popups.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace common;

namespace {

// A dialog with a button that opens an attached menu and a tool button that only drops its menu down.
struct PopupDialog {
    // Members are initialised in declaration order, so button and dropper exist before the menus
    // that are parented to them.
    QDialog dialog;
    QPushButton* button = new QPushButton(QStringLiteral("打印..."));
    QToolButton* dropper = new QToolButton;
    QMenu* attached = new QMenu(QStringLiteral("打印收文单"), button);
    QMenu* dropped = new QMenu(dropper);

    PopupDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(button);
        layout->addWidget(dropper);
        QAction* preview = attached->addAction(QStringLiteral("打印单&预览"));
        preview->setStatusTip(QStringLiteral("预览勾选行的处理单"));
        attached->addSeparator();
        attached->addAction(QStringLiteral("直接打印"));
        attachPopup(attached, button);
        dropped->addAction(QStringLiteral("一月"));
        dropper->setText(QStringLiteral("月份"));
        dropper->setMenu(dropped);
        dropper->setPopupMode(QToolButton::InstantPopup);
        // Shown at once, so the tests can map positions to the screen and open the menus.
        dialog.show();
    }
};

// The tests compare the returned pointers directly, so they rely on repeated queries for one
// object giving the same interface.
QAccessibleInterface* access(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

TEST(PopupAccess, MenusOpenedFromControlsAreChildrenOfTheirWindow) {
    PopupDialog d;
    for (QMenu* menu : {d.attached, d.dropped}) {
        // Each menu is opened alone at a point inside the dialog and hidden again before the next
        // one.
        menu->popup(d.dialog.mapToGlobal(QPoint(5, 5)));
        QAccessibleInterface* window = access(&d.dialog);
        EXPECT_EQ(access(menu)->parent(), window);
        const int at = window->indexOfChild(access(menu));
        ASSERT_GE(at, 0);
        EXPECT_EQ(window->child(at), access(menu));
        menu->hide();
    }
    EXPECT_EQ(access(d.attached)->text(QAccessible::Name), QStringLiteral("打印收文单"));
    // The dropped menu has no title, so its name must come from its tool button's text.
    EXPECT_EQ(access(d.dropped)->text(QAccessible::Name), QStringLiteral("月份"));
}

TEST(PopupAccess, MenuItemsAreNamedWithoutTheirMnemonicAndDescribedByTheirStatusTips) {
    PopupDialog d;
    QAccessibleInterface* menu = access(d.attached);
    // Three children: the two actions and the separator between them.
    ASSERT_EQ(menu->childCount(), 3);
    const struct {
        QAccessible::Role role;
        const char16_t* name;
        const char16_t* description;
    } items[] = {{QAccessible::MenuItem, u"打印单预览", u"预览勾选行的处理单"},
                 {QAccessible::Separator, u"", u""},
                 {QAccessible::MenuItem, u"直接打印", u""}};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* item = menu->child(i);
        EXPECT_EQ(item->role(), items[i].role) << i;
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf16(items[i].name)) << i;
        EXPECT_EQ(item->text(QAccessible::Description), QString::fromUtf16(items[i].description)) << i;
        EXPECT_EQ(item->parent(), menu);
        EXPECT_EQ(menu->indexOfChild(item), i);
        // Asking for the same child twice must give the same pointer.
        EXPECT_EQ(menu->child(i), item) << "one interface per item";
    }
}

// The list is never shown; key clicks are sent straight to it. Plain F10 and Ctrl+Menu must not
// open anything.
TEST(PopupAccess, TheContextMenuKeyAndShiftF10OpenAListsMenu) {
    QListWidget list;
    int opened = 0;
    onContextMenuKeys(&list, [&opened] { ++opened; });
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int opens;
    } keys[] = {{Qt::Key_Menu, Qt::NoModifier, 1},
                {Qt::Key_F10, Qt::ShiftModifier, 1},
                {Qt::Key_F10, Qt::NoModifier, 0},
                {Qt::Key_Menu, Qt::ControlModifier, 0}};
    for (const auto& k : keys) {
        opened = 0;
        QTest::keyClick(&list, k.key, k.modifiers);
        EXPECT_EQ(opened, k.opens) << k.key;
    }
}

TEST(PopupAccess, AKeyOpensAPopupUnderItsControl) {
    PopupDialog d;
    // The expected point is the button's bottom-left corner in screen coordinates.
    EXPECT_EQ(popupPoint(d.button), d.button->mapToGlobal(QPoint(0, d.button->height())));
}
