/*
 * Tests the RegistryDb query, read and execute calls, each parameterised test running once per
 * engine through TempRegistry. Results are walked with moveFirst, atEnd and moveNext, and read
 * through readText, readInteger, readBoolean and readDate. A query replaces the one shared result
 * even when it fails, while scalarInteger runs beside it without moving it. Null values, missing
 * columns and reads on no row give empty text, no integer, false or the zero date. execute binds
 * every value as a parameter and refuses a second statement, wrong kinds and unknown tables,
 * reporting the cause through lastError.
 */
#include "corvel/db/registry_db.h"
#include "support/registry_fixture.h"

#include <QDateTime>
#include <gtest/gtest.h>

using corvel::DbError;
using corvel::RegistryDb;
using corvel_testing::insertIncoming;
using corvel_testing::TempRegistry;

// Takes the engine as its parameter; INSTANTIATE_FOR_BOTH_ENGINES at the end runs every TEST_P of
// this suite and the next once per engine.
class RegistryDbQuery : public testing::TestWithParam<corvel_testing::Engine> {};
class RegistryDbExecute : public testing::TestWithParam<corvel_testing::Engine> {};

namespace {

// Eighteen columns whose order must match the eighteen placeholders and eighteen values in
// RowsMoveBetweenClassTablesWithSelectStar; 份数 is the fifteenth and takes an integer, 文件页数 the
// last and takes text.
const QString kIncomingColumns =
    QStringLiteral("文件编号, 发文单位, 发文字号, 文件标题, 发文日期, 收文日期, 文件密级, "
                   "紧急程度, 文件摘要, 拟办意见, 领导批示, 承办部门, 办理结果, 打印单号, "
                   "份数, 审核, 文件等级, 文件页数");

QStringList readColumn(RegistryDb& db, const QString& field) {
    QStringList values;
    // moveFirst rewinds first, so rows already stepped past by the caller are read as well.
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        values << db.readText(field);
    db.closeQuery();
    return values;
}

} // namespace

// With no rows the result is at its end at once, the readers give empty text and the zero date,
// and moveNext past the end stays there.
TEST_P(RegistryDbQuery, EmptyResultIsAtEndAtOnce) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    EXPECT_TRUE(
        db.query(QStringLiteral("select * from 承办文件 where 文件编号 = ?"), {QStringLiteral("20120001")}));
    EXPECT_TRUE(db.atEnd());
    EXPECT_EQ(db.recordCount(), 0);
    EXPECT_EQ(db.readText(QStringLiteral("文件编号")), QString());
    EXPECT_EQ(db.readDate(QStringLiteral("收文日期")), RegistryDb::zeroDate());
    db.moveNext();
    EXPECT_TRUE(db.atEnd());
}

