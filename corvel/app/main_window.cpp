/*
 * Main window of the registry. The constructor only builds the banner, the three work pages as
 * tabs, the menus and a six-panel status bar. start() then opens the registry, runs the login,
 * loads the unit settings and lookup data into the widgets, and applies the operator's rights.
 * Every page and dialog gets context_ and state_; the login and the loaders fill state_. For
 * administrators, a FixityRunner checks the electronic documents in the background and reports
 * through permanent widgets at the right of the status bar.
 */
#include "main_window.h"

#include "common/platform/window_placement.h"
#include "common/text/date_text.h"
#include "corvel/admin/audit_anchoring.h"
#include "corvel/admin/audit_log_window.h"
#include "corvel/admin/database_backup.h"
#include "corvel/admin/handling_import.h"
#include "corvel/app/about_window.h"
#include "corvel/app/login_window.h"
#include "corvel/app/lookup_combos.h"
#include "corvel/app/registry_open.h"
#include "corvel/app/settings_window.h"
#include "corvel/core/base_info.h"
#include "corvel/core/local_config.h"
#include "corvel/core/read_failure.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_form.h"
#include "corvel/incoming/incoming_list_area.h"
#include "corvel/incoming/incoming_page.h"
#include "corvel/incoming/incoming_query.h"
#include "corvel/incoming/query_page.h"
#include "corvel/integrity/bin_window.h"
#include "corvel/integrity/fixity_window.h"
#include "corvel/integrity/number_report_window.h"
#include "corvel/outgoing/outgoing_page.h"
#include "corvel/sheets/sheet_lookup_window.h"
#include "corvel/sheets/sheet_printing.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/busy_wait.h"
#include "corvel/widgets/widget_helpers.h"

#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace corvel {

namespace {
// What a menu item does, for the status bar while the mouse is over it.
QString menuStatusTip(const QString& item) {
    // Items without an entry, such as 操作日志, get an empty status tip from value().
    static const QHash<QString, QString> tips{
        {QStringLiteral("单位及用户管理"), QStringLiteral("设置单位名称，管理操作员和权限")},
        {QStringLiteral("来文单位信息"), QStringLiteral("管理来文单位和承办单位")},
        {QStringLiteral("软件设置"), QStringLiteral("设置年度、打印字体、路径和备份")},
        {QStringLiteral("导入承办数据"), QStringLiteral("从电子表格导入承办文件的记录")},
        {QStringLiteral("退出"), QStringLiteral("退出程序")},
        {QStringLiteral("收文查询"), QStringLiteral("转到“收文查询”页，查询本年度和往年的收文")},
        {QStringLiteral("发文登记管理"), QStringLiteral("转到“发文登记管理”页")},
        {QStringLiteral("打印单查询"), QStringLiteral("按打印单号查找已打印的处理单")},
        {QStringLiteral("已删除文件"), QStringLiteral("查看回收站，恢复或彻底删除已删除的文件")},
        {QStringLiteral("编号检查"), QStringLiteral("列出某年某类收文的缺号和重号及其原因")},
        {QStringLiteral("电子文档检查"), QStringLiteral("检查电子文档是否缺失、被改动或多余")},
        {QStringLiteral("使用说明"), QStringLiteral("打开使用说明书")},
        {QStringLiteral("关于工作室"), QStringLiteral("在浏览器中打开工作室的网页")},
        {QStringLiteral("关于本软件"), QStringLiteral("显示本软件的版本和说明")},
    };
    return tips.value(item);
}

const QString kLauncherName = QStringLiteral("Corvel");
const QString kManualName = QStringLiteral("Corvel说明书.html");
const QString kStudioPage = QStringLiteral("工作室.html");
} // namespace

MainWindow::MainWindow(CorvelContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), baseTitle_(QStringLiteral("Corvel2020普及版")) {
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(baseTitle_);
    // At this starting height fitBanner hides the banner, which needs a window at least 800 pixels
    // high.
    resize(1200, 760);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildBanner();
    buildTabs();
    layout->addWidget(banner_);
    layout->addWidget(tabs_, 1);
    setCentralWidget(central);
    buildMenus();
    buildStatusBar();

    // The timer is only configured here. start() refreshes the clock panel once and then starts
    // the timer, after the login.
    clock_ = named<QTimer>(QStringLiteral("时钟状态条"), this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &MainWindow::refreshClock);

    placement_ = new common::WindowPlacement(*this);
}

