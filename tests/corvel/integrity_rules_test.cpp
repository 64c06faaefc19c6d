// The recycle bin, the number report and the fingerprints of electronic documents, on real registries.
#include "corvel/core/base_info.h"
#include "corvel/db/audit_query.h"
#include "corvel/db/audit_trail.h"
#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/query_delete.h"
#include "corvel/integrity/bin_store.h"
#include "corvel/integrity/fixity_check.h"
#include "corvel/integrity/number_report.h"
#include "corvel/outgoing/outgoing_store.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_fixity.h"
#include "corvel/widgets/recycle_bin.h"
#include "support/registry_fixture.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace corvel;
using corvel_testing::Engine;
using corvel_testing::TempRegistry;

namespace {

using testing_support::writeFile;

// Builds a handling-style record for a number. The document number uses the number's last
// character, so "20120002" gives 省发〔2012〕2号. With no attachments given, it has no electronic
// document.
IncomingRecord document(const QString& number, const QString& attachments = kNoElectronicDocument) {
    IncomingRecord r;
    r.number = number;
    r.sender = QStringLiteral("省政府");
    r.docNumber = QStringLiteral("省发〔2012〕") + number.right(1) + QStringLiteral("号");
    r.title = QStringLiteral("关于防火的通知") + number;
    r.received = QDate(2012, 5, 3);
    r.copies = QStringLiteral("2");
    r.attachments = attachments;
    return r;
}

// Lists every bin entry, purged ones included, as "number:state". An example is "CY20120001:在回收站".
QStringList binStates(RegistryDb& db) {
    QStringList states;
    for (const BinRecord& r : binRecords(db, true))
        states << r.number + QLatin1Char(':') + r.state;
    return states;
}

// Lists audit entries as "action|key". The date range spans every date the tests use, and the
// other filter fields are left empty.
QStringList actions(RegistryDb& db) {
    QStringList found;
    for (const AuditRecord& r : auditRecords(db, {QDate(2000, 1, 1), QDate(2100, 1, 1), {}, {}, {}}))
        found << r.action + QLatin1Char('|') + r.key;
    return found;
}

class RecycleBin : public testing::TestWithParam<Engine> {
protected:
    // The electronic-document folder is created before each test. The operator name is set first,
    // so bin entries and audit rows carry 张三. Base info is loaded so that state holds the year and
    // start numbers the delete and restore calls receive.
    RecycleBin() : r(GetParam()), folder(r.file(QStringLiteral("收文电子版"))) {
        QDir().mkpath(folder);
        r.db.auditActor().operatorName = QStringLiteral("张三");
        EXPECT_TRUE(loadBaseInfo(r.db, state));
    }

