// Showing the incoming list of a year of documents (the count and the rows in view), against reading all
// its rows with the SQLCipher C API alone; and moving to the end of the list.
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_list.h"
#include "corvel/incoming/incoming_list_query.h"
#include "corvel/incoming/incoming_store.h"
#include "corvel/widgets/incoming_record.h"
#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_grid.h"

#include "corvel_views.h"
#include "support/bench_support.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using bench::handlingList;
using bench::kPassword;
constexpr int kRows = 50000;

// A document with texts as long as registers usually hold them, received over the year at office hours.
corvel::IncomingRecord document(int i) {
    const QString n = QString::number(i);
    corvel::IncomingRecord r;
    r.number = QStringLiteral("2012") + n.rightJustified(5, QLatin1Char('0'));
    r.sender = QStringLiteral("县人力资源和社会保障局、县财政局") + n;
    r.docNumber = QStringLiteral("县人社发〔2012〕%1号").arg(i % 400);
    r.title = QStringLiteral("关于做好2012年度第%1批就业困难人员社会保险补贴申报审核工作的通知").arg(i);
    r.issued = QDate(2012, 1, 1).addDays(i % 360);
    r.received = r.issued.addDays(2);
    r.secrecy = QStringLiteral("无");
    r.grade = QStringLiteral("平件");
    r.copies = QString::number(1 + i % 5);
    r.abstract =
        QStringLiteral("请各乡镇人民政府、县直有关单位于本月底前将申报材料报送县人力资源和社会保障局就业股，"
                       "逾期不予受理。联系人：张三，电话12345678。");
    r.proposal = QStringLiteral("拟请分管副县长阅示，转县就业局、财政局办理。");
    r.instructions = QStringLiteral("同意，请按规定抓紧办理，办理结果及时报告。");
    r.attachments = r.number + QStringLiteral("通知正文.doc,") + r.number + QStringLiteral("附件一.xls,");
    r.departments = QStringLiteral("办公室、业务科");
    r.outcome = QStringLiteral("已转相关单位办理，办结后归档。");
    r.kind = QStringLiteral("通知");
    r.pages = QString::number(2 + i % 9);
    return r;
}

const QString& benchDatabase() {
    static const QString path = [] {
        const QString file = bench::makeBenchDatabase(QStringLiteral("2012"));
        corvel::RegistryDb db;
        db.open(file, kPassword);
        // Each registration is a transaction of its own (with its audit entry): cheap without a disk sync.
        db.execute(QStringLiteral("PRAGMA synchronous=OFF"));
        db.execute(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        for (int i = 1; i <= kRows; ++i)
            if (corvel::insertIncoming(db, corvel::IncomingClassId::Handling, document(i)) !=
                corvel::StoreResult::Saved)
                qFatal("could not fill the benchmark database");
        return file;
    }();
    return path;
}

// The list button after the form reset: empty the list, fill it, then (toEnd: the clerk's key End) scroll
// to the last rows; and paint what is in view.
void ShowIncomingList(benchmark::State& state, bool toEnd) {
    corvel::RegistryDb db;
    db.open(benchDatabase(), kPassword);
    bench::IncomingListView list;
    for (auto _ : state) {
        list.fill(db);
        if (toEnd)
            list.grid.scrollToBottom();
        QApplication::processEvents();
    }
    if (list.app.listCount != kRows || list.grid.model().text(toEnd ? kRows : 1, 1).isEmpty())
        state.SkipWithError("the list is not complete");
}

void FillIncomingList_ListGrid(benchmark::State& state) {
    ShowIncomingList(state, false);
}

void LastRowsOfIncomingList_ListGrid(benchmark::State& state) {
    ShowIncomingList(state, true);
}

// The same statement and rows read with the C API, each value kept as a QString.
void FillIncomingList_RawApi(benchmark::State& state) {
    sqlite3* db = bench::openRaw(benchDatabase());
    const QByteArray sql = handlingList().sql.toUtf8();
    std::size_t rows = 0;
    for (auto _ : state) {
        std::vector<QStringList> read;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                         sqlite3_column_bytes(stmt, c));
            read.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        rows = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    if (rows != std::size_t(kRows))
        state.SkipWithError("not every row was read");
    sqlite3_close(db);
}

// Repeated, and compared by their medians: the machine is shared, single runs wander.
BENCHMARK(FillIncomingList_ListGrid)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(FillIncomingList_RawApi)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LastRowsOfIncomingList_ListGrid)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

[[maybe_unused]] const bool compared =
    bench::compare({{"IncomingList", "FillIncomingList_ListGrid", "FillIncomingList_RawApi", 0.1},
                    {"IncomingListEnd", "LastRowsOfIncomingList_ListGrid", "FillIncomingList_RawApi", 0.1}});

} // namespace