void MainWindow::showAtRememberedSize() {
    // The placement key includes the operator's name, so each operator's window size is remembered
    // separately. The name exists only after start() has run the login, so this must come after
    // it.
    placement_->show(QStringLiteral("主窗口/") + state_.operatorName);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Fitting is skipped while no banner exists.
    if (banner_)
        fitBanner();
}

void MainWindow::fitBanner() {
    // The unit's name and the date are in the status bar too: a low screen gives their room to the lists.
    banner_->setVisible(height() >= 800);
}

void MainWindow::buildBanner() {
    banner_ = named<QLabel>(QStringLiteral("图片框1"));
    banner_->setFixedHeight(96);
    banner_->setScaledContents(true);
    // Both labels are children of the banner and sit at fixed positions over its picture. Their
    // text is set in start().
    titleLabel_ = named<QLabel>(QStringLiteral("透明标签1"), QString(), banner_);
    titleLabel_->setStyleSheet(
        QStringLiteral("background: transparent; color: #8b0000; font-size: 28px; font-weight: bold;"));
    titleLabel_->setGeometry(110, 14, 900, 44);
    versionLabel_ = named<QLabel>(QStringLiteral("透明标签2"), QString(), banner_);
    versionLabel_->setStyleSheet(QStringLiteral("background: transparent; color: #333333; font-size: 13px;"));
    versionLabel_->setGeometry(114, 62, 600, 22);
}

void MainWindow::buildTabs() {
    tabs_ = named<QTabWidget>(QStringLiteral("高级选择夹1"));
    tabs_->addTab(buildIncomingPage(), QStringLiteral("收文处理"));
    tabs_->addTab(buildQueryPage(), QStringLiteral("收文查询"));
    tabs_->addTab(buildOutgoingPage(), QStringLiteral("发文登记管理"));
    setAccessKeys(incomingPage_, {{u"按钮登记", 'D'},
                                  {u"按钮修改", 'X'},
                                  {u"按钮6", 'Q'},
                                  {u"按钮附件", 'F'},
                                  {u"按钮扫描", 'S'},
                                  {u"查询今天", 'C'},
                                  {u"按钮16", 'P'}});
    setAccessKeys(queryPage_, {{u"查询", 'C'}, {u"按钮查清", 'Q'}, {u"按钮12", 'E'}, {u"按钮5", 'P'}});
    setAccessKeys(outgoingPage_, {{u"按钮登记1", 'D'},
                                  {u"按钮修改1", 'X'},
                                  {u"按钮加正文", 'Z'},
                                  {u"按钮加附件", 'F'},
                                  {u"按钮打印处理笺", 'P'},
                                  {u"查询发文", 'C'},
                                  {u"按钮15", 'L'},
                                  {u"按钮10", 'E'}});
    // Every tab change, including back to the incoming page, calls cancelFormState on the incoming
    // form.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { incomingPage_->form().cancelFormState(); });
}

QWidget* MainWindow::buildIncomingPage() {
    incomingPage_ = new IncomingPage(context_, state_);
    connect(&incomingPage_->listArea(), &IncomingListArea::sheetsRequested, this, [this](bool preview) {
        // Which sheets print depends on whether the incoming form is Modifying at the moment of
        // the request. A preview request selects Preview, any other request Direct.
        printIncomingSheets(context_, state_, incomingPage_->list(),
                            incomingPage_->form().formState() == FormState::Modifying,
                            preview ? SheetPrintMode::Preview : SheetPrintMode::Direct);
    });
    return incomingPage_;
}

QWidget* MainWindow::buildQueryPage() {
    queryPage_ = new IncomingQueryPage(context_, state_);
    connect(queryPage_, &IncomingQueryPage::leaveRequested, this, [this] { tabs_->setCurrentIndex(0); });
    connect(queryPage_, &IncomingQueryPage::recordOpened, this,
            [this](const QString& number, bool pastYears) {
                // The incoming page is shown first, then the queried record is handed to its list.
                // A false result is reported as a read failure.
                tabs_->setCurrentIndex(0);
                if (!handOverQueriedRecord(context_.db, state_, incomingPage_->list(), number, pastYears))
                    showReadFailure(context_.prompter, context_.db);
            });
    return queryPage_;
}

QWidget* MainWindow::buildOutgoingPage() {
    outgoingPage_ = new OutgoingPage(context_, state_);
    return outgoingPage_;
}

