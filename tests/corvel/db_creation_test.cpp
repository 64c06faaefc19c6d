/*
 * Tests how a new registry database is built: the seeded tables, column order and row keys, the
 * refusal of existing files and bad input, and the command-line tool. The tool runs as a child
 * process with a settings folder that the test owns. One case shows the database password taken
 * from the default, the settings file, an argument or standard input. Another shows the
 * administrator password taken from an argument or from input. The last test pins the legacy
 * password digest to fixed vectors.
 */
#include "corvel/db/password_digest.h"
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "support/registry_fixture.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using corvel::RegistryDb;
using corvel_testing::TempRegistry;

namespace {

// The database password the tool uses when neither an argument nor the settings give one; the
// tool's output must never contain it.
const QString kDeliveredPassword = QStringLiteral("ce318ab口令-7062kqv");

// Runs the query and walks its rows, joining the named fields of each row with '|': a row with
// fields A and B gives "A|B". The query is closed afterwards so the next call starts on a fresh
// cursor.
QStringList rowsOf(RegistryDb& db, const QString& sql, const QStringList& fields) {
    QStringList rows;
    EXPECT_TRUE(db.query(sql));
    for (; !db.atEnd(); db.moveNext()) {
        QStringList row;
        for (const QString& field : fields)
            row << db.readText(field);
        rows << row.join(QLatin1Char('|'));
    }
    db.closeQuery();
    return rows;
}

struct ToolRun {
    // Stays -1 unless the process finishes and reports a code.
    int exitCode = -1;
    QString output;
};

// Runs the tool with its own empty settings folder, so the database password setting is under test control.
ToolRun runTool(const QString& settingsDir, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QSettings looks for its files under XDG_CONFIG_HOME on Linux, so the tool sees only the
    // settings the test writes there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsDir);
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(CORVEL_INITDB), arguments);
    process.write(input);
    // Closing the write channel gives the tool end of input after the supplied lines, so a read
    // for a missing line ends instead of waiting.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    // Standard output and error are joined so a check can search the tool's whole output at once.
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

} // namespace

TEST(RegistryCreation, NewDatabaseHoldsWhatAFirstStartNeeds) {
    TempRegistry registry;
    RegistryDb& db = registry.db;
    // The base table holds exactly one row, with the unit, year and numbering defaults a first
    // start reads.
    EXPECT_EQ(rowsOf(db, QStringLiteral("select * from 基础信息"),
                     {QStringLiteral("单位名称"), QStringLiteral("年度"), QStringLiteral("启用标志"),
                      QStringLiteral("开始编号"), QStringLiteral("模板选择"), QStringLiteral("传阅编号"),
                      QStringLiteral("呈阅编号")}),
              QStringList{QStringLiteral("示例单位|2012|1|1|增强模板|1|1")});
    EXPECT_EQ(rowsOf(db, QStringLiteral("select * from 设置"),
                     {QStringLiteral("项目"), QStringLiteral("字体"), QStringLiteral("字号"),
                      QStringLiteral("是否打印")}),
              (QStringList{QStringLiteral("标题|黑体|18|1"), QStringLiteral("正文|宋体|12|1"),
                           QStringLiteral("编号|宋体|12|1")}));
    EXPECT_EQ(rowsOf(db, QStringLiteral("select * from 用户表"),
                     {QStringLiteral("操作员"), QStringLiteral("办文部门"), QStringLiteral("联系电话")}),
              QStringList{QStringLiteral("管理员|办公室|管理员")});
    // The stored password is a digest, so it is checked through passwordMatches rather than
    // compared as text.
    EXPECT_TRUE(corvel::passwordMatches(
        QStringLiteral("123456"),
        rowsOf(db, QStringLiteral("select 登录密码 from 用户表"), {QStringLiteral("登录密码")}).value(0)));
    // A new database starts with an empty operation log.
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 操作日志")), 0);

    struct Lookup {
        QString table;
        QString column;
        QStringList values;
    };
    // Each lookup table must hold exactly these values, in this order.
    const Lookup lookups[] = {
        {QStringLiteral("文件密级"),
         QStringLiteral("文件密级"),
         {QStringLiteral("无"), QStringLiteral("秘密"), QStringLiteral("机密"), QStringLiteral("绝密")}},
        {QStringLiteral("文件等级"),
         QStringLiteral("紧急程度"),
         {QStringLiteral("特急"), QStringLiteral("加急"), QStringLiteral("平件")}},
        {QStringLiteral("文号样式"),
         QStringLiteral("文号"),
         {QStringLiteral("办发〔2012〕"), QStringLiteral("办函〔2012〕")}},
        {QStringLiteral("公开属性"),
         QStringLiteral("公开属性"),
         {QStringLiteral("主动公开"), QStringLiteral("依申请公开"), QStringLiteral("不予公开")}},
    };
    for (const Lookup& lookup : lookups)
        EXPECT_EQ(
            rowsOf(db, QStringLiteral("select %1 from %2").arg(lookup.column, lookup.table), {lookup.column}),
            lookup.values);
    // These tables are only required to hold at least three rows each.
    for (const QString& table :
         {QStringLiteral("来文单位"), QStringLiteral("承办部门"), QStringLiteral("紧急程度")})
        EXPECT_GE(db.scalarInteger(QStringLiteral("select count(*) from ") + table), 3)
            << table.toStdString();
    // The office department used by the seeded administrator must be among the departments.
    EXPECT_EQ(rowsOf(db, QStringLiteral("select DISTINCT 部门名称 from 承办部门 where 部门名称 = '办公室'"),
                     {QStringLiteral("部门名称")}),
              QStringList{QStringLiteral("办公室")});
}