    TempRegistry r;
    QString folder;
    AppState state;
};

TEST_P(RecycleBin, ADeletedDocumentComesBackWholeUnderItsNumber) {
    // Of the three documents, only the middle one has an electronic file. This shows that the
    // delete moves just that document's file.
    writeFile(QDir(folder).filePath(QStringLiteral("20120002甲.pdf")), "pdf");
    for (const QString& n :
         {QStringLiteral("20120001"), QStringLiteral("20120002"), QStringLiteral("20120003")})
        ASSERT_EQ(insertIncoming(r.db, IncomingClassId::Handling,
                                 document(n, n == "20120002" ? QStringLiteral("20120002甲.pdf")
                                                             : kNoElectronicDocument)),
                  StoreResult::Saved);
    // A snapshot of the full stored row, taken before the delete, to compare with the row the
    // restore brings back.
    const QVariantMap before =
        *storedRow(r.db, QStringLiteral("承办文件"), QStringLiteral("文件编号"), "20120002");
    // The year's start number is kept so the test can show that neither the delete nor the restore
    // shifts it.
    const qint64 start = r.db.scalarInteger(QStringLiteral("select 开始编号 from 基础信息")).value();

    ASSERT_TRUE(deleteIncomingDocument(r.db, state, QStringLiteral("20120002"),
                                       {QStringLiteral("重复登记"), folder}));
    const std::vector<BinRecord> binned = binRecords(r.db, false);
    ASSERT_EQ(binned.size(), 1u);
    EXPECT_EQ(binned[0].number, QStringLiteral("20120002"));
    EXPECT_EQ(binned[0].reason, QStringLiteral("重复登记"));
    EXPECT_EQ(binned[0].deletedBy, QStringLiteral("张三"));
    EXPECT_EQ(binned[0].edocs, QStringList{QStringLiteral("20120002甲.pdf")});
    // The delete moves the electronic file from its folder into the bin folder derived from it,
    // and the restore moves it back.
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("20120002甲.pdf"))));
    EXPECT_TRUE(QFile::exists(QDir(binFolderOf(folder)).filePath(QStringLiteral("20120002甲.pdf"))));

    ASSERT_EQ(restoreFromBin(r.db, state, binned[0].id, {folder, {}}), BinOutcome::Done);
    QVariantMap after = *storedRow(r.db, QStringLiteral("承办文件"), QStringLiteral("文件编号"), "20120002");
    // The server gives a restored row a new row number of its own.
    after.remove(QStringLiteral("rowid"));
    QVariantMap expected = before;
    expected.remove(QStringLiteral("rowid"));
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("20120002甲.pdf"))));
    // With true, this list also includes purged entries. An empty list shows the restore removed
    // the entry rather than marking it.
    EXPECT_TRUE(binRecords(r.db, true).empty());
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select 开始编号 from 基础信息")), start);
    // The restore also leaves the in-memory start number equal to the stored one.
    EXPECT_EQ(state.handlingStart, QString::number(start));
    // Dropping the first three audit entries, which were written before the delete, leaves one
    // entry for the bin move, one for the delete, and one for the restore.
    EXPECT_EQ(actions(r.db).mid(3),
              (QStringList{"移入回收站|20120002", "删除|20120002", "从回收站恢复|20120002"}));
}

// A reading document with a fingerprinted electronic file is deleted, and then its number is
// registered again. The restore must be refused, and the bin entry must stay whole. A purge then
// removes the file, the fingerprint and the stored row copy, but it keeps a purged entry that
// records who purged it.
TEST_P(RecycleBin, RestoreIsRefusedWhenTheNumberWasTakenAgainAndPurgeLeavesATrace) {
    ASSERT_EQ(insertIncoming(r.db, IncomingClassId::Reading, document(QStringLiteral("CY20120001"))),
              StoreResult::Saved);
    writeFile(QDir(folder).filePath(QStringLiteral("CY20120001乙.doc")), "doc");
    // The file name is written into 审核 directly, and its fingerprint is recorded. This gives the
    // delete a file and a fingerprint to carry into the bin.
    ASSERT_TRUE(
        r.db.execute(QStringLiteral("update 传阅文件 set 审核=?"), {QStringLiteral("CY20120001乙.doc")}));
    recordAttachedEdocs(r.db, kIncomingEdocKind, folder, {QStringLiteral("CY20120001乙.doc")});
    ASSERT_TRUE(
        deleteIncomingDocument(r.db, state, QStringLiteral("CY20120001"), {QStringLiteral("误收"), folder}));
    // Registering CY20120001 again takes the deleted document's number, which is what makes the
    // later restore clash.
    ASSERT_EQ(insertIncoming(r.db, IncomingClassId::Reading, document(QStringLiteral("CY20120001"))),
              StoreResult::Saved);
    const qint64 id = binRecords(r.db, false).at(0).id;

    EXPECT_EQ(restoreFromBin(r.db, state, id, {folder, {}}), BinOutcome::NumberTaken);
    EXPECT_EQ(binStates(r.db), QStringList{QStringLiteral("CY20120001:在回收站")});
    // One row means the refused restore added nothing beside the new registration.
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 传阅文件")), 1);

    ASSERT_EQ(purgeFromBin(r.db, id, {folder, {}}), BinOutcome::Done);
    EXPECT_EQ(binStates(r.db), QStringList{QStringLiteral("CY20120001:已清除")});
    EXPECT_EQ(binRecords(r.db, true).at(0).purgedBy, QStringLiteral("张三"));
    EXPECT_TRUE(binRecords(r.db, false).empty());
    EXPECT_FALSE(QFile::exists(QDir(binFolderOf(folder)).filePath(QStringLiteral("CY20120001乙.doc"))));
    // No fingerprint is left once the purge has removed the file.
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 电子文档指纹")), 0);
    // Every bin entry's 记录 column is null, so a purged entry keeps no copy of the deleted row.
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 回收站 where 记录 is not null")), 0);
    // Purged is final.
    EXPECT_EQ(purgeFromBin(r.db, id, {folder, {}}), BinOutcome::Gone);
    EXPECT_EQ(restoreFromBin(r.db, state, id, {folder, {}}), BinOutcome::Gone);
    EXPECT_EQ(actions(r.db).back(), QStringLiteral("彻底删除|CY20120001"));
}

