// 信息查询 → 已删除文件, 编号检查 and 电子文档检查 through the main window, and the check after an
// administrator's login.
#include "app_fixture.h"

#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/query_delete.h"
#include "corvel/integrity/fixity_runner.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/list_grid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

using namespace corvel;
using namespace corvel_testing;

namespace {

struct IntegrityWindow : StartedWindow {
    // Before the window starts, both electronic-document folders are made. The incoming folder
    // also gets a one-byte file that belongs to no document. The login check and the file check
    // must both report that file.
    IntegrityWindow()
        : StartedWindow(0, [](AppFixture& f) {
              QDir(f.dir.path()).mkpath(QStringLiteral("收文电子版"));
              QDir(f.dir.path()).mkpath(QStringLiteral("发文电子版"));
              QFile orphan(f.file(QStringLiteral("收文电子版/多余.doc")));
              EXPECT_TRUE(orphan.open(QIODevice::WriteOnly) && orphan.write("x") == 1);
          }) {}

    // The incoming electronic-document folder that deletes receive as the folder to move files
    // from.
    QString edocs() const { return f.file(QStringLiteral("收文电子版")); }

    // Runs the menu item; its window is driven by drive, which gets the window as shown.
    void open(const char* item, const std::function<void(QDialog&)>& drive) {
        // Each modal window the menu item opens runs drive while shown and then returns Rejected.
        // The dialog therefore closes as soon as the checks in drive finish.
        f.onModal = [drive](QDialog& dialog) {
            drive(dialog);
            return int(QDialog::Rejected);
        };
        // The menu action is found by object name and triggered as a user would choose it.
        w->findChild<QAction*>(QString::fromUtf8(item))->trigger();
    }

    // Reads one column's text from data rows 1 through dataRowCount of the named grid.
    static QStringList column(QDialog& dialog, const char* grid, int column) {
        QStringList texts;
        const ListGridModel& model = dialog.findChild<ListGrid*>(QString::fromUtf8(grid))->model();
        for (int row = 1; row <= model.dataRowCount(); ++row)
            texts << model.text(row, column);
        return texts;
    }
    static void press(QDialog& dialog, const char* button) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    }
};

// Message boxes shown, as "title|text".
QStringList shownMessages(const testing_support::ScriptedPrompter& prompter) {
    // Only message boxes are collected; questions answered from the script are left out.
    QStringList shown;
    for (const testing_support::PromptCall& call : prompter.messages())
        shown << call.title + QLatin1Char('|') + call.text;
    return shown;
}

// A 2026 handling record with no electronic document, for the window tests.
IncomingRecord document(const QString& number) {
    IncomingRecord r;
    r.number = number;
    r.title = QStringLiteral("通知") + number;
    r.received = QDate(2026, 5, 3);
    r.copies = QStringLiteral("1");
    r.attachments = kNoElectronicDocument;
    return r;
}

} // namespace

TEST(IntegrityWindows, TheLoginCheckFindsTheOrphanAndTheMenusAreForAdministratorsOnly) {
    IntegrityWindow t;
    // The check started at login is waited on for up to 20 seconds. Its one problem is the orphan
    // file placed by the fixture. After the check the progress bar is hidden, and the three menu
    // items are visible to the administrator who logged in.
    FixityRunner* check = t.w->backgroundCheck();
    ASSERT_TRUE(check);
    QTRY_VERIFY_WITH_TIMEOUT(!check->running(), 20000);
    EXPECT_EQ(t.find<QLabel>("电子文档检查结果")->text(),
              QStringLiteral("电子文档检查发现 1 个问题，请在“信息查询”→“电子文档检查”中查看"));
    EXPECT_FALSE(t.find<QProgressBar>("电子文档检查进度")->isVisible());
    for (const char* item : {"已删除文件", "编号检查", "电子文档检查"})
        EXPECT_TRUE(t.w->findChild<QAction*>(QString::fromUtf8(item))->isVisible()) << item;
}