TEST(RegistryCreation, IncomingTablesShareOneColumnOrder) {
    TempRegistry registry;
    const QStringList expected = {
        QStringLiteral("文件编号"), QStringLiteral("发文单位"), QStringLiteral("发文字号"),
        QStringLiteral("文件标题"), QStringLiteral("发文日期"), QStringLiteral("收文日期"),
        QStringLiteral("文件密级"), QStringLiteral("紧急程度"), QStringLiteral("文件摘要"),
        QStringLiteral("拟办意见"), QStringLiteral("领导批示"), QStringLiteral("承办部门"),
        QStringLiteral("办理结果"), QStringLiteral("打印单号"), QStringLiteral("份数"),
        QStringLiteral("审核"),     QStringLiteral("文件等级"), QStringLiteral("文件页数")};
    // table_info lists columns in declaration order, so all four incoming tables must declare the
    // same eighteen columns in the same order.
    for (const QString& table : {QStringLiteral("承办文件"), QStringLiteral("传阅文件"),
                                 QStringLiteral("活动文件"), QStringLiteral("历史收文")})
        EXPECT_EQ(
            rowsOf(registry.db, QStringLiteral("pragma table_info(%1)").arg(table), {QStringLiteral("name")}),
            expected)
            << table.toStdString();
}

TEST(RegistryCreation, OutgoingRowsHaveAKeyOfTheirOwn) {
    TempRegistry registry;
    RegistryDb& db = registry.db;
    const QString insert =
        QStringLiteral("insert into 制发文件 (发文时间, 发文字号, 印刷份数) values (?, ?, ?)");
    ASSERT_TRUE(db.execute(insert, {QDate(2012, 5, 3), QStringLiteral("办发〔2012〕1号"), 20}));
    ASSERT_TRUE(db.execute(insert, {QDate(2012, 5, 4), QStringLiteral("办发〔2012〕2号"), 5}));
    // 记录号 is the row id, handed out once: a deleted highest key is not given again.
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 制发文件 where 记录号=2")));
    ASSERT_TRUE(db.execute(insert, {QDate(2012, 5, 5), QStringLiteral("办发〔2012〕3号"), 5}));
    // After rows 1 and 2 are inserted and row 2 is deleted, the next insert gets key 3, not 2.
    EXPECT_EQ(rowsOf(db, QStringLiteral("select * from 制发文件 order by 记录号"),
                     {QStringLiteral("记录号"), QStringLiteral("发文字号")}),
              (QStringList{QStringLiteral("1|办发〔2012〕1号"), QStringLiteral("3|办发〔2012〕3号")}));
}

