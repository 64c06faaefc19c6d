/*
 * Drives MainWindow::start through each way start-up can go, using an AppFixture whose prompter,
 * shell, clock and exit control record what the window asks of them. Network settings choose the
 * shared file, the stand-alone setting chooses the local swdata.mdb, and a missing, garbage or
 * wrongly keyed shared file falls back to the local one with the kFallback message. A shared file
 * held by another process is waited for and never swapped for the local one. Later tests check
 * what start fills in after login: status panels, list grids, the rights-driven menu, desktop
 * launcher, class radios, menus, remembered geometry and fitting a 1366 by 768 screen.
 */
#include "app_fixture.h"

#include "corvel/app/main_window.h"
#include "corvel/widgets/list_grid.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>

using namespace corvel;
using namespace corvel_testing;

namespace {

// The whole message shown each time start falls back to the local file; tests compare against it
// exactly.
const QString kFallback = QStringLiteral("对不起，设置路径和数据库没有找到，将选择本地默认的数据库登录。"
                                         "现在以单机模式进入应用程序。");

// Text of the status-bar label whose object name ends in i; the login tests read panels 0 to 5.
QString panel(MainWindow& w, int i) {
    return w.findChild<QLabel*>(QStringLiteral("状态条1面板%1").arg(i))->text();
}

// Visibility is read from the menu's action, which is what hides or shows the menu in the menu
// bar.
bool adminMenuVisible(MainWindow& w) {
    return w.findChild<QMenu*>(QStringLiteral("基础信息设置"))->menuAction()->isVisible();
}

// Whole file contents, used to prove a file was left unchanged; a file that cannot be opened gives
// empty bytes.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// With no settings at all, start falls back to the local file and writes peizi.ini with the
// desktop shortcut turned on (checked at the end).
TEST(CorvelStartup, FirstStartWithoutIniFilesFallsBackToTheLocalFile) {
    AppFixture f;
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    EXPECT_EQ(f.prompter.messages()[0].text, kFallback);
    EXPECT_EQ(f.prompter.messages()[0].title, QStringLiteral("信息："));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("（单机运行）")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvel2020普及版（单机运行）"));
    EXPECT_FALSE(w.state().networkMode);
    // Said for as long as the window is open, not only in the message.
    auto* mode = w.findChild<QLabel*>(QStringLiteral("状态条单机运行"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->text(), QStringLiteral("单机运行：未连接共享数据库"));
    // isVisibleTo checks visibility relative to the window, which works although the window itself
    // is never shown.
    EXPECT_TRUE(mode->isVisibleTo(&w));
    EXPECT_EQ(common::IniFile(f.file(QStringLiteral("peizi.ini")))
                  .read(QStringLiteral("管理项目"), QStringLiteral("显示快捷")),
              QStringLiteral("是"));
}

TEST(CorvelStartup, StandAloneSettingLeavesTheNetworkFileAlone) {
    AppFixture f;
    f.makeDatabase(f.file(QStringLiteral("shared.mdb")));
    // Taken before start and compared at the end: a stand-alone start must not write to the shared
    // file at all.
    const QByteArray before = bytesOf(f.file(QStringLiteral("shared.mdb")));
    f.netSetting(QStringLiteral("Address"), f.file(QStringLiteral("shared.mdb")));
    f.netSetting(QStringLiteral("AddressFile"), QStringLiteral("/srv/edocs"));
    // The stand-alone setting wins over the Address setting: no message, a title reading 单机模式
    // rather than the fallback's 单机运行, and no attachment root.
    f.standAlone();
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(f.prompter.messages().empty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvel2020普及版（单机模式）"));
    EXPECT_EQ(f.db.path(), f.file(QStringLiteral("swdata.mdb")));
    EXPECT_TRUE(w.state().attachmentRoot.isEmpty());
    EXPECT_EQ(bytesOf(f.file(QStringLiteral("shared.mdb"))), before);
}

TEST(CorvelStartup, NetworkModeUsesTheSharedFile) {
    AppFixture f;
    f.makeDatabase(f.file(QStringLiteral("shared.mdb")));
    f.netSetting(QStringLiteral("Address"), f.file(QStringLiteral("shared.mdb")));
    f.netSetting(QStringLiteral("AddressFile"), QStringLiteral("/srv/edocs"));
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(f.prompter.messages().empty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvel2020普及版（局域网运行）"));
    EXPECT_TRUE(w.state().networkMode);
    // In network mode the AddressFile setting becomes the attachment root.
    EXPECT_EQ(w.state().attachmentRoot, QStringLiteral("/srv/edocs"));
    EXPECT_EQ(f.db.path(), f.file(QStringLiteral("shared.mdb")));
}

// Another workstation holds the shared file longer than a moment: start-up waits for it, showing a window
// with 取消 after a second, and never puts the local file in its place.
TEST(CorvelStartup, ABusySharedFileIsWaitedForAndNeverReplacedByTheLocalFile) {
    // First case: the file is held for 2.5 s, start waits and then opens it. Second case: held for
    // 20 s and the first progress window is cancelled, so start gives up.
    const struct {
        int heldMs;
        bool cancel;
    } cases[] = {{2500, false}, {20000, true}};
    for (const auto& c : cases) {
        AppFixture f;
        const QString shared = f.file(QStringLiteral("shared.mdb"));
        f.makeDatabase(shared);
        f.netSetting(QStringLiteral("Address"), shared);
        QProcess holder;
        // The child process gets the file, its key and the hold time in milliseconds, and prints
        // "locked" once it holds the file, so start only begins after the file is taken.
        holder.start(QStringLiteral(CORVEL_LOCK_CHILD), {shared, kDbPassword, QString::number(c.heldMs)});
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));
        if (c.cancel)
            f.prompter.cancelProgressAt(0);
        MainWindow w(f.context);
        // start succeeds exactly when the wait was not cancelled.
        EXPECT_EQ(w.start(), !c.cancel) << c.heldMs;
        ASSERT_FALSE(f.prompter.calls().empty());
        EXPECT_EQ(f.prompter.calls()[0].kind, QStringLiteral("progress"));
        EXPECT_EQ(f.prompter.calls()[0].text, QStringLiteral("数据库正被其他工作站使用，正在等待……"));
        // In neither case may the window claim stand-alone mode, since the local file never
        // replaced the shared one.
        EXPECT_EQ(w.windowTitle().endsWith(QStringLiteral("（单机运行）")), false);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("状态条单机运行")), nullptr);
        if (c.cancel) {
            ASSERT_EQ(f.prompter.messages().size(), 1u);
            EXPECT_EQ(f.prompter.messages()[0].text,
                      QStringLiteral("数据库“%1”正被其他工作站占用，等待后仍未能打开。请稍后再启动程序。"
                                     "为免把文件登记到别的数据库，程序不改用本地数据库。")
                          .arg(shared));
            EXPECT_EQ(f.prompter.messages()[0].title, QStringLiteral("温馨提示"));
            EXPECT_EQ(f.prompter.messages()[0].icon, common::MessageIcon::Warning);
            // The cancelled wait ends the program with code 1 and leaves no database open.
            EXPECT_EQ(f.control.exits, std::vector<int>{1});
            EXPECT_FALSE(f.db.isOpen());
            // Kills the holder so the wait below does not last the rest of its 20 s.
            holder.kill();
        } else {
            EXPECT_TRUE(f.prompter.messages().empty());
            EXPECT_EQ(f.db.path(), shared);
            EXPECT_TRUE(w.state().networkMode);
        }
        // In the 2.5 s case the holder ends by itself; waitForFinished waits up to its default 30
        // s.
        holder.waitForFinished();
    }
}

