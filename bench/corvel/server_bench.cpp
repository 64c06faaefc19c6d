// The registry on a database server (a PostgreSQL server of the program's own, on a Unix socket) against the
// same statements sent with plain libpq: the next number at 100,000 documents, a list of 50,000 documents
// and the query of past years over 1,000,000 documents, first page.
#include "common/platform/program_dir.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/server_dialect.h"
#include "corvel/incoming/incoming_list.h"
#include "corvel/incoming/incoming_list_query.h"
#include "corvel/incoming/numbering.h"
#include "corvel/incoming/query_page.h"
#include "corvel/incoming/query_paging.h"
#include "corvel/incoming/query_statement.h"
#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_grid.h"
#include "corvel_views.h"
#include "server/test_server.h"
#include "support/bench_support.h"
#include "support/silent_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

namespace {

using bench::handlingList;
using bench::kPassword;
using bench::kTitlePart;
// Both values are text because they go to createServerRegistry and nextIncomingNumber that way.
// The libpq variant also parses kStart as the first sequence number.
const QString kYear = QStringLiteral("2012");
const QString kStart = QStringLiteral("1");
constexpr int kNumberRows = 100000;
constexpr int kListRows = 50000;
constexpr int kPastRows = 1000000;

// The columns of a document as long as registers usually hold them, generated on the server for row g.
const QString kDocumentColumns = QStringLiteral("文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,"
                                                "文件密级,紧急程度,文件摘要,拟办意见,领导批示,承办部门,"
                                                "办理结果,份数,审核,文件等级,文件页数");
// Builds a select that makes one document per series value g. %1 is the number expression, %2 the
// title expression, and %3 the number of years to shift the dates back. Modulo is written %% and
// turned back into % after arg, so no operator can be taken for a placeholder. The received date
// is always two days after the issued one.
QString documentValues(const QString& number, const QString& title, const QString& years) {
    return QStringLiteral("select %1, '县人力资源和社会保障局、县财政局' || g, '县人社发〔2012〕' || (g %% "
                          "400) || '号', %2, "
                          "to_char(date '2012-01-01' - (%3) * 365 + g %% 360, 'YYYY-MM-DD') || ' 00:00:00', "
                          "to_char(date '2012-01-03' - (%3) * 365 + g %% 360, 'YYYY-MM-DD') || ' 00:00:00', "
                          "'无', '通知', "
                          "'请各乡镇人民政府、县直有关单位于本月底前将申报材料报送县人力资源和社会保障局就业"
                          "股，逾期不予受理。', "
                          "'拟请分管副县长阅示，转县就业局、财政局办理。', "
                          "'同意，请按规定抓紧办理，办理结果及时报告。', "
                          "'办公室、业务科', '已转相关单位办理，办结后归档。', 1 + g %% 5, %1 || "
                          "'通知正文.doc,', '平件', "
                          "(2 + g %% 9)::text")
        .arg(number, title, years)
        .replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// '2012' followed by g padded to at least four digits. For example, g = 7 gives 20120007, and g =
// 100,000 gives 2012100000 because greatest keeps every digit.
const QString kNumber = QStringLiteral("'2012' || lpad(g::text, greatest(4, length(g::text)), '0')");

// A new registry on the program's server, filled by the statements; its address.
QString serverRegistry(const QStringList& fill) {
    // newDatabase returns an empty address when it fails, and problem() then explains why.
    corvel_testing::TestServer& server = corvel_testing::TestServer::instance();
    const QString address = server.newDatabase();
    if (address.isEmpty())
        qFatal("no database server: %s", qPrintable(server.problem()));
    QString error;
    if (!corvel::createServerRegistry(
            {address, kPassword, QStringLiteral("管理员"), QStringLiteral("1"), kYear}, error))
        qFatal("%s", qPrintable(error));
    corvel::RegistryDb db;
    if (!db.open(address, kPassword))
        qFatal("cannot open %s", qPrintable(address));
    // analyze runs after the fill statements, so the server has statistics for the new rows before
    // anything is timed.
    for (const QString& sql : fill + QStringList{QStringLiteral("analyze")})
        if (!db.execute(sql))
            qFatal("could not fill the benchmark database: %s", qPrintable(db.lastMessage()));
    return address;
}

const QString& numberRegistry() {
    // Built once, on first call. Only the number and copies are filled, which is all the numbering
    // benchmarks read.
    static const QString address = serverRegistry(
        {QStringLiteral("insert into 承办文件 (文件编号, 份数) select %1, 1 from generate_series(1, %2) g")
             .arg(kNumber)
             .arg(kNumberRows)});
    return address;
}

const QString& listRegistry() {
    // With a years shift of "0", every date stays in 2012, and each title differs by g.
    static const QString address = serverRegistry(
        {QStringLiteral("insert into 承办文件 (%1) %2 from generate_series(1, %3) g")
             .arg(kDocumentColumns,
                  documentValues(
                      kNumber,
                      QStringLiteral(
                          "'关于做好2012年度第' || g || '批就业困难人员社会保险补贴申报审核工作的通知'"),
                      QStringLiteral("0")))
             .arg(kListRows)});
    return address;
}

// Every seventh title names 安全生产, over twenty years.
const QString& pastRegistry() {
    // Titles with 安全生产 are those with g divisible by 7, and dates shift back g % 20 years.
    static const QString address = serverRegistry(
        {QStringLiteral("insert into 历史收文 (%1) %2 from generate_series(1, %3) g")
             .arg(kDocumentColumns,
                  documentValues(
                      QStringLiteral("(2006 + g % 20)::text || lpad(g::text, 7, '0')"),
                      QStringLiteral(
                          "case when g % 7 = 0 then '关于加强第' || g || '批安全生产检查工作的通知' "
                          "else '关于做好第' || g || '批就业补贴申报审核工作的通知' end"),
                      QStringLiteral("g % 20")))
             .arg(kPastRows)});
    return address;
}

// A plain libpq connection; values go as RegistryDb's do (text typed, numbers untyped).
struct Libpq {
    PGconn* conn;
    // The connection is stored even if it fails, but qFatal then ends the process. The destructor
    // always calls PQfinish.
    explicit Libpq(const QString& address) : conn(PQconnectdb(address.toUtf8().constData())) {
        if (PQstatus(conn) != CONNECTION_OK)
            qFatal("libpq: %s", PQerrorMessage(conn));
    }
    ~Libpq() { PQfinish(conn); }
    // The statement prepared once, run with the values; each value of each row kept as a QString.
    std::vector<QStringList> rows(const char* name, const QString& sql, const QVariantList& values) {
        std::vector<QByteArray> texts;
        std::vector<Oid> types;
        for (const QVariant& v : values) {
            texts.push_back(v.toString().toUtf8());
            // Per the note above, QString values get a fixed text type and every other value gets
            // 0, which leaves the type for the server to infer.
            types.push_back(v.typeId() == QMetaType::QString ? 25 : 0);
        }
        // Each name is prepared once per connection. A later call with the same name reuses that
        // statement even if sql differs, so each distinct statement needs its own name.
        if (!prepared.contains(name)) {
            PGresult* made = PQprepare(conn, name, sql.toUtf8().constData(), int(types.size()), types.data());
            if (PQresultStatus(made) != PGRES_COMMAND_OK)
                qFatal("libpq: %s", PQresultErrorMessage(made));
            PQclear(made);
            prepared << name;
        }
        // The pointers point into texts, which stays alive until PQexecPrepared has returned. Null
        // lengths and formats send every parameter as text, and the final 0 asks for text results.
        std::vector<const char*> pointers;
        for (const QByteArray& t : texts)
            pointers.push_back(t.constData());
        PGresult* result =
            PQexecPrepared(conn, name, int(pointers.size()), pointers.data(), nullptr, nullptr, 0);
        std::vector<QStringList> out;
        const int columns = PQnfields(result);
        for (int r = 0; r < PQntuples(result); ++r) {
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c));
            out.push_back(std::move(row));
        }
        PQclear(result);
        return out;
    }
    qint64 count(const char* name, const QString& sql, const QVariantList& values = {}) {
        const std::vector<QStringList> read = rows(name, sql, values);
        // -1 when no row comes back. Otherwise the first column of the first row is the count.
        return read.empty() ? -1 : read.front().value(0).toLongLong();
    }
    QStringList prepared;
};

