/*
 * Exercises the database backup: the 按钮4 button of the settings window, backupFileName and a
 * direct backupDatabase call. Each test builds a fresh SettingsFixture and acts. It then checks
 * the prompter's recorded calls and messages, the files in the backup folder, and the unit name
 * read back from the copy with unitOf. Together the tests require the copy to be encrypted, to
 * hold only committed data, and to leave no partial file on failure. They also require that the
 * shared file is copied in network mode and that stale .part leftovers are swept but a recent one
 * is kept. Finally, a backup must succeed while the past-years index rebuilds.
 */
#include "settings_fixture.h"

#include "corvel/admin/database_backup.h"
#include "corvel/db/sqlcipher_engine.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Relative to the fixture directory. The name carries the year and the fixture clock's date and
// time, as backupFileName builds them (checked at 183).
const QString kBackupName = QStringLiteral("backup/2026年度收文记录2026年12月12日9时5分3秒.mdb");

QStringList backupFolder(const AppFixture& f) {
    // Only files are listed, so the comparisons below see copies and leftovers, not subfolders.
    return QDir(f.file(QStringLiteral("backup"))).entryList(QDir::Files);
}

} // namespace

TEST(CorvelBackup, TheButtonWritesAKeyedCopyIntoANewBackupFolder) {
    SettingsFixture f;
    // A distinct unit name lets unitOf tell the copy's data apart from the fixture's default 测试单位.
    ASSERT_TRUE(f.db.execute(QStringLiteral("update 基础信息 set 单位名称=?"), {QStringLiteral("备份单位")}));
    EXPECT_EQ(backupFileName(f.context.dir, f.state.year, f.clock.now()), f.file(kBackupName));
    // The folder is absent beforehand, so the press itself must create it.
    ASSERT_FALSE(QDir(f.file(QStringLiteral("backup"))).exists());

    f.press("按钮4");
    // Exactly two prompts: first a progress titled 备份数据, then the success message.
    ASSERT_EQ(f.prompter.calls().size(), 2u);
    EXPECT_EQ(f.prompter.calls()[0].kind + f.prompter.calls()[0].title, QStringLiteral("progress备份数据"));
    EXPECT_EQ(f.lastMessage(QStringLiteral("信息：")), QStringLiteral("数据备份成功!"));
    EXPECT_EQ(backupFolder(f), QStringList{QFileInfo(kBackupName).fileName()});
    EXPECT_EQ(unitOf(f.file(kBackupName)), QStringLiteral("备份单位"));
    RegistryDb plain;
    EXPECT_FALSE(plain.open(f.file(kBackupName), QString())) << "the copy is encrypted";
}

TEST(CorvelBackup, TheCopyHoldsOnlyCommittedDataWhileAWriteIsOpen) {
    SettingsFixture f;
    // The update stays uncommitted while backupDatabase runs. After the rollback the copy must
    // still read 测试单位, the committed value, and not 未提交.
    ASSERT_TRUE(f.db.beginTransaction());
    ASSERT_TRUE(f.db.execute(QStringLiteral("update 基础信息 set 单位名称=?"), {QStringLiteral("未提交")}));
    // The arguments are the local database path, the directory, the key, the year text and the
    // time. The optional holds the copy's path, or nothing on failure.
    const std::optional<QString> copy = backupDatabase(localDatabase(f.context.dir), f.context.dir,
                                                       kDbPassword, QStringLiteral("2026"), f.clock.now());
    ASSERT_TRUE(copy);
    f.db.rollbackTransaction();
    EXPECT_EQ(unitOf(*copy), QStringLiteral("测试单位"));
}

TEST(CorvelBackup, FailuresAreReportedAndLeaveNoPartialFile) {
    {
        SettingsFixture f;
        // A wrong key makes the copy fail. The Critical icon and the empty folder show that the
        // failure was reported and that no partial file was left.
        f.context.databasePassword = QStringLiteral("wrong");
        f.press("按钮4");
        EXPECT_EQ(f.lastMessage(), QStringLiteral("数据备份失败，请检查！"));
        EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Critical);
        EXPECT_TRUE(backupFolder(f).isEmpty());
    }
    SettingsFixture f;
    // A plain file named backup takes the place of the folder, so the folder cannot be created and
    // the same failure message must appear.
    QFile blocker(f.file(QStringLiteral("backup")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.press("按钮4");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("数据备份失败，请检查！"));
}

TEST(CorvelBackup, NetworkModeBacksUpTheSharedFileInUse) {
    SettingsFixture f;
    const QString shared = f.file(QStringLiteral("shared.mdb"));
    // The fixture database is reopened on shared.mdb, so the copy must come from the file in use.
    // unitOf then reads 共享库 and not the local file's 测试单位. The copy still takes kBackupName.
    f.makeDatabase(shared);
    f.db.close();
    ASSERT_TRUE(f.db.open(shared, kDbPassword));
    ASSERT_TRUE(f.db.execute(QStringLiteral("update 基础信息 set 单位名称=?"), {QStringLiteral("共享库")}));
    f.press("按钮4");
    EXPECT_EQ(f.lastMessage(QStringLiteral("信息：")), QStringLiteral("数据备份成功!"));
    EXPECT_EQ(unitOf(f.file(kBackupName)), QStringLiteral("共享库"));
}