TEST(CorvelStartup, UnusableNetworkFilesFallBack) {
    // Three shared files start cannot use: one that does not exist, 4096 bytes of 'x', and a real
    // registry made with the key "another".
    for (const char* kind : {"missing", "garbage", "other password"}) {
        AppFixture f;
        const QString shared = f.file(QStringLiteral("shared.mdb"));
        if (QByteArray(kind) == "garbage") {
            QFile g(shared);
            g.open(QIODevice::WriteOnly);
            g.write(QByteArray(4096, 'x'));
        } else if (QByteArray(kind) == "other password") {
            QString error;
            ASSERT_TRUE(createRegistryDatabase({shared, QStringLiteral("another"), kAdmin, kAdminPassword,
                                                QStringLiteral("2026"), QStringLiteral("x")},
                                               error));
        }
        f.netSetting(QStringLiteral("Address"), shared);
        // A file the key does not open asks for its key: not given here.
        if (QByteArray(kind) != "missing")
            f.prompter.answerText(std::nullopt);
        MainWindow w(f.context);
        ASSERT_TRUE(w.start()) << kind;
        ASSERT_EQ(f.prompter.messages().size(), 1u) << kind;
        EXPECT_EQ(f.prompter.messages()[0].text, kFallback);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvel2020普及版（单机运行）")) << kind;
        EXPECT_EQ(f.db.path(), f.file(QStringLiteral("swdata.mdb"))) << kind;
        // Falling back neither deletes the unusable shared file nor creates the missing one.
        EXPECT_EQ(QFile::exists(shared), QByteArray(kind) != "missing") << kind;
    }
}