void ServerNextIncomingNumber_RegistryDb(benchmark::State& state) {
    corvel::RegistryDb db;
    db.open(numberRegistry(), kPassword);
    SilentPrompter prompter;
    // Each iteration times one full nextIncomingNumber call on a registry of 100,000 numbered
    // rows.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            corvel::nextIncomingNumber(db, corvel::IncomingClassId::Handling, kYear, kStart, prompter));
}

// The statements nextIncomingNumber sends: the count, then whether the proposed number is taken.
void ServerNextIncomingNumber_Libpq(benchmark::State& state) {
    Libpq pq(numberRegistry());
    int messages = 0;
    for (auto _ : state) {
        // The sequence is the row count plus the start. With 100,000 rows and start 1 that gives
        // 100001, and since rightJustified never truncates, the number is 2012100001. That number
        // is free, so the loop below probes once.
        qint64 sequence =
            pq.count("rows", QStringLiteral("select count(*) from 承办文件")) + kStart.toLongLong();
        const auto number = [&] {
            return kYear + QString::number(sequence).rightJustified(4, QLatin1Char('0'));
        };
        while (pq.count("taken", QStringLiteral("select count(*) from 承办文件 where 文件编号 = $1"),
                        {number()}) > 0)
            ++sequence;
        // Counts the runs whose sequence no longer fits four digits, kept alive by DoNotOptimize.
        if (QString::number(sequence).size() > 4)
            ++messages;
        benchmark::DoNotOptimize(number());
    }
    benchmark::DoNotOptimize(messages);
}