void MainWindow::buildMenus() {
    // Each action's object name is its visible text, so findChild can reach it by that text. Its
    // status tip comes from menuStatusTip.
    const auto item = [this](QMenu* menu, const QString& text, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(text);
        action->setStatusTip(menuStatusTip(text));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    adminMenu_ = menuBar()->addMenu(QStringLiteral("基础信息设置"));
    adminMenu_->setObjectName(QStringLiteral("基础信息设置"));
    // The number picks the tab the settings window opens on: 1, 2 or 3 for the three items.
    item(adminMenu_, QStringLiteral("单位及用户管理"), [this] { openSettings(1); });
    item(adminMenu_, QStringLiteral("来文单位信息"), [this] { openSettings(2); });
    item(adminMenu_, QStringLiteral("软件设置"), [this] { openSettings(3); });
    adminMenu_->addSeparator();
    item(adminMenu_, QStringLiteral("导入承办数据"), [this] { importHandlingData(context_, state_); });
    adminMenu_->addSeparator();
    item(adminMenu_, QStringLiteral("退出"), [this] { context_.control.exit(0); });

    QMenu* queries = menuBar()->addMenu(QStringLiteral("信息查询"));
    queries->setObjectName(QStringLiteral("信息查询"));
    item(queries, QStringLiteral("收文查询"), [this] { tabs_->setCurrentIndex(1); });
    item(queries, QStringLiteral("发文登记管理"), [this] { tabs_->setCurrentIndex(2); });
    item(queries, QStringLiteral("打印单查询"), [this] { openSheetLookup(); });
    // The audit-log action and the three integrity actions are kept so applyRights can hide them.
    // The rest of the 信息查询 menu stays visible to every operator.
    auditLog_ = item(queries, QStringLiteral("操作日志"), [this] { openAuditLog(); });
    integrityActions_ = {item(queries, QStringLiteral("已删除文件"), [this] { openRecycleBin(); }),
                         item(queries, QStringLiteral("编号检查"), [this] { openNumberReport(); }),
                         item(queries, QStringLiteral("电子文档检查"), [this] { openFixityCheck(); })};

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("帮助"));
    item(help, QStringLiteral("使用说明"), [this] { openDocument(kManualName); });
    item(help, QStringLiteral("关于工作室"), [this] { openDocument(kStudioPage); });
    item(help, QStringLiteral("关于本软件"), [this] { showAbout(); });
}

void MainWindow::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("状态条1"));
    // A width of 0 marks the last panel, which stretches over the remaining room. Panels 0, 2 and
    // 4 hold fixed captions; panels 1, 3 and 5 later receive the unit name, the operator name and
    // the time.
    const int widths[] = {120, 300, 120, 150, 120, 0};
    const QString fixed[] = {QStringLiteral("当前用户："),     {}, QStringLiteral("当前操作员是："), {},
                             QStringLiteral("当前系统时间："), {}};
    for (int i = 0; i < 6; ++i) {
        panels_[i] = named<QLabel>(QStringLiteral("状态条1面板%1").arg(i), fixed[i]);
        if (widths[i] > 0) {
            panels_[i]->setFixedWidth(widths[i]);
            statusBar()->addWidget(panels_[i]);
        } else {
            statusBar()->addWidget(panels_[i], 1);
        }
    }
    fixityProgress_ = named<QProgressBar>(QStringLiteral("电子文档检查进度"));
    fixityProgress_->setAccessibleName(QStringLiteral("电子文档检查进度"));
    fixityProgress_->setFixedWidth(160);
    fixityCancel_ = named<QPushButton>(QStringLiteral("取消电子文档检查"), QStringLiteral("取消检查"));
    fixityNote_ = named<QLabel>(QStringLiteral("电子文档检查结果"));
    statusBar()->addPermanentWidget(fixityNote_);
    statusBar()->addPermanentWidget(fixityProgress_);
    statusBar()->addPermanentWidget(fixityCancel_);
    // The progress bar and the cancel button are shown only while a background check runs. The
    // note label stays and keeps the last result.
    fixityProgress_->hide();
    fixityCancel_->hide();
}