// An outgoing document is keyed by the 记录号 that insertOutgoing returns. In the bin, its key is
// stored as the number, written as text.
TEST_P(RecycleBin, AnOutgoingDocumentComesBackUnderItsKey) {
    OutgoingRecord o;
    o.sent = QDateTime(QDate(2012, 6, 1), QTime(0, 0));
    o.docNumber = QStringLiteral("X发〔2012〕1号");
    o.title = QStringLiteral("通知");
    o.copies = QStringLiteral("10");
    const std::optional<qint64> key = insertOutgoing(r.db, o);
    ASSERT_TRUE(key);
    ASSERT_EQ(deleteOutgoing(r.db, *key, o, {QStringLiteral("登记错误"), {}}), OutgoingChange::Done);
    const std::vector<BinRecord> binned = binRecords(r.db, false);
    ASSERT_EQ(binned.size(), 1u);
    EXPECT_EQ(binned[0].table, QStringLiteral("制发文件"));
    EXPECT_EQ(binned[0].number, QString::number(*key));

    // Another document took the number meanwhile.
    const std::optional<qint64> other = insertOutgoing(r.db, o);
    ASSERT_TRUE(other);
    // While the new document holds the key, restoring the old one is refused. Once that document
    // is deleted too, the restore succeeds under the original key.
    EXPECT_EQ(restoreFromBin(r.db, state, binned[0].id, {{}, {}}), BinOutcome::NumberTaken);
    ASSERT_EQ(deleteOutgoing(r.db, *other, o, {QStringLiteral("重复登记"), {}}), OutgoingChange::Done);
    ASSERT_EQ(restoreFromBin(r.db, state, binned[0].id, {{}, {}}), BinOutcome::Done);
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select 记录号 from 制发文件")), *key);
    // The copies text "10" is stored as the integer 10 and comes back as an integer after the
    // restore.
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select 印刷份数 from 制发文件")), 10);
}

INSTANTIATE_FOR_BOTH_ENGINES(RecycleBin);

