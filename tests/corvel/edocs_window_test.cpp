// Electronic documents through the real widgets: the buttons of the group "电子版文档" on the incoming
// form, and "打开附件" with the window "电子文档清单" on the query tab.
#include "query_fixture.h"

#include "corvel/widgets/attachment_text.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace corvel;
using namespace corvel_testing;

namespace {

const QString kFilter =
    QStringLiteral("Word文档 (*.doc);;Word2010文档 (*.docx);;Pdf文档 (*.pdf);;EXCEL工作簿文件 "
                   "(*.xls);;Tif文件 (*.tif);;所有文件 (*.*)");

// Files to choose from, outside the program's folder.
struct Sources {
    QTemporaryDir dir;
    // Writes the bytes and returns the full path. The file closes when it leaves scope, before the
    // path reaches the copy code.
    QString make(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

// Gives empty bytes when the file cannot be opened, so a missing copy fails the comparison without
// stopping the test.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects the item texts in row order, so whole-list comparisons also check the order.
QStringList items(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

struct EdocWindow : QueryWindow {
    using QueryWindow::QueryWindow;
    QListWidget* list() const { return find<QListWidget>("列表框收文附件"); }
    // This is the local incoming folder under the fixture's directory. In network mode copies go
    // elsewhere and this folder is never made.
    QString folder() const { return f.file(QStringLiteral("收文电子版")); }
    // Tests create the folder on purpose, since the copy code does not.
    void makeFolder() { ASSERT_TRUE(QDir().mkpath(folder())); }
    // Sets both the current row and the selection, the two things OpenRemoveAndClear clears to
    // mean nothing is chosen.
    void select(int row) {
        list()->setCurrentRow(row);
        list()->item(row)->setSelected(true);
    }
    // The files opened with the desktop's handler.
    std::vector<testing_support::RecordingShell::Call> opened() const {
        // Keeps only openFile calls, so other recorded shell calls do not count.
        std::vector<testing_support::RecordingShell::Call> files;
        for (const auto& call : f.shell.calls)
            if (call.kind == QStringLiteral("openFile"))
                files.push_back(call);
        return files;
    }
};

} // namespace

// Walks the whole incoming path. Registering fills the number, choosing files copies them under
// number-prefixed names, and saving stores the list in the record.
TEST(IncomingEdocs, TwoFilesReplaceThePlaceholderAndAreStoredWithTheRecord) {
    EdocWindow t;
    t.tabs()->setCurrentIndex(0);
    t.makeFolder();
    Sources src;
    const QString a = src.make(QStringLiteral("通知.doc"), "doc bytes");
    const QString b = src.make(QStringLiteral("附表.pdf"), "pdf bytes");
    // The first press assigns 20260001; the second press, after the fields are filled, saves the
    // record.
    t.click("按钮登记");
    ASSERT_EQ(t.find<QLineEdit>("编辑框流水")->text(), QStringLiteral("20260001"));
    EXPECT_EQ(items(t.list()), QStringList{kNoElectronicDocument});

    // The next file dialog is answered with these paths, and the entries follow the same order.
    t.f.prompter.answerFiles({a, b});
    t.click("按钮附件");
    const std::vector<testing_support::PromptCall>& calls = t.f.prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, QStringLiteral("openFiles"));
    EXPECT_EQ(calls[0].text, QStringLiteral("请选择要添加的附件（可多选）..."));
    EXPECT_EQ(items(t.list()),
              (QStringList{QStringLiteral("20260001通知.doc"), QStringLiteral("20260001附表.pdf")}));
    EXPECT_EQ(readFile(QDir(t.folder()).filePath(QStringLiteral("20260001通知.doc"))),
              QByteArray("doc bytes"));
    EXPECT_EQ(readFile(QDir(t.folder()).filePath(QStringLiteral("20260001附表.pdf"))),
              QByteArray("pdf bytes"));

    t.find<QLineEdit>("编辑框来文")->setText(QStringLiteral("省政府"));
    t.find<QLineEdit>("编辑框字号")->setText(QStringLiteral("省发1号"));
    t.find<QLineEdit>("编辑框标题")->setText(QStringLiteral("通知"));
    t.click("按钮登记");
    EXPECT_EQ(t.messageTexts(), QStringList{QStringLiteral("保存成功！")});
    // The entries go to the field 审核 of 承办文件, each followed by a comma.
    EXPECT_TRUE(t.f.db.query(QStringLiteral("select 审核 from 承办文件 where 文件编号='20260001'")));
    t.f.db.moveFirst();
    EXPECT_EQ(t.f.db.readText(QStringLiteral("审核")), QStringLiteral("20260001通知.doc,20260001附表.pdf,"));
    t.f.db.closeQuery();

    // A later file joins them; nothing chosen changes nothing.
    t.f.prompter.answerFiles({a});
    t.click("按钮附件");
    // The same source chosen again becomes a third entry; it is not merged with the one already
    // listed.
    EXPECT_EQ(t.list()->count(), 3);
    t.f.prompter.answerFiles({});
    t.click("按钮附件");
    EXPECT_EQ(t.list()->count(), 3);
    EXPECT_FALSE(t.enabled("按钮扫描"));
}

// With the folder missing, the one warning names the folder in native separators and the chosen
// path, and the placeholder stays.
TEST(IncomingEdocs, AFailedCopyIsReportedAndNotListed) {
    EdocWindow t;
    t.tabs()->setCurrentIndex(0);
    Sources src;
    const QString a = src.make(QStringLiteral("通知.doc"), "x");
    // The folder is missing: nothing can be copied.
    t.f.prompter.answerFiles({a});
    t.click("按钮附件");
    ASSERT_EQ(t.f.prompter.messages().size(), 1u);
    const testing_support::PromptCall& shown = t.f.prompter.messages().front();
    EXPECT_TRUE(shown.text.contains(QDir::toNativeSeparators(t.folder())));
    EXPECT_TRUE(shown.text.contains(a));
    EXPECT_EQ(shown.title, QStringLiteral("温馨提示"));
    EXPECT_EQ(shown.icon, common::MessageIcon::Warning);
    EXPECT_EQ(items(t.list()), QStringList{kNoElectronicDocument});

    // One of two fails: the other is listed.
    t.makeFolder();
    // Cleared so that the message count below covers only the second attempt.
    t.f.prompter.clear();
    // The first path does not exist. The second is copied and listed alone, with one warning for
    // the first.
    t.f.prompter.answerFiles({src.dir.filePath(QStringLiteral("不存在.doc")), a});
    t.click("按钮附件");
    EXPECT_EQ(t.f.prompter.messages().size(), 1u);
    EXPECT_EQ(items(t.list()), QStringList{QStringLiteral("20260001通知.doc")});
}

TEST(IncomingEdocs, ANumberThatWouldLeaveTheFolderIsRefusedBeforeAnyCopy) {
    EdocWindow t;
    t.tabs()->setCurrentIndex(0);
    t.makeFolder();
    Sources src;
    const QString a = src.make(QStringLiteral("通知.doc"), "x");
    // Each number is checked before any file is touched. A slash or two dots anywhere, as in
    // '..2026', give one message quoting the number, and the list keeps its placeholder.
    for (const char* number : {"../../etc/x", "2026/0001", "..2026"}) {
        t.f.prompter.clear();
        t.find<QLineEdit>("编辑框流水")->setText(QString::fromUtf8(number));
        t.f.prompter.answerFiles({a});
        t.click("按钮附件");
        ASSERT_EQ(t.messageTexts().size(), 1) << number;
        EXPECT_TRUE(t.messageTexts().front().startsWith(
            QStringLiteral("收文编号“%1”中含有").arg(QString::fromUtf8(number))));
        EXPECT_EQ(items(t.list()), QStringList{kNoElectronicDocument});
    }
    EXPECT_TRUE(QDir(t.folder()).isEmpty());
    // No '2026' entry appeared in the fixture's directory either.
    EXPECT_FALSE(QFileInfo::exists(t.f.file(QStringLiteral("2026"))));
}

// The list is filled directly, bypassing the copy, so no files exist on disk. Opening only hands a
// path to the recording shell.
TEST(IncomingEdocs, OpenRemoveAndClear) {
    EdocWindow t;
    t.tabs()->setCurrentIndex(0);
    t.list()->clear();
    t.list()->addItems({QStringLiteral("20260001a.doc"), QStringLiteral("20260001b.pdf")});

    // With no row current or selected, each button shows its own 'choose first' message instead of
    // acting.
    t.list()->setCurrentRow(-1);
    t.list()->clearSelection();
    t.click("按钮附件打开1");
    t.click("按钮收删除");
    ASSERT_EQ(t.f.prompter.messages().size(), 2u);
    EXPECT_EQ(t.f.prompter.messages()[0].text, QStringLiteral("请选择要打开的文件"));
    EXPECT_EQ(t.f.prompter.messages()[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(t.f.prompter.messages()[1].text, QStringLiteral("请选择要删除的项目"));
    EXPECT_EQ(t.f.prompter.messages()[1].title, QStringLiteral("温馨提示"));

    t.f.prompter.clear();
    t.select(1);
    t.click("按钮附件打开1");
    ASSERT_EQ(t.opened().size(), 1u);
    EXPECT_EQ(t.opened()[0].kind, QStringLiteral("openFile"));
    // Opening passes the entry joined to the incoming folder as the single argument.
    EXPECT_EQ(t.opened()[0].args, QStringList{QDir(t.folder()).filePath(QStringLiteral("20260001b.pdf"))});

    // A file that cannot be opened is reported.
    t.f.shell.succeed = false;
    t.click("按钮附件打开1");
    ASSERT_EQ(t.f.prompter.messages().size(), 1u);
    EXPECT_TRUE(
        t.f.prompter.messages()[0].text.startsWith(QStringLiteral("无法打开电子文档“20260001b.pdf”")));
    // Restored so that the later steps do not see failing opens.
    t.f.shell.succeed = true;

    // Removing leaves files on disk alone; the last entry gives way to the placeholder.
    t.click("按钮收删除");
    EXPECT_EQ(items(t.list()), QStringList{QStringLiteral("20260001a.doc")});
    t.select(0);
    t.click("按钮收删除");
    EXPECT_EQ(items(t.list()), QStringList{kNoElectronicDocument});

    // The placeholder names no file: opening it does nothing.
    t.f.shell.calls.clear();
    t.f.prompter.clear();
    t.select(0);
    t.click("按钮附件打开1");
    EXPECT_TRUE(t.opened().empty());
    EXPECT_TRUE(t.f.prompter.calls().empty());

    t.list()->addItems({QStringLiteral("x"), QStringLiteral("y")});
    // Clear resets the list to the placeholder whatever it holds.
    t.click("按钮收清空");
    EXPECT_EQ(items(t.list()), QStringList{kNoElectronicDocument});
}

TEST(IncomingEdocs, NetworkModeCopiesIntoTheConfiguredFolder) {
    QTemporaryDir shared;
    // The setup turns local mode off and points the database and file settings at a shared
    // database and a temporary folder. The window must then report networkMode.
    EdocWindow t({}, [&shared](AppFixture& f) {
        f.localSetting(QStringLiteral("单机模式"), QStringLiteral("否"));
        f.makeDatabase(f.file(QStringLiteral("shared.mdb")));
        f.netSetting(QStringLiteral("Address"), f.file(QStringLiteral("shared.mdb")));
        f.netSetting(QStringLiteral("AddressFile"), shared.path());
    });
    ASSERT_TRUE(t.w->state().networkMode);
    t.tabs()->setCurrentIndex(0);
    Sources src;
    t.f.prompter.answerFiles({src.make(QStringLiteral("扫描件.tif"), "tif")});
    t.click("按钮附件");
    // The configured folder exists, so the copy succeeds without any message.
    EXPECT_TRUE(t.f.prompter.messages().empty());
    EXPECT_EQ(readFile(QDir(shared.path()).filePath(QStringLiteral("20260001扫描件.tif"))),
              QByteArray("tif"));
    EXPECT_FALSE(QFileInfo::exists(t.folder()));
}

// Seeds four records: one with a single entry, one with two entries around an empty one, one with
// the default entry text and one with an explicitly empty text.
TEST(QueryEdocs, OneEntryOpensAtOnceSeveralInTheListWindow) {
    EdocWindow t([](AppFixture& f) {
        SeedDoc one{QStringLiteral("20260001")};
        one.edocs = QStringLiteral("20260001a.doc");
        SeedDoc several{QStringLiteral("20260002")};
        several.edocs = QStringLiteral("甲.doc,,乙.pdf,");
        SeedDoc none{QStringLiteral("20260003")};
        SeedDoc empty{QStringLiteral("20260004")};
        empty.edocs = QString();
        for (const SeedDoc& d : {one, several, none, empty})
            ASSERT_TRUE(storeDoc(f.db, kHandlingTable, d));
    });
    t.click("查询");
    ASSERT_EQ(t.grid().model().dataRowCount(), 4);

    // Without a current row nothing happens.
    t.grid().setCurrentIndex({});
    t.click("按钮查询打开附件");
    EXPECT_TRUE(t.opened().empty());

    // Row 1 of the grid holds 20260001, the first record.
    t.selectRow(1);
    t.click("按钮查询打开附件");
    ASSERT_EQ(t.opened().size(), 1u);
    EXPECT_EQ(t.opened()[0].args, QStringList{QDir(t.folder()).filePath(QStringLiteral("20260001a.doc"))});

    // The placeholder and an empty text open nothing.
    t.f.shell.calls.clear();
    t.selectRow(3);
    t.click("按钮查询打开附件");
    t.selectRow(4);
    t.click("按钮查询打开附件");
    EXPECT_TRUE(t.opened().empty());
    // Only the login dialog was ever modal, so neither the placeholder nor the empty text opened
    // the list window.
    EXPECT_EQ(t.f.modals, QStringList{QStringLiteral("登录窗口")});

    // Several entries, an empty one among them, in the window "电子文档清单".
    QStringList listed;
    // This callback runs when the list window opens modally. It checks the buttons, presses open
    // with nothing chosen, opens row 2, tries the empty row 1, then closes with the back button.
    t.f.onModal = [&t, &listed](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("电子文档清单"));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("列表框1"));
        auto* open = dialog.findChild<QPushButton*>(QStringLiteral("按钮1"));
        auto* back = dialog.findChild<QPushButton*>(QStringLiteral("按钮2"));
        EXPECT_EQ(open->text(), QStringLiteral("打开"));
        EXPECT_EQ(back->text(), QStringLiteral("返回"));
        listed = items(list);
        QTest::mouseClick(open, Qt::LeftButton); // nothing selected: nothing opened
        EXPECT_TRUE(t.opened().empty());
        list->setCurrentRow(2);
        QTest::mouseClick(open, Qt::LeftButton);
        list->setCurrentRow(1);
        QTest::mouseClick(open, Qt::LeftButton); // the empty entry names no file
        QTest::mouseClick(back, Qt::LeftButton);
        return dialog.result();
    };
    t.selectRow(2);
    t.click("按钮查询打开附件");
    EXPECT_EQ(t.f.modals.value(1), QStringLiteral("电子文档清单"));
    // The empty piece after the last comma is dropped, and the inner one shows as an empty row.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("甲.doc"), QString(), QStringLiteral("乙.pdf")}));
    ASSERT_EQ(t.opened().size(), 1u);
    EXPECT_EQ(t.opened()[0].args, QStringList{QDir(t.folder()).filePath(QStringLiteral("乙.pdf"))});
    // The empty entry made no shell call, but it did produce a 'cannot open' message quoting an
    // empty name.
    ASSERT_EQ(t.f.prompter.messages().size(), 1u);
    EXPECT_TRUE(t.f.prompter.messages()[0].text.startsWith(QStringLiteral("无法打开电子文档“”")));
}
