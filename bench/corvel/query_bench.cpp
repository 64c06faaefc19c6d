// The incoming query on a large register: 开始查询 with a title condition and a jump to the last page,
// each against the plain like scan run with the SQLCipher C API alone (the count, then the page's rows).
// 1,000,000 past-year documents and 50,000 of the current year, in one database made once per run; the
// past-years index is built by the program's background rebuild, and the file's growth from it printed.
#include "common/platform/program_dir.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/query_page.h"
#include "corvel/incoming/query_paging.h"
#include "corvel/incoming/query_statement.h"
#include "corvel/widgets/list_grid.h"
#include "corvel_views.h"
#include "support/bench_support.h"
#include "support/silent_prompter.h"

// Must come before the header: SQLCipher's sqlite3.h declares its codec functions only when this
// macro is set.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

using bench::kPassword;
using bench::kTitlePart;
// Fixture sizes: the past count goes into 历史收文, and benchDatabase splits the current count three
// fifths, one fifth and one fifth over three tables.
constexpr int kPastRows = 1000000;
constexpr int kCurrentRows = 50000;

// SQLITE_TRANSIENT makes SQLite copy the bytes when they are bound. This is needed because the
// QByteArray is destroyed when the function returns, before the statement is stepped.
void bindText(sqlite3_stmt* stmt, int at, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Documents whose every seventh title names 安全生产, spread over the years.
void insertDocuments(sqlite3* db, const char* table, const QString& prefix, int first, int count, int years) {
    // The table name is pasted into the text with arg because identifiers cannot be bound. The
    // eight placeholders are bound per row below, and every other column gets the same literal in
    // each row.
    const QByteArray sql =
        QStringLiteral("insert into %1 (文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,"
                       "文件密级,紧急程度,文件摘要,拟办意见,领导批示,承办部门,办理结果,份数,审核,"
                       "文件页数) values (?,?,?,?,?,?,'无','通知','请认真贯彻落实。','拟请阅示。',"
                       "'同意。','办公室','已办结。',1,?,?)")
            .arg(QString::fromUtf8(table))
            .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    // Every derived value depends only on i, so the same arguments always produce the same rows.
    for (int i = first; i < first + count; ++i) {
        // Spreads rows round-robin over the `years` years that end at 2025. With years 20, i = 0
        // gives 2006 and i = 19 gives 2025. With years 1, every row falls in 2025.
        const int year = 2026 - years + i % years;
        // The day offset is i % 360, so a date never leaves its year. For example, i = 725 gives
        // offset 5, which is 6 January.
        const QDate issued = QDate(year, 1, 1).addDays(i % 360);
        // The number is the prefix, the year, then i zero-padded to 7 digits (several years) or 5
        // (one year). For example, past row i = 42 falls in 2008 and gets 20080000042. Within one
        // table, i keeps every number distinct.
        const QString number = prefix + QString::number(year) +
                               QString::number(i).rightJustified(years > 1 ? 7 : 5, QLatin1Char('0'));
        bindText(stmt, 1, number);
        bindText(stmt, 2, QStringLiteral("县人力资源和社会保障局%1").arg(i % 50));
        bindText(stmt, 3, QStringLiteral("县人社发〔%1〕%2号").arg(year).arg(i % 400));
        // Only rows whose i is divisible by 7 get the 安全生产 wording, so about one row in seven
        // carries it.
        bindText(stmt, 4,
                 i % 7 == 0 ? QStringLiteral("关于加强第%1批安全生产检查工作的通知").arg(i)
                            : QStringLiteral("关于做好第%1批就业补贴申报审核工作的通知").arg(i));
        // Dates are ISO text with a midnight time, and the received date is two days after the
        // issued one.
        bindText(stmt, 5, issued.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        bindText(stmt, 6, issued.addDays(2).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        // Placeholders 7 and 8 fill the last two columns of the list, 审核 and 文件页数. The page count
        // runs from 2 to 10.
        bindText(stmt, 7, number + QStringLiteral("正文.doc"));
        bindText(stmt, 8, QString::number(2 + i % 9));
        // Any failed insert ends the process, so no benchmark runs on a partly filled database.
        if (sqlite3_step(stmt) != SQLITE_DONE)
            qFatal("could not fill the benchmark database: %s", sqlite3_errmsg(db));
        // Resetting lets the one prepared statement serve every row, and the next iteration
        // rebinds all eight values.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

const QString& benchDatabase() {
    // A function-local static: the file is built once, on first use, and every benchmark in the
    // process shares it.
    static const QString path = [] {
        const QString file = bench::makeBenchDatabase(QStringLiteral("2026"));
        sqlite3* db = bench::openRaw(file);
        // All inserts go into one transaction, so they commit once rather than once per row.
        bench::rawExecute(db, "begin");
        insertDocuments(db, "历史收文", QString(), 0, kPastRows, 20);
        // Current year: 30,000 + 10,000 + 10,000 = 50,000 rows over the three tables.
        insertDocuments(db, "承办文件", QString(), 0, kCurrentRows * 3 / 5, 1);
        // All three current tables start i at 0 in the same year, so the prefixes keep their
        // numbers apart. For example, 2025 plus 00000, CY202500000 and HD202500000.
        insertDocuments(db, "传阅文件", QStringLiteral("CY"), 0, kCurrentRows / 5, 1);
        insertDocuments(db, "活动文件", QStringLiteral("HD"), 0, kCurrentRows / 5, 1);
        bench::rawExecute(db, "commit");
        sqlite3_close(db);
        // The size is read after the connection is closed, so every committed page is in the file.
        const qint64 before = QFileInfo(file).size();
        // Written past the program: its first open finds the index out of step and rebuilds it.
        QElapsedTimer timer;
        timer.start();
        bench::buildPastIndex(file);
        const qint64 after = QFileInfo(file).size();
        // Growth is relative to the size without the index. For example, 500 MB before and 600 MB
        // after prints +20.0 %.
        std::fprintf(
            stderr,
            "past-years index: rebuilt in %.1f s; file %.1f MB without it, %.1f MB with it (+%.1f %%)\n",
            double(timer.elapsed()) / 1000, double(before) / 1e6, double(after) / 1e6,
            100.0 * double(after - before) / double(before));
        return file;
    }();
    return path;
}

// Only the title part and the past-years choice are set, and every other condition keeps its
// default.
corvel::IncomingQueryConditions titleQuery(bool pastYears) {
    corvel::IncomingQueryConditions c;
    c.pastYears = pastYears;
    c.titlePart = kTitlePart;
    return c;
}

// The plain like scan: the count, then the page's rows, with the same values bound and every value kept
// as a QString; a page past the middle is read from the last record back.
struct RawQuery {
    // Runs before the constructor body. Each RawQuery holds its own connection to the shared file,
    // and the destructor closes it.
    sqlite3* db = bench::openRaw(benchDatabase());
    corvel::IncomingQueryStatement statement;
    // The SQL and its values come from the program's own builder, so the raw runs execute exactly
    // what the tab would.
    explicit RawQuery(bool pastYears) : statement(corvel::incomingQueryStatement(titleQuery(pastYears))) {}
    ~RawQuery() { sqlite3_close(db); }

    // Parameters are bound by position from 1. LongLong values bind as integers, so limit and
    // offset are numeric, and everything else binds as text.
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& values) const {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(stmt, i + 1, values[i].toLongLong());
            else
                bindText(stmt, i + 1, values[i].toString());
        }
        return stmt;
    }
    // Counting over the select as a subquery gives the same row set the page statement ranges
    // over. The function returns -1 if no row comes back.
    qint64 count() const {
        sqlite3_stmt* stmt = prepare(
            QStringLiteral("select count(*) from (") + statement.select + QLatin1Char(')'), statement.values);
        const qint64 n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    }
    // Reverses both sort keys so rows near the end are reached with a small offset. If the select
    // does not contain that exact order-by text, replace changes nothing and the forward order is
    // kept.
    std::vector<QStringList> page(bool fromEnd, int rows, int offset) const {
        QString sql = statement.select;
        if (fromEnd)
            sql.replace(QStringLiteral("order by 文件编号, 行序"),
                        QStringLiteral("order by 文件编号 desc, 行序 desc"));
        sqlite3_stmt* stmt = prepare(sql + QStringLiteral(" limit ? offset ?"),
                                     statement.values + QVariantList{qint64(rows), qint64(offset)});
        std::vector<QStringList> read;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                         sqlite3_column_bytes(stmt, c));
            read.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return read;
    }
    // Mirrors the tab: count, page count, the window of the first or last page, then the read.
    // Only the number of rows read is returned.
    std::size_t run(bool lastPage) const {
        const int n = int(count());
        const int pages = corvel::pageCountOf(n, corvel::kQueryPageSize);
        const corvel::PageWindow window =
            corvel::pageWindow(n, lastPage ? pages : 1, corvel::kQueryPageSize, false);
        // behind is the number of rows after the window. For example, with n = 1,000 and a window
        // at offset 980 of 20 rows, behind is 0, which is below 980, so the page is read backwards
        // from offset 0. The first page (offset 0) always reads forwards.
        const int behind = n - window.offset - window.rows;
        const bool fromEnd = behind >= 0 && behind < window.offset;
        return page(fromEnd, window.rows, fromEnd ? behind : window.offset).size();
    }
};

// The longest time the window's thread went without handling its events, per benchmark.
std::map<std::string, double> longestPauses;

// Runs 开始查询 while a timer of the window's thread notes the longest gap between its ticks.
void timedStartQuery(bench::QueryTab& tab, const std::string& name) {
    QElapsedTimer since;
    // operator[] creates the entry at 0 on first use. The value then keeps the maximum over every
    // iteration and repetition of that benchmark name.
    double& longest = longestPauses[name];
    QTimer tick;
    // The lambda holds references to since and longest. tick is declared after them, so it is
    // destroyed first and the references stay valid.
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longest = std::max(longest, double(since.restart()) / 1000); });
    // A tick can fire only when the thread handles events. The time since the previous tick
    // therefore measures how long startQuery kept the thread from its events.
    tick.start(1);
    since.start();
    tab.page.startQuery();
    // Covers the span after the last tick, and the whole call when no tick fired at all.
    longest = std::max(longest, double(since.elapsed()) / 1000);
}