bool MainWindow::start() {
    sizeLookupCombos(this);
    banner_->setPixmap(QPixmap(context_.dir.file(QStringLiteral("swbt.jpg"))));
    setWindowIcon(QIcon(context_.dir.file(QStringLiteral("corvel.svg"))));
    // Leftovers of earlier backups are removed before any settings are read or the registry is
    // opened.
    removeBackupLeftovers(context_.dir);

    // Local settings are read before the registry opens, since openRegistry works from state_.
    // They are read again after loadBaseInfo, so fields that both set end up with the local
    // values.
    loadLocalSettings(state_, context_.dir);
    // Busy waits are shown through the prompter from the first database access on, including the
    // opening below.
    context_.db.setBusyWait(visibleBusyWait(context_.prompter));
    const RegistryOpening opening =
        openRegistry(state_, context_.db, context_.dir, context_.databasePassword, context_.prompter);
    setWindowTitle(baseTitle_ + opening.titleSuffix);
    // Documents registered now go into this workstation's own file, not the shared registry: said for as
    // long as the window is open.
    if (opening.fellBack)
        statusBar()->addPermanentWidget(
            named<QLabel>(QStringLiteral("状态条单机运行"), QStringLiteral("单机运行：未连接共享数据库")));
    if (!opening.opened) {
        // When openRegistry has already shown its own message, no second one appears.
        if (!opening.alreadyTold)
            context_.prompter.message(
                QStringLiteral("无法打开数据库文件“%1”：文件不存在、已损坏或数据库口令不符。"
                               "请检查后再启动程序。")
                    .arg(opening.path),
                kFriendlyTitle, common::MessageIcon::Critical);
        // The exit request is made and false returned, so main leaves without entering the event
        // loop.
        context_.control.exit(1);
        return false;
    }

    // The audit trail's times come from the same clock as everything else the program shows.
    context_.db.auditActor().now = [this] { return context_.clock.now(); };
    // The login runs only on an opened registry and after the audit clock is set, so its login
    // entries carry the program clock's times.
    LoginWindow login(context_, state_, this);
    // A rejected login, by 取消 or the third wrong password, makes start fail.
    if (context_.runModal(login) != QDialog::Accepted)
        return false;
    panels_[3]->setText(state_.operatorName);
    // The audit trail is anchored only once an operator is known.
    anchorAuditTrail(context_);

    // A failed read of the unit settings or sheet fonts is reported but does not stop the start.
    if (!loadBaseInfo(context_.db, state_) || !loadSheetFonts(context_.db, state_))
        showReadFailure(context_.prompter, context_.db);
    loadLocalSettings(state_, context_.dir);
    keepDesktopLauncher();
    titleLabel_->setText(state_.unitName + QStringLiteral("Corvel"));
    // The incoming form shows the next number of the Handling class before it enters browse state.
    incomingPage_->form().showNextNumber(IncomingClassId::Handling);
    queryPage_->applyPagingChoice();
    incomingPage_->form().enterBrowse();
    panels_[1]->setText(state_.unitName);
    if (!fillLookupCombos(this, context_.db))
        showReadFailure(context_.prompter, context_.db);
    const QDate today = context_.clock.now().date();
    versionLabel_->setText(QStringLiteral("Ver 5.9.2.0  ") + common::dateText(today) + QStringLiteral("  ") +
                           common::weekdayName(today));
    // This runs after the combos are filled. At start-up only the simple choice disables radios;
    // nothing is re-enabled here.
    applyTemplateMode(this, state_.templateChoice);
    tabs_->setCurrentIndex(0);
    outgoingPage_->enterBrowse();
    applyRights();
    // One refresh before the timer starts, so the time appears at once rather than after the first
    // second.
    refreshClock();
    clock_->start();
    // Only administrators start the background document check.
    if (state_.rights == Rights::Administrator)
        startBackgroundCheck();
    return true;
}

// An administrator's login checks the electronic documents while the work goes on.
void MainWindow::startBackgroundCheck() {
    fixityRunner_ =
        new FixityRunner(context_.db.connector(),
                         {incomingEdocFolder(state_, context_.dir), outgoingEdocFolder(context_.dir)}, this);
    connect(fixityCancel_, &QPushButton::clicked, fixityRunner_, &FixityRunner::cancel);
    connect(fixityRunner_, &FixityRunner::progressed, this, [this](int done, int total) {
        // A total of 0 would set both ends of the range to 0, which QProgressBar shows as a busy
        // indicator. The maximum therefore never drops below 1.
        fixityProgress_->setMaximum(std::max(total, 1));
        fixityProgress_->setValue(done);
    });
    connect(fixityRunner_, &FixityRunner::finished, this, &MainWindow::finishBackgroundCheck);
    fixityNote_->setText(QStringLiteral("正在检查电子文档"));
    fixityProgress_->show();
    fixityCancel_->show();
    fixityRunner_->start();
}