// In stand-alone mode there is no fallback: a local file that is missing, or 8192 bytes of filler,
// ends start with a critical message and exit code 1.
TEST(CorvelStartup, MissingOrDamagedLocalDatabaseIsReportedAndEndsTheProgram) {
    for (bool damaged : {false, true}) {
        AppFixture f;
        f.standAlone();
        QFile::remove(f.file(QStringLiteral("swdata.mdb")));
        if (damaged) {
            QFile g(f.file(QStringLiteral("swdata.mdb")));
            g.open(QIODevice::WriteOnly);
            g.write(QByteArray(8192, '\x5a'));
            // As with the garbage shared file, the damaged local file asks for a key, which is
            // refused here.
            f.prompter.answerText(std::nullopt);
        }
        MainWindow w(f.context);
        EXPECT_FALSE(w.start());
        ASSERT_EQ(f.prompter.messages().size(), 1u);
        EXPECT_TRUE(f.prompter.messages()[0].text.startsWith(QStringLiteral("无法打开数据库文件")));
        EXPECT_EQ(f.prompter.messages()[0].title, QStringLiteral("温馨提示"));
        EXPECT_EQ(f.prompter.messages()[0].icon, common::MessageIcon::Critical);
        EXPECT_EQ(f.control.exits, std::vector<int>{1});
        EXPECT_EQ(QFile::exists(f.file(QStringLiteral("swdata.mdb"))), damaged) << "nothing is created";
    }
}

// The fixture clock reads 2026-12-12 09:05:03, which panel 5 and the version label show.
TEST(CorvelStartup, FillsTheWindowAfterLogin) {
    AppFixture f;
    f.standAlone();
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    EXPECT_EQ(panel(w, 0), QStringLiteral("当前用户："));
    EXPECT_EQ(panel(w, 1), QStringLiteral("测试单位"));
    EXPECT_EQ(panel(w, 2), QStringLiteral("当前操作员是："));
    EXPECT_EQ(panel(w, 3), kAdmin);
    EXPECT_EQ(panel(w, 4), QStringLiteral("当前系统时间："));
    EXPECT_EQ(panel(w, 5), QStringLiteral("2026年12月12日9时5分3秒"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("透明标签1"))->text(), QStringLiteral("测试单位Corvel"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("透明标签2"))->text(),
              QStringLiteral("Ver 5.9.2.0  2026年12月12日  星期六"));
    // The first handling number is the year followed by 0001.
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("编辑框流水"))->text(), QStringLiteral("20260001"));
    EXPECT_EQ(w.findChild<QTabWidget*>(QStringLiteral("高级选择夹1"))->currentIndex(), 0);
    EXPECT_TRUE(adminMenuVisible(w));

    // After the clock moves to midnight, the window's refresh within 1.1 s shows the new day; at
    // exactly 0:00:00 the panel holds the date alone.
    f.clock.set(QDateTime(QDate(2026, 12, 13), QTime(0, 0, 0)));
    QTest::qWait(1100);
    EXPECT_EQ(panel(w, 5), QStringLiteral("2026年12月13日"));
}

