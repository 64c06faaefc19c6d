// The check of electronic documents against sha256sum reading and hashing the same files.
#include "corvel/integrity/fixity_check.h"
#include "support/bench_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Two hundred files of 1 << 20 = 1,048,576 bytes each.
constexpr int kFiles = 200;
constexpr int kFileBytes = 1 << 20;

// 200 files of 1 MiB each, of varied bytes, made once per run.
const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    // The static flag makes the files be written only once, into the static temporary folder.
    static const bool made = [] {
        // A fixed seed gives the same bytes on every run; the buffer is refilled for each file, so
        // the files differ from one another.
        std::mt19937 random(33);
        QByteArray bytes(kFileBytes, Qt::Uninitialized);
        for (int n = 0; n < kFiles; ++n) {
            for (char& b : bytes)
                b = char(random());
            // Named with the index padded to four digits; for example, n = 7 gives
            // "20260007正文.pdf".
            QFile file(dir.filePath(QStringLiteral("2026%1正文.pdf").arg(n, 4, 10, QLatin1Char('0'))));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write the benchmark's files");
        }
        return true;
    }();
    (void)made;
    return dir;
}

void BM_FixityCheck(benchmark::State& state) {
    corvel::FixityPlan plan;
    plan.folders = {{corvel::kIncomingEdocKind, folder().path()}};
    // Never set, so no check is cancelled.
    std::atomic_bool cancel{false};
    for (auto _ : state) {
        const corvel::FixityResult result = corvel::runFixityCheck(plan, {}, cancel);
        if (result.files != kFiles)
            state.SkipWithError("not every file was read");
        benchmark::DoNotOptimize(result.findings.size());
    }
    // Five iterations give 5 × 200 × 1,048,576 = 1,048,576,000 bytes.
    state.SetBytesProcessed(state.iterations() * qint64(kFiles) * kFileBytes);
}
BENCHMARK(BM_FixityCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Sha256sum(benchmark::State& state) {
    // The file names are listed once, outside the timed loop, and passed as paths relative to the
    // working directory.
    const QStringList files = QDir(folder().path()).entryList(QDir::Files);
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(folder().path());
        // The hashes are discarded, so only the reading, hashing and process start are measured.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("sha256sum"), files);
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("sha256sum failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(kFiles) * kFileBytes);
}
// The hashing happens in a child process, whose CPU time this process's CPU clock would not count,
// so wall time is used instead.
BENCHMARK(BM_Sha256sum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

const bool compared = bench::compare(
    {{"电子文档检查 / sha256sum（同样 200 个 1 MiB 文件）", "BM_FixityCheck", "BM_Sha256sum", 1.5}});

} // namespace
