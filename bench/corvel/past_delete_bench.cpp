// A large delete from 历史收文 through the program, which keeps the past-years index, against the same
// delete through the SQLCipher C API alone (the triggers stored in the file still count it). 200,000
// past-year documents, half of them deleted, on a fresh copy of the database each time.
#include "corvel/db/registry_db.h"
#include "support/bench_support.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using bench::kPassword;
constexpr int kPastRows = 200000;
const char* const kDelete = "delete from 历史收文 where rowid % 2 = 0";

const QString& indexedDatabase() {
    static const QString path = [] {
        const QString file = bench::makeBenchDatabase(QStringLiteral("2026"));
        sqlite3* db = bench::openRaw(file);
        bench::rawExecute(db, "begin");
        bench::rawExecute(
            db, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000) "
                "insert into 历史收文 (文件编号, 发文单位, 发文字号, 文件标题, 收文日期) "
                "select 2010 + i % 16 || substr('000000' || i, -7), '县人力资源和社会保障局' || i % 50, "
                "'县人社发〔2012〕' || i % 400 || '号', "
                "'关于做好第' || i || '批就业补贴申报审核工作的通知', '2012-03-04 00:00:00' from n");
        bench::rawExecute(db, "commit");
        sqlite3_close(db);
        bench::buildPastIndex(file);
        return file;
    }();
    return path;
}

// A copy of the indexed database to delete from.
QString freshCopy() {
    const QString copy = indexedDatabase() + QStringLiteral(".copy");
    QFile::remove(copy);
    if (!QFile::copy(indexedDatabase(), copy))
        qFatal("cannot copy the benchmark database");
    return copy;
}

void DeleteHalfOfPastYears_Program(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        corvel::RegistryDb db;
        if (!db.open(freshCopy(), kPassword) || !db.pastIndexReady())
            state.SkipWithError("the copy's index is not in step");
        state.ResumeTiming();
        if (!db.execute(QString::fromUtf8(kDelete)))
            state.SkipWithError("the delete failed");
        state.PauseTiming();
        db.close();
        state.ResumeTiming();
    }
}

void DeleteHalfOfPastYears_RawApi(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = bench::openRaw(freshCopy());
        bench::rawExecute(db, "select count(*) from sqlite_master");
        state.ResumeTiming();
        bench::rawExecute(db, kDelete);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

BENCHMARK(DeleteHalfOfPastYears_Program)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(DeleteHalfOfPastYears_RawApi)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

[[maybe_unused]] const bool compared = bench::compare(
    {{"DeleteHalfOfPastYears", "DeleteHalfOfPastYears_Program", "DeleteHalfOfPastYears_RawApi", 1.5}});

} // namespace