void StartQuery(benchmark::State& state, bool pastYears) {
    // The tab is built outside the timed loop, so only startQuery is measured. The full-page check
    // runs once the loop is done.
    bench::QueryTab tab(benchDatabase(), pastYears);
    for (auto _ : state)
        timedStartQuery(tab, pastYears ? "PastStartQuery_Tab" : "CurrentStartQuery_Tab");
    if (tab.rowsShown() != corvel::kQueryPageSize)
        state.SkipWithError("the first page is not full");
}

// 全部显示 over every past year, without a condition.
void PastShowAll_Tab(benchmark::State& state) {
    bench::QueryTab tab(benchDatabase(), true);
    // The title condition is cleared before clicking 全显, so the list must hold every past row, as
    // the check after the loop expects.
    tab.page.findChild<QCheckBox*>(QStringLiteral("选择框标题查"))->setChecked(false);
    tab.page.findChild<QCheckBox*>(QStringLiteral("选择框全显"))->click();
    for (auto _ : state)
        timedStartQuery(tab, "PastShowAll_Tab");
    if (tab.rowsShown() != kPastRows)
        state.SkipWithError("not every past-year document is listed");
}

// A one-character condition, which the index cannot answer: a plain scan.
void PastOneCharacter_Tab(benchmark::State& state) {
    bench::QueryTab tab(benchDatabase(), true);
    tab.page.findChild<QLineEdit*>(QStringLiteral("编辑框查标题"))->setText(QStringLiteral("安"));
    for (auto _ : state)
        timedStartQuery(tab, "PastOneCharacter_Tab");
    if (tab.rowsShown() != corvel::kQueryPageSize)
        state.SkipWithError("the first page is not full");
}