TEST(RegistryCreation, RefusesAnExistingFileAndBadInput) {
    TempRegistry registry;
    registry.db.close();
    QFile existing(registry.path);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    const QByteArray before = existing.readAll();
    existing.close();

    corvel::NewRegistry again{registry.path, registry.password, QStringLiteral("甲"), QStringLiteral("1"),
                              QStringLiteral("2013")};
    QString error;
    // Creating over an existing file fails, the error names the path, and the file's bytes stay
    // the same.
    EXPECT_FALSE(corvel::createRegistryDatabase(again, error));
    EXPECT_TRUE(error.contains(registry.path));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), before);

    const QString fresh = registry.file(QStringLiteral("new.mdb"));
    // Each case breaks one rule. The third and fifth fields may not be blank or whitespace, and
    // the year is refused both as two digits and in Chinese numerals.
    const corvel::NewRegistry bad[] = {
        {fresh, registry.password, QStringLiteral("  "), QStringLiteral("1"), QStringLiteral("2013")},
        {fresh, registry.password, QStringLiteral("甲"), QStringLiteral(" "), QStringLiteral("2013")},
        {fresh, registry.password, QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("13")},
        {fresh, registry.password, QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("二〇一三")},
    };
    for (const corvel::NewRegistry& r : bad) {
        error.clear();
        EXPECT_FALSE(corvel::createRegistryDatabase(r, error));
        EXPECT_FALSE(error.isEmpty());
        // A refused creation leaves no file behind.
        EXPECT_FALSE(QFile::exists(fresh));
    }
}

