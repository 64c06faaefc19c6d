// Workstations registering back to back on one registry, each in a process of its own, through corvel's own
// numbering and store (each registration timed from the numbering call to "saved"):
//  - K = 1, 5, 20, 50, 100 stations on the program's database server (Unix socket only) for a fixed time;
//  - a past-years search timed while 20 stations register over a registry of 1,000,000 past documents,
//    against the same search on the idle server;
//  - three stations × 3,000 documents on one shared file.
// After each run the stored documents are counted, their numbers checked distinct and the audit chain walked.
// station_load_bench [seconds per run, default 10]
// A station (started by the benchmark): station_load_bench --station <address> <password> <name> <start
// msecs since epoch> <seconds> <count>; it runs for the seconds, or until it has stored count documents.
#include "corvel/core/app_state.h"
#include "corvel/core/base_info.h"
#include "corvel/db/audit_chain.h"
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/numbering.h"
#include "server/test_server.h"
#include "support/silent_prompter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// Used to create and open every registry, and passed to every station on its command line.
const QString kPassword = QStringLiteral("bench-口令");
const QString kYear = QStringLiteral("2012");
constexpr int kPastRows = 1000000;
constexpr int kSearchStations = 20;
constexpr int kFileStations = 3;
constexpr int kFileEach = 3000;

// The arguments follow the --station usage: [2] address, [3] password, [4] name, [5] start msecs,
// [6] seconds, [7] count. The station writes L lines (latency in µs), then one R line (stored,
// failures), plus E lines for errors. It exits with 3 when it cannot open the registry or load the
// base info.
int station(const QStringList& args) {
    corvel::RegistryDb db;
    if (!db.open(args[2], args[3])) {
        std::printf("E cannot open: %s\n", qPrintable(db.lastMessage()));
        return 3;
    }
    // The station name is recorded in audit entries as the workstation. It is also used as sender
    // and document-number prefix, so each station's records can be told apart.
    db.auditActor().workstation = args[4];
    corvel::AppState state;
    if (!corvel::loadBaseInfo(db, state))
        return 3;
    SilentPrompter prompter;
    const qint64 start = args[5].toLongLong();
    const int seconds = args[6].toInt();
    const int count = args[7].toInt();
    // Sleeps until the shared start time so all stations begin together. A start already past
    // gives a sleep of 0.
    QThread::msleep(ulong(std::max<qint64>(0, start - QDateTime::currentMSecsSinceEpoch())));
    // The deadline counts from after the sleep.
    const QDeadlineTimer deadline(seconds * 1000);
    std::vector<qint64> latencies;
    int failures = 0;
    // With a count above 0, the loop stops once that many documents are stored and the deadline is
    // ignored. With 0, it runs until the deadline.
    while (count > 0 ? int(latencies.size()) < count : !deadline.hasExpired()) {
        QElapsedTimer took;
        took.start();
        corvel::IncomingRecord record;
        record.sender = args[4];
        // The suffix is the number of successes so far, so an attempt after a failure reuses the
        // same document number.
        record.docNumber = QStringLiteral("%1-%2").arg(args[4]).arg(latencies.size());
        record.title = QStringLiteral("并发登记");
        record.copies = QStringLiteral("1");
        const corvel::NumberBasis basis{corvel::IncomingClassId::Handling, state.year, state.handlingStart};
        // Timing starts before numbering, so each latency covers numbering and storing.
        record.number = corvel::nextIncomingNumber(db, basis, prompter);
        if (corvel::registerIncoming(db, basis, record) == corvel::StoreResult::Saved) {
            latencies.push_back(took.nsecsElapsed() / 1000);
        } else {
            ++failures;
            std::printf("E %s\n", qPrintable(db.lastMessage()));
        }
    }
    // Latencies are printed only after the loop, so output does not slow the timed registrations.
    for (const qint64 us : latencies)
        std::printf("L %lld\n", static_cast<long long>(us));
    std::printf("R %zu %d\n", latencies.size(), failures);
    return 0;
}

struct Run {
    std::vector<qint64> latencies; // microseconds, of every station
    std::vector<int> stored;       // per station
    int failures = 0;
    double seconds = 0;
    QStringList errors;
};

