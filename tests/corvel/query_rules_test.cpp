// The rules of the incoming query without widgets: statements and their bound values, page arithmetic,
// page reads, the record a result row opens and the deletion of a result row.
#include "query_fixture.h"
#include "support/registry_fixture.h"

#include "corvel/incoming/incoming_query.h"
#include "corvel/incoming/numbering.h"
#include "corvel/incoming/query_delete.h"

using namespace corvel;
using namespace corvel_testing;

namespace {

// The deletion reason handed to every deleteIncomingDocument call below; its second member is left
// empty.
const Deletion kMistake{QStringLiteral("登记错误"), {}};

// value() gives an empty string for a row too short to hold the number column.
QStringList numbersOf(const std::vector<QStringList>& rows) {
    QStringList numbers;
    for (const QStringList& row : rows)
        numbers << row.value(query_column::Number);
    return numbers;
}

// Every record of the conditions, one fill with everything shown.
QStringList found(RegistryDb& db, const IncomingQueryConditions& c) {
    // currentPage is set because runIncomingQuery reads it even when showing all. EXPECT rather
    // than ASSERT lets a failed query return an empty list, so the caller's comparison fails as
    // well.
    QueryPaging paging;
    paging.currentPage = 1;
    const auto rows = runIncomingQuery(db, incomingQueryStatement(c), paging, true);
    EXPECT_TRUE(rows);
    return rows ? numbersOf(*rows) : QStringList();
}

} // namespace

// Each user text reaches the statement only as a placeholder, so the quote in "标题'" appears in
// values and never in the SQL. The from date becomes the start of its day and the to date
// 23:59:59. The keys statement selects only the number, the rowid and a table index of 0.
TEST(IncomingQueryStatement, ConditionsInTheirOrderWithEveryValueBound) {
    IncomingQueryConditions c;
    c.onlyClass = IncomingClassId::Reading;
    c.titlePart = QStringLiteral("标题'");
    c.kind = QStringLiteral("请示");
    c.senderPart = QStringLiteral("单位");
    c.docNumberPart = QStringLiteral("字号");
    c.byIssued = true;
    c.from = QDate(2020, 5, 1);
    c.to = QDate(2020, 6, 1);
    const IncomingQueryStatement s = incomingQueryStatement(c);
    EXPECT_EQ(s.select, QStringLiteral(
                            "select *, rowid as 行序 from 传阅文件 where 1=1 and 文件标题 like '%' || ? || "
                            "'%' and 紧急程度=? and 发文单位 like '%' || ? || '%' and 发文字号 like '%' || ? "
                            "|| '%' and 发文日期 between ? and ? order by 文件编号, 行序"));
    const QVariantList values{QStringLiteral("标题'"),
                              QStringLiteral("请示"),
                              QStringLiteral("单位"),
                              QStringLiteral("字号"),
                              QDateTime(QDate(2020, 5, 1), QTime(0, 0)),
                              QDateTime(QDate(2020, 6, 1), QTime(23, 59, 59))};
    EXPECT_EQ(s.values, values);
    EXPECT_EQ(
        s.keys,
        QStringLiteral("select 文件编号, rowid as 行序, 0 as 表序 from 传阅文件 where 1=1 and 文件标题 like "
                       "'%' || ? || '%' and 紧急程度=? and 发文单位 like '%' || ? || '%' and 发文字号 like "
                       "'%' || ? || '%' and 发文日期 between ? and ? order by 文件编号, 行序"));
    EXPECT_FALSE(s.pastYears);

    // Both date boxes: the received date wins.
    c.byReceived = true;
    // With both date flags set, only the received column is compared; the issued column disappears
    // from the statement entirely.
    EXPECT_TRUE(incomingQueryStatement(c).select.contains(QStringLiteral("and 收文日期 between ? and ?")));
    EXPECT_FALSE(incomingQueryStatement(c).select.contains(QStringLiteral("发文日期")));

    // All three tables: every condition applies to each, the values repeat for each.
    c.onlyClass.reset();
    const IncomingQueryStatement all = incomingQueryStatement(c);
    EXPECT_EQ(all.select.count(QStringLiteral("union all")), 2);
    EXPECT_EQ(all.values.size(), 3 * values.size());
    EXPECT_TRUE(all.select.endsWith(QStringLiteral(" order by 文件编号, 行序")));
    EXPECT_EQ(all.keys.count(QStringLiteral("union all")), 2);
    EXPECT_EQ(all.tables, (QStringList{QStringLiteral("承办文件"), QStringLiteral("传阅文件"),
                                       QStringLiteral("活动文件")}));

    // pastYears switches the source to 历史收文 alone and marks the statement with it.
    c.pastYears = true;
    EXPECT_TRUE(incomingQueryStatement(c).select.startsWith(
        QStringLiteral("select *, rowid as 行序 from 历史收文 where")));
    EXPECT_TRUE(incomingQueryStatement(c).pastYears);
}