// Only 文件编号 is written, so 发文单位 and 份数 are null, and 没有此列 does not exist; all three must read
// alike.
TEST_P(RegistryDbQuery, NullAndMissingFieldsReadAsEmpty) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 承办文件 (文件编号) values (?)"),
                           {QStringLiteral("20120001")}));
    EXPECT_TRUE(db.query(QStringLiteral("select * from 承办文件")));
    ASSERT_EQ(db.recordCount(), 1);
    for (const QString& field :
         {QStringLiteral("发文单位"), QStringLiteral("份数"), QStringLiteral("没有此列")}) {
        EXPECT_EQ(db.readText(field), QString()) << field.toStdString();
        EXPECT_EQ(db.readInteger(field), std::nullopt);
        EXPECT_FALSE(db.readBoolean(field));
        EXPECT_EQ(db.readDate(field), RegistryDb::zeroDate());
    }
    // Pins the zero date that every empty date read returns, so callers can compare against
    // RegistryDb::zeroDate.
    EXPECT_EQ(RegistryDb::zeroDate(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

// Dates, integers and digit text are written and read back, checking which readers accept which
// stored kinds.
TEST_P(RegistryDbQuery, TypedValuesRoundTrip) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    const QDateTime received(QDate(2012, 5, 3), QTime(9, 5, 3));
    ASSERT_TRUE(
        db.execute(QStringLiteral("insert into 承办文件 (文件编号, 发文日期, 收文日期, 份数, 文件页数) "
                                  "values (?, ?, ?, ?, ?)"),
                   {QStringLiteral("20120001"), QDate(2012, 4, 28), received, 3, QStringLiteral("12")}));
    EXPECT_TRUE(db.query(QStringLiteral("select * from 承办文件")));
    // A date bound as a QDate comes back as text with a zero time added, and readDate turns that
    // text back into midnight of that day.
    EXPECT_EQ(db.readText(QStringLiteral("发文日期")), QStringLiteral("2012-04-28 00:00:00"));
    EXPECT_EQ(db.readDate(QStringLiteral("发文日期")), QDateTime(QDate(2012, 4, 28), QTime(0, 0)));
    EXPECT_EQ(db.readDate(QStringLiteral("收文日期")), received);
    EXPECT_EQ(db.readInteger(QStringLiteral("份数")), 3);
    EXPECT_EQ(db.readText(QStringLiteral("份数")), QStringLiteral("3"));
    // Only integer columns read as integers.
    EXPECT_EQ(db.readInteger(QStringLiteral("文件页数")), std::nullopt);
    EXPECT_EQ(db.readText(QStringLiteral("文件页数")), QStringLiteral("12"));

    // A fresh registry's 开始编号 is 1, so the real result is 0.5; the alias is read as HALF, showing
    // that field names match regardless of case.
    EXPECT_TRUE(db.query(QStringLiteral("select 启用标志, 开始编号 / 2.0 as half from 基础信息")));
    EXPECT_TRUE(db.readBoolean(QStringLiteral("启用标志")));
    EXPECT_EQ(db.readText(QStringLiteral("HALF")), QStringLiteral("0.5"));
    EXPECT_EQ(db.readInteger(QStringLiteral("half")), std::nullopt);
}

// 文件密级 comes seeded with four rows, read in stored order, first 无 and then 秘密.
TEST_P(RegistryDbQuery, WalksRowsAndAQueryReplacesTheEarlierResult) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    EXPECT_TRUE(db.query(QStringLiteral("select 文件密级 from 文件密级")));
    ASSERT_EQ(db.recordCount(), 4);
    EXPECT_EQ(db.readText(QStringLiteral("文件密级")), QStringLiteral("无"));
    db.moveNext();
    EXPECT_EQ(db.readText(QStringLiteral("文件密级")), QStringLiteral("秘密"));

    EXPECT_TRUE(db.query(QStringLiteral("select 项目 from 设置 where 项目 = ?"), {QStringLiteral("编号")}));
    EXPECT_EQ(db.recordCount(), 1);
    // After the second query the column of the first result is gone and reads as empty text.
    EXPECT_EQ(db.readText(QStringLiteral("文件密级")), QString());
    EXPECT_EQ(readColumn(db, QStringLiteral("项目")), QStringList{QStringLiteral("编号")});
    EXPECT_TRUE(db.atEnd());

    EXPECT_TRUE(db.query(QStringLiteral("select 文件密级 from 文件密级")));
    EXPECT_FALSE(db.query(QStringLiteral("select no_such_column from 文件密级")));
    EXPECT_EQ(db.recordCount(), 0);
    EXPECT_EQ(db.lastError(), DbError::Other);
}

// The shared result sits on the second of 文件等级's three rows; the scalarInteger calls between must
// leave both the count and the position alone.
TEST_P(RegistryDbQuery, ScalarLeavesTheSharedResultAlone) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    EXPECT_TRUE(db.query(QStringLiteral("select 紧急程度 from 文件等级")));
    db.moveNext();
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 紧急程度 where 紧急程度 <> ?"),
                               {QStringLiteral("函")}),
              8);
    EXPECT_EQ(db.recordCount(), 3);
    EXPECT_EQ(db.readText(QStringLiteral("紧急程度")), QStringLiteral("加急"));
    // A text value and an empty table both give no integer, not 0.
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select 单位名称 from 基础信息")), std::nullopt);
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select 份数 from 承办文件")), std::nullopt);
}