// The list button: empty the list and fill it (the count and the rows in view).
void ServerFillIncomingList_ListGrid(benchmark::State& state) {
    corvel::RegistryDb db;
    db.open(listRegistry(), kPassword);
    bench::IncomingListView list;
    for (auto _ : state) {
        // processEvents runs inside the timed iteration, so any events the fill posted are handled
        // and counted.
        list.fill(db);
        QApplication::processEvents();
    }
    // The list must report every row, and the second row's cell must hold text.
    if (list.app.listCount != kListRows || list.grid.model().text(1, 1).isEmpty())
        state.SkipWithError("the list is not complete");
}

// Every row of the list's statement into the shared result, each value read as text.
void ServerReadList_RegistryDb(benchmark::State& state) {
    corvel::RegistryDb db;
    db.open(listRegistry(), kPassword);
    const corvel::IncomingListStatement statement = handlingList();
    std::size_t rows = 0;
    for (auto _ : state) {
        std::vector<QStringList> read;
        if (!db.query(statement.sql, statement.values))
            state.SkipWithError("the list could not be read");
        for (db.moveFirst(); !db.atEnd(); db.moveNext()) {
            QStringList row;
            // The 17 fixture column names are split again for each row inside the timed loop, and
            // each value is read as text.
            for (const QString& column : kDocumentColumns.split(QLatin1Char(',')))
                row << db.readText(column);
            read.push_back(std::move(row));
        }
        db.closeQuery();
        rows = read.size();
    }
    if (rows != std::size_t(kListRows))
        state.SkipWithError("not every row was read");
}

