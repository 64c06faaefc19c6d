// A .zdb of 100,000 records × 8 fields opened into the editor's grid (用Telmiro修改数据库) and written back
// after one cell was edited (退出数据库修改), each against the same rows read, and written, through the
// SQLite C API alone, in one run. Times are CPU seconds of the GUI thread.
#include "common/platform/app_control.h"
#include "common/platform/shell.h"
#include "common/table/grid_view.h"
#include "common/zdb/zdb_file.h"
#include "support/bench_support.h"
#include "support/silent_prompter.h"
#include "telmiro/editor/main_window.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QAction>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {
constexpr int kRecords = 100000;
constexpr int kFields = 8;

// Names the database in every file dialog.
class DatabasePrompter : public SilentPrompter {
public:
    // Returned by every openFile call; empty until Editor fills it in.
    QString path;
    QString openFile(const QString&, const QString&, const QString&) override { return path; }
};

struct Database {
    QTemporaryDir dir;
    // Declared after dir, so dir is constructed before this initialiser calls filePath on it.
    QString path = dir.filePath(QStringLiteral("大表.zdb"));
    Database() {
        QList<common::ZdbField> fields;
        QList<int> numbers;
        for (int f = 1; f <= kFields; ++f) {
            // Field 1 is a long integer and the other seven are text; numbers lists the field
            // numbers 1 to 8 that appendRecords fills.
            fields.append({QStringLiteral("字段%1").arg(f), f == 1 ? common::ZdbLong : common::ZdbText, 0});
            numbers << f;
        }
        QList<QStringList> records;
        for (int r = 1; r <= kRecords; ++r) {
            // Record 7, for example, holds "7" followed by seven texts naming record 7 and fields
            // 2 to 8.
            QStringList values{QString::number(r)};
            for (int f = 2; f <= kFields; ++f)
                values << QStringLiteral("第%1条记录的字段%2").arg(r).arg(f);
            records << values;
        }
        common::ZdbFile zdb;
        if (zdb.create(path, fields) != common::ZdbError::None || !zdb.appendRecords(numbers, records))
            qFatal("cannot make the benchmark database");
    }
};

// Built once and shared, so every benchmark here, including the C API ones through openPlain,
// works on the same file, and writes from one stay for the next.
Database& database() {
    static Database made;
    return made;
}

struct Editor {
    DatabasePrompter prompter;
    common::DesktopShell shell;
    common::ProcessControl control;
    QTemporaryDir dir;
    // Members are built in declaration order, so the prompter, shell, control and folder exist
    // before the window receives them.
    telmiro::MainWindow window{prompter, shell, control, common::ProgramDir(dir.path())};
    Editor() {
        prompter.path = database().path;
        window.resize(1024, 720);
        window.show();
    }
    // The action is looked up by its object name on every call.
    void trigger(const char16_t* name) { window.findChild<QAction*>(QString::fromUtf16(name))->trigger(); }
};

void OpenIntoTheGrid(benchmark::State& state) {
    Editor e;
    // Only opening is timed; the check and the exit that follows run outside the timing and put
    // the window back before the next iteration.
    for (auto _ : state) {
        const double start = bench::threadSeconds();
        e.trigger(u"用Telmiro修改数据库");
        state.SetIterationTime(bench::threadSeconds() - start);
        if (e.window.document().rowCount() != kRecords)
            qFatal("the records did not arrive");
        e.trigger(u"退出数据库修改");
    }
}
BENCHMARK(OpenIntoTheGrid)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Each iteration writes a different text (改1, 改2 and so on) into row 50000, column 3, so every
// write-back carries a real change; only the exit is timed.
void WriteBackAfterOneEdit(benchmark::State& state) {
    Editor e;
    int n = 0;
    for (auto _ : state) {
        e.trigger(u"用Telmiro修改数据库");
        e.window.grid().setCellText(kRecords / 2, 3, QStringLiteral("改%1").arg(++n));
        const double start = bench::threadSeconds();
        e.trigger(u"退出数据库修改");
        state.SetIterationTime(bench::threadSeconds() - start);
    }
}
BENCHMARK(WriteBackAfterOneEdit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Unlike openRaw, no key is applied, and without SQLITE_OPEN_CREATE the file must exist.
sqlite3* openPlain() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database().path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("cannot open the benchmark database");
    return db;
}

const char* kSelect = "select * from zdb_records order by rowid";

// Every row's fields as text, kept as a program keeps what it shows.
void ReadThroughTheCApi(benchmark::State& state) {
    for (auto _ : state) {
        const double start = bench::threadSeconds();
        sqlite3* db = openPlain();
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr);
        std::vector<std::string> values;
        values.reserve(size_t(kRecords) * kFields);
        while (sqlite3_step(select) == SQLITE_ROW)
            for (int f = 0; f < kFields; ++f)
                values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, f)),
                                    size_t(sqlite3_column_bytes(select, f)));
        sqlite3_finalize(select);
        sqlite3_close_v2(db);
        state.SetIterationTime(bench::threadSeconds() - start);
        // Checked after the timing ends, so the check does not count.
        if (values.size() != size_t(kRecords) * kFields)
            qFatal("the records did not arrive");
    }
}
BENCHMARK(ReadThroughTheCApi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The same rows written back in one transaction, each row's eight fields bound.
void WriteThroughTheCApi(benchmark::State& state) {
    // The values are read before the loop, so only the writes are timed; record r's field f sits
    // at index r × 8 + f.
    sqlite3* db = openPlain();
    std::vector<std::string> values;
    {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW)
            for (int f = 0; f < kFields; ++f)
                values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, f)));
        sqlite3_finalize(select);
    }
    // The statement becomes update zdb_records set "字段1" = ?,…,"字段8" = ? where rowid = ?, with the
    // fields as parameters 1 to 8 and the rowid as 9.
    std::string sql = "update zdb_records set ";
    for (int f = 1; f <= kFields; ++f)
        sql += "\"字段" + std::to_string(f) + "\" = ?" + (f < kFields ? "," : "");
    sql += " where rowid = ?";
    for (auto _ : state) {
        const double start = bench::threadSeconds();
        // Every update of an iteration runs inside one transaction, committed once below.
        bench::rawExecute(db, "begin immediate");
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &update, nullptr);
        for (int r = 0; r < kRecords; ++r) {
            for (int f = 0; f < kFields; ++f) {
                const std::string& v = values[size_t(r) * kFields + size_t(f)];
                // SQLITE_STATIC makes SQLite use the string's buffer without copying it, which
                // holds because values is left unchanged during the loop.
                sqlite3_bind_text(update, f + 1, v.data(), int(v.size()), SQLITE_STATIC);
            }
            // The r-th row read gets rowid r + 1, which pairs values with their rows when the
            // rowids run from 1 to kRecords in the order read.
            sqlite3_bind_int64(update, kFields + 1, r + 1);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        bench::rawExecute(db, "commit");
        state.SetIterationTime(bench::threadSeconds() - start);
    }
    sqlite3_close_v2(db);
}
BENCHMARK(WriteThroughTheCApi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A target of 2.0 lets the editor take at most twice as long as the plain C API for each
// operation.
const bool compared = bench::compare({
    {"open into the grid", "OpenIntoTheGrid", "ReadThroughTheCApi", 2.0},
    {"write back one edit", "WriteBackAfterOneEdit", "WriteThroughTheCApi", 2.0},
});
} // namespace
