// The registry layer against the same work done directly with the SQLCipher C API.
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/numbering.h"
#include "silent_prompter.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

const QString kPassword = QStringLiteral("bench-口令");
const QString kYear = QStringLiteral("2012");
const QString kStart = QStringLiteral("1");
constexpr int kRows = 100000;

// One database with kRows documents of class 承办件, made once per run.
const QString& benchDatabase() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("swdata.mdb"));
        QString error;
        if (!corvel::createRegistryDatabase(
                {file, kPassword, QStringLiteral("管理员"), QStringLiteral("1"), kYear}, error))
            qFatal("%s", qPrintable(error));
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

sqlite3* rawOpen(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = kPassword.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_busy_timeout(db, 5000);
    return db;
}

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
    sqlite3* db = rawOpen(benchDatabase());
    int messages = 0;
    for (auto _ : state) {
        QString sequence =
            QString::number(rawCount(db, "select count(*) from 承办文件") + kStart.toLongLong());
        if (sequence.size() > 4)
            ++messages;
        else
            sequence = sequence.rightJustified(4, QLatin1Char('0'));
        benchmark::DoNotOptimize(kYear + sequence);
    }
    benchmark::DoNotOptimize(messages);
    sqlite3_close(db);
}

void Open_RegistryDb(benchmark::State& state) {
    const QString& path = benchDatabase();
    for (auto _ : state) {
        corvel::RegistryDb db;
        if (!db.open(path, kPassword))
            state.SkipWithError("open failed");
    }
}

void Open_RawApi(benchmark::State& state) {
    const QString& path = benchDatabase();
    for (auto _ : state) {
        sqlite3* db = rawOpen(path);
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

// Prints the usual table, keeping each run's time so the ratios can follow it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            seconds[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* work : {"NextIncomingNumber", "Open"}) {
        const std::string name(work);
        const auto ours = reporter.seconds.find(name + "_RegistryDb");
        const auto raw = reporter.seconds.find(name + "_RawApi");
        if (ours == reporter.seconds.end() || raw == reporter.seconds.end())
            continue;
        std::printf("%-20s RegistryDb %10.1f us   raw API %10.1f us   ratio %.2f (target <= 1.5)\n", work,
                    ours->second * 1e6, raw->second * 1e6, ours->second / raw->second);
    }
    return 0;
}