// Turning a row into text and back must keep each value's type. A qint64 stays LongLong, "0005"
// stays a string with its leading zeros, a null stays null, and quotes, braces and a backslash
// inside a title survive.
TEST(BinRows, KeepNumbersTextsAndNulls) {
    const QVariantMap row{{QStringLiteral("份数"), qint64(2)},
                          {QStringLiteral("文件编号"), QStringLiteral("0005")},
                          {QStringLiteral("文件页数"), QStringLiteral("12")},
                          {QStringLiteral("文件摘要"), QVariant()},
                          {QStringLiteral("文件标题"), QStringLiteral("“引号”,{}\\")}};
    const QVariantMap back = rowOfText(rowText(row));
    EXPECT_EQ(back, row);
    EXPECT_EQ(back.value(QStringLiteral("份数")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(back.value(QStringLiteral("文件编号")).typeId(), QMetaType::QString);
}

// Each case gives a number, the class and year to read it against, and the sequence sequenceOf
// must return. The value -1 means the number does not belong to that year and class.
TEST(NumberSequence, ReadsOnlyNumbersOfTheYearAndClass) {
    const struct {
        const char* number;
        IncomingClassId classId;
        qint64 sequence;
    } cases[] = {
        {"20120005", IncomingClassId::Handling, 5},    {"201210001", IncomingClassId::Handling, 10001},
        {"CY20120012", IncomingClassId::Reading, 12},  {"HD20120001", IncomingClassId::Activity, 1},
        {"CY20120012", IncomingClassId::Activity, -1}, {"20110005", IncomingClassId::Handling, -1},
        {"2012000a", IncomingClassId::Handling, -1},   {"2012", IncomingClassId::Handling, -1},
        {"20120000", IncomingClassId::Handling, -1},   {"2012 005", IncomingClassId::Handling, -1},
        {"HD2012-001", IncomingClassId::Activity, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sequenceOf(QString::fromUtf8(c.number), incomingClass(c.classId), QStringLiteral("2012")),
                  c.sequence)
            << c.number;
}

class NumberReport : public testing::TestWithParam<Engine> {};

// One handling sequence is built to contain each reason for a gap, plus doubles. It covers skipped
// start numbers, a number still in the bin, a purged number, a class move, an unexplained hole,
// and repeats in the past years' table.
TEST_P(NumberReport, ExplainsEveryGapAndFindsNumbersUsedTwice) {
    TempRegistry r(GetParam());
    AppState state;
    EXPECT_TRUE(loadBaseInfo(r.db, state));
    r.db.auditActor().operatorName = QStringLiteral("李四");
    // 0001 and 0002 were never given: the year started at 3.
    for (const char* n : {"20120003", "20120004", "20120005", "20120006", "20120007", "20120009"})
        ASSERT_EQ(insertIncoming(r.db, IncomingClassId::Handling, document(QString::fromUtf8(n))),
                  StoreResult::Saved);
    ASSERT_TRUE(
        deleteIncomingDocument(r.db, state, QStringLiteral("20120004"), {QStringLiteral("重复登记"), {}}));
    ASSERT_TRUE(
        deleteIncomingDocument(r.db, state, QStringLiteral("20120005"), {QStringLiteral("测试数据"), {}}));
    // The bin lists its newest entry first, so this purges 20120005 and leaves 20120004 in the
    // bin.
    ASSERT_EQ(purgeFromBin(r.db, binRecords(r.db, false).at(0).id, {}), BinOutcome::Done);
    // The move gives the document a reading number, and 20120006 becomes a gap explained as moved.
    IncomingRecord moved = document(QStringLiteral("CY20120001"));
    ASSERT_EQ(modifyIncoming(r.db, QStringLiteral("20120006"), IncomingClassId::Reading, moved),
              StoreResult::Saved);
    // 0008 vanished without a trace; past years' table holds 0003 a second time and 0010 twice.
    for (const char* n : {"20120003", "20120010", "20120010"})
        ASSERT_TRUE(corvel_testing::insertIncoming(r.db, QStringLiteral("历史收文"), QString::fromUtf8(n)));

    QStringList rows;
    // Each row is written as "number finding", followed by the reason only when the finding is a
    // gap. Numbers that are present once (0007 and 0009) produce no row.
    for (const NumberReportRow& row : numberReport(r.db, QStringLiteral("2012"), IncomingClassId::Handling))
        rows << row.number + QLatin1Char(' ') + findingText(row.finding) +
                    (row.finding == NumberFinding::Gap ? QLatin1Char(' ') + gapReasonText(row.reason)
                                                       : QString());
    EXPECT_EQ(rows, (QStringList{"20120001 缺号 起始编号跳过", "20120002 缺号 起始编号跳过", "20120003 重号",
                                 "20120004 缺号 已删除，在回收站", "20120005 缺号 已彻底删除",
                                 "20120006 缺号 已移类", "20120008 缺号 无法解释", "20120010 重号"}));
    // Rows 3, 4 and 5 are 0004, 0005 and 0006. Their details must name the delete reason, the
    // operator who purged, and the number the document moved to.
    const std::vector<NumberReportRow> report =
        numberReport(r.db, QStringLiteral("2012"), IncomingClassId::Handling);
    EXPECT_TRUE(report[3].detail.contains(QStringLiteral("重复登记"))) << report[3].detail.toStdString();
    EXPECT_TRUE(report[4].detail.contains(QStringLiteral("李四"))) << report[4].detail.toStdString();
    EXPECT_TRUE(report[5].detail.contains(QStringLiteral("CY20120001"))) << report[5].detail.toStdString();
    // The other classes and years are their own.
    EXPECT_TRUE(numberReport(r.db, QStringLiteral("2012"), IncomingClassId::Reading).empty());
    EXPECT_TRUE(numberReport(r.db, QStringLiteral("2011"), IncomingClassId::Handling).empty());
}

INSTANTIATE_FOR_BOTH_ENGINES(NumberReport);

} // namespace