void ServerReadList_Libpq(benchmark::State& state) {
    Libpq pq(listRegistry());
    const corvel::IncomingListStatement statement = handlingList();
    // The statement is passed through serverStatement, the same way the list statement is, so both
    // sides run one statement text.
    const QString sql = corvel::serverStatement(statement.sql).text;
    std::size_t rows = 0;
    for (auto _ : state)
        rows = pq.rows("list", sql, statement.values).size();
    if (rows != std::size_t(kListRows))
        state.SkipWithError("not every row was read");
}

// The query tab on the server: 开始查询 of past years with the title condition.
void ServerPastStartQuery_Tab(benchmark::State& state) {
    bench::QueryTab tab(pastRegistry(), true);
    for (auto _ : state)
        tab.page.startQuery();
    if (tab.rowsShown() != corvel::kQueryPageSize)
        state.SkipWithError("the first page is not full");
}

// The same: the count of the statement, then its first page.
void ServerPastStartQuery_Libpq(benchmark::State& state) {
    Libpq pq(pastRegistry());
    corvel::IncomingQueryConditions conditions;
    conditions.pastYears = true;
    conditions.titlePart = kTitlePart;
    const corvel::IncomingQueryStatement statement = corvel::incomingQueryStatement(conditions);
    // The count wraps the select as a subquery, like RawQuery in the local benchmark. Both texts
    // go through serverStatement before they are prepared.
    const QString count = corvel::serverStatement(QStringLiteral("select count(*) from (") +
                                                  statement.select + QLatin1Char(')'))
                              .text;
    const QString page = corvel::serverStatement(statement.select + QStringLiteral(" limit ? offset ?")).text;
    std::size_t rows = 0;
    for (auto _ : state) {
        const int n = int(pq.count("count", count, statement.values));
        // Page 1 window from the count, then the rows and offset are appended as qint64, so they
        // are sent untyped.
        const corvel::PageWindow window = corvel::pageWindow(n, 1, corvel::kQueryPageSize, false);
        rows =
            pq.rows("page", page, statement.values + QVariantList{qint64(window.rows), qint64(window.offset)})
                .size();
    }
    if (rows != std::size_t(corvel::kQueryPageSize))
        state.SkipWithError("the first page is not full");
}

// Repeated, and compared by their medians: the machine is shared, single runs wander.
#define SERVER_BENCHMARK(name, unit) BENCHMARK(name)->Unit(unit)->Repetitions(5)->ReportAggregatesOnly(true)
// The unit is chosen for each benchmark, and every one has five repetitions with aggregates only.
SERVER_BENCHMARK(ServerNextIncomingNumber_RegistryDb, benchmark::kMicrosecond);
SERVER_BENCHMARK(ServerNextIncomingNumber_Libpq, benchmark::kMicrosecond);
SERVER_BENCHMARK(ServerFillIncomingList_ListGrid, benchmark::kMillisecond);
SERVER_BENCHMARK(ServerReadList_RegistryDb, benchmark::kMillisecond);
SERVER_BENCHMARK(ServerReadList_Libpq, benchmark::kMillisecond);
SERVER_BENCHMARK(ServerPastStartQuery_Tab, benchmark::kMillisecond);
SERVER_BENCHMARK(ServerPastStartQuery_Libpq, benchmark::kMillisecond);

// ServerIncomingList weighs the grid's fill against the libpq read of the same list statement.
[[maybe_unused]] const bool compared =
    bench::compare({{"ServerNextIncomingNumber", "ServerNextIncomingNumber_RegistryDb",
                     "ServerNextIncomingNumber_Libpq", 1.5},
                    {"ServerIncomingList", "ServerFillIncomingList_ListGrid", "ServerReadList_Libpq", 1.5},
                    {"ServerReadList", "ServerReadList_RegistryDb", "ServerReadList_Libpq", 1.5},
                    {"ServerPastStartQuery", "ServerPastStartQuery_Tab", "ServerPastStartQuery_Libpq", 1.5}});

} // namespace