// The 全部 view reads the three class tables as one list, each part in number order.
TEST_P(RegistryDbQuery, AllClassesUnionRuns) {
    // Each part sorts itself inside its subquery, so union all keeps the parts in the order
    // written: 承办文件 first, with 20120001 ahead of 20120002 although it was inserted second, then
    // 活动文件, then 传阅文件.
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120002")));
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("传阅文件"), QStringLiteral("CY20120001")));
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("活动文件"), QStringLiteral("HD20120001")));
    const QString part =
        QStringLiteral("select * from (select * from %1 where 1=1 and 文件编号 like ? order by 文件编号)");
    // Three placeholders, one per part, each bound to %2012%.
    EXPECT_TRUE(db.query(part.arg(QStringLiteral("承办文件")) + QStringLiteral(" union all ") +
                             part.arg(QStringLiteral("活动文件")) + QStringLiteral(" union all ") +
                             part.arg(QStringLiteral("传阅文件")),
                         {QStringLiteral("%2012%"), QStringLiteral("%2012%"), QStringLiteral("%2012%")}));
    EXPECT_EQ(readColumn(db, QStringLiteral("文件编号")),
              (QStringList{QStringLiteral("20120001"), QStringLiteral("20120002"),
                           QStringLiteral("HD20120001"), QStringLiteral("CY20120001")}));

    // All four tables have the same columns, so select * unions them; only the three class tables
    // hold rows and 历史收文 is empty, giving four.
    EXPECT_TRUE(db.query(QStringLiteral(
        "select * from 承办文件 union all select * from 传阅文件 union all select * from 活动文件 "
        "union all select * from 历史收文 order by 文件编号")));
    EXPECT_EQ(db.recordCount(), 4);
}

// Copies a row from 承办文件 into 活动文件 and on into 历史收文 with select *, which relies on the three
// tables sharing one column order.
TEST_P(RegistryDbExecute, RowsMoveBetweenClassTablesWithSelectStar) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    ASSERT_TRUE(db.execute(
        QStringLiteral("insert into 承办文件 (%1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?)")
            .arg(kIncomingColumns),
        {QStringLiteral("20120001"), QStringLiteral("县财政局"), QStringLiteral("财发〔2012〕3号"),
         QStringLiteral("标题"), QDate(2012, 5, 1), QDate(2012, 5, 3), QStringLiteral("秘密"),
         QStringLiteral("通知"), QStringLiteral("摘要\n第二行"), QStringLiteral("拟办"),
         QStringLiteral("批示"), QStringLiteral("办公室"), QStringLiteral("结果"), QString(), 2,
         QStringLiteral("a.doc"), QStringLiteral("平件"), QStringLiteral("4")}));
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 活动文件 select * from 承办文件 where 文件编号 = ?"),
                           {QStringLiteral("20120001")}));
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 历史收文 select * from 活动文件")));
    EXPECT_TRUE(db.query(QStringLiteral("select * from 历史收文")));
    // The newline in the summary, the null 打印单号, the integer 份数 and the text 文件页数 all survive both
    // copies unchanged.
    EXPECT_EQ(db.readText(QStringLiteral("文件摘要")), QStringLiteral("摘要\n第二行"));
    EXPECT_EQ(db.readText(QStringLiteral("打印单号")), QString());
    EXPECT_EQ(db.readInteger(QStringLiteral("份数")), 2);
    EXPECT_EQ(db.readText(QStringLiteral("文件页数")), QStringLiteral("4"));
}

// Integer, yes/no and date columns refuse what their kind cannot hold, as a failed conversion would.
TEST_P(RegistryDbExecute, ColumnKindsRefuseWrongValues) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    const QString insert = QStringLiteral("insert into 承办文件 (文件编号, 份数) values ('20120001', ?)");
    // One write with its bound value and whether the column's kind should accept it.
    struct Case {
        QString sql;
        QVariant value;
        bool ok;
    };
    const QString flag = QStringLiteral("update 基础信息 set 启用标志 = ?");
    const QString received = QStringLiteral("update 承办文件 set 收文日期 = ?");
    // Integer column: empty, letters and 2.5 stay text after integerOrText, and the text "5" and
    // the real 2.0 are refused too; only " 5 ", trimmed into the integer 5, is kept. The flag
    // takes false but not 2 or "1". The date takes a null and the padded text form but not the
    // Chinese form or the unpadded one.
    const Case cases[] = {
        {insert, corvel::integerOrText(QString()), false},
        {insert, corvel::integerOrText(QStringLiteral("abc")), false},
        {insert, corvel::integerOrText(QStringLiteral("2.5")), false},
        {insert, QStringLiteral("5"), false},
        {insert, 2.0, false},
        {insert, corvel::integerOrText(QStringLiteral(" 5 ")), true},
        {flag, 2, false},
        {flag, QStringLiteral("1"), false},
        {flag, false, true},
        {received, QStringLiteral("2012年5月3日"), false},
        {received, QStringLiteral("2012-5-3"), false},
        {received, QDateTime(), true},
        {received, QStringLiteral("2012-05-03 00:00:00"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db.execute(c.sql, {c.value}), c.ok)
            << c.sql.toStdString() << " " << c.value.toString().toStdString();
        // Each refusal must report Constraint, and each accepted write must clear the error back
        // to None.
        EXPECT_EQ(db.lastError(), c.ok ? DbError::None : DbError::Constraint);
    }
    // Only the accepted integer insert made a row, and the last accepted date update set its 收文日期
    // to midnight of that day.
    EXPECT_TRUE(db.query(QStringLiteral("select * from 承办文件")));
    EXPECT_EQ(db.readInteger(QStringLiteral("份数")), 5);
    EXPECT_EQ(db.readDate(QStringLiteral("收文日期")), QDateTime(QDate(2012, 5, 3), QTime(0, 0)));
}