// No start call: the grids are built with the window, before any login.
TEST(CorvelStartup, ListGridsAreSetUpAsTabled) {
    AppFixture f;
    MainWindow w(f.context);
    auto* incoming = w.findChild<ListGrid*>(QStringLiteral("高级表格收文"));
    auto* query = w.findChild<ListGrid*>(QStringLiteral("高级表格查询"));
    auto* outgoing = w.findChild<ListGrid*>(QStringLiteral("高级表格发文"));
    ASSERT_TRUE(incoming && query && outgoing);
    EXPECT_EQ(incoming->model().columnCount(), 18);
    EXPECT_EQ(query->model().columnCount(), 15);
    EXPECT_EQ(outgoing->model().columnCount(), 16);
    EXPECT_EQ(incoming->model().headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("文件摘要或要求"));
    EXPECT_EQ(incoming->columnWidthPx(4), 225);
    // A width of 0 keeps a column out of sight while its data stays in the model.
    EXPECT_EQ(incoming->columnWidthPx(13), 0);
    EXPECT_EQ(query->columnWidthPx(9), 0);
    EXPECT_EQ(outgoing->columnWidthPx(11), 0);
    EXPECT_EQ(incoming->model().dataRowCount(), 0);

    // Each row gives an empty tick column and a number; rows are coloured by position, white then
    // E7EFE7.
    incoming->model().appendRows(
        {{QString(), QStringLiteral("20260001")}, {QString(), QStringLiteral("20260002")}});
    const auto colour = [&](int row) {
        return incoming->model()
            .data(incoming->model().index(row, 1), Qt::BackgroundRole)
            .value<QBrush>()
            .color();
    };
    EXPECT_EQ(colour(0), QColor(0xFFFFFF));
    EXPECT_EQ(colour(1), QColor(0xE7EFE7));
    // Only the tick boxes can change.
    EXPECT_TRUE(incoming->model().flags(incoming->model().index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(incoming->model().flags(incoming->model().index(0, 1)) & Qt::ItemIsEditable);
    // Model row 1 holds "20260002", and isTicked and text number that same row 2, one above the
    // model index.
    incoming->model().setData(incoming->model().index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(incoming->model().isTicked(2));
    EXPECT_EQ(incoming->model().text(2, 1), QStringLiteral("20260002"));
}

// Rights are stored in the 联系电话 column; only the exact text 管理员 shows the menu, so a trailing
// space or an empty value hides it.
TEST(CorvelStartup, RightsDecideTheAdministrationMenu) {
    struct Case {
        QString rights;
        bool visible;
    } cases[] = {{QStringLiteral("管理员"), true},
                 {QStringLiteral("普通用户"), false},
                 {QString(), false},
                 {QStringLiteral("管理员 "), false}};
    for (const Case& c : cases) {
        AppFixture f;
        f.standAlone();
        {
            RegistryDb db;
            ASSERT_TRUE(db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
            // No where clause: every user gets the rights. The inner block closes this connection
            // before the window opens the file.
            ASSERT_TRUE(db.execute(QStringLiteral("update 用户表 set 联系电话=?"), {c.rights}));
        }
        MainWindow w(f.context);
        ASSERT_TRUE(w.start());
        EXPECT_EQ(adminMenuVisible(w), c.visible) << c.rights.toStdString();
        // The exit buttons work for everyone.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮退出1")), Qt::LeftButton);
        EXPECT_EQ(f.control.exits, std::vector<int>{0});
    }
}

TEST(CorvelStartup, DesktopLauncherFollowsTheSetting) {
    for (const char* setting : {"是", "否"}) {
        AppFixture f;
        f.standAlone();
        f.localSetting(QStringLiteral("显示快捷"), QString::fromUtf8(setting));
        MainWindow w(f.context);
        ASSERT_TRUE(w.start());
        // Each start makes exactly one shell call: create the launcher when the setting is 是,
        // remove it when 否.
        ASSERT_EQ(f.shell.calls.size(), 1u);
        if (QByteArray(setting) == "是") {
            EXPECT_EQ(f.shell.calls[0].kind, QStringLiteral("createLauncher"));
            EXPECT_EQ(f.shell.calls[0].args,
                      (QStringList{QStringLiteral("Corvel"), f.file(QStringLiteral("corvel")),
                                   QStringLiteral("Corvel，可在设置处配置是否显示在桌面。")}));
        } else {
            EXPECT_EQ(f.shell.calls[0].kind, QStringLiteral("removeLauncher"));
        }
    }
}

// With the 简单模板 template only the handling class stays usable on all three tabs, and the handling
// query radio is preselected.
TEST(CorvelStartup, SimpleTemplatesLeaveOnlyTheHandlingClass) {
    AppFixture f;
    f.standAlone();
    {
        RegistryDb db;
        ASSERT_TRUE(db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
        ASSERT_TRUE(db.execute(QStringLiteral("update 基础信息 set 模板选择='简单模板'")));
    }
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    for (const char* name : {"单选框传阅", "单选框活动", "单选框传阅显", "单选框全显", "单选框活动显",
                             "单选框传阅查", "单选框活动查"})
        EXPECT_FALSE(w.findChild<QRadioButton*>(QString::fromUtf8(name))->isEnabled()) << name;
    for (const char* name : {"单选框承办", "单选框承办显", "单选框承办查"})
        EXPECT_TRUE(w.findChild<QRadioButton*>(QString::fromUtf8(name))->isEnabled()) << name;
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("单选框承办查"))->isChecked());
}

TEST(CorvelStartup, ClassRadiosShowTheirNextNumber) {
    AppFixture f;
    f.standAlone();
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    // Shown and exposed so the mouse clicks reach the radios.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* number = w.findChild<QLineEdit*>(QStringLiteral("编辑框流水"));
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("单选框传阅")), Qt::LeftButton);
    // Each class has its own number: 传阅 prefixes CY, 活动 prefixes HD, and handling has no prefix.
    EXPECT_EQ(number->text(), QStringLiteral("CY20260001"));
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("单选框活动")), Qt::LeftButton);
    EXPECT_EQ(number->text(), QStringLiteral("HD20260001"));
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("单选框承办")), Qt::LeftButton);
    EXPECT_EQ(number->text(), QStringLiteral("20260001"));
}

