// Every window of corvel as a screen reader walks it: each control named, each pop-up inside its window.
#include "app_fixture.h"
#include "scan_fixture.h"

#include "corvel/admin/audit_log_window.h"
#include "corvel/app/about_window.h"
#include "corvel/app/login_window.h"
#include "corvel/app/path_config_window.h"
#include "corvel/app/settings_window.h"
#include "corvel/core/base_info.h"
#include "corvel/incoming/edoc_list_window.h"
#include "corvel/scan/preview_window.h"
#include "corvel/sheets/sheet_lookup_window.h"
#include "support/access_tree.h"

#include <QAccessible>
#include <QImage>
#include <QListWidget>
#include <QMenu>

using namespace corvel;
using namespace corvel_testing;
using testing_support::accessFaults;

namespace {

// Joins the faults one per line, so a failed expectation prints them as a readable block after the
// window or tab name.
std::string faultsOf(const QStringList& faults) {
    return faults.join(QLatin1Char('\n')).toStdString();
}

// A window shown as the user sees it, then walked.
QStringList shownFaults(QWidget& window) {
    // The walk waits until the window is exposed, so the tree it checks is the one of a window
    // actually on screen. The window is hidden again afterwards, so a loop over many windows shows
    // only one at a time.
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList faults = accessFaults(&window);
    window.hide();
    return faults;
}

// Opens swdata.mdb with the test key and loads the base information and sheet fonts into state,
// which the dialog factories below read. Each step is checked with EXPECT rather than ASSERT,
// because a constructor cannot return early from a test.
struct OpenRegistry : AppFixture {
    AppState state;
    OpenRegistry() {
        EXPECT_TRUE(db.open(file(QStringLiteral("swdata.mdb")), kDbPassword));
        EXPECT_TRUE(loadBaseInfo(db, state));
        EXPECT_TRUE(loadSheetFonts(db, state));
    }
};

} // namespace

TEST(Accessibility, EveryControlOfTheMainWindowIsNamedAndItsPopupsAreInsideIt) {
    StartedWindow t(0);
    auto* tabs = t.find<QTabWidget>("高级选择夹1");
    // Each tab is made current in turn and the whole window walked again, so every page's controls
    // are checked while that page is the one shown. A failure names the tab by its text.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        const QStringList faults = accessFaults(t.w.get());
        EXPECT_TRUE(faults.isEmpty()) << tabs->tabText(tab).toStdString() << ":\n" << faultsOf(faults);
    }
    // Puts the first tab back, so the menu checks below see the window as it opened.
    tabs->setCurrentIndex(0);

    // The two pop-up menus of the incoming list are children of the window, their items named.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(t.w.get());
    // Pairs each menu's object name with its expected item names in order.
    for (const auto& [name, items] :
         {std::pair{"勾选", QStringList{QStringLiteral("选中"), QStringLiteral("取消")}},
          std::pair{"打印收文单", QStringList{QStringLiteral("打印单预览"), QStringLiteral("直接打印")}}}) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(t.find<QMenu>(name));
        ASSERT_TRUE(menu) << name;
        // The link is checked in both directions, parent and child index. A reader moving up from
        // the menu and one moving down from the window then both find it.
        EXPECT_EQ(menu->parent(), window) << name;
        EXPECT_GE(window->indexOfChild(menu), 0) << name;
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        EXPECT_EQ(menu->text(QAccessible::Name), QString::fromUtf8(name));
        QStringList names;
        // For each item, child(i) and indexOfChild must agree, and the item's parent must be the
        // menu interface itself.
        for (int i = 0; i < menu->childCount(); ++i) {
            EXPECT_EQ(menu->child(i)->parent(), menu);
            EXPECT_EQ(menu->indexOfChild(menu->child(i)), i);
            names << menu->child(i)->text(QAccessible::Name);
        }
        EXPECT_EQ(names, items) << name;
    }
}

