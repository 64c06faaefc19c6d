// Registration with its audit entry against the same registration without one.
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_store.h"
#include "support/bench_support.h"

#include <benchmark/benchmark.h>

namespace {

using bench::kPassword;
// Each registration number starts with this year.
const QString kYear = QStringLiteral("2012");
// How many documents, and audit entries when audited, each database holds before a run.
constexpr int kPrefilled = 20000;

// A registry with kPrefilled documents, and as many audit entries when audited, so neither run starts empty.
QString filledDatabase(bool audited) {
    // Each call makes a new database file; each benchmark calls it once through its own static.
    const QString file = bench::makeBenchDatabase(kYear);
    corvel::RegistryDb db;
    db.open(file, kPassword);
    // All the prefill inserts, and their audit entries, commit in one transaction.
    db.beginTransaction();
    for (int i = 1; i <= kPrefilled; ++i) {
        const QString number = QStringLiteral("P") + QString::number(i);
        db.execute(QStringLiteral("insert into 承办文件 (文件编号, 份数) values (?, 1)"), {number});
        if (audited)
            corvel::appendAudit(db, {corvel::audit::kRegister,
                                     QStringLiteral("承办文件"),
                                     number,
                                     {},
                                     {{QStringLiteral("文件编号"), number}}});
    }
    if (!db.commitTransaction())
        qFatal("could not fill the benchmark database");
    return file;
}

corvel::IncomingRecord document(int n) {
    corvel::IncomingRecord r;
    // The year followed by n padded to six digits; for example, n = 7 gives "2012000007".
    r.number = kYear + QString::number(n).rightJustified(6, QLatin1Char('0'));
    r.sender = QStringLiteral("省人民政府办公厅");
    r.docNumber = QStringLiteral("省办发〔2012〕%1号").arg(n);
    r.title = QStringLiteral("关于做好安全生产工作的通知");
    r.issued = QDate(2012, 5, 1);
    r.received = QDate(2012, 5, 3);
    r.secrecy = QStringLiteral("无");
    r.copies = QStringLiteral("2");
    r.abstract = QStringLiteral("请各单位认真贯彻落实。");
    r.attachments = QStringLiteral("无电子文档");
    r.pages = QStringLiteral("4");
    return r;
}

// The registration as it was before the audit trail: the one insert, committed on its own.
void Register_WithoutAudit(benchmark::State& state) {
    // A static file and a static counter, so the database is built once and later runs keep adding
    // new numbers to it instead of repeating earlier ones.
    static const QString file = filledDatabase(false);
    corvel::RegistryDb db;
    db.open(file, kPassword);
    static int n = 0;
    for (auto _ : state) {
        const corvel::IncomingRecord r = document(++n);
        // One insert with 17 values and no transaction of its own; kind, proposal, instructions,
        // departments, outcome and grade keep the values they had after default construction.
        if (!db.execute(
                QStringLiteral("insert into 承办文件 (文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,"
                               "文件密级,紧急程度,文件摘要,拟办意见,领导批示,承办部门,办理结果,份数,审核,"
                               "文件等级,文件页数) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {r.number, r.sender, r.docNumber, r.title, r.issued, r.received, r.secrecy, r.kind,
                 r.abstract, r.proposal, r.instructions, r.departments, r.outcome,
                 corvel::integerOrText(r.copies), r.attachments, r.grade, r.pages}))
            state.SkipWithError("insert failed");
    }
}

void Register_WithAudit(benchmark::State& state) {
    static const QString file = filledDatabase(true);
    corvel::RegistryDb db;
    db.open(file, kPassword);
    static int n = 0;
    // The same record, stored through insertIncoming.
    for (auto _ : state)
        if (corvel::insertIncoming(db, corvel::IncomingClassId::Handling, document(++n)) !=
            corvel::StoreResult::Saved)
            state.SkipWithError("registration failed");
}

// Each benchmark runs for at least two seconds.
BENCHMARK(Register_WithoutAudit)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(Register_WithAudit)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

[[maybe_unused]] const bool compared = bench::compare(
    {{"Registration with its audit entry", "Register_WithAudit", "Register_WithoutAudit", 1.2}});

} // namespace