// Works without start. The first action opens the shipped manual through the shell; with succeed
// set to false the shell call fails and the window reports it under 温馨提示.
TEST(CorvelStartup, HelpMenuOpensTheShippedPages) {
    AppFixture f;
    MainWindow w(f.context);
    w.findChild<QAction*>(QStringLiteral("使用说明"))->trigger();
    ASSERT_EQ(f.shell.calls.size(), 1u);
    EXPECT_EQ(f.shell.calls[0].args, QStringList{f.file(QStringLiteral("Corvel说明书.html"))});
    f.shell.succeed = false;
    w.findChild<QAction*>(QStringLiteral("关于工作室"))->trigger();
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    EXPECT_EQ(f.prompter.messages()[0].title, QStringLiteral("温馨提示"));
}

TEST(CorvelStartup, MenusOpenTheirWindowsAndTabs) {
    AppFixture f;
    f.standAlone();
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("高级选择夹1"));
    w.findChild<QAction*>(QStringLiteral("发文登记管理"))->trigger();
    EXPECT_EQ(tabs->currentIndex(), 2);
    w.findChild<QAction*>(QStringLiteral("收文查询"))->trigger();
    EXPECT_EQ(tabs->currentIndex(), 1);

    QString unitShown;
    int settingsTab = -1;
    // Runs in place of each modal dialog, records what it shows and accepts it, so no dialog
    // blocks the test.
    f.onModal = [&](QDialog& dialog) {
        if (auto* unit = dialog.findChild<QLabel*>(QStringLiteral("关于单位标签")))
            unitShown = unit->text();
        if (auto* settingsTabs = dialog.findChild<QTabWidget*>(QStringLiteral("设置选择夹")))
            settingsTab = settingsTabs->currentIndex();
        return int(QDialog::Accepted);
    };
    w.findChild<QAction*>(QStringLiteral("关于本软件"))->trigger();
    w.findChild<QAction*>(QStringLiteral("单位及用户管理"))->trigger();
    // The login window comes first because start opened it; the settings dialog opens on its first
    // tab.
    EXPECT_EQ(f.modals, (QStringList{QStringLiteral("登录窗口"), QStringLiteral("关于本软件"),
                                     QStringLiteral("软件设置")}));
    EXPECT_EQ(unitShown, QStringLiteral("测试单位"));
    EXPECT_EQ(settingsTab, 0);

    w.findChild<QAction*>(QStringLiteral("退出"))->trigger();
    EXPECT_EQ(f.control.exits, std::vector<int>{0});
}

