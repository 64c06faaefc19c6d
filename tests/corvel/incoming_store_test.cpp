// Saving, modifying and listing incoming documents against a real registry database.
#include "corvel/incoming/incoming_list.h"
#include "corvel/incoming/incoming_list_query.h"
#include "corvel/incoming/incoming_store.h"
#include "support/registry_fixture.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel_testing::TempRegistry;

namespace {

// A minimal record that insertIncoming accepts: sender, document number, title, both dates, a copy
// count of 2, the no-attachment placeholder and 4 pages; the other fields keep their defaults.
IncomingRecord document(const QString& number, const QString& title = QStringLiteral("关于春季防火的通知")) {
    IncomingRecord r;
    r.number = number;
    r.sender = QStringLiteral("省政府");
    r.docNumber = QStringLiteral("省发〔2012〕1号");
    r.title = title;
    r.issued = QDate(2012, 5, 1);
    r.received = QDate(2012, 5, 3);
    r.copies = QStringLiteral("2");
    r.attachments = QStringLiteral("无电子文档");
    r.pages = QStringLiteral("4");
    return r;
}

// One stored row of a class table as text, or empty when there is none.
QStringList stored(RegistryDb& db, const QString& table, const QString& number) {
    // Collects number, title, received date, copy count and the 审核 column, which holds the
    // attachment text, for each matching row; with no match the list stays empty, which the modify
    // tests use to prove a number is gone.
    QStringList row;
    EXPECT_TRUE(db.query(
        QStringLiteral("select 文件编号, 文件标题, 收文日期, 份数, 审核 from %1 where 文件编号=?").arg(table),
        {number}));
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        row << db.readText(QStringLiteral("文件编号")) << db.readText(QStringLiteral("文件标题"))
            << db.readText(QStringLiteral("收文日期")) << db.readText(QStringLiteral("份数"))
            << db.readText(QStringLiteral("审核"));
    db.closeQuery();
    return row;
}

// A failed count gives -1, so a broken query can never pass for an empty table.
qint64 rows(RegistryDb& db, const QString& table) {
    return db.scalarInteger(QStringLiteral("select count(*) from ") + table).value_or(-1);
}

// A document received at a given moment, stored directly.
void receivedAt(RegistryDb& db, const QString& table, const QString& number, const QDateTime& at,
                const QString& title = QStringLiteral("通知"), const QString& docNumber = QString()) {
    // Writes only number, title, received moment, document number and a copy count of 1, bypassing
    // insertIncoming; callers pass a null QDateTime where the date does not matter.
    ASSERT_TRUE(db.execute(
        QStringLiteral("insert into %1 (文件编号, 文件标题, 收文日期, 发文字号, 份数) values (?, ?, ?, ?, 1)")
            .arg(table),
        {number, title, at, docNumber}));
}

// Runs the filter's statement with its bound values and keeps cell 1 of each row, the number,
// since cell 0 is the tick cell; a failed query is flagged and yields an empty list.
QStringList listedNumbers(RegistryDb& db, const IncomingListFilter& filter) {
    const IncomingListStatement s = incomingListStatement(filter);
    const auto rows = incomingListRows(db, s.sql, s.values);
    EXPECT_TRUE(rows);
    QStringList numbers;
    for (const QStringList& row : rows.value_or(std::vector<QStringList>{}))
        numbers << row[1];
    return numbers;
}

const QString kHandling = QStringLiteral("承办文件");
const QString kReading = QStringLiteral("传阅文件");
const QString kActivity = QStringLiteral("活动文件");

} // namespace

// Dates go in as ISO text with a midnight time, and typeof proves the copy count is stored as an
// integer, not as the text "2".
TEST(InsertIncoming, StoresIsoDatesAndAnIntegerCopyCount) {
    TempRegistry registry;
    ASSERT_EQ(insertIncoming(registry.db, IncomingClassId::Handling, document(QStringLiteral("20120001"))),
              StoreResult::Saved);
    EXPECT_EQ(stored(registry.db, kHandling, QStringLiteral("20120001")),
              (QStringList{QStringLiteral("20120001"), QStringLiteral("关于春季防火的通知"),
                           QStringLiteral("2012-05-03 00:00:00"), QStringLiteral("2"),
                           QStringLiteral("无电子文档")}));
    EXPECT_EQ(registry.db.scalarInteger(QStringLiteral("select typeof(份数)='integer' from 承办文件")), 1);
}

