// A registry made by the earlier initial-database tool is upgraded in place on first open.
#include "support/registry_fixture.h"

#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_upgrade.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel_testing;

namespace {

// The earlier schema: 制发文件 without its own key (rows known by rowid) and operator names not unique.
void makeEarlierSchema(RegistryDb& db) {
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(db.execute(QStringLiteral("drop index 用户表操作员")));
    ASSERT_TRUE(db.execute(QStringLiteral("drop table 操作日志")));
    ASSERT_TRUE(db.execute(QStringLiteral(
        "create table 旧发文 (发文时间 TEXT, 拟稿处室 TEXT, 签发人 TEXT, 文件密级 TEXT, 印刷份数 INTEGER, "
        "发文字号 TEXT, 文件标题 TEXT, 领导批示 TEXT, 发文范围 TEXT, 附件 TEXT, 文种 TEXT, 文件等级 TEXT, "
        "公开属性 TEXT, 抄报 TEXT, 抄送 TEXT)")));
    ASSERT_TRUE(db.execute(QStringLiteral("drop table 制发文件")));
    ASSERT_TRUE(db.execute(QStringLiteral("alter table 旧发文 rename to 制发文件")));
    for (const char* title : {"一", "二"})
        ASSERT_TRUE(
            db.execute(QStringLiteral("insert into 制发文件 (发文字号, 文件标题, 印刷份数) values (?, ?, 2)"),
                       {QStringLiteral("X发1号"), QString::fromUtf8(title)}));
    ASSERT_TRUE(db.commitTransaction());
}

QStringList keysAndTitles(RegistryDb& db) {
    QStringList rows;
    EXPECT_TRUE(db.query(QStringLiteral("select 记录号, 文件标题 from 制发文件 order by 记录号")));
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        rows << QString::number(db.readInteger(QStringLiteral("记录号")).value_or(-1)) + QLatin1Char(' ') +
                    db.readText(QStringLiteral("文件标题"));
    db.closeQuery();
    return rows;
}

} // namespace

TEST(RegistryUpgrade, KeysOutgoingDocumentsAndIndexesOperatorsAfterABackup) {
    TempRegistry r;
    makeEarlierSchema(r.db);
    EXPECT_EQ(upgradeRegistry(r.db), UpgradeOutcome::Upgraded);
    EXPECT_EQ(keysAndTitles(r.db), (QStringList{QStringLiteral("1 一"), QStringLiteral("2 二")}));
    // A deleted highest key is never handed out again, as a plain rowid would be.
    ASSERT_TRUE(r.db.execute(QStringLiteral("delete from 制发文件 where 记录号=2")));
    ASSERT_TRUE(r.db.execute(QStringLiteral("insert into 制发文件 (文件标题) values ('新')")));
    EXPECT_EQ(keysAndTitles(r.db), (QStringList{QStringLiteral("1 一"), QStringLiteral("3 新")}));
    EXPECT_FALSE(r.db.execute(QStringLiteral("insert into 用户表 (操作员) select 操作员 from 用户表")));
    EXPECT_EQ(r.db.lastError(), DbError::Duplicate);
    // The audit trail starts with the upgrade.
    EXPECT_TRUE(recordAudit(r.db, {audit::kBackup, QString(), QStringLiteral("x"), {}, {}}));
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 操作日志")), 1);
    // Integer columns still refuse text.
    EXPECT_FALSE(r.db.execute(QStringLiteral("insert into 制发文件 (印刷份数) values ('abc')")));
    EXPECT_EQ(upgradeRegistry(r.db), UpgradeOutcome::Current);

    // The copy beside it is the registry as it was, with its password.
    const QString backup = r.file(QStringLiteral("swdata-升级前.mdb"));
    ASSERT_TRUE(QFile::exists(backup)) << upgradeBackupPath(r.path).toStdString();
    RegistryDb before;
    ASSERT_TRUE(before.open(backup, r.password));
    EXPECT_EQ(before.scalarInteger(QStringLiteral("select count(*) from 制发文件")), 2);
    EXPECT_FALSE(before.query(QStringLiteral("select 记录号 from 制发文件")));
    EXPECT_NE(before.lastError(), DbError::None);
    before.closeQuery();
    EXPECT_EQ(upgradeBackupPath(r.path), r.file(QStringLiteral("swdata-升级前-2.mdb")));
}

TEST(RegistryUpgrade, AFailureLeavesTheFileAsItWas) {
    TempRegistry r;
    makeEarlierSchema(r.db);
    // Two operators of one name: the unique index cannot be made.
    ASSERT_TRUE(r.db.execute(QStringLiteral("insert into 用户表 (操作员) select 操作员 from 用户表")));
    EXPECT_EQ(upgradeRegistry(r.db), UpgradeOutcome::Failed);
    EXPECT_FALSE(r.db.query(QStringLiteral("select 记录号 from 制发文件")));
    EXPECT_NE(r.db.lastError(), DbError::None) << "the key was not kept without the index";
    r.db.closeQuery();
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 制发文件")), 2);
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 用户表")), 2);
}