// Starts the stations together a little after all are up, and collects what each reports.
Run runStations(const QString& address, int stations, int seconds, int count) {
    std::vector<std::unique_ptr<QProcess>> processes;
    // The start time is two seconds plus 40 ms per station ahead, giving every process time to
    // come up. For example, 100 stations start 6 s after this line.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 2000 + 40 * stations;
    for (int i = 0; i < stations; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--station"), address, kPassword,
                                 QStringLiteral("站%1").arg(i + 1), QString::number(start),
                                 QString::number(seconds), QString::number(count)});
    }
    Run run;
    for (auto& process : processes) {
        const qint64 untilStart = std::max<qint64>(0, start - QDateTime::currentMSecsSinceEpoch());
        // The wait allows the time until start, the run seconds and 600 s more. In count mode
        // seconds is 0, so that is 600 s after start.
        if (!process->waitForFinished(int(untilStart) + (seconds + 600) * 1000))
            qFatal("a station did not finish in time");
        int stored = 0;
        for (const QByteArray& line : process->readAllStandardOutput().split('\n')) {
            if (line.startsWith("L "))
                run.latencies.push_back(line.mid(2).toLongLong());
            else if (line.startsWith("R ")) {
                stored = line.split(' ').value(1).toInt();
                run.failures += line.split(' ').value(2).toInt();
            } else if (line.startsWith("E ") && run.errors.size() < 5)
                run.errors << QString::fromUtf8(line.mid(2));
        }
        if (process->exitCode() != 0)
            run.errors << QStringLiteral("a station exited with %1").arg(process->exitCode());
        run.stored.push_back(stored);
    }
    // Count mode measures the wall time from start until every station has finished. Fixed-time
    // mode uses the configured seconds.
    run.seconds = count > 0 ? (QDateTime::currentMSecsSinceEpoch() - start) / 1000.0 : seconds;
    return run;
}

double percentileMs(std::vector<qint64> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::size_t(std::max(0.0, std::ceil(q * double(values.size())) - 1));
    return double(values[std::min(at, values.size() - 1)]) / 1000.0;
}

// The stored documents counted, their numbers distinct, the audit chain whole.
QString checked(corvel::RegistryDb& db, const Run& run) {
    // "lost" is reported minus rows, with a floor of 0, and "twice" is rows minus distinct
    // numbers. The chain counts as whole only if it is readable and no entry is broken.
    const qint64 stored = std::accumulate(run.stored.begin(), run.stored.end(), qint64(0));
    const qint64 rows = db.scalarInteger(QStringLiteral("select count(*) from 承办文件")).value_or(-1);
    const qint64 distinct =
        db.scalarInteger(QStringLiteral("select count(distinct 文件编号) from 承办文件")).value_or(-1);
    const corvel::ChainCheck chain = corvel::verifyAuditChain(db);
    return QStringLiteral("reported %1, rows %2, distinct numbers %3, lost %4, twice %5, audit entries %6 %7")
        .arg(stored)
        .arg(rows)
        .arg(distinct)
        .arg(std::max<qint64>(0, stored - rows))
        .arg(rows - distinct)
        .arg(chain.entries)
        .arg(chain.readable && !chain.firstBroken ? QStringLiteral("chain whole")
                                                  : QStringLiteral("CHAIN BROKEN"));
}

void print(const QString& label, const Run& run, const QString& check) {
    const qint64 stored = std::accumulate(run.stored.begin(), run.stored.end(), qint64(0));
    // On an empty vector these are end iterators, so every use below is guarded by an empty check.
    const auto [fewest, most] = std::minmax_element(run.stored.begin(), run.stored.end());
    const double mean = run.stored.empty() ? 0 : double(stored) / double(run.stored.size());
    const double meanMs =
        run.latencies.empty()
            ? 0
            : double(std::accumulate(run.latencies.begin(), run.latencies.end(), qint64(0))) /
                  double(run.latencies.size()) / 1000.0;
    std::printf("%-22s %8.1f/s  p50 %7.1f ms  p95 %7.1f ms  p99 %7.1f ms  worst %8.1f ms  (mean %.1f ms)\n",
                qPrintable(label), double(stored) / run.seconds, percentileMs(run.latencies, 0.5),
                percentileMs(run.latencies, 0.95), percentileMs(run.latencies, 0.99),
                percentileMs(run.latencies, 1.0), meanMs);
    // fewest/mean shows how evenly the stations got through. "retries 0" is printed as literal
    // text.
    std::printf("%-22s stations stored fewest %d, most %d, mean %.1f (fewest/mean %.2f); failures %d, "
                "retries 0\n",
                "", run.stored.empty() ? 0 : *fewest, run.stored.empty() ? 0 : *most, mean,
                mean > 0 ? *fewest / mean : 0.0, run.failures);
    std::printf("%-22s %s\n", "", qPrintable(check));
    for (const QString& error : run.errors)
        std::printf("%-22s error: %s\n", "", qPrintable(error));
    std::fflush(stdout);
}

QString newServerRegistry() {
    corvel_testing::TestServer& server = corvel_testing::TestServer::instance();
    const QString address = server.newDatabase();
    QString error;
    if (address.isEmpty() ||
        !corvel::createServerRegistry(
            {address, kPassword, QStringLiteral("管理员"), QStringLiteral("1"), kYear}, error))
        qFatal("no server registry: %s %s", qPrintable(server.problem()), qPrintable(error));
    return address;
}

// A hundred stations and the benchmark's own connections need more than the server's default 100.
void allowConnections(int connections) {
    corvel_testing::TestServer& server = corvel_testing::TestServer::instance();
    corvel::RegistryDb admin;
    // A fresh registry is made only to get a connection. The new limit takes effect only after a
    // server restart, hence the stop and start that follow.
    if (!server.running() || !admin.open(newServerRegistry(), kPassword) ||
        !admin.execute(QStringLiteral("alter system set max_connections = %1").arg(connections)))
        qFatal("cannot raise the server's connection limit: %s", qPrintable(admin.lastMessage()));
    admin.close();
    if (!server.stop() || !server.start())
        qFatal("cannot restart the server");
}