// An empty, non-numeric or fractional copy count fails without leaving a row; the same number
// saved twice in one class gives Duplicate and still only one row.
TEST(InsertIncoming, RefusesABadCopyCountAndASecondCopyOfANumber) {
    TempRegistry registry;
    for (const char* copies : {"", "abc", "2.5"}) {
        IncomingRecord r = document(QStringLiteral("20120001"));
        r.copies = QString::fromUtf8(copies);
        EXPECT_EQ(insertIncoming(registry.db, IncomingClassId::Handling, r), StoreResult::Failed) << copies;
    }
    EXPECT_EQ(rows(registry.db, kHandling), 0);
    ASSERT_EQ(insertIncoming(registry.db, IncomingClassId::Reading, document(QStringLiteral("CY20120001"))),
              StoreResult::Saved);
    EXPECT_EQ(insertIncoming(registry.db, IncomingClassId::Reading, document(QStringLiteral("CY20120001"))),
              StoreResult::Duplicate);
    EXPECT_EQ(rows(registry.db, kReading), 1);
}

// Modifying within the same class may change the number too: the row under 20120001 is gone and
// 20120009 carries the new title and a copy count of 5.
TEST(ModifyIncoming, RewritesTheRecordInItsClass) {
    TempRegistry registry;
    ASSERT_EQ(insertIncoming(registry.db, IncomingClassId::Handling, document(QStringLiteral("20120001"))),
              StoreResult::Saved);
    IncomingRecord changed = document(QStringLiteral("20120009"), QStringLiteral("新标题"));
    changed.copies = QStringLiteral("5");
    EXPECT_EQ(modifyIncoming(registry.db, QStringLiteral("20120001"), IncomingClassId::Handling, changed),
              StoreResult::Saved);
    EXPECT_TRUE(stored(registry.db, kHandling, QStringLiteral("20120001")).isEmpty());
    EXPECT_EQ(stored(registry.db, kHandling, QStringLiteral("20120009")).value(1), QStringLiteral("新标题"));
    EXPECT_EQ(stored(registry.db, kHandling, QStringLiteral("20120009")).value(3), QStringLiteral("5"));
}

// When the target class differs, the record leaves the handling table and appears in the reading
// table under its new number.
TEST(ModifyIncoming, MovesTheRecordToTheTargetClass) {
    TempRegistry registry;
    ASSERT_EQ(insertIncoming(registry.db, IncomingClassId::Handling, document(QStringLiteral("20120001"))),
              StoreResult::Saved);
    EXPECT_EQ(modifyIncoming(registry.db, QStringLiteral("20120001"), IncomingClassId::Reading,
                             document(QStringLiteral("CY20120001"))),
              StoreResult::Saved);
    EXPECT_EQ(rows(registry.db, kHandling), 0);
    EXPECT_EQ(stored(registry.db, kReading, QStringLiteral("CY20120001")).value(0),
              QStringLiteral("CY20120001"));
}

// Each case breaks one step of a move to the reading class: a reading row already holding the old
// number makes the copy fail, a trigger blocks deleting from the handling table, a non-numeric
// copy count fails the update, and a reading row holding the new number gives Duplicate.
TEST(ModifyIncoming, AFailedStepLeavesBothTablesAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void(RegistryDb&)> prepare;
        QString newNumber;
        QString copies;
        StoreResult expected;
    };
    const Case cases[] = {
        {"copy", [](RegistryDb& db) { receivedAt(db, kReading, QStringLiteral("20120001"), QDateTime()); },
         QStringLiteral("CY20120002"), QStringLiteral("1"), StoreResult::CopyFailed},
        {"delete",
         [](RegistryDb& db) {
             ASSERT_TRUE(db.execute(QStringLiteral("create trigger 不许删除 before delete on 承办文件 begin "
                                                   "select raise(abort, '不许删除'); end")));
         },
         QStringLiteral("CY20120001"), QStringLiteral("1"), StoreResult::DeleteFailed},
        {"update", [](RegistryDb&) {}, QStringLiteral("CY20120001"), QStringLiteral("abc"),
         StoreResult::Failed},
        {"duplicate",
         [](RegistryDb& db) { receivedAt(db, kReading, QStringLiteral("CY20120001"), QDateTime()); },
         QStringLiteral("CY20120001"), QStringLiteral("1"), StoreResult::Duplicate},
    };
    for (const Case& c : cases) {
        // A fresh registry per case keeps one case's trigger or seeded row out of the next.
        TempRegistry registry;
        ASSERT_EQ(
            insertIncoming(registry.db, IncomingClassId::Handling, document(QStringLiteral("20120001"))),
            StoreResult::Saved);
        c.prepare(registry.db);
        // Counted after prepare, since two cases add a reading row of their own.
        const qint64 readingBefore = rows(registry.db, kReading);
        IncomingRecord r = document(c.newNumber, QStringLiteral("改过的标题"));
        r.copies = c.copies;
        EXPECT_EQ(modifyIncoming(registry.db, QStringLiteral("20120001"), IncomingClassId::Reading, r),
                  c.expected)
            << c.what;
        // The source row must still carry its original title, so no step changed it before a later
        // one failed.
        EXPECT_EQ(stored(registry.db, kHandling, QStringLiteral("20120001")).value(1),
                  QStringLiteral("关于春季防火的通知"))
            << c.what;
        EXPECT_EQ(rows(registry.db, kReading), readingBefore) << c.what;
        // Nothing is left half done: the next statement runs outside any transaction.
        EXPECT_TRUE(registry.db.beginTransaction()) << c.what;
        // Only ends the probe transaction opened above.
        registry.db.rollbackTransaction();
    }
}

