#include "settings_fixture.h"

#include "corvel/admin/database_backup.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

using namespace corvel;
using namespace corvel_testing;

namespace {

const QString kBackupName = QStringLiteral("backup/2026年度收文记录2026年12月12日9时5分3秒.mdb");

QStringList backupFolder(const AppFixture& f) {
    return QDir(f.file(QStringLiteral("backup"))).entryList(QDir::Files);
}

} // namespace

TEST(CorvelBackup, TheButtonWritesAKeyedCopyIntoANewBackupFolder) {
    SettingsFixture f;
    ASSERT_TRUE(f.db.execute(QStringLiteral("update 基础信息 set 单位名称=?"), {QStringLiteral("备份单位")}));
    EXPECT_EQ(backupFileName(f.context.dir, f.state.year, f.clock.now()), f.file(kBackupName));
    ASSERT_FALSE(QDir(f.file(QStringLiteral("backup"))).exists());

    f.press("按钮4");
    EXPECT_EQ(f.lastMessage(QStringLiteral("信息：")), QStringLiteral("数据备份成功!"));
    EXPECT_EQ(backupFolder(f), QStringList{QFileInfo(kBackupName).fileName()});
    EXPECT_EQ(unitOf(f.file(kBackupName)), QStringLiteral("备份单位"));
    RegistryDb plain;
    EXPECT_FALSE(plain.open(f.file(kBackupName), QString())) << "the copy is encrypted";
}

TEST(CorvelBackup, TheCopyHoldsOnlyCommittedDataWhileAWriteIsOpen) {
    SettingsFixture f;
    ASSERT_TRUE(f.db.beginTransaction());
    ASSERT_TRUE(f.db.execute(QStringLiteral("update 基础信息 set 单位名称=?"), {QStringLiteral("未提交")}));
    const std::optional<QString> copy = backupDatabase(localDatabase(f.context.dir), f.context.dir,
                                                       kDbPassword, QStringLiteral("2026"), f.clock.now());
    ASSERT_TRUE(copy);
    f.db.rollbackTransaction();
    EXPECT_EQ(unitOf(*copy), QStringLiteral("测试单位"));
}

TEST(CorvelBackup, FailuresAreReportedAndLeaveNoPartialFile) {
    {
        SettingsFixture f;
        f.context.databasePassword = QStringLiteral("wrong");
        f.press("按钮4");
        EXPECT_EQ(f.lastMessage(), QStringLiteral("数据备份失败，请检查！"));
        EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Critical);
        EXPECT_TRUE(backupFolder(f).isEmpty());
    }
    SettingsFixture f;
    QFile blocker(f.file(QStringLiteral("backup")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.press("按钮4");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("数据备份失败，请检查！"));
}

TEST(CorvelBackup, NetworkModeBacksUpTheLocalFile) {
    AppFixture f;
    f.makeDatabase(f.file(QStringLiteral("shared.mdb")));
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("shared.mdb")), kDbPassword));
    ASSERT_TRUE(f.db.execute(QStringLiteral("update 基础信息 set 单位名称=?"), {QStringLiteral("共享库")}));
    const std::optional<QString> copy = backupDatabase(localDatabase(f.context.dir), f.context.dir,
                                                       kDbPassword, QStringLiteral("2026"), f.clock.now());
    ASSERT_TRUE(copy);
    EXPECT_EQ(unitOf(*copy), QStringLiteral("测试单位"));
}

TEST(CorvelBackup, CheckingEnableLocksTheBaseInformation) {
    SettingsFixture f;
    auto* year = f.find<QLineEdit>("编辑框1");
    EXPECT_EQ(year->text(), QStringLiteral("2026"));
    EXPECT_EQ(f.find<QLineEdit>("编辑框11")->text(), QStringLiteral("测试单位"));
    ASSERT_TRUE(f.find<QCheckBox>("选择框1")->isChecked());
    EXPECT_FALSE(year->isEnabled());
    auto* armed = f.find<QCheckBox>("选择框1");
    QTest::mouseClick(armed, Qt::LeftButton, {}, QPoint(6, armed->height() / 2));
    EXPECT_FALSE(armed->isChecked());
    for (const char* name : {"编辑框11", "编辑框1", "编辑框2", "编辑框呈", "编辑框活"})
        EXPECT_TRUE(f.find<QLineEdit>(name)->isEnabled()) << name;
}