TEST(IntegrityWindows, TheBinRestoresAndPurgesAfterTwoQuestions) {
    IntegrityWindow t;
    for (const char* n : {"20260001", "20260002"})
        ASSERT_EQ(insertIncoming(t.f.db, IncomingClassId::Handling, document(QString::fromUtf8(n))),
                  StoreResult::Saved);
    for (const char* n : {"20260001", "20260002"})
        ASSERT_TRUE(deleteIncomingDocument(t.f.db, t.w->state(), QString::fromUtf8(n),
                                           {QStringLiteral("重复登记"), t.edocs()}));

    // Newest first: 20260002 is row 1. Restored after Yes.
    t.f.prompter.answerYes();
    t.open("已删除文件", [](QDialog& bin) {
        EXPECT_EQ(bin.windowTitle(), QStringLiteral("已删除文件"));
        EXPECT_EQ(IntegrityWindow::column(bin, "回收站列表", 2), (QStringList{"20260002", "20260001"}));
        EXPECT_EQ(IntegrityWindow::column(bin, "回收站列表", 4), (QStringList{"重复登记", "重复登记"}));
        bin.findChild<ListGrid*>(QStringLiteral("回收站列表"))->setCurrentDataRow(1);
        IntegrityWindow::press(bin, "恢复按钮");
        EXPECT_EQ(IntegrityWindow::column(bin, "回收站列表", 2), QStringList{"20260001"});
    });
    EXPECT_EQ(shownMessages(t.f.prompter), QStringList{"温馨提示|已按原编号“20260002”恢复该文件。"});
    EXPECT_EQ(t.f.db.scalarInteger(QStringLiteral("select count(*) from 承办文件 where 文件编号='20260002'")),
              1);

    // Purging asks twice; No at the second question keeps the entry.
    t.f.prompter.clear();
    t.f.prompter.answerYes();
    t.f.prompter.answerNo();
    t.f.prompter.answerYes();
    t.f.prompter.answerYes();
    t.open("已删除文件", [](QDialog& bin) {
        auto* grid = bin.findChild<ListGrid*>(QStringLiteral("回收站列表"));
        grid->setCurrentDataRow(1);
        IntegrityWindow::press(bin, "彻底删除按钮");
        // Column 7 shows the entry's state, still 在回收站 after the refused purge.
        EXPECT_EQ(IntegrityWindow::column(bin, "回收站列表", 7), QStringList{"在回收站"});
        grid->setCurrentDataRow(1);
        IntegrityWindow::press(bin, "彻底删除按钮");
        EXPECT_TRUE(IntegrityWindow::column(bin, "回收站列表", 2).isEmpty());
        // Purged entries are hidden until 显示已清除 is ticked. After ticking it, the single row shows
        // 已清除.
        bin.findChild<QCheckBox*>(QStringLiteral("显示已清除"))->click();
        EXPECT_EQ(IntegrityWindow::column(bin, "回收站列表", 7), QStringList{"已清除"});
        // A purged entry is final.
        grid->setCurrentDataRow(1);
        IntegrityWindow::press(bin, "恢复按钮");
    });
    const std::vector<testing_support::PromptCall>& calls = t.f.prompter.calls();
    ASSERT_GE(calls.size(), 4u);
    // The first two calls are the purge's two questions. The first question warns that the purge
    // cannot be undone.
    EXPECT_EQ(calls[0].text,
              QStringLiteral("彻底删除后文件及其电子文档不能再恢复。要彻底删除编号“20260001”的文件吗？"));
    EXPECT_EQ(calls[0].icon, common::MessageIcon::Warning);
    EXPECT_EQ(calls[1].text, QStringLiteral("再次确认：真的要彻底删除编号“20260001”的文件吗？"));
    EXPECT_EQ(shownMessages(t.f.prompter),
              (QStringList{"温馨提示|编号“20260001”的文件已彻底删除。",
                           "温馨提示|编号“20260001”的文件已彻底删除，不能再恢复或删除。"}));
    EXPECT_TRUE(t.f.prompter.scriptUsedUp());
}

