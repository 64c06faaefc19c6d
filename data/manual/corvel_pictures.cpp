// Pictures of corvel's windows for its manual: corvel-pictures PROGRAM_FOLDER MANUAL.html.
// Runs corvel on a copy of the program folder's templates with a generated registry, opens each window the
// manual shows and writes it as PNG; exits non-zero, naming what is missing, when a window or control the
// manual relies on is not there.
#include "common/ini/ini_file.h"
#include "common/platform/clock.h"
#include "corvel/app/main_window.h"
#include "corvel/core/base_info.h"
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/query_delete.h"
#include "corvel/integrity/fixity_runner.h"
#include "corvel/scan/sane_device.h"
#include "corvel/scan/scan_opener.h"
#include "corvel/widgets/list_grid.h"
#include "picture_book.h"
#include "picture_seams.h"
#include "sample_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QThread>

using namespace manual_pictures;

namespace {

// The account and passwords the sample registry is created with; the login handler types
// kAdminPassword into the login window.
const QString kAdmin = QStringLiteral("系统管理员");
const QString kAdminPassword = QStringLiteral("管理员口令");
const QString kDbPassword = QStringLiteral("manual-pictures");
// The sizes the main window and the print previews are laid out at before their pictures are
// taken.
const QSize kMainSize(1280, 820);
const QSize kPreviewSize(1000, 760);

class FixedClock : public common::Clock {
public:
    // Every reading is the same moment, so the dates in the pictures, the registry's year and the
    // 查询今天 listing do not change from one run to the next.
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 16), QTime(9, 30)); }
};

// The program folder as shipped: templates and pictures copied, the document folders empty.
bool makeProgramFolder(const QString& shipped, const QString& folder, QString& error) {
    const QDir from(shipped);
    QDir to(folder);
    // The results of mkpath are not checked; only the copies below can fail the folder.
    for (const QString& sub : {QStringLiteral("mb"), QStringLiteral("backup"), QStringLiteral("收文电子版"),
                               QStringLiteral("发文电子版"), QStringLiteral("图像文件")})
        to.mkpath(sub);
    QStringList files = {QStringLiteral("swbt.jpg"), QStringLiteral("gybt.jpg"),
                         QStringLiteral("corvel.svg")};
    // Every .grd template in the shipped mb folder is copied, whatever their number, together with
    // the two images and the icon.
    for (const QString& grd : QDir(from.filePath(QStringLiteral("mb"))).entryList({QStringLiteral("*.grd")}))
        files << QStringLiteral("mb/") + grd;
    for (const QString& file : files) {
        // QFile::copy does not overwrite, so this relies on the fresh scratch folder made for each
        // run.
        if (!QFile::copy(from.filePath(file), to.filePath(file))) {
            error = QStringLiteral("cannot copy %1 from %2").arg(file, shipped);
            return false;
        }
    }
    // One setting is written into peizi.ini before corvel starts, so the program reads it at
    // startup.
    common::IniFile(to.filePath(QStringLiteral("peizi.ini")))
        .write(QStringLiteral("管理项目"), QStringLiteral("单机模式"), QStringLiteral("是"));
    return true;
}

// SANE's virtual scanner stands in for a device, through a configuration of this run's own.
void useVirtualScanner(const QString& folder) {
    // The dll.conf written here lists only SANE's test backend. SANE_CONFIG_DIR points SANE at
    // this folder, so this has to run before any scanner is opened.
    QDir().mkpath(folder);
    QFile conf(QDir(folder).filePath(QStringLiteral("dll.conf")));
    if (conf.open(QIODevice::WriteOnly))
        conf.write("test\n");
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(folder));
}