// The rows are stored out of order. The expected order is plain text order of 文件编号, where digits
// sort before letters: "2026…" comes before "CY…", which comes before "HD…".
TEST(IncomingQuery, AllClassesAreSearchedTogetherInOneNumberOrder) {
    TempRegistry r;
    ASSERT_TRUE(
        storeDoc(r.db, kActivityTable, {QStringLiteral("HD20260001"), QStringLiteral("关于甲的通知")}));
    ASSERT_TRUE(storeDoc(r.db, kHandlingTable, {QStringLiteral("20260002"), QStringLiteral("关于乙的通知")}));
    ASSERT_TRUE(
        storeDoc(r.db, kReadingTable, {QStringLiteral("CY20260001"), QStringLiteral("关于丙的通知")}));
    ASSERT_TRUE(storeDoc(r.db, kHandlingTable, {QStringLiteral("20260001"), QStringLiteral("关于丁的报告")}));
    ASSERT_TRUE(storeDoc(r.db, kReadingTable, {QStringLiteral("CY20260002"), QStringLiteral("会议纪要")}));

    IncomingQueryConditions c;
    EXPECT_EQ(found(r.db, c), (QStringList{QStringLiteral("20260001"), QStringLiteral("20260002"),
                                           QStringLiteral("CY20260001"), QStringLiteral("CY20260002"),
                                           QStringLiteral("HD20260001")}));
    // Only the three titles containing 通知 remain, still in number order across the tables.
    c.titlePart = QStringLiteral("通知");
    EXPECT_EQ(found(r.db, c), (QStringList{QStringLiteral("20260002"), QStringLiteral("CY20260001"),
                                           QStringLiteral("HD20260001")}));

    // Paged, the order holds across the tables too.
    QueryPaging paging;
    paging.pageSize = 2;
    paging.currentPage = 2;
    // Empty conditions search all three current tables. Page 2 of size 2 skips the first two
    // numbers and reads the next two; the 5 records make ceil(5/2) = 3 pages.
    const auto second = runIncomingQuery(r.db, incomingQueryStatement({}), paging, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(numbersOf(*second), (QStringList{QStringLiteral("CY20260001"), QStringLiteral("CY20260002")}));
    EXPECT_EQ(paging.recordCount, 5);
    EXPECT_EQ(paging.pageCount, 3);
}

// The SeedDoc initialisers are positional: number, title, sender, docNumber, kind. b's title holds
// a literal '%'.
TEST(IncomingQuery, EachConditionMatchesAsTheTabDescribesIt) {
    TempRegistry r;
    SeedDoc a{QStringLiteral("20260001"), QStringLiteral("关于春季防火的通知"),
              QStringLiteral("省政府办公厅"), QStringLiteral("省办发〔2026〕3号"), QStringLiteral("通知")};
    a.issued = QDate(2026, 3, 1);
    a.received = QDate(2026, 3, 5);
    SeedDoc b{QStringLiteral("20260002"), QStringLiteral("100%完成任务的报告"), QStringLiteral("市财政局"),
              QStringLiteral("市财发〔2026〕8号"), QStringLiteral("报告")};
    b.issued = QDate(2026, 4, 1);
    b.received = QDate(2026, 3, 2);
    ASSERT_TRUE(storeDoc(r.db, kHandlingTable, a));
    ASSERT_TRUE(storeDoc(r.db, kHandlingTable, b));

    const auto with = [](const std::function<void(IncomingQueryConditions&)>& set) {
        IncomingQueryConditions c;
        c.onlyClass = IncomingClassId::Handling;
        set(c);
        return c;
    };
    // Every case limits the search to the handling table; the results hold a and b, whose dates
    // differ so each range picks one.
    const struct {
        const char* name;
        IncomingQueryConditions conditions;
        QStringList expected;
    } cases[] = {
        {"title", with([](auto& c) { c.titlePart = QStringLiteral("防火"); }), {QStringLiteral("20260001")}},
        {"title wildcard",
         with([](auto& c) { c.titlePart = QStringLiteral("关于%通知"); }),
         {QStringLiteral("20260001")}},
        {"percent matches anything",
         with([](auto& c) { c.titlePart = QStringLiteral("100%报告"); }),
         {QStringLiteral("20260002")}},
        {"empty title", with([](auto& c) { c.titlePart = QString(); }), {"20260001", "20260002"}},
        {"quote is a character", with([](auto& c) { c.titlePart = QStringLiteral("x' or '1'='1"); }), {}},
        {"kind exact", with([](auto& c) { c.kind = QStringLiteral("报告"); }), {QStringLiteral("20260002")}},
        {"kind is no substring", with([](auto& c) { c.kind = QStringLiteral("报"); }), {}},
        {"sender",
         with([](auto& c) { c.senderPart = QStringLiteral("财政"); }),
         {QStringLiteral("20260002")}},
        {"document number",
         with([](auto& c) { c.docNumberPart = QStringLiteral("办发"); }),
         {QStringLiteral("20260001")}},
        {"issued range",
         with([](auto& c) {
             c.byIssued = true;
             c.from = QDate(2026, 3, 1);
             c.to = QDate(2026, 3, 31);
         }),
         {QStringLiteral("20260001")}},
        {"received range wins",
         with([](auto& c) {
             c.byIssued = true;
             c.byReceived = true;
             c.from = QDate(2026, 3, 1);
             c.to = QDate(2026, 3, 2);
         }),
         {QStringLiteral("20260002")}},
        {"all together",
         with([](auto& c) {
             c.titlePart = QStringLiteral("通知");
             c.kind = QStringLiteral("通知");
             c.senderPart = QStringLiteral("省");
             c.docNumberPart = QStringLiteral("3号");
             c.byReceived = true;
             c.from = QDate(2026, 3, 5);
             c.to = QDate(2026, 3, 5);
         }),
         {QStringLiteral("20260001")}},
    };
    // The streamed name labels which case failed.
    for (const auto& t : cases)
        EXPECT_EQ(found(r.db, t.conditions), t.expected) << t.name;
}

// The window is offset (page − 1) × 12 with the remaining rows capped at 12. For example, 25
// records on page 3 give offset 24 and 25 − 24 = 1 row, and 0 records give 0 pages. Showing all
// ignores the page and returns every row from offset 0.
TEST(QueryPaging, PagesOfTwelve) {
    const struct {
        int records;
        int page;
        PageWindow window;
        int pages;
    } cases[] = {
        {25, 1, {12, 0}, 3},  {25, 2, {12, 12}, 3}, {25, 3, {1, 24}, 3}, {24, 1, {12, 0}, 2},
        {24, 2, {12, 12}, 2}, {5, 1, {5, 0}, 1},    {12, 1, {12, 0}, 1}, {0, 1, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        const PageWindow w = pageWindow(c.records, c.page, 12, false);
        EXPECT_EQ(w.rows, c.window.rows) << c.records << " page " << c.page;
        EXPECT_EQ(w.offset, c.window.offset) << c.records << " page " << c.page;
        EXPECT_EQ(pageCountOf(c.records, 12), c.pages) << c.records;
    }
    const PageWindow all = pageWindow(25, 3, 12, true);
    EXPECT_EQ(all.rows, 25);
    EXPECT_EQ(all.offset, 0);
}

// A page of 0 means no move; atFirst and atLast carry the reason instead. Passing false means the
// grid holds no rows.
TEST(QueryPaging, ButtonsMoveWithinThePagesOrSayWhyNot) {
    QueryPaging p;
    p.currentPage = 1;
    p.pageCount = 3;
    EXPECT_TRUE(pagingStep(PagingButton::Previous, p, true).atFirst);
    EXPECT_EQ(pagingStep(PagingButton::Next, p, true).page, 2);
    EXPECT_EQ(pagingStep(PagingButton::Last, p, true).page, 3);
    EXPECT_EQ(pagingStep(PagingButton::First, p, true).page, 1);
    p.currentPage = 3;
    EXPECT_TRUE(pagingStep(PagingButton::Next, p, true).atLast);
    EXPECT_EQ(pagingStep(PagingButton::Next, p, true).page, 0);
    EXPECT_EQ(pagingStep(PagingButton::Previous, p, true).page, 2);
    // First and last need rows in the grid.
    EXPECT_EQ(pagingStep(PagingButton::First, p, false).page, 0);
    EXPECT_EQ(pagingStep(PagingButton::Last, p, false).page, 0);
    // Before any query.
    const QueryPaging none;
    EXPECT_TRUE(pagingStep(PagingButton::Previous, none, false).atFirst);
    EXPECT_TRUE(pagingStep(PagingButton::Next, none, false).atLast);
}

// Page 3 of 25 records at 12 a page reads only row 25, at offset 24.
TEST(IncomingQuery, ReadsOnlyThePageAndStopsWhereTheResultEnds) {
    TempRegistry r;
    storeDocs(r.db, kHandlingTable, QString(), 25);
    IncomingQueryConditions c;
    c.onlyClass = IncomingClassId::Handling;
    const IncomingQueryStatement s = incomingQueryStatement(c);
    QueryPaging paging;
    paging.currentPage = 3;
    auto rows = runIncomingQuery(r.db, s, paging, false);
    ASSERT_TRUE(rows);
    EXPECT_EQ(numbersOf(*rows), QStringList{QStringLiteral("20260025")});
    EXPECT_EQ(paging.recordCount, 25);
    EXPECT_EQ(paging.pageCount, 3);
    EXPECT_EQ(paging.rowsOnPage, 1);
    EXPECT_EQ(paging.offset, 24);

    // Pages past the middle come out in the same order.
    QStringList second;
    // Page 2 covers records 13 to 24; the format pads i to four digits, so 13 gives "20260013".
    for (int i = 13; i <= 24; ++i)
        second << QStringLiteral("2026%1").arg(i, 4, 10, QLatin1Char('0'));
    paging.currentPage = 2;
    rows = runIncomingQuery(r.db, s, paging, false);
    ASSERT_TRUE(rows);
    EXPECT_EQ(numbersOf(*rows), second);
    EXPECT_EQ(paging.offset, 12);
    paging.currentPage = 3;

    // Another workstation deleted thirteen documents since: page 3 is past the end and shows nothing.
    ASSERT_TRUE(r.db.execute(QStringLiteral("delete from 承办文件 where 文件编号 > '20260012'")));
    // Each run recounts, so the stale page 3 yields an empty list rather than a failure, and the
    // counts follow the 12 remaining rows.
    rows = runIncomingQuery(r.db, s, paging, false);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(paging.recordCount, 12);
    EXPECT_EQ(paging.pageCount, 1);
    EXPECT_EQ(paging.rowsOnPage, 0);
}

// Rows 1 to 13 all carry 20250001, so the 12-row page boundary falls inside the duplicates.
// Ordering by 文件编号 alone would leave their order open between pages. The rowid tie-break in 行序
// keeps insertion order, so each title appears exactly once and in order.
TEST(IncomingQuery, PastYearsWithARepeatedNumberPageAlikeFromEitherEnd) {
    TempRegistry r;
    // 历史收文 may hold a number twice (rollovers, imports): 25 rows, of which 13 share one number.
    ASSERT_TRUE(r.db.beginTransaction());
    for (int i = 1; i <= 25; ++i) {
        SeedDoc d;
        d.number =
            i <= 13 ? QStringLiteral("20250001") : QStringLiteral("2025%1").arg(i, 4, 10, QLatin1Char('0'));
        d.title = QStringLiteral("文件%1").arg(i);
        ASSERT_TRUE(storeDoc(r.db, kPastYearsTable, d));
    }
    ASSERT_TRUE(r.db.commitTransaction());
    QStringList expected;
    for (int i = 1; i <= 25; ++i)
        expected << QStringLiteral("文件%1").arg(i);
    // Read along the number index, and sorted after a search by title, scanned or through the index.
    for (const auto& [titlePart, db] :
         {std::pair{std::optional<QString>(), static_cast<RegistryDb*>(nullptr)},
          {std::optional(QStringLiteral("文件")), nullptr},
          {std::optional(QStringLiteral("文件")), &r.db}}) {
        IncomingQueryConditions c;
        c.pastYears = true;
        c.titlePart = titlePart;
        const IncomingQueryStatement s = incomingQueryStatement(c, db);
        EXPECT_EQ(s.keys.contains(QStringLiteral("match")), db != nullptr);
        QStringList paged;
        for (int page = 1; page <= 3; ++page) {
            QueryPaging paging;
            paging.currentPage = page;
            const auto rows = runIncomingQuery(r.db, s, paging, false);
            ASSERT_TRUE(rows);
            for (const QStringList& row : *rows)
                paged << row.value(query_column::Title);
        }
        EXPECT_EQ(paged, expected) << "each record once, in number order; by title: "
                                   << titlePart.has_value();
    }
}

// The stored time is 16:45 on 11-03. An end of 11-03 reaches 23:59:59 and includes it, while an
// end of 11-02 stops the day before.
TEST(IncomingQuery, TheEndDateIncludesItsWholeDay) {
    TempRegistry r;
    SeedDoc d{QStringLiteral("20260001")};
    ASSERT_TRUE(storeDoc(r.db, kHandlingTable, d));
    // Imported and rolled-over records carry a time of day.
    ASSERT_TRUE(r.db.execute(QStringLiteral("update 承办文件 set 收文日期='2026-11-03 16:45:00'")));
    IncomingQueryConditions c;
    c.onlyClass = IncomingClassId::Handling;
    c.byReceived = true;
    c.from = QDate(2026, 11, 1);
    c.to = QDate(2026, 11, 3);
    EXPECT_EQ(found(r.db, c), QStringList{QStringLiteral("20260001")});
    c.to = QDate(2026, 11, 2);
    EXPECT_TRUE(found(r.db, c).isEmpty());
}

// A grid row holds 15 texts. Dates come out as "2026年5月3日", column 6 is the stored 份数, and column
// 14 is the page count.
TEST(IncomingQuery, GridRowsCarryTheColumnsAndPastYearsHaveNoPageCount) {
    TempRegistry r;
    SeedDoc current{QStringLiteral("20260001")};
    current.received = QDate(2026, 5, 3);
    current.edocs = QStringLiteral("20260001a.doc,20260001b.pdf,");
    ASSERT_TRUE(storeDoc(r.db, kHandlingTable, current));
    SeedDoc past{QStringLiteral("20250001")};
    past.pages = QVariant();
    ASSERT_TRUE(storeDoc(r.db, kPastYearsTable, past));

    QueryPaging paging;
    paging.currentPage = 1;
    IncomingQueryConditions c;
    c.onlyClass = IncomingClassId::Handling;
    auto rows = runIncomingQuery(r.db, incomingQueryStatement(c), paging, false);
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->front(),
              (QStringList{QStringLiteral("20260001"), QStringLiteral("2026年5月3日"),
                           QStringLiteral("省政府"), QStringLiteral("省发1号"), QStringLiteral("通知"),
                           QStringLiteral("秘密"), QStringLiteral("3"), QStringLiteral("摘要"),
                           QStringLiteral("拟办"), QStringLiteral("20260001a.doc,20260001b.pdf,"),
                           QStringLiteral("批示"), QStringLiteral("办公室"), QStringLiteral("办结"),
                           QStringLiteral("2026年11月2日"), QStringLiteral("7")}));

    c.pastYears = true;
    rows = runIncomingQuery(r.db, incomingQueryStatement(c), paging, false);
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->front().value(0), QStringLiteral("20250001"));
    // The past row was stored with a NULL page count, which reads back as an empty text.
    EXPECT_EQ(rows->front().value(14), QString());
}