// Geometry is stored in QSettings under 主窗口/ followed by the operator name: the first start opens
// maximized, and later starts use what was saved.
TEST(CorvelStartup, TheWindowOpensMaximizedThenAsItsOperatorLeftIt) {
    AppFixture f;
    f.standAlone();
    const QString key = QStringLiteral("主窗口/") + kAdmin;
    {
        MainWindow w(f.context);
        ASSERT_TRUE(w.start());
        w.showAtRememberedSize();
        EXPECT_TRUE(w.isMaximized());
        w.showNormal();
        w.setGeometry(40, 60, 1200, 800);
        // QTRY_VERIFY retries for a while, so the saved geometry may arrive after some event-loop
        // turns.
        QTRY_VERIFY(QSettings().value(key).toByteArray() == w.saveGeometry());
    }
    MainWindow again(f.context);
    ASSERT_TRUE(again.start());
    again.showAtRememberedSize();
    EXPECT_FALSE(again.isMaximized());
    EXPECT_EQ(again.size(), QSize(1200, 800));
}

// SUITE_SCREENSHOT_DIR, when set, receives a picture of each tab for a person to look at.
TEST(CorvelStartup, TheWindowFitsAScreenOf1366By768) {
    StartedWindow t(0);
    // 768 less a task bar and the title bar: the window, with every tab, must fit.
    EXPECT_LE(t.w->minimumSizeHint().height(), 690);
    EXPECT_LE(t.w->minimumSizeHint().width(), 1366);
    t.w->resize(1366, 690);
    QApplication::processEvents();
    EXPECT_EQ(t.w->height(), 690);
    EXPECT_TRUE(t.find<QPushButton>("按钮退出")->isVisible());
    // The incoming list keeps twelve rows in view below a complete form whose text boxes hold three lines.
    auto* list = t.find<ListGrid>("高级表格收文");
    // Rows in view are the viewport height divided by the fixed row height; at least 12 must fit.
    EXPECT_GE(list->viewport()->height() / ListGrid::kRowHeight, 12);
    for (const char* name : {"编辑框摘要", "编辑框拟办", "编辑框批示", "编辑框结果"}) {
        auto* box = t.find<QWidget>(name);
        EXPECT_GE(box->height(), 3 * box->fontMetrics().lineSpacing()) << name;
    }
    for (const char* name : {"编辑框流水",     "编辑框来文", "编辑框字号",     "编辑框标题", "日期发文",
                             "日期收文",       "组合框密级", "组合框等级",     "组合框紧急", "编辑框份数",
                             "编辑框收文页数", "编辑框承办", "列表框收文附件", "按钮附件",   "按钮扫描",
                             "按钮登记",       "按钮修改",   "按钮6",          "查询今天",   "按钮16"}) {
        auto* control = t.find<QWidget>(name);
        // Each control must be shown and not wholly covered by another widget.
        EXPECT_TRUE(control->isVisible() && !control->visibleRegion().isEmpty()) << name;
    }
    // Screenshots are written only when the variable is set, one file per tab index.
    const QByteArray folder = qgetenv("SUITE_SCREENSHOT_DIR");
    auto* tabs = t.find<QTabWidget>("高级选择夹1");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        if (!folder.isEmpty())
            t.w->grab().save(
                QStringLiteral("%1/corvel-tab%2-1366x768.png").arg(QString::fromLocal8Bit(folder)).arg(tab));
    }
}
