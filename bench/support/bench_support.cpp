/*
 * Collects what the benchmark files register and prints it after the results table. Comparisons
 * and notes added by static initialisers in each benchmark file build up in function-local
 * vectors. main runs the benchmarks through MedianReporter, which stores each benchmark's real and
 * CPU time in seconds under its function name. It then looks up both names of every comparison in
 * that map to print times and a ratio, and finally hands every note a lookup of real times. The
 * database helpers key every connection with kPassword.
 */
#include "bench_support.h"

#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace {

// A function-local static is built on first use, so compare and note can be called from other
// files' static initialisers whatever order those files are initialised in.
std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> all;
    return all;
}

std::vector<std::function<void(const RealTime&)>>& notes() {
    static std::vector<std::function<void(const RealTime&)>> all;
    return all;
}

// Keeps each benchmark's median real and CPU time (its only run when it is not repeated), so that the
// comparisons can follow the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    // Mean, standard deviation and other aggregates are skipped, but single runs are kept, and a
    // later entry under the same function name replaces an earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            // The adjusted times are in the run's own unit, so dividing by the unit's multiplier
            // gives seconds: 12.5 reported in kMillisecond (multiplier 1e3) is stored as 0.0125.
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            // The key is the bare function name, so Comparison names and RealTime lookups must
            // spell the benchmark function exactly.
            times[run.run_name.function_name] = {run.GetAdjustedRealTime() / unit,
                                                 run.GetAdjustedCPUTime() / unit};
        }
    }
    std::map<std::string, Times> times;
};

} // namespace

// Each call adds its own temporary folder to a static list, so no two calls share a file and every
// file lasts until exit.
QString makeBenchDatabase(const QString& year) {
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    const QString file = dirs.back()->filePath(QStringLiteral("swdata.mdb"));
    QString error;
    if (!corvel::createRegistryDatabase(
            {file, kPassword, QStringLiteral("管理员"), QStringLiteral("1"), year}, error))
        qFatal("%s", qPrintable(error));
    return file;
}

// Without SQLITE_OPEN_CREATE the file must already exist. The key is applied right after opening,
// before any statement reads the file.
sqlite3* openRaw(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    const QByteArray key = kPassword.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// The RegistryDb is destroyed on return, so the connection exists only to build the index.
void buildPastIndex(const QString& path) {
    corvel::RegistryDb registry;
    if (!registry.open(path, kPassword))
        qFatal("cannot open the benchmark database");
    registry.waitForPastIndex();
    if (!registry.pastIndexReady())
        qFatal("the past-years index was not built");
}

void rawExecute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s failed: %s", sql, sqlite3_errmsg(db));
}

bool compare(std::initializer_list<Comparison> list) {
    comparisons().insert(comparisons().end(), list);
    return true;
}

bool note(std::function<void(const RealTime&)> print) {
    notes().push_back(std::move(print));
    return true;
}

// For example, tv_sec 2 and tv_nsec 500000000 give 2.5.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace bench

int main(int argc, char** argv) {
    // The offscreen platform lets widgets be created and rendered without a display. The
    // QApplication must exist before any benchmark builds a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const bench::Comparison& c : bench::comparisons()) {
        const auto ours = reporter.times.find(c.ours);
        const auto baseline = reporter.times.find(c.baseline);
        // A comparison whose benchmark did not run, for instance because a filter left it out, is
        // skipped without a line.
        if (ours == reporter.times.end() || baseline == reporter.times.end())
            continue;
        // Real times are used: 30 ms against a 10 ms baseline gives 3.00, and with target 10 that
        // is reported as met.
        const double ratio = ours->second.real / baseline->second.real;
        std::printf(
            "%-22s %10.3f ms real, %10.3f ms CPU   baseline %10.3f ms real, %10.3f ms CPU   ratio %.2f",
            c.label, ours->second.real * 1e3, ours->second.cpu * 1e3, baseline->second.real * 1e3,
            baseline->second.cpu * 1e3, ratio);
        if (c.target > 0)
            std::printf(" (target <= %.1f: %s)", c.target, ratio <= c.target ? "met" : "MISSED");
        std::printf("\n");
    }
    // The lambda holds a reference to reporter, so it is only valid while the notes below run.
    const bench::RealTime real = [&reporter](const char* name) -> std::optional<double> {
        const auto found = reporter.times.find(name);
        return found == reporter.times.end() ? std::nullopt : std::optional(found->second.real);
    };
    for (const auto& print : bench::notes())
        print(real);
    benchmark::Shutdown();
    return 0;
}