// With nothing stored, modifying into the same or another class must report Failed rather than
// Saved, since no row was changed.
TEST(ModifyIncoming, ARecordNoLongerStoredFailsInsteadOfChangingNothing) {
    TempRegistry registry;
    for (IncomingClassId target : {IncomingClassId::Handling, IncomingClassId::Activity})
        EXPECT_EQ(modifyIncoming(registry.db, QStringLiteral("20120001"), target,
                                 document(QStringLiteral("20120001"))),
                  StoreResult::Failed);
}

// All six rows share one received moment and were inserted in descending number order, so the
// listed order can only come from the class order and an ascending number sort within each class.
TEST(IncomingListStatement, AllClassesListHandlingThenActivityThenReading) {
    TempRegistry registry;
    RegistryDb& db = registry.db;
    const QDateTime at(QDate(2012, 5, 3), QTime(10, 0));
    for (const QString& n : {QStringLiteral("CY20120002"), QStringLiteral("CY20120001")})
        receivedAt(db, kReading, n, at);
    for (const QString& n : {QStringLiteral("20120002"), QStringLiteral("20120001")})
        receivedAt(db, kHandling, n, at);
    for (const QString& n : {QStringLiteral("HD20120002"), QStringLiteral("HD20120001")})
        receivedAt(db, kActivity, n, at);
    EXPECT_EQ(listedNumbers(db, {}),
              (QStringList{QStringLiteral("20120001"), QStringLiteral("20120002"),
                           QStringLiteral("HD20120001"), QStringLiteral("HD20120002"),
                           QStringLiteral("CY20120001"), QStringLiteral("CY20120002")}));
    // With a class chosen, only that table's rows are listed, still in ascending number order.
    IncomingListFilter reading;
    reading.onlyClass = IncomingClassId::Reading;
    EXPECT_EQ(listedNumbers(db, reading),
              (QStringList{QStringLiteral("CY20120001"), QStringLiteral("CY20120002")}));
}

// Rows at the edges test both ends of the day: 23:59:59 of the day before and 00:00:00 of the day
// after are left out, while midnight and 23:59:59 of the day itself are kept, whatever the class.
TEST(IncomingListStatement, TheDateFilterCoversTheWholeDay) {
    TempRegistry registry;
    RegistryDb& db = registry.db;
    receivedAt(db, kHandling, QStringLiteral("20120001"), QDateTime(QDate(2012, 5, 2), QTime(23, 59, 59)));
    receivedAt(db, kHandling, QStringLiteral("20120002"), QDateTime(QDate(2012, 5, 3), QTime(0, 0, 0)));
    receivedAt(db, kHandling, QStringLiteral("20120003"), QDateTime(QDate(2012, 5, 3), QTime(13, 30, 0)));
    receivedAt(db, kHandling, QStringLiteral("20120004"), QDateTime(QDate(2012, 5, 3), QTime(23, 59, 59)));
    receivedAt(db, kHandling, QStringLiteral("20120005"), QDateTime(QDate(2012, 5, 4), QTime(0, 0, 0)));
    receivedAt(db, kReading, QStringLiteral("CY20120001"), QDateTime(QDate(2012, 5, 3), QTime(18, 0, 0)));
    IncomingListFilter f;
    f.receivedOn = QDate(2012, 5, 3);
    EXPECT_EQ(listedNumbers(db, f), (QStringList{QStringLiteral("20120002"), QStringLiteral("20120003"),
                                                 QStringLiteral("20120004"), QStringLiteral("CY20120001")}));
}