TEST(CorvelBackup, CheckingEnableLocksTheBaseInformation) {
    SettingsFixture f;
    auto* year = f.find<QLineEdit>("编辑框1");
    EXPECT_EQ(year->text(), QStringLiteral("2026"));
    EXPECT_EQ(f.find<QLineEdit>("编辑框11")->text(), QStringLiteral("测试单位"));
    ASSERT_TRUE(f.find<QCheckBox>("选择框1")->isChecked());
    EXPECT_FALSE(year->isEnabled());
    auto* armed = f.find<QCheckBox>("选择框1");
    // The click lands 6 pixels in at mid height, on the box itself. Unchecking 选择框1 must enable
    // all five base-information fields, including the year field that started disabled.
    QTest::mouseClick(armed, Qt::LeftButton, {}, QPoint(6, armed->height() / 2));
    EXPECT_FALSE(armed->isChecked());
    for (const char* name : {"编辑框11", "编辑框1", "编辑框2", "编辑框呈", "编辑框活"})
        EXPECT_TRUE(f.find<QLineEdit>(name)->isEnabled()) << name;
}

// Partial copies of a killed backup go at the next backup; one still being written (recent) stays.
TEST(CorvelBackup, PartialCopiesLeftByAKilledBackupAreRemoved) {
    SettingsFixture f;
    ASSERT_TRUE(QDir().mkpath(f.file(QStringLiteral("backup"))));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    struct Leftover {
        const char* name;
        bool old;
    };
    const Leftover leftovers[] = {{"2025年度收文记录.mdb.part", true},
                                  {"2025年度收文记录.mdb.part-journal", true},
                                  {"正在写.mdb.part", false}};
    // Each leftover is written and closed, then reopened, because setFileTime acts only on an open
    // file. The two old ones are dated an hour back; 正在写.mdb.part keeps its fresh time.
    for (const Leftover& l : leftovers) {
        QFile file(f.file(QStringLiteral("backup/") + QString::fromUtf8(l.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::Append));
        if (l.old)
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    f.press("按钮4");
    EXPECT_EQ(f.lastMessage(QStringLiteral("信息：")), QStringLiteral("数据备份成功!"));
    QStringList expected{QFileInfo(kBackupName).fileName(), QStringLiteral("正在写.mdb.part")};
    QStringList found = backupFolder(f);
    // Sorting both lists makes the comparison independent of listing order.
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);
}

// Another program wrote 历史收文, so the past-years index rebuilds in the background; backups taken
// meanwhile succeed and hold the registry.
TEST(CorvelBackup, ABackupSucceedsWhileThePastYearsIndexRebuilds) {
    SettingsFixture f;
    const QString path = localDatabase(f.context.dir);
    // Each round a second connection inserts 3000 rows into 历史收文 in one transaction. File numbers
    // are "20" plus round*10000+i padded to six digits. For example, round 1 and i 5 give 10005,
    // then "010005", then "20010005", so no number repeats across rounds.
    for (int round = 0; round < 3; ++round) {
        {
            RegistryDb other(std::make_unique<SqlCipherEngine>(), false);
            ASSERT_TRUE(other.open(path, kDbPassword));
            ASSERT_TRUE(other.beginTransaction());
            for (int i = 0; i < 3000; ++i)
                ASSERT_TRUE(other.execute(
                    QStringLiteral("insert into 历史收文 (文件编号, 文件标题, 发文单位) values (?, ?, ?)"),
                    {QStringLiteral("20%1").arg(round * 10000 + i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("关于加强安全生产检查工作的通知%1").arg(i),
                     QStringLiteral("市人民政府办公室")}));
            ASSERT_TRUE(other.commitTransaction());
        }
        // Reopening the fixture's connection makes it meet the rows written by the other program,
        // which must start the rebuild asserted on the next line.
        f.db.close();
        ASSERT_TRUE(f.db.open(path, kDbPassword));
        ASSERT_FALSE(f.db.pastIndexReady()) << "a rebuild is under way";
        // Adding round seconds gives each copy its own timestamp. Because the name includes
        // seconds, the three copies do not collide.
        const QDateTime at = f.clock.now().addSecs(round);
        const std::optional<QString> copy =
            backupDatabase(path, f.context.dir, kDbPassword, QStringLiteral("2026"), at);
        ASSERT_TRUE(copy) << "round " << round;
        EXPECT_TRUE(isRegistryFile(*copy, kDbPassword));
        // Waits for the rebuild to finish, so the next round's writes start a fresh one.
        f.db.waitForPastIndex();
    }
}
