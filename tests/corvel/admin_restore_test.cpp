/*
 * Tests restoring the registry database from a backup file through 按钮6 of the settings window. The
 * fixture first makes a real backup of the local database with backupDatabase. It then renames the
 * unit in the live file to 还原前. A restore therefore shows as the unit returning to 测试单位, and a
 * refused restore as 还原前 staying. Each restore is scripted as a file answer followed by a yes or
 * no answer. The tests then check the prompts, the messages, the restart count, whether the live
 * connection was closed, the audit trail of the restored file, and that no swdata.mdb.* files are
 * left beside the database.
 */
#include "settings_fixture.h"

#include "corvel/admin/database_backup.h"
#include "corvel/admin/database_restore.h"
#include "corvel/db/audit_query.h"

#include <QDir>
#include <QFile>

using namespace corvel;
using namespace corvel_testing;

namespace {

struct RestoreFixture : SettingsFixture {
    QString backup;
    RestoreFixture() {
        // value_or(QString()) turns a failed backup into an empty path, and the next line reports
        // that.
        backup = backupDatabase(localDatabase(context.dir), context.dir, kDbPassword, state.year, clock.now())
                     .value_or(QString());
        EXPECT_FALSE(backup.isEmpty());
        // The rename happens after the backup, so the backup still holds 测试单位.
        EXPECT_TRUE(db.execute(QStringLiteral("update 基础信息 set 单位名称=?"), {QStringLiteral("还原前")}));
    }
    // Any file in the folder named swdata.mdb followed by a dot and more text counts as a
    // leftover. A -journal file does not match this pattern.
    QStringList leftovers() {
        return QDir(dir.path()).entryList({QStringLiteral("swdata.mdb.*")}, QDir::Files);
    }
};

} // namespace

TEST(CorvelRestore, AChosenBackupReplacesTheFileAndTheProgramRestarts) {
    RestoreFixture f;
    // The file answer is used by the open-file prompt, and the yes by the confirmation that
    // follows.
    f.prompter.answerFile(f.backup);
    f.prompter.answerYes();
    f.press("按钮6");
    ASSERT_GE(f.prompter.calls().size(), 2u);
    EXPECT_EQ(f.prompter.calls()[0].kind, QStringLiteral("openFile"));
    // The prompter records the file filter in the call's title field.
    EXPECT_EQ(f.prompter.calls()[0].title, QStringLiteral("mdb文件 (*.mdb)"));
    EXPECT_EQ(f.prompter.calls()[1].text, QStringLiteral("你真的还原选中的次备份收发文数据吗？"));
    EXPECT_EQ(f.prompter.calls()[1].title, QStringLiteral("信息："));
    EXPECT_TRUE(f.prompter.messages().empty());
    EXPECT_EQ(f.control.restarts, 1);
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_FALSE(f.db.isOpen()) << "the file was not replaced under an open connection";
    EXPECT_EQ(unitOf(f.file(QStringLiteral("swdata.mdb"))), QStringLiteral("测试单位"));
    EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QFile::exists(f.backup)) << "the backup itself stays";
    // The restored file's trail ends with the restore, its chain whole.
    RegistryDb restored;
    ASSERT_TRUE(restored.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    const std::vector<AuditRecord> trail = auditRecords(restored, {});
    ASSERT_FALSE(trail.empty());
    EXPECT_EQ(trail.back().action, QStringLiteral("数据恢复"));
    // The restore's audit record names the backup by its file name only, without the folder.
    EXPECT_EQ(trail.back().key, QFileInfo(f.backup).fileName());
    // No broken link is found, so adding the restore record kept the chain valid over the restored
    // rows.
    EXPECT_EQ(verifyAuditChain(restored).firstBroken, std::nullopt);
}

TEST(CorvelRestore, CancellingOrNoChangesNothing) {
    RestoreFixture f;
    // An empty file answer ends the first press before any question. The second press asks and
    // gets no.
    f.prompter.answerFile(QString());
    f.press("按钮6");
    f.prompter.answerFile(f.backup);
    f.prompter.answerNo();
    f.press("按钮6");
    // Every queued answer was used, so the cancelled press did not take the no meant for the
    // second press.
    EXPECT_TRUE(f.prompter.scriptUsedUp());
    EXPECT_TRUE(f.prompter.messages().empty());
    EXPECT_EQ(f.control.restarts, 0);
    ASSERT_TRUE(f.db.isOpen());
    EXPECT_EQ(unitOf(f.file(QStringLiteral("swdata.mdb"))), QStringLiteral("还原前"));
}