void LastPage(benchmark::State& state, bool pastYears) {
    bench::QueryTab tab(benchDatabase(), pastYears);
    // One untimed query first sets up the result and its paging. The loop then times only the jump
    // to the last page.
    tab.page.startQuery();
    for (auto _ : state)
        tab.page.page(corvel::PagingButton::Last);
    // Both parts must hold: some rows shown, and the current page equal to the page count.
    if (tab.rowsShown() == 0 || tab.page.paging().currentPage != tab.page.paging().pageCount)
        state.SkipWithError("the last page was not reached");
}

void Raw(benchmark::State& state, bool pastYears, bool lastPage) {
    RawQuery raw(pastYears);
    std::size_t rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = raw.run(lastPage));
    if (rows == 0)
        state.SkipWithError("no rows read");
}

// Each variant gets a name of its own, which is used both to register it and in the compare table
// below.
void PastStartQuery_Tab(benchmark::State& s) {
    StartQuery(s, true);
}
void PastStartQuery_RawApi(benchmark::State& s) {
    Raw(s, true, false);
}
void PastLastPage_Tab(benchmark::State& s) {
    LastPage(s, true);
}
void PastLastPage_RawApi(benchmark::State& s) {
    Raw(s, true, true);
}
void CurrentStartQuery_Tab(benchmark::State& s) {
    StartQuery(s, false);
}
void CurrentStartQuery_RawApi(benchmark::State& s) {
    Raw(s, false, false);
}
void CurrentLastPage_Tab(benchmark::State& s) {
    LastPage(s, false);
}
void CurrentLastPage_RawApi(benchmark::State& s) {
    Raw(s, false, true);
}