// Lets a check of electronic documents finish, so the picture shows its outcome.
void waitFor(const corvel::FixityRunner* runner) {
    // A null runner returns at once. Otherwise events are processed every 5 ms so the runner's
    // progress reaches the window before the picture is taken.
    while (runner && runner->running()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

class CorvelShots {
public:
    // receivedCopy is a file to attach as a document's electronic copy.
    CorvelShots(PictureBook& book, ModalScript& modals, PicturePrompter& prompter, corvel::MainWindow& window,
                QString receivedCopy)
        : book_(book), modals_(modals), prompter_(prompter), w_(window),
          receivedCopy_(std::move(receivedCopy)) {}

    // The order matters: sheets prints the sheets that sheetLookup then finds, the tabs are left
    // where the next step expects them, and binSample has already put a document in the bin for
    // integrity.
    void all() {
        incomingClasses();
        modification();
        electronicDocuments();
        sheets();
        query();
        outgoing();
        sheetLookup();
        settings();
        menus();
        auditLog();
        integrity();
        about();
    }

private:
    // Every lookup starts from the main window; a missing control is recorded as a failure by the
    // book and nullptr is returned.
    template <typename T = QWidget> T* find(const char* name) {
        return book_.find<T>(&w_, QString::fromUtf8(name));
    }
    // The helpers do nothing on a missing control, because the book has already recorded it, so
    // later steps still run and every missing control gets named.
    void click(const char* name) {
        if (auto* button = find<QAbstractButton>(name))
            button->click();
    }
    // A button of a window other than the main window.
    void clickIn(QWidget& window, const char* name) {
        if (auto* button = book_.find<QAbstractButton>(&window, QString::fromUtf8(name)))
            button->click();
    }
    void type(const char* name, const QString& text) {
        if (auto* box = find<QLineEdit>(name))
            box->setText(text);
    }
    void trigger(const char* action) {
        if (auto* a = find<QAction>(action))
            a->trigger();
    }
    // Index 0, 1 and 2 are the tabs used for incoming documents, the query and outgoing documents,
    // in that order below.
    void tab(int index) {
        if (auto* tabs = find<QTabWidget>("高级选择夹1"))
            tabs->setCurrentIndex(index);
    }
    void shoot(const QString& picture) { book_.take(&w_, picture, kMainSize); }
    // A print preview the action opens, pictured.
    void preview(const QString& picture, const std::function<void()>& open) {
        bool shown = false;
        prompter_.onPreview = [&](QWidget& dialog) {
            shown = true;
            book_.take(&dialog, picture, kPreviewSize);
        };
        open();
        prompter_.onPreview = nullptr;
        // A preview that never opens is recorded as a failure, so a broken print action cannot
        // pass without notice.
        if (!shown)
            book_.fail(QStringLiteral("%1: no print preview opened").arg(picture));
    }
    corvel::ListGrid* list(const char* name) { return find<corvel::ListGrid>(name); }
    // Makes the row current, then emits the double-click signal as a user's double-click would.
    void pickRow(const char* listName, int row) {
        if (corvel::ListGrid* grid = list(listName)) {
            grid->setCurrentDataRow(row);
            Q_EMIT grid->rowDoubleClicked(row);
        }
    }

    void incomingClasses() {
        tab(0);
        click("单选框全显");
        click("查询今天");
        shoot(QStringLiteral("收文处理"));
        const std::array<std::pair<const char*, QString>, 3> classes{
            std::pair{"单选框承办", QStringLiteral("收文登记-承办件")},
            {"单选框传阅", QStringLiteral("收文登记-呈阅件")},
            {"单选框活动", QStringLiteral("收文登记-活动件")}};
        // Each class is selected, its registration window is opened, the same sample sender,
        // number and title are typed, and the window is pictured before 按钮6 is clicked.
        for (const auto& [radio, picture] : classes) {
            click(radio);
            click("按钮登记");
            type("编辑框来文", QStringLiteral("市人民政府办公室"));
            type("编辑框字号", QStringLiteral("市政办发〔2026〕18号"));
            type("编辑框标题", QStringLiteral("关于做好春季农业生产工作的通知"));
            shoot(picture);
            click("按钮6");
        }
        // Leaves 单选框承办 selected for the steps after this one.
        click("单选框承办");
    }

    void modification() {
        pickRow("高级表格收文", 2);
        // The prompter is primed with one yes answer before the modify button runs.
        prompter_.yesAnswers = 1;
        click("按钮修改");
        shoot(QStringLiteral("修改补充"));
        click("按钮6");
    }

    void electronicDocuments() {
        pickRow("高级表格收文", 1);
        prompter_.yesAnswers = 1;
        click("按钮修改");
        // The next file dialog returns the received copy, so 按钮附件 attaches it without a chooser.
        prompter_.nextOpen = receivedCopy_;
        click("按钮附件");
        // Only the 电子版文档 part is pictured, as it is laid out.
        book_.takePart(find("电子版文档"), QStringLiteral("电子版文档"));
        modals_.picture(
            QStringLiteral("数码设备文件扫描"), [this] { click("按钮扫描"); }, QStringLiteral("扫描"),
            QSize(900, 360), [this](QDialog& scan) { clickIn(scan, "获取默认值按钮"); });
        click("按钮6");
    }

    void sheets() {
        click("单选框全显");
        click("查询今天");
        if (corvel::ListGrid* grid = list("高级表格收文")) {
            // Rows 1 and 2 are ticked so the preview and the printing below cover two documents.
            grid->model().setTicked(1, true);
            grid->model().setTicked(2, true);
        }
        book_.takeMenu(find<QMenu>("打印收文单"), QStringLiteral("打印菜单"));
        preview(QStringLiteral("处理单预览"), [this] { trigger("打印单预览"); });
        // Printed sheets get their numbers, which the sheet lookup finds.
        trigger("直接打印");
    }

    void query() {
        tab(1);
        click("选择框标题查");
        type("编辑框查标题", QStringLiteral("通知"));
        click("查询");
        shoot(QStringLiteral("收文查询"));
        // The register holds what the list shows: every result, not one page.
        click("选择框全显");
        // The register picture is the preview that 按钮5 opens.
        preview(QStringLiteral("收文登记簿"), [this] { click("按钮5"); });
    }

    void outgoing() {
        tab(2);
        click("查询发文");
        shoot(QStringLiteral("发文登记管理"));
        click("按钮登记1");
        type("编辑框标题1", QStringLiteral("关于报送一季度安全生产情况的报告"));
        type("编辑框字号1", QStringLiteral("示交发〔2026〕41号"));
        shoot(QStringLiteral("发文登记"));
        // A new listing leaves the registration unsaved.
        click("查询发文");
        pickRow("高级表格发文", 1);
        preview(QStringLiteral("发文处理笺"), [this] { click("按钮打印处理笺"); });
        click("选择框标题1");
        type("编辑框标1", QStringLiteral("通知"));
        click("查询发文");
        shoot(QStringLiteral("发文查询"));
        preview(QStringLiteral("发文清单"), [this] { click("按钮15"); });
        // Returns to tab 0 for the steps that follow.
        tab(0);
    }

    void sheetLookup() {
        modals_.picture(
            QStringLiteral("打印单查询"), [this] { trigger("打印单查询"); }, QStringLiteral("打印单查询"), {},
            [this](QDialog& lookup) {
                clickIn(lookup, "按钮查询");
                // The first sheet found, shown as it was printed.
                if (auto* found = book_.find<corvel::ListGrid>(&lookup, QStringLiteral("高级表格1")))
                    found->setCurrentDataRow(1);
            });
    }

    void settings() {
        const QStringList pages{QStringLiteral("单位及人员管理"), QStringLiteral("来文单位及承办单位设置"),
                                QStringLiteral("其他设置"), QStringLiteral("预设内容")};
        modals_.expect(
            QStringLiteral("软件设置"), [this] { trigger("单位及用户管理"); },
            [this, pages](QDialog& settings) {
                auto* tabs = book_.find<QTabWidget>(&settings, QStringLiteral("设置选择夹"));
                // The page names pair with the tab indices in order, so pages has to list them in
                // the tab order of 设置选择夹.
                for (int i = 0; tabs && i < pages.size(); ++i) {
                    tabs->setCurrentIndex(i);
                    book_.take(&settings, pages[i], QSize(820, 520));
                }
                // The new year's buttons show once 启用 is cleared, the values typed and 启用 ticked again.
                if (tabs)
                    tabs->setCurrentIndex(0);
                // If the box is ticked it is clicked twice and ends ticked; if it is clear it is
                // clicked once, which also leaves it ticked.
                if (auto* arm = book_.find<QAbstractButton>(&settings, QStringLiteral("选择框1"))) {
                    if (arm->isChecked())
                        arm->click();
                    arm->click();
                }
                book_.take(&settings, QStringLiteral("启用新年度"), QSize(820, 520));
                if (tabs)
                    tabs->setCurrentIndex(2);
                // Both address windows open from buttons on tab 2.
                pathWindow(settings, "按钮网络", QStringLiteral("配置内网数据库"),
                           QStringLiteral("postgresql://corvel@dbserver/corvel"));
                pathWindow(settings, "按钮网络1", QStringLiteral("配置电子文档路径"),
                           QStringLiteral("/srv/registry/收文电子版"));
                // Rejecting the settings window leaves the settings unchanged.
                return int(QDialog::Rejected);
            });
    }

    // The window as an administrator fills it in, left without saving.
    void pathWindow(QDialog& settings, const char* button, const QString& window, const QString& typed) {
        // open captures settings and button by reference, which is sound because expect calls it
        // before this returns.
        modals_.picture(
            window, [&] { clickIn(settings, button); }, window, {},
            [this, typed](QDialog& path) {
                if (auto* address = book_.find<QLineEdit>(&path, QStringLiteral("编辑框_地址")))
                    address->setText(typed);
            });
    }

    void menus() {
        // Each name is both the menu's object name and the start of its picture's name, for
        // example 帮助 gives 帮助菜单.
        for (const char* menu : {"基础信息设置", "信息查询", "帮助"})
            book_.takeMenu(find<QMenu>(menu), QString::fromUtf8(menu) + QStringLiteral("菜单"));
    }

    void auditLog() {
        modals_.picture(
            QStringLiteral("操作日志"), [this] { trigger("操作日志"); }, QStringLiteral("操作日志"),
            QSize(1000, 600), [this](QDialog& log) { clickIn(log, "查询按钮"); });
    }

    void integrity() {
        modals_.picture(
            QStringLiteral("已删除文件"), [this] { trigger("已删除文件"); }, QStringLiteral("已删除文件"),
            QSize(1000, 420));
        modals_.picture(
            QStringLiteral("编号检查"), [this] { trigger("编号检查"); }, QStringLiteral("编号检查"),
            QSize(900, 420), [this](QDialog& report) { clickIn(report, "检查按钮"); });
        modals_.picture(
            QStringLiteral("电子文档检查"), [this] { trigger("电子文档检查"); },
            QStringLiteral("电子文档检查"), QSize(900, 420),
            [this](QDialog& check) {
                clickIn(check, "开始检查按钮");
                // The picture is taken only after the runner that 开始检查按钮 started has finished.
                waitFor(check.findChild<corvel::FixityRunner*>());
            });
    }

    void about() {
        modals_.picture(
            QStringLiteral("关于本软件"), [this] { trigger("关于本软件"); }, QStringLiteral("关于本软件"));
    }

    PictureBook& book_;
    ModalScript& modals_;
    PicturePrompter& prompter_;
    corvel::MainWindow& w_;
    QString receivedCopy_;
};

// The latest 承办件 deleted as a duplicate, and a file no document names, for the bin and the checks.
bool binSample(corvel::RegistryDb& db, const QString& folder) {
    corvel::AppState state;
    // Base information is loaded into state, which the deletion call needs.
    if (!corvel::loadBaseInfo(db, state))
        return false;
    const std::optional<QVariantMap> last =
        db.firstRow(QStringLiteral("select max(文件编号) as 编号 from 承办文件"));
    QFile stray(QDir(folder).filePath(QStringLiteral("收文电子版/旧版通知.doc")));
    // The stray file is five bytes long and no document names it; a short write fails the sample.
    return last && stray.open(QIODevice::WriteOnly) && stray.write("draft") == 5 &&
           corvel::deleteIncomingDocument(
               db, state, last->value(QStringLiteral("编号")).toString(),
               {QStringLiteral("重复登记"), QDir(folder).filePath(QStringLiteral("收文电子版"))});
}

// Starts corvel on a sample registry in the scratch folder, logged in as its administrator, and pictures it.
void shootCorvel(PictureBook& book, const QString& shipped, const QDir& scratch) {
    const QString folder = scratch.filePath(QStringLiteral("corvel"));
    useVirtualScanner(scratch.filePath(QStringLiteral("sane")));
    QString error;
    // Constructed before the registry is created, so the clock's year names the registry's first
    // year.
    FixedClock clock;
    PicturePrompter prompter(scratch.path());
    if (!makeProgramFolder(shipped, folder, error) ||
        !corvel::createRegistryDatabase({QDir(folder).filePath(QStringLiteral("swdata.mdb")), kDbPassword,
                                         kAdmin, kAdminPassword, QString::number(clock.now().date().year()),
                                         QStringLiteral("示例市交通运输局")},
                                        error))
        return book.fail(error);
    {
        corvel::RegistryDb db;
        db.auditActor() = {kAdmin, QStringLiteral("办公室"), [&clock] { return clock.now(); }};
        if (!db.open(QDir(folder).filePath(QStringLiteral("swdata.mdb")), kDbPassword) ||
            !fillSampleRegistry(db, prompter, clock.now().date(), error) || !binSample(db, folder))
            return book.fail(error.isEmpty() ? QStringLiteral("cannot open the sample registry") : error);
    }

    corvel::RegistryDb db;
    QuietShell shell;
    QuietControl control;
    ModalScript modals(book);
    corvel::CorvelContext context{db,         prompter, clock, shell, control, common::ProgramDir(folder),
                                  kDbPassword};
    // Every modal window corvel opens goes through the script instead of exec(), and so does the
    // scan window, which gets the same runner.
    context.runModal = [&modals](QDialog& dialog) { return modals.run(dialog); };
    corvel::SaneScanDevice scanner;
    context.scanImages = corvel::scanWindowOpener(scanner, prompter, context.dir, context.runModal);

    corvel::MainWindow window(context);
    bool started = false;
    // start() opens the login window. The handler types the password, pictures the window, clicks
    // OK and returns the dialog's own result as exec's result.
    modals.expect(
        QStringLiteral("登录窗口"), [&] { started = window.start(); },
        [&book](QDialog& login) {
            if (auto* password = book.find<QLineEdit>(&login, QStringLiteral("口令编辑框")))
                password->setText(kAdminPassword);
            book.take(&login, QStringLiteral("登录"));
            if (auto* ok = book.find<QAbstractButton>(&login, QStringLiteral("登录按钮")))
                ok->click();
            return login.result();
        });
    if (!started)
        return book.fail(
            QStringLiteral("corvel did not start: %1").arg(prompter.messages.join(QLatin1Char(' '))));
    // A background check started by start() is allowed to finish, so it cannot change the window
    // while the pictures are taken.
    waitFor(window.backgroundCheck());
    const QString receivedCopy = scratch.filePath(QStringLiteral("来文扫描件.jpg"));
    // The attached electronic copy is a copy of the shipped swbt.jpg, placed in the scratch
    // folder.
    QFile::copy(QDir(folder).filePath(QStringLiteral("swbt.jpg")), receivedCopy);
    CorvelShots(book, modals, prompter, window, receivedCopy).all();
}

} // namespace

int main(int argc, char* argv[]) {
    return runPictureProgram(argc, argv, QStringLiteral("Corvel"), QStringLiteral("corvel"), shootCorvel);
}