// The table follows the number's prefix: CY opens 传阅文件, HD opens 活动文件, and anything else opens
// 承办文件, including a lowercase "c". The past flag sends every number to 历史收文. The number is always
// bound, never inlined.
TEST(IncomingQuery, ARowOpensItsRecordFromTheTableItCameFrom) {
    const struct {
        const char* number;
        bool past;
        const char* table;
    } cases[] = {{"CY20260003", false, "传阅文件"},
                 {"HD20260003", false, "活动文件"},
                 {"20260003", false, "承办文件"},
                 {"c20260003", false, "承办文件"},
                 {"CY20250003", true, "历史收文"}};
    for (const auto& c : cases) {
        const RecordStatement s = queriedRecordStatement(QString::fromUtf8(c.number), c.past);
        EXPECT_EQ(s.sql, QStringLiteral("select * from %1 where 文件编号=? order by 文件编号")
                             .arg(QString::fromUtf8(c.table)));
        EXPECT_EQ(s.values, QVariantList{QString::fromUtf8(c.number)});
    }
}

// The CY20260002 being deleted shares its title with its neighbours and its digits with a handling
// number. Only the reading row with that exact number may go.
TEST(DeleteIncomingDocument, RemovesExactlyTheChosenRecordAndRaisesItsStartNumber) {
    TempRegistry r;
    AppState state;
    state.readingStart = QStringLiteral("1");
    // Two documents of one sender with the same number and title: only the chosen one goes.
    ASSERT_TRUE(storeDoc(r.db, kReadingTable, {QStringLiteral("CY20260001"), QStringLiteral("同名文件")}));
    ASSERT_TRUE(storeDoc(r.db, kReadingTable, {QStringLiteral("CY20260002"), QStringLiteral("同名文件")}));
    ASSERT_TRUE(storeDoc(r.db, kReadingTable, {QStringLiteral("CY20260003"), QStringLiteral("同名文件")}));
    ASSERT_TRUE(storeDoc(r.db, kHandlingTable, {QStringLiteral("20260002"), QStringLiteral("同名文件")}));
    testing_support::ScriptedPrompter prompter;
    // The next number is taken before the deletion and compared after it, so removing a middle
    // number must not change what comes next.
    const QString before = nextIncomingNumber(r.db, IncomingClassId::Reading, QStringLiteral("2026"),
                                              state.readingStart, prompter);

    ASSERT_TRUE(deleteIncomingDocument(r.db, state, QStringLiteral("CY20260002"), kMistake));
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 传阅文件")), 2);
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 传阅文件 where 文件编号='CY20260002'")),
              0);
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 1);
    // The reading start follows 传阅编号, stored as an integer 2. The other counters, 开始编号 and 呈阅编号,
    // stay at 1.
    EXPECT_EQ(state.readingStart, QStringLiteral("2"));
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select 传阅编号 from 基础信息")), 2);
    EXPECT_TRUE(
        r.db.query(QStringLiteral("select typeof(传阅编号) as kind, 开始编号, 呈阅编号 from 基础信息")));
    r.db.moveFirst();
    EXPECT_EQ(r.db.readText(QStringLiteral("kind")), QStringLiteral("integer"));
    EXPECT_EQ(r.db.readText(QStringLiteral("开始编号")), QStringLiteral("1"));
    EXPECT_EQ(r.db.readText(QStringLiteral("呈阅编号")), QStringLiteral("1"));
    r.db.closeQuery();
    EXPECT_EQ(nextIncomingNumber(r.db, IncomingClassId::Reading, QStringLiteral("2026"), state.readingStart,
                                 prompter),
              before);

    // The stored start number counts, even when another workstation raised it since it was loaded.
    ASSERT_TRUE(r.db.execute(QStringLiteral("update 基础信息 set 呈阅编号=?"), {qint64(7)}));
    ASSERT_TRUE(storeDoc(r.db, kActivityTable, {QStringLiteral("HD20260001")}));
    state.activityStart = QStringLiteral("1");
    ASSERT_TRUE(deleteIncomingDocument(r.db, state, QStringLiteral("HD20260001"), kMistake));
    EXPECT_EQ(state.activityStart, QStringLiteral("8"));
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select 呈阅编号 from 基础信息")), 8);
}

// With no such record, the call reports false. Neither the loaded handling start nor the stored
// 开始编号 moves from 1.
TEST(DeleteIncomingDocument, AGoneRecordChangesNothing) {
    TempRegistry r;
    AppState state;
    state.handlingStart = QStringLiteral("1");
    EXPECT_FALSE(deleteIncomingDocument(r.db, state, QStringLiteral("20260009"), kMistake));
    EXPECT_EQ(state.handlingStart, QStringLiteral("1"));
    EXPECT_EQ(r.db.scalarInteger(QStringLiteral("select 开始编号 from 基础信息")), 1);
}
