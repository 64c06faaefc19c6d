// The past-years index answers substring conditions on 历史收文 exactly as the plain like does, however
// the table was written.
#include "support/registry_fixture.h"

#include "corvel/db/past_index.h"
#include "corvel/db/sqlcipher_engine.h"
#include "corvel/db/text_pieces.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel_testing;

namespace {

const QString kColumns[] = {QStringLiteral("文件标题"), QStringLiteral("发文单位"),
                            QStringLiteral("发文字号")};

// Texts mixing Chinese, ASCII of both cases, wildcards, quotes, a character beyond the basic plane and one
// from the plane the index moves ASCII punctuation to.
const QStringList kTexts = {
    QStringLiteral("关于加强安全生产检查工作的通知"),
    QStringLiteral("安全 生产"),
    QStringLiteral("安全生产"),
    QStringLiteral("县人社发〔2012〕3号"),
    QStringLiteral("ABC公司100%达标"),
    QStringLiteral("abc_def"),
    QStringLiteral("O'Brien's 报告"),
    QStringLiteral("It's 100_percent"),
    QStringLiteral("𠀀𠀁姓名"),
    QStringLiteral("x") + QString::fromUcs4(U"\U000F0025") + QStringLiteral("y"),
    QStringLiteral("x%y"),
    QStringLiteral("全"),
    QString(),
    QStringLiteral("生产安全"),
    QStringLiteral("Abc"),
};

const QStringList kParts = {
    QStringLiteral("安全生产"),
    QStringLiteral("安全"),
    QStringLiteral("全"),
    QStringLiteral("abc"),
    QStringLiteral("ABC"),
    QStringLiteral("Ab"),
    QStringLiteral("%"),
    QStringLiteral("_"),
    QStringLiteral("%%"),
    QStringLiteral("安%生产"),
    QStringLiteral("安_生产"),
    QStringLiteral("'"),
    QStringLiteral("o'b"),
    QStringLiteral("'s "),
    QStringLiteral("100%"),
    QStringLiteral("100_p"),
    QStringLiteral("c_d"),
    QStringLiteral("x%y"),
    QStringLiteral("〔2012〕"),
    QStringLiteral("𠀀𠀁"),
    QStringLiteral("安全 生产"),
    QStringLiteral("生产安"),
    QString(),
    QStringLiteral("不存在的"),
};

// Every text in every column, in several orders, with duplicate numbers as past years hold them.
void fillPast(RegistryDb& db, int round) {
    ASSERT_TRUE(db.beginTransaction());
    for (int i = 0; i < kTexts.size(); ++i)
        for (int j = 0; j < 3; ++j)
            ASSERT_TRUE(db.execute(
                QStringLiteral(
                    "insert into 历史收文 (文件编号, 文件标题, 发文单位, 发文字号) values (?, ?, ?, ?)"),
                {QStringLiteral("2011%1").arg((i * 7 + j + round) % 20, 4, 10, QLatin1Char('0')), kTexts[i],
                 kTexts[(i + j + 1) % kTexts.size()], kTexts[(i + 2 * j + 2) % kTexts.size()]}));
    ASSERT_TRUE(db.commitTransaction());
}

QList<qint64> rowsOf(RegistryDb& db, const QString& condition, const QVariantList& values) {
    QList<qint64> rows;
    EXPECT_TRUE(db.query(QStringLiteral("select rowid as 行序 from 历史收文 where 1=1") + condition +
                             QStringLiteral(" order by 文件编号, 行序"),
                         values));
    EXPECT_EQ(db.lastError(), DbError::None) << condition.toStdString();
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        rows << *db.readInteger(QStringLiteral("行序"));
    db.closeQuery();
    return rows;
}

// Each part in each column, and pairs of conditions, through the index and through the plain like.
void expectSameAsLike(RegistryDb& db) {
    ASSERT_TRUE(db.pastIndexReady());
    std::vector<std::vector<ContainsTest>> cases;
    for (const QString& column : kColumns)
        for (const QString& part : kParts)
            cases.push_back({{column, part}});
    for (const QString& part : kParts)
        cases.push_back({{kColumns[0], QStringLiteral("安全")}, {kColumns[1], part}});
    int matched = 0;
    for (const std::vector<ContainsTest>& tests : cases) {
        QVariantList indexed, plain;
        const QString byIndex = db.pastContains(tests, indexed);
        const QString byScan = plainContains(tests, plain);
        const QList<qint64> expected = rowsOf(db, byScan, plain);
        EXPECT_EQ(rowsOf(db, byIndex, indexed), expected)
            << tests.back().column.toStdString() << " like %" << tests.back().part.toStdString() << "%";
        matched += expected.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(matched, int(cases.size()) / 2);
}

qint64 scalar(RegistryDb& db, const QString& sql) {
    return db.scalarInteger(sql).value_or(-1);
}

TEST(PastIndex, PiecesAreOverlappingPairsThatPackToTheFoldedText) {
    EXPECT_EQ(textPieces(QStringLiteral("安全生产")), QStringLiteral("安全 全生 生产"));
    EXPECT_EQ(textPieces(QStringLiteral("全")), QString());
    for (const QString& text : kTexts)
        EXPECT_EQ(unpackPieces(packPieces(textPieces(text))), textPieces(text)) << text.toStdString();
    // A wildcard or one character between them leaves nothing to look up.
    for (const char16_t* part : {u"%", u"_", u"a%b", u"安", u""})
        EXPECT_FALSE(piecesMatch(QString::fromUtf16(part)));
    EXPECT_TRUE(piecesMatch(QStringLiteral("安全生产"))->exact);
    EXPECT_FALSE(piecesMatch(QStringLiteral("安全%生产"))->exact);
    EXPECT_FALSE(piecesMatch(QStringLiteral("o'b"))->exact);
}

TEST(PastIndex, AnswersAsTheLikeDoesAfterEveryKindOfWrite) {
    TempRegistry reg;
    fillPast(reg.db, 0);
    SCOPED_TRACE("inserted by the program");
    expectSameAsLike(reg.db);

    // A rollover moves a class table's rows in.
    fillPast(reg.db, 1);
    ASSERT_TRUE(reg.db.execute(QStringLiteral("insert into 承办文件 (文件编号, 文件标题, 发文单位, 发文字号) "
                                              "select 文件编号 || 'x' || rowid, 文件标题, "
                                              "发文字号, 发文单位 from 历史收文 where rowid % 4 = 0")));
    ASSERT_TRUE(reg.db.execute(QStringLiteral(
        "insert into 历史收文 (文件编号, 文件标题, 发文单位, 发文字号) select 文件编号, 文件标题, 发文单位, "
        "发文字号 from 承办文件")));
    SCOPED_TRACE("after a rollover");
    expectSameAsLike(reg.db);

    // An import of more rows, a delete and a change of texts.
    fillPast(reg.db, 2);
    ASSERT_TRUE(reg.db.execute(QStringLiteral("delete from 历史收文 where rowid % 3 = 1")));
    ASSERT_TRUE(reg.db.execute(
        QStringLiteral("update 历史收文 set 文件标题 = 发文单位 || '安全生产' where rowid % 5 = 0")));
    SCOPED_TRACE("after an import, a delete and an update");
    expectSameAsLike(reg.db);
}

TEST(PastIndex, AnotherProgramsWriteIsNoticedScannedMeanwhileAndRebuilt) {
    TempRegistry reg;
    fillPast(reg.db, 0);
    ASSERT_TRUE(reg.db.pastIndexReady());
    {
        // A connection without the program's triggers, as another program would write.
        RegistryDb other(std::make_unique<SqlCipherEngine>(), false);
        ASSERT_TRUE(other.open(reg.path, reg.password));
        ASSERT_TRUE(other.execute(QStringLiteral(
            "insert into 历史收文 (文件编号, 文件标题) values ('20110099', '外部写入的安全生产通知')")));
        ASSERT_TRUE(other.execute(QStringLiteral("delete from 历史收文 where rowid = 2")));
    }
    // Noticed at the next question, answered by a scan and rebuilt in the background.
    std::vector<ContainsTest> tests{{kColumns[0], QStringLiteral("安全生产")}};
    QVariantList values;
    const QString condition = reg.db.pastContains(tests, values);
    EXPECT_FALSE(condition.contains(QStringLiteral("match")));
    QVariantList plain;
    EXPECT_EQ(rowsOf(reg.db, condition, values), rowsOf(reg.db, plainContains(tests, plain), plain));
    reg.db.waitForPastIndex();
    expectSameAsLike(reg.db);

    // A file whose index was left behind is rebuilt when it is opened.
    reg.db.close();
    {
        RegistryDb other(std::make_unique<SqlCipherEngine>(), false);
        ASSERT_TRUE(other.open(reg.path, reg.password));
        ASSERT_TRUE(
            other.execute(QStringLiteral("update 历史收文 set 发文单位 = 'O''Brien安全' where rowid < 9")));
    }
    ASSERT_TRUE(reg.db.open(reg.path, reg.password));
    reg.db.waitForPastIndex();
    expectSameAsLike(reg.db);
}

TEST(PastIndex, ADeleteLeavesItsEntriesUntilTheyOutnumberTheRows) {
    TempRegistry reg;
    fillPast(reg.db, 0);
    fillPast(reg.db, 1);
    const qint64 entries = scalar(reg.db, QStringLiteral("select count(*) from 历史收文片段"));
    ASSERT_EQ(entries, scalar(reg.db, QStringLiteral("select count(*) from 历史收文")));

    // A large delete costs the index nothing: the entries stay and are never shown.
    ASSERT_TRUE(reg.db.execute(QStringLiteral("delete from 历史收文 where rowid % 4 = 1")));
    EXPECT_EQ(scalar(reg.db, QStringLiteral("select count(*) from 历史收文片段")), entries);
    SCOPED_TRACE("after a large delete");
    expectSameAsLike(reg.db);

    // New rows take the row ids of deleted ones and replace their entries.
    ASSERT_TRUE(reg.db.execute(
        QStringLiteral("delete from 历史收文 where rowid > (select max(rowid) - 10 from 历史收文)")));
    fillPast(reg.db, 2);
    SCOPED_TRACE("after row ids were taken again");
    expectSameAsLike(reg.db);

    // Another program's delete is still noticed, and at the next open the index is rebuilt once its
    // entries outnumber the rows, dropping those of the deleted rows.
    {
        RegistryDb other(std::make_unique<SqlCipherEngine>(), false);
        ASSERT_TRUE(other.open(reg.path, reg.password));
        ASSERT_TRUE(other.execute(
            QStringLiteral("delete from 历史收文 where rowid = (select min(rowid) from 历史收文)")));
    }
    EXPECT_FALSE(reg.db.pastIndexReady());
    reg.db.waitForPastIndex();
    ASSERT_TRUE(reg.db.pastIndexReady());
    const qint64 rows = scalar(reg.db, QStringLiteral("select count(*) from 历史收文"));
    EXPECT_EQ(scalar(reg.db, QStringLiteral("select count(*) from 历史收文片段")), rows);
    ASSERT_TRUE(reg.db.execute(QStringLiteral("delete from 历史收文 where rowid % 3 <> 0")));
    ASSERT_EQ(scalar(reg.db, QStringLiteral("select 变更 - 已索引 from 历史收文索引状态")), 0);
    reg.db.close();
    ASSERT_TRUE(reg.db.open(reg.path, reg.password));
    reg.db.waitForPastIndex();
    ASSERT_TRUE(reg.db.pastIndexReady());
    EXPECT_EQ(scalar(reg.db, QStringLiteral("select count(*) from 历史收文片段")),
              scalar(reg.db, QStringLiteral("select count(*) from 历史收文")));
    fillPast(reg.db, 3);
    SCOPED_TRACE("after the rebuild at open");
    expectSameAsLike(reg.db);
}

} // namespace