// A leading wildcard with the first 20 matches by number.
const QString kSearch =
    QStringLiteral("select 文件编号, 文件标题, 发文单位 from 历史收文 where 文件标题 like ? "
                   "order by 文件编号 limit 20");

// The median time of the past-years search, repeated until the deadline (at least five times).
double searchMs(corvel::RegistryDb& db, const QDeadlineTimer& until) {
    std::vector<qint64> times;
    // Runs at least five times, then keeps going until the deadline.
    while (times.size() < 5 || !until.hasExpired()) {
        QElapsedTimer took;
        took.start();
        int rows = 0;
        db.forEachRow(kSearch, {QStringLiteral("%安全生产%")}, [&rows](const QVariantList&) { ++rows; });
        // The fixture holds about 142,857 matching titles, so anything other than 20 rows ends the
        // process.
        if (rows != 20)
            qFatal("the search found %d rows: %s", rows, qPrintable(db.lastMessage()));
        times.push_back(took.nsecsElapsed() / 1000);
    }
    return percentileMs(times, 0.5);
}

void searchUnderLoad(int seconds) {
    const QString address = newServerRegistry();
    corvel::RegistryDb db;
    if (!db.open(address, kPassword) ||
        !db.execute(
            QStringLiteral(
                "insert into 历史收文 (文件编号, 发文单位, 发文字号, 文件标题, 收文日期, 份数) select (2006 "
                "+ g % 6)::text || "
                "lpad(g::text, 7, '0'), '县人力资源和社会保障局' || g % 50, '县人社发〔2011〕' || g % 400 || "
                "'号', "
                "case when g % 7 = 0 then '关于加强第' || g || '批安全生产检查工作的通知' else '关于做好第' "
                "|| g || "
                "'批就业补贴申报审核工作的通知' end, '2011-03-01 00:00:00', 1 from generate_series(1, %1) g")
                .arg(kPastRows)) ||
        !db.execute(QStringLiteral("analyze")))
        qFatal("cannot fill the past years: %s", qPrintable(db.lastMessage()));
    // The idle figure is measured for three seconds before any station is started.
    const double idle = searchMs(db, QDeadlineTimer(3000));
    double loaded = 0;
    // The searcher uses its own connection. It sleeps through the same 2000 + 40·K ms lead as
    // runStations plus one more second, then searches for seconds − 2.
    std::thread searcher([&] {
        corvel::RegistryDb own;
        if (!own.open(address, kPassword))
            qFatal("no search connection");
        QThread::msleep(ulong(2000 + 40 * kSearchStations + 1000));
        loaded = searchMs(own, QDeadlineTimer((seconds - 2) * 1000));
    });
    // Count 0 means fixed-time mode, and the check afterwards uses the main thread's connection.
    const Run run = runStations(address, kSearchStations, seconds, 0);
    searcher.join();
    std::printf(
        "past-years search over %d documents: idle %.1f ms, while %d stations register %.1f ms (%.2f x)\n",
        kPastRows, idle, kSearchStations, loaded, idle > 0 ? loaded / idle : 0.0);
    print(QStringLiteral("  (those %1 stations)").arg(kSearchStations), run, checked(db, run));
}

// The file lives in a temporary directory that is removed when dir goes out of scope. Each of the
// three stations stores exactly 3,000 documents.
void fileStations() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("swdata.mdb"));
    QString error;
    if (!corvel::createRegistryDatabase(
            {path, kPassword, QStringLiteral("管理员"), QStringLiteral("1"), kYear}, error))
        qFatal("no registry file: %s", qPrintable(error));
    const Run run = runStations(path, kFileStations, 0, kFileEach);
    corvel::RegistryDb db;
    if (!db.open(path, kPassword))
        qFatal("cannot open the file afterwards");
    print(QStringLiteral("file, %1 x %2").arg(kFileStations).arg(kFileEach), run, checked(db, run));
}

} // namespace

// Runs as a station when the first argument is --station, and returns 2 if there are not exactly
// eight arguments.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QStringLiteral("--station"))
        return args.size() == 8 ? station(args) : 2;
    // At least 3 seconds, since the loaded search runs for seconds − 2.
    const int seconds = std::max(3, args.value(1, QStringLiteral("10")).toInt());
    // 200 leaves room for 100 stations plus the benchmark's own connections.
    allowConnections(200);
    std::printf("server, %d s per run: registrations/s, latency from numbering to saved\n", seconds);
    for (const int stations : {1, 5, 20, 50, 100}) {
        // Each station count gets a fresh registry, so its counts and numbers start from empty.
        const QString address = newServerRegistry();
        const Run run = runStations(address, stations, seconds, 0);
        corvel::RegistryDb db;
        if (!db.open(address, kPassword))
            qFatal("cannot open the registry afterwards");
        print(QStringLiteral("%1 stations").arg(stations), run, checked(db, run));
    }
    searchUnderLoad(seconds);
    fileStations();
    return 0;
}