void MainWindow::finishBackgroundCheck(bool connected) {
    fixityProgress_->hide();
    fixityCancel_->hide();
    const FixityResult& result = *fixityRunner_->result();
    if (!connected) {
        fixityNote_->setText(QStringLiteral("电子文档检查未能连接数据库"));
        return;
    }
    // Late fingerprints are recorded only from a check that ran to its end. If recording fails,
    // that failure note is shown instead of the summary.
    if (!result.cancelled && !recordLateFingerprints(context_.db, result)) {
        fixityNote_->setText(QStringLiteral("电子文档指纹未能补记"));
        return;
    }
    // The full summary goes into the tooltip. The label gives a short verdict, such as the number
    // of findings.
    fixityNote_->setToolTip(fixitySummary(result));
    if (result.cancelled)
        fixityNote_->setText(QStringLiteral("电子文档检查已取消"));
    else if (result.findings.empty())
        fixityNote_->setText(QStringLiteral("电子文档完好"));
    else
        fixityNote_->setText(QStringLiteral("电子文档检查发现 %1 个问题，请在“信息查询”→“电子文档检查”中查看")
                                 .arg(result.findings.size()));
}

void MainWindow::keepDesktopLauncher() {
    // Any value other than kYes, including an empty one, removes the launcher. kYes creates it,
    // pointing at the corvel file in the program folder.
    if (state_.shortcutSetting != kYes)
        context_.shell.removeDesktopLauncher(kLauncherName);
    else
        context_.shell.createDesktopLauncher(kLauncherName, context_.dir.file(QStringLiteral("corvel")),
                                             QStringLiteral("Corvel，可在设置处配置是否显示在桌面。"));
}

// Only a true administrator sees the administration menu, the audit trail, the recycle bin and the checks.
void MainWindow::applyRights() {
    // Each check compares with Rights::Administrator alone, so every other rights value hides
    // these items.
    adminMenu_->menuAction()->setVisible(state_.rights == Rights::Administrator);
    auditLog_->setVisible(state_.rights == Rights::Administrator);
    for (QAction* action : integrityActions_)
        action->setVisible(state_.rights == Rights::Administrator);
}

void MainWindow::refreshClock() {
    panels_[5]->setText(common::dateText(context_.clock.now()));
}

void MainWindow::openSettings(int tab) {
    // The connection lasts only as long as this dialog. A template choice saved in it is applied
    // to the main window's radios at once.
    SettingsWindow settings(context_, state_, tab, this);
    connect(&settings, &SettingsWindow::templateChoiceSaved, this,
            [this](TemplateChoice choice) { applyTemplateChoice(this, choice); });
    context_.runModal(settings);
}

void MainWindow::openSheetLookup() {
    SheetLookupWindow lookup(context_, state_, this);
    context_.runModal(lookup);
}

void MainWindow::openAuditLog() {
    // This repeats the check that hiding the menu item already implies, so a call from elsewhere
    // also does nothing for other operators.
    if (state_.rights != Rights::Administrator)
        return;
    AuditLogWindow log(context_, this);
    context_.runModal(log);
}

// Windows for administrators only: the menu items are hidden from others, and a call from elsewhere is
// ignored.
void MainWindow::openForAdministrator(const std::function<std::unique_ptr<QDialog>()>& make) {
    if (state_.rights != Rights::Administrator)
        return;
    // The factory runs only after the rights check, so no window is even built for other
    // operators. The window is destroyed when runModal returns.
    const std::unique_ptr<QDialog> window = make();
    context_.runModal(*window);
}

void MainWindow::openRecycleBin() {
    openForAdministrator([this] { return std::make_unique<BinWindow>(context_, state_, this); });
}

void MainWindow::openNumberReport() {
    openForAdministrator([this] { return std::make_unique<NumberReportWindow>(context_, state_, this); });
}

void MainWindow::openFixityCheck() {
    openForAdministrator([this] { return std::make_unique<FixityWindow>(context_, state_, this); });
}

void MainWindow::showAbout() {
    // The about window gets its picture path and the unit name as loaded at start.
    AboutWindow about(context_.dir.file(QStringLiteral("gybt.jpg")), state_.unitName, this);
    context_.runModal(about);
}

void MainWindow::openDocument(const QString& fileName) {
    const QString path = context_.dir.file(fileName);
    // Failing to open the file, because it is missing or no program handles it, is only warned
    // about and never ends the program.
    if (!context_.shell.openFile(path))
        context_.prompter.message(
            QStringLiteral("无法打开“%1”，请检查该文件是否存在以及系统是否有可打开它的程序。").arg(path),
            kFriendlyTitle, common::MessageIcon::Warning);
}

} // namespace corvel