// The title filter matches anywhere in the title and lets % stand for any run of text: "季%火" finds
// 春季防火 and 秋季防火工作 but not the title without 火, while quotes match only literally.
TEST(IncomingListStatement, TitleIsASubstringWithItsWildcardAndQuotesAreLiteral) {
    TempRegistry registry;
    RegistryDb& db = registry.db;
    const QDateTime at(QDate(2012, 5, 3), QTime(9, 0));
    receivedAt(db, kHandling, QStringLiteral("20120001"), at, QStringLiteral("关于春季防火的通知"));
    receivedAt(db, kHandling, QStringLiteral("20120002"), at, QStringLiteral("关于'春季'运动会的通知"));
    receivedAt(db, kHandling, QStringLiteral("20120003"), at, QStringLiteral("秋季防火工作"));
    const auto byTitle = [&db](const QString& part) {
        IncomingListFilter f;
        f.titlePart = part;
        return listedNumbers(db, f);
    };
    EXPECT_EQ(byTitle(QStringLiteral("春季")),
              (QStringList{QStringLiteral("20120001"), QStringLiteral("20120002")}));
    EXPECT_EQ(byTitle(QStringLiteral("关于%通知")),
              (QStringList{QStringLiteral("20120001"), QStringLiteral("20120002")}));
    EXPECT_EQ(byTitle(QStringLiteral("季%火")),
              (QStringList{QStringLiteral("20120001"), QStringLiteral("20120003")}));
    EXPECT_EQ(byTitle(QStringLiteral("'春季'")), QStringList{QStringLiteral("20120002")});
    // Pasted into the SQL text this string would match every row; bound as a value it matches
    // none.
    EXPECT_EQ(byTitle(QStringLiteral("x' or '1'='1")), QStringList());
    // A null title part adds no condition, so all three rows come back.
    EXPECT_EQ(byTitle(QString()).size(), 3);
}

// The document number must match whole, so "国发〔2012〕1号" misses the one ending in 11号; the received
// date then narrows it to the activity row received a day later, and a title found nowhere leaves
// nothing, so the conditions are joined with and.
TEST(IncomingListStatement, TheDocumentNumberMatchesExactlyAndConditionsCombine) {
    TempRegistry registry;
    RegistryDb& db = registry.db;
    const QDateTime may3(QDate(2012, 5, 3), QTime(9, 0));
    receivedAt(db, kHandling, QStringLiteral("20120001"), may3, QStringLiteral("通知"),
               QStringLiteral("国发〔2012〕1号"));
    receivedAt(db, kHandling, QStringLiteral("20120002"), may3, QStringLiteral("通知"),
               QStringLiteral("国发〔2012〕11号"));
    receivedAt(db, kActivity, QStringLiteral("HD20120001"), may3.addDays(1), QStringLiteral("通知"),
               QStringLiteral("国发〔2012〕1号"));
    IncomingListFilter f;
    f.docNumber = QStringLiteral("国发〔2012〕1号");
    EXPECT_EQ(listedNumbers(db, f), (QStringList{QStringLiteral("20120001"), QStringLiteral("HD20120001")}));
    f.receivedOn = QDate(2012, 5, 4);
    EXPECT_EQ(listedNumbers(db, f), QStringList{QStringLiteral("HD20120001")});
    f.titlePart = QStringLiteral("请示");
    EXPECT_EQ(listedNumbers(db, f), QStringList());
}

// A row read from the table equals the row built from the record itself, with the received date as
// 年月日 text in cell 6.
TEST(IncomingListRows, ShowDateTextAndTheCopyCount) {
    TempRegistry registry;
    IncomingRecord r = document(QStringLiteral("20120001"));
    r.received = QDate(2012, 11, 30);
    ASSERT_EQ(insertIncoming(registry.db, IncomingClassId::Handling, r), StoreResult::Saved);
    // Inserted with only a number, so its dates and copy count stay null; it sorts after 20120001.
    ASSERT_TRUE(registry.db.execute(QStringLiteral("insert into 承办文件 (文件编号) values ('20120002')")));
    IncomingListFilter f;
    f.onlyClass = IncomingClassId::Handling;
    const IncomingListStatement s = incomingListStatement(f);
    const std::vector<QStringList> rows = incomingListRows(registry.db, s.sql, s.values).value();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], incomingListRow(r));
    EXPECT_EQ(rows[0][6], QStringLiteral("2012年11月30日"));
    // A record without dates or count shows empty cells.
    EXPECT_EQ(rows[1][5], QString());
    EXPECT_EQ(rows[1][9], QString());
}