// Quotes, comment markers, a semicolon with a second statement, wildcards and brackets go through
// as bound values and must come back character for character.
TEST_P(RegistryDbExecute, ValuesAreStoredExactlyAsTyped) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    const QStringList typed = {
        QStringLiteral("O'Brien 的来函"),
        QStringLiteral("100%完成"),
        QStringLiteral("a -- b"),
        QStringLiteral("x'; delete from 承办文件; --"),
        QStringLiteral("''"),
        QStringLiteral("%"),
        QStringLiteral("\"引号\"、[方括号]"),
    };
    for (const QString& text : typed)
        ASSERT_TRUE(db.execute(QStringLiteral("insert into 来文单位 (来文单位) values (?)"), {text}));
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    for (const QString& text : typed) {
        EXPECT_TRUE(db.query(QStringLiteral("select * from 来文单位 where 来文单位 = ?"), {text}));
        EXPECT_EQ(db.recordCount(), 1) << text.toStdString();
        EXPECT_EQ(db.readText(QStringLiteral("来文单位")), text);
    }
    // The text holding a delete statement was stored as data, so the row inserted after it is
    // still the only one.
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 1);
}

// Two statements are refused as a whole: 文件等级 keeps all three rows and 文件密级 is untouched.
TEST_P(RegistryDbExecute, RefusesMoreThanOneStatement) {
    TempRegistry registry(GetParam());
    RegistryDb& db = registry.db;
    EXPECT_FALSE(db.execute(QStringLiteral("delete from 文件等级; delete from 文件密级")));
    EXPECT_EQ(db.lastError(), DbError::Other);
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 文件等级")), 3);
    // One statement with a trailing semicolon and whitespace is accepted, and deletes one of the
    // three rows.
    EXPECT_TRUE(
        db.execute(QStringLiteral("delete from 文件等级 where 紧急程度 = ?;  \n"), {QStringLiteral("特急")}));
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 文件等级")), 2);
    EXPECT_FALSE(db.execute(QStringLiteral("delete from no_such_table")));
    EXPECT_EQ(db.lastError(), DbError::Other);
}

// integerOrText trims and reads signed whole numbers into a qint64; anything else, including a
// decimal, a Chinese numeral and the empty string, stays a QString.
TEST(IntegerOrText, WholeNumbersBecomeIntegers) {
    EXPECT_EQ(corvel::integerOrText(QStringLiteral("12")), QVariant(qint64(12)));
    EXPECT_EQ(corvel::integerOrText(QStringLiteral(" -3 ")), QVariant(qint64(-3)));
    EXPECT_EQ(corvel::integerOrText(QStringLiteral("1.5")), QVariant(QStringLiteral("1.5")));
    EXPECT_EQ(corvel::integerOrText(QStringLiteral("十")), QVariant(QStringLiteral("十")));
    EXPECT_EQ(corvel::integerOrText(QString()).typeId(), QMetaType::QString);
}

// Registers each parameterised suite once per engine.
INSTANTIATE_FOR_BOTH_ENGINES(RegistryDbQuery);
INSTANTIATE_FOR_BOTH_ENGINES(RegistryDbExecute);