TEST(CorvelRestore, AFileThatIsNoRegistryOrFailsToSwapLeavesTheCurrentFileInPlace) {
    // Each case builds its bad source inside a fresh fixture and gives the message expected for
    // it.
    struct Case {
        const char* what;
        std::function<QString(RestoreFixture&)> source;
        const char* message;
    };
    const Case cases[] = {
        {"a text file",
         [](RestoreFixture& f) {
             QFile text(f.file(QStringLiteral("backup/坏.mdb")));
             EXPECT_TRUE(text.open(QIODevice::WriteOnly));
             text.write("not a database");
             return text.fileName();
         },
         "选中的文件不能用数据库口令打开，或不是收发文数据库，数据没有还原。"},
        {"another password",
         [](RestoreFixture& f) {
             const QString other = f.file(QStringLiteral("backup/other.mdb"));
             QString error;
             // A registry made with another database password, so the registry's own password
             // cannot open it.
             EXPECT_TRUE(createRegistryDatabase({other, QStringLiteral("别的口令"), kAdmin, kAdminPassword,
                                                 QStringLiteral("2020"), QStringLiteral("别处")},
                                                error));
             return other;
         },
         "选中的文件不能用数据库口令打开，或不是收发文数据库，数据没有还原。"},
        {"a keyed database without the registry's tables",
         [](RestoreFixture& f) {
             const QString other = f.file(QStringLiteral("backup/empty.mdb"));
             RegistryDb empty;
             // The fixture's own backup loses one registry table and is then moved to a new name.
             // It opens with the right password but lacks a table.
             EXPECT_TRUE(empty.open(f.backup, kDbPassword));
             EXPECT_TRUE(empty.execute(QStringLiteral("drop table 历史收文")));
             empty.close();
             QFile::rename(f.backup, other);
             return other;
         },
         "选中的文件不能用数据库口令打开，或不是收发文数据库，数据没有还原。"},
        {"an unfinished transaction of the current file",
         [](RestoreFixture& f) {
             // An empty journal file beside the live database stands for an unfinished
             // transaction. The valid backup passes the checks and then fails at the swap.
             QFile journal(f.file(QStringLiteral("swdata.mdb-journal")));
             EXPECT_TRUE(journal.open(QIODevice::WriteOnly));
             return f.backup;
         },
         "数据库恢复失败"},
    };
    for (const Case& c : cases) {
        RestoreFixture f;
        const QString source = c.source(f);
        f.prompter.answerFile(source);
        f.prompter.answerYes();
        f.press("按钮6");
        ASSERT_EQ(f.prompter.messages().size(), 1u) << c.what;
        EXPECT_EQ(f.prompter.messages()[0].text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(f.prompter.messages()[0].title, QStringLiteral("数据恢复"));
        // All four failures use the same title and a critical icon. Only the journal case has
        // different text.
        EXPECT_EQ(f.prompter.messages()[0].icon, common::MessageIcon::Critical);
        EXPECT_EQ(f.control.restarts, 0) << c.what;
        EXPECT_TRUE(f.db.isOpen()) << c.what;
        // The live data still holds 还原前, read through the connection that stayed open.
        EXPECT_EQ(f.db.scalarInteger(QStringLiteral("select count(*) from 基础信息 where 单位名称='还原前'")),
                  1)
            << c.what;
        // A failed swap also leaves no swdata.mdb.* file behind.
        EXPECT_TRUE(f.leftovers().isEmpty()) << c.what;
    }
}

TEST(CorvelRestore, InNetworkModeTheSharedFileInUseIsReplaced) {
    // Plain SettingsFixture is used, and its connection is reopened on a shared file. This shows
    // the restore replaces the file in use, not the local swdata.mdb.
    SettingsFixture f;
    const QString shared = f.file(QStringLiteral("共享/shared.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shared).path()));
    f.makeDatabase(shared);
    f.db.close();
    ASSERT_TRUE(f.db.open(shared, kDbPassword));
    const QString other = f.file(QStringLiteral("backup/older.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).path()));
    // A second registry with year 2019 serves as the backup to restore.
    f.makeDatabase(other, QStringLiteral("2019"));
    RegistryDb older;
    ASSERT_TRUE(older.open(other, kDbPassword));
    // 旧库 marks the older file, so the restored shared file can be recognised.
    ASSERT_TRUE(older.execute(QStringLiteral("update 基础信息 set 单位名称='旧库'")));
    older.close();
    f.prompter.answerFile(other);
    f.prompter.answerYes();
    f.press("按钮6");
    EXPECT_TRUE(f.prompter.messages().empty());
    EXPECT_EQ(f.control.restarts, 1);
    EXPECT_EQ(unitOf(shared), QStringLiteral("旧库"));
    EXPECT_EQ(unitOf(f.file(QStringLiteral("swdata.mdb"))), QStringLiteral("测试单位"))
        << "the local file is untouched";
    RegistryDb restored;
    ASSERT_TRUE(restored.open(shared, kDbPassword));
    const std::vector<AuditRecord> trail = auditRecords(restored, {});
    ASSERT_FALSE(trail.empty());
    EXPECT_EQ(trail.back().action, QStringLiteral("数据恢复"));
}

// A backup that opens and holds every table, but with a page damaged where no lookup reaches: only the
// check of the whole file finds it, and the current registry stays.
TEST(CorvelRestore, ADamagedBackupIsRefusedBeforeAnythingIsReplaced) {
    RestoreFixture f;
    {
        RegistryDb copy;
        ASSERT_TRUE(copy.open(f.backup, kDbPassword));
        ASSERT_TRUE(copy.beginTransaction());
        // 400 rows with 300-character titles spread the table over many pages. A spot about three
        // fifths into the file then lies in table data that opening and the count below never
        // read.
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(copy.execute(
                QStringLiteral("insert into 历史收文 (文件编号, 文件标题) values (?, ?)"),
                {QStringLiteral("2011%1").arg(i, 4, 10, QLatin1Char('0')), QString(300, QChar(u'档'))}));
        ASSERT_TRUE(copy.commitTransaction());
    }
    // Before the damage, the backup passes isRegistryFile.
    ASSERT_TRUE(isRegistryFile(f.backup, kDbPassword));
    QFile file(f.backup);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 page = 1024;
    // With the test's 1024-byte page, (size / 1024) * 3 / 5 picks a page by integer maths. For
    // example, a 600-page file gives 600 * 3 / 5 = 360, so the write starts at 360 * 1024 + 200.
    ASSERT_TRUE(file.seek((file.size() / page) * 3 / 5 * page + 200));
    // 64 zero bytes overwrite part of that page.
    ASSERT_EQ(file.write(QByteArray(64, '\0')), 64);
    file.close();
    {
        RegistryDb damaged;
        ASSERT_TRUE(damaged.open(f.backup, kDbPassword)) << "the damage is out of the opening's sight";
        ASSERT_EQ(damaged.scalarInteger(QStringLiteral("select count(*) from 基础信息")), 1);
    }

    f.prompter.answerFile(f.backup);
    f.prompter.answerYes();
    f.press("按钮6");
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    // The message ends with the backup's path in native separators on its own line.
    EXPECT_EQ(f.prompter.messages()[0].text,
              QStringLiteral("选中的备份文件已损坏，没有通过数据库检查，数据没有还原。\n") +
                  QDir::toNativeSeparators(f.backup));
    EXPECT_EQ(f.prompter.messages()[0].title, QStringLiteral("数据恢复"));
    EXPECT_EQ(f.prompter.messages()[0].icon, common::MessageIcon::Critical);
    EXPECT_EQ(f.control.restarts, 0);
    EXPECT_TRUE(f.db.isOpen());
    EXPECT_EQ(unitOf(f.file(QStringLiteral("swdata.mdb"))), QStringLiteral("还原前"));
    EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(QLatin1Char(' ')).toStdString();
}