TEST(InitDbTool, CreatesTheDatabaseWithTheDefaultPasswordAndNeverOverwrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("swdata.mdb"));
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const ToolRun first = runTool(settings, {QStringLiteral("--admin"), QStringLiteral("系 统管理员"),
                                             QStringLiteral("--admin-password"), QStringLiteral("秘密口令9"),
                                             QStringLiteral("--unit"), QStringLiteral("某县档案局"), path});
    EXPECT_EQ(first.exitCode, 0) << first.output.toStdString();
    // Neither the administrator password nor the default database password may appear in the
    // tool's output.
    EXPECT_FALSE(first.output.contains(QStringLiteral("秘密口令9")));
    EXPECT_FALSE(first.output.contains(kDeliveredPassword));

    RegistryDb db;
    // With no setting and no argument, the database opens only with the default password.
    ASSERT_TRUE(db.open(path, kDeliveredPassword));
    // Without --year, the year is the current calendar year.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(rowsOf(db, QStringLiteral("select * from 基础信息"),
                     {QStringLiteral("单位名称"), QStringLiteral("年度")}),
              QStringList{QStringLiteral("某县档案局|") + year});
    const QStringList operators = rowsOf(db, QStringLiteral("select * from 用户表"),
                                         {QStringLiteral("操作员"), QStringLiteral("登录密码")});
    ASSERT_EQ(operators.size(), 1);
    // The administrator password is stored as a pbkdf2-sha256 string, and the stored name has its
    // space removed.
    EXPECT_TRUE(operators[0].startsWith(QStringLiteral("系统管理员|pbkdf2-sha256$")));
    EXPECT_TRUE(
        corvel::passwordMatches(QStringLiteral("秘密口令9"), operators[0].section(QLatin1Char('|'), 1)));
    db.close();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const ToolRun second = runTool(settings, {QStringLiteral("--admin"), QStringLiteral("甲"),
                                              QStringLiteral("--admin-password"), QStringLiteral("1"), path});
    // A second run on the same path fails, its output names the path, and the existing file stays
    // byte for byte the same.
    EXPECT_NE(second.exitCode, 0);
    EXPECT_TRUE(second.output.contains(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(InitDbTool, TakesTheDatabasePasswordFromTheSettingAndTheAdminPasswordFromInput) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    {
        // The settings file the tool reads from the redirected folder, holding the database
        // password under database/password.
        QSettings stored(settings + QStringLiteral("/Corvel/corvel.conf"), QSettings::IniFormat);
        stored.setValue(QStringLiteral("database/password"), QStringLiteral("本单位口令"));
    }
    const QString path = dir.filePath(QStringLiteral("registry.mdb"));
    // Without --admin-password the tool reads the administrator password from the first line of
    // input.
    const ToolRun run = runTool(settings,
                                {QStringLiteral("--admin"), QStringLiteral("甲"), QStringLiteral("--year"),
                                 QStringLiteral("2030"), path},
                                QStringLiteral("输入的口令\n").toUtf8());
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();

    RegistryDb db;
    // The password from the setting replaces the default.
    EXPECT_FALSE(db.open(path, kDeliveredPassword));
    ASSERT_TRUE(db.open(path, QStringLiteral("本单位口令")));
    EXPECT_TRUE(corvel::passwordMatches(
        QStringLiteral("输入的口令"),
        rowsOf(db, QStringLiteral("select 登录密码 from 用户表"), {QStringLiteral("登录密码")}).value(0)));
    EXPECT_EQ(rowsOf(db, QStringLiteral("select 年度 from 基础信息"), {QStringLiteral("年度")}),
              QStringList{QStringLiteral("2030")});

    const QString explicitPath = dir.filePath(QStringLiteral("explicit.mdb"));
    // --database-password given on the command line takes precedence over the setting.
    EXPECT_EQ(
        runTool(settings, {QStringLiteral("--admin"), QStringLiteral("甲"),
                           QStringLiteral("--admin-password"), QStringLiteral("1"),
                           QStringLiteral("--database-password"), QStringLiteral("另一个"), explicitPath})
            .exitCode,
        0);
    EXPECT_TRUE(db.open(explicitPath, QStringLiteral("另一个")));

    // The office's own key from input, after the administrator's password; never an empty one.
    const QString typedPath = dir.filePath(QStringLiteral("typed.mdb"));
    // "-" makes the tool read the database password from the line after the administrator
    // password.
    const QStringList typedArgs{QStringLiteral("--admin"), QStringLiteral("甲"),
                                QStringLiteral("--database-password"), QStringLiteral("-"), typedPath};
    // An empty second line is refused, and no file is created.
    EXPECT_NE(runTool(settings, typedArgs, QStringLiteral("管理员口令\n\n").toUtf8()).exitCode, 0);
    EXPECT_FALSE(QFile::exists(typedPath));
    EXPECT_EQ(runTool(settings, typedArgs, QStringLiteral("管理员口令\n本单位的钥匙\n").toUtf8()).exitCode,
              0);
    // The typed password takes precedence over the setting too.
    EXPECT_FALSE(db.open(typedPath, QStringLiteral("本单位口令")));
    ASSERT_TRUE(db.open(typedPath, QStringLiteral("本单位的钥匙")));
    EXPECT_TRUE(corvel::passwordMatches(
        QStringLiteral("管理员口令"),
        rowsOf(db, QStringLiteral("select 登录密码 from 用户表"), {QStringLiteral("登录密码")}).value(0)));
}

TEST(PasswordDigest, IsMd5OfGbkBytesInLowercaseHex) {
    // The cases include an empty string, a password with surrounding spaces (which the digest
    // keeps, so it differs from the bare one) and Chinese characters.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("123456"), QStringLiteral("e10adc3949ba59abbe56e057f20f883e")},
        {QString(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")},
        {QStringLiteral(" 123456 "), QStringLiteral("45b658572d2995182a8e9d820e53b47f")},
        {QStringLiteral("口令"), QStringLiteral("93c598094747aade63ff53c2544216a9")},
        {QStringLiteral("管理员2026"), QStringLiteral("34e10bc293ddc09c37a460a70df0bbdc")},
    };
    for (const auto& [password, digest] : cases)
        EXPECT_EQ(corvel::passwordDigest(password), digest) << password.toStdString();
}