TEST(IntegrityWindows, TheNumberReportExplainsGapsAndPrintsAndExports) {
    IntegrityWindow t;
    for (const char* n : {"20260001", "20260002", "20260003"})
        ASSERT_EQ(insertIncoming(t.f.db, IncomingClassId::Handling, document(QString::fromUtf8(n))),
                  StoreResult::Saved);
    ASSERT_TRUE(deleteIncomingDocument(t.f.db, t.w->state(), QStringLiteral("20260002"),
                                       {QStringLiteral("登记错误"), t.edocs()}));
    // The year box starts at 2026. Only 20260002 is missing, and its reason is that it sits in the
    // bin.
    t.open("编号检查", [&t](QDialog& report) {
        EXPECT_EQ(report.findChild<QLineEdit*>(QStringLiteral("年度编辑框"))->text(), QStringLiteral("2026"));
        // Printing before a check says what to do first.
        IntegrityWindow::press(report, "打印按钮");
        IntegrityWindow::press(report, "检查按钮");
        EXPECT_EQ(IntegrityWindow::column(report, "编号检查列表", 0), QStringList{"20260002"});
        EXPECT_EQ(IntegrityWindow::column(report, "编号检查列表", 2), QStringList{"已删除，在回收站"});
        EXPECT_EQ(report.findChild<QLabel*>(QStringLiteral("结果标签"))->text(),
                  QStringLiteral("2026年承办件：缺号 1 个（无法解释 0 个），重号 0 个"));
        // After the check, printing makes one PDF, and export opens 查询记录.xlsx through the shell.
        IntegrityWindow::press(report, "打印按钮");
        IntegrityWindow::press(report, "导出按钮");
        // Another class has nothing to report.
        report.findChild<QComboBox*>(QStringLiteral("类别组合框"))->setCurrentIndex(1);
        IntegrityWindow::press(report, "检查按钮");
        EXPECT_TRUE(IntegrityWindow::column(report, "编号检查列表", 0).isEmpty());
        (void)t;
    });
    EXPECT_EQ(shownMessages(t.f.prompter), QStringList{"温馨提示|请先按“检查”得出结果，再打印。"});
    // Only one PDF exists because the print before the check was refused with a message.
    const QStringList pdfs = t.f.prompter.pdfs();
    ASSERT_EQ(pdfs.size(), 1);
    const QString printed = testing_support::pdfText(pdfs.front());
    // The printout must carry the heading, the number, the finding, the gap reason and the delete
    // reason.
    for (const char* text : {"2026年承办件编号检查", "20260002", "缺号", "已删除，在回收站", "登记错误"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text << "\n" << printed.toStdString();
    ASSERT_FALSE(t.f.shell.calls.empty());
    EXPECT_EQ(t.f.shell.calls.back().args, QStringList{t.f.file(QStringLiteral("查询记录.xlsx"))});
}

TEST(IntegrityWindows, TheFileCheckListsProblemsAndRerecordsOnlyChangedFiles) {
    IntegrityWindow t;
    // The login check must finish before the check is started from the menu.
    QTRY_VERIFY_WITH_TIMEOUT(!t.w->backgroundCheck()->running(), 20000);
    t.open("电子文档检查", [](QDialog& check) {
        IntegrityWindow::press(check, "开始检查按钮");
        auto* runner = check.findChild<FixityRunner*>();
        ASSERT_TRUE(runner);
        QTRY_VERIFY_WITH_TIMEOUT(!runner->running(), 20000);
        // The only problem is the orphan, listed by file name with its kind 多余文件.
        EXPECT_EQ(IntegrityWindow::column(check, "检查结果列表", 1), QStringList{"多余.doc"});
        EXPECT_EQ(IntegrityWindow::column(check, "检查结果列表", 2), QStringList{"多余文件"});
        check.findChild<ListGrid*>(QStringLiteral("检查结果列表"))->setCurrentDataRow(1);
        // Re-recording is offered only for a changed file. With the orphan selected, the message
        // box asks for a 文件已改变 row instead.
        IntegrityWindow::press(check, "重新记录按钮");
    });
    EXPECT_EQ(shownMessages(t.f.prompter), QStringList{"温馨提示|请先在列表中选择一个“文件已改变”的文件。"});
}