// Repeated, and compared by their medians: the machine is shared, single runs wander.
#define QUERY_BENCHMARK(name)                                                                                \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
// Five repetitions each, reporting only the aggregates (mean, median, standard deviation).
QUERY_BENCHMARK(PastStartQuery_Tab);
QUERY_BENCHMARK(PastStartQuery_RawApi);
QUERY_BENCHMARK(PastLastPage_Tab);
QUERY_BENCHMARK(PastLastPage_RawApi);
QUERY_BENCHMARK(CurrentStartQuery_Tab);
QUERY_BENCHMARK(CurrentStartQuery_RawApi);
QUERY_BENCHMARK(CurrentLastPage_Tab);
QUERY_BENCHMARK(CurrentLastPage_RawApi);
// These two use three repetitions instead of five.
BENCHMARK(PastShowAll_Tab)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PastOneCharacter_Tab)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The initializer runs during static initialization, so main needs no call for it. The callback
// turns the stored seconds into milliseconds for each benchmark name.
[[maybe_unused]] const bool paused = bench::note([](const bench::RealTime&) {
    for (const auto& [name, seconds] : longestPauses)
        std::fprintf(stderr, "%s: the window's longest pause %.1f ms\n", name.c_str(), seconds * 1000);
});

// Pairs each tab benchmark with its raw counterpart under one label. The last figure of each pair
// goes to bench::compare as given: 0.1 for the past-year pairs and 1.5 for the current ones.
[[maybe_unused]] const bool compared =
    bench::compare({{"PastStartQuery", "PastStartQuery_Tab", "PastStartQuery_RawApi", 0.1},
                    {"PastLastPage", "PastLastPage_Tab", "PastLastPage_RawApi", 0.1},
                    {"CurrentStartQuery", "CurrentStartQuery_Tab", "CurrentStartQuery_RawApi", 1.5},
                    {"CurrentLastPage", "CurrentLastPage_Tab", "CurrentLastPage_RawApi", 1.5}});

} // namespace
