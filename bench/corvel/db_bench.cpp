// The registry layer against the same work done directly with the SQLCipher C API.
#include "corvel/db/registry_db.h"
#include "corvel/incoming/numbering.h"
#include "support/bench_support.h"
#include "support/silent_prompter.h"

// Must be defined before the include so that the SQLCipher header declares its encryption
// functions.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

namespace {

using bench::kPassword;
const QString kYear = QStringLiteral("2012");
const QString kStart = QStringLiteral("1");
constexpr int kRows = 100000;

// One database with kRows documents of class 承办件, made once per run.
const QString& benchDatabase() {
    // Built once; numbers are the year plus the index padded to four digits, and longer indices
    // are not cut, so i = 1 gives "20120001" and i = 100000 gives "2012100000".
    static const QString path = [] {
        const QString file = bench::makeBenchDatabase(kYear);
        corvel::RegistryDb db;
        db.open(file, kPassword);
        db.beginTransaction();
        for (int i = 1; i <= kRows; ++i)
            db.execute(QStringLiteral("insert into 承办文件 (文件编号, 份数) values (?, 1)"),
                       {kYear + QString::number(i).rightJustified(4, QLatin1Char('0'))});
        if (!db.commitTransaction())
            qFatal("could not fill the benchmark database");
        return file;
    }();
    return path;
}

// Returns the first column of the first row, or 0 when the query returns no row.
qint64 rawCount(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const qint64 count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return count;
}

void NextIncomingNumber_RegistryDb(benchmark::State& state) {
    corvel::RegistryDb db;
    db.open(benchDatabase(), kPassword);
    SilentPrompter prompter;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            corvel::nextIncomingNumber(db, corvel::IncomingClassId::Handling, kYear, kStart, prompter));
}

void NextIncomingNumber_RawApi(benchmark::State& state) {
    sqlite3* db = bench::openRaw(benchDatabase());
    int messages = 0;
    for (auto _ : state) {
        // The count plus the start: 100000 + 1 = 100001, which has six digits, so with this data
        // each iteration takes the branch that counts a message instead of padding.
        QString sequence =
            QString::number(rawCount(db, "select count(*) from 承办文件") + kStart.toLongLong());
        if (sequence.size() > 4)
            ++messages;
        else
            sequence = sequence.rightJustified(4, QLatin1Char('0'));
        // DoNotOptimize keeps the compiler from dropping the result as unused.
        benchmark::DoNotOptimize(kYear + sequence);
    }
    benchmark::DoNotOptimize(messages);
    sqlite3_close(db);
}

void Open_RegistryDb(benchmark::State& state) {
    const QString& path = benchDatabase();
    for (auto _ : state) {
        // A new RegistryDb on each iteration, so every open is paired with a close when it goes
        // out of scope.
        corvel::RegistryDb db;
        if (!db.open(path, kPassword))
            state.SkipWithError("open failed");
    }
}

void Open_RawApi(benchmark::State& state) {
    const QString& path = benchDatabase();
    for (auto _ : state) {
        sqlite3* db = bench::openRaw(path);
        // SQLCipher reads the file only at the first statement, so this query makes the key be
        // applied to the file inside the timed part.
        if (rawCount(db, "select count(*) from sqlite_master") == 0)
            state.SkipWithError("open failed");
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

BENCHMARK(NextIncomingNumber_RegistryDb)->Unit(benchmark::kMicrosecond);
BENCHMARK(NextIncomingNumber_RawApi)->Unit(benchmark::kMicrosecond);
BENCHMARK(Open_RegistryDb)->Unit(benchmark::kMillisecond);
BENCHMARK(Open_RawApi)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool compared =
    bench::compare({{"NextIncomingNumber", "NextIncomingNumber_RegistryDb", "NextIncomingNumber_RawApi", 1.5},
                    {"Open", "Open_RegistryDb", "Open_RawApi", 1.5}});

} // namespace