TEST(Accessibility, AMenuItemPressedByAnAccessibilityClientActs) {
    StartedWindow t(0);
    auto* menu = t.find<QMenu>("打印收文单");
    bool previewed = false;
    QObject::connect(t.find<QAction>("打印单预览"), &QAction::triggered, [&previewed] { previewed = true; });
    // The menu is popped up over the window first, so the item is pressed as a client would meet
    // it on screen. The press must fire the action's triggered signal and also close the menu.
    menu->popup(t.w->mapToGlobal(QPoint(20, 20)));
    // Child 0 is 打印单预览, the first item in the order checked by the test above.
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(menu)->child(0);
    ASSERT_TRUE(item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(previewed);
    EXPECT_FALSE(menu->isVisible());
}

TEST(Accessibility, EveryDialogOfCorvelNamesEachControl) {
    OpenRegistry f;
    // Each entry pairs the name printed on failure with a factory. Each dialog is built, shown,
    // walked and destroyed before the next one is made. PathConfigWindow appears twice, once per
    // PathSetting.
    std::vector<std::pair<QString, std::function<std::unique_ptr<QWidget>()>>> windows{
        {QStringLiteral("登录"), [&f] { return std::make_unique<LoginWindow>(f.context, f.state); }},
        {QStringLiteral("设置"), [&f] { return std::make_unique<SettingsWindow>(f.context, f.state, 1); }},
        {QStringLiteral("数据库路径"),
         [&f] { return std::make_unique<PathConfigWindow>(f.context, PathSetting::SharedDatabase); }},
        {QStringLiteral("电子文档路径"),
         [&f] { return std::make_unique<PathConfigWindow>(f.context, PathSetting::SharedDocuments); }},
        {QStringLiteral("打印单查询"),
         [&f] { return std::make_unique<SheetLookupWindow>(f.context, f.state); }},
        {QStringLiteral("操作日志"), [&f] { return std::make_unique<AuditLogWindow>(f.context); }},
        {QStringLiteral("关于"),
         [&f] {
             return std::make_unique<AboutWindow>(f.file(QStringLiteral("gybt.jpg")), f.state.unitName);
         }},
        {QStringLiteral("电子版文档"),
         [] {
             return std::make_unique<EdocListWindow>(
                 QStringList{QStringLiteral("正文.doc"), QStringLiteral("附件.pdf")}, [](const QString&) {});
         }},
        {QStringLiteral("预览"), [] {
             // A small 40x30 white image is enough to give the preview window something to show.
             QImage image(40, 30, QImage::Format_RGB888);
             image.fill(Qt::white);
             return std::make_unique<PreviewWindow>(image);
         }}};
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        const QStringList faults = shownFaults(*window);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faultsOf(faults);
    }
}

TEST(Accessibility, TheScanningWindowsNameEachControl) {
    ScanSetup t;
    t.openWindow();
    QStringList faults = shownFaults(*t.window);
    QStringList opened;
    // Replaces the running of each modal dialog. The hook records the dialog's object name, walks
    // it while it is shown and returns Rejected, so the click that opened it returns without
    // acting.
    t.modal = [&](QDialog& dialog) {
        opened << dialog.objectName();
        faults << shownFaults(dialog);
        return int(QDialog::Rejected);
    };
    t.click("界面获取");
    t.click("选择来源");
    // The two clicks must each open exactly one dialog. On failure the recorded object names are
    // printed, separated by spaces.
    EXPECT_EQ(opened.size(), 2) << opened.join(u' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faultsOf(faults);
}

TEST(Accessibility, MenuItemsReadOutWhatTheStatusBarShowsForThem) {
    StartedWindow t(0);
    for (const char* name : {"基础信息设置", "信息查询", "帮助"}) {
        auto* menu = t.find<QMenu>(name);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(menu);
        // Item i of the accessible tree is matched to menu->actions().at(i), so the accessible
        // children are expected in the same order and number as the menu's actions.
        for (int i = 0; i < access->childCount(); ++i) {
            QAction* action = menu->actions().at(i);
            EXPECT_EQ(access->child(i)->text(QAccessible::Description), action->statusTip())
                << action->text().toStdString();
        }
    }
}
