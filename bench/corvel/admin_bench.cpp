// The year rollover and the spreadsheet import against the same statements run directly through the
// SQLCipher C API.
#include "common/platform/progress.h"
#include "corvel/admin/handling_import.h"
#include "corvel/admin/workbook_sheet.h"
#include "corvel/admin/year_rollover.h"
#include "corvel/core/app_state.h"
#include "corvel/core/base_info.h"
#include "corvel/db/registry_db.h"
#include "support/bench_support.h"

// SQLITE_HAS_CODEC has to be defined before the SQLCipher header is included, so that the header
// declares its encryption functions.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

using bench::kPassword;
// The template's past-year rows: a million documents in 历史收文.
constexpr int kHistoryRows = 1000000;
// The template's current-year rows in 承办文件.
constexpr int kCurrentRows = 50000;
// Number of data rows in the import workbook, not counting the header row.
constexpr int kSheetRows = 10000;
// A fixed moment passed to rollOverYear, so every run rolls over at the same time.
const QDateTime kNow(QDate(2026, 12, 31), QTime(9, 5, 3));

// One list used both as the insert's column list and as the select's, so each value lands in the
// column of the same name in 历史收文.
const char* const kHistoryColumns = "文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,文件密级,紧急程度,"
                                    "文件摘要,拟办意见,领导批示,承办部门,办理结果,打印单号,份数,审核,"
                                    "文件等级,文件页数";

// The UTF-8 bytes live only until this function returns, so SQLITE_TRANSIENT makes SQLite take its
// own copy before the statement is stepped.
void bindText(sqlite3_stmt* stmt, int at, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// A registry of 2026 with a million past documents and 50,000 of the current year, made once per run.
const QString& rolloverTemplate() {
    // A function-local static lambda, so the template is built on the first call and then reused;
    // every run copies it and never writes to it.
    static const QString path = [] {
        const QString file = bench::makeBenchDatabase(QStringLiteral("2026"));
        sqlite3* db = bench::openRaw(file);
        // One immediate transaction around both fills, so the 1,050,000 inserts commit once
        // instead of each committing on its own.
        bench::rawExecute(db, "begin immediate");
        sqlite3_stmt* stmt = nullptr;
        // The one statement pointer, captured by reference, is prepared, stepped once per row and
        // finalized within each call of fill.
        const auto fill = [&](const char* table, int rows, const QString& year) {
            const QByteArray sql = QByteArray("insert into ") + table +
                                   "(文件编号,发文单位,文件标题,收文日期,紧急程度,份数) values (?,?,?,?,?,1)";
            sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
            for (int i = 1; i <= rows; ++i) {
                // The number is the year followed by the index padded to six digits; for example,
                // year "2025" and i = 42 give "2025000042".
                bindText(stmt, 1, year + QString::number(i).rightJustified(6, QLatin1Char('0')));
                bindText(stmt, 2, QStringLiteral("省人民政府办公厅"));
                bindText(stmt, 3, QStringLiteral("关于做好第%1项安全生产工作的通知").arg(i));
                bindText(stmt, 4, QStringLiteral("2025-03-05 00:00:00"));
                bindText(stmt, 5, QStringLiteral("普通"));
                // qFatal ends the whole program, so every run starts from a complete template.
                if (sqlite3_step(stmt) != SQLITE_DONE)
                    qFatal("filling %s failed: %s", table, sqlite3_errmsg(db));
                // The reset lets the same statement be stepped again; the next row's bindings
                // replace this row's.
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
        };
        fill("历史收文", kHistoryRows, QStringLiteral("2025"));
        // Current-year numbers carry the other year's prefix, so they never clash with the
        // past-year numbers in 历史收文.
        fill("承办文件", kCurrentRows, QStringLiteral("2026"));
        bench::rawExecute(db, "commit");
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// A fresh copy of the template in a folder of its own, for one destructive run.
struct RolloverRun {
    // Declared before file because file's initializer calls dir.filePath; the QTemporaryDir also
    // deletes the folder and the copy when the run is destroyed.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("swdata.mdb"));
    RolloverRun() {
        // QFile::copy does not overwrite an existing file, which holds here because the folder is
        // new.
        if (!QFile::copy(rolloverTemplate(), file))
            qFatal("cannot copy the rollover template");
    }
};

// Only the open, the base-information load and the rollover are timed; making the copy before them
// and removing it after them happen with timing paused.
void Rollover_RegistryDb(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<RolloverRun>();
        state.ResumeTiming();
        corvel::RegistryDb db;
        db.open(run->file, kPassword);
        corvel::AppState app;
        if (!corvel::loadBaseInfo(db, app))
            state.SkipWithError("the base information could not be read");
        // The program directory is the run's own temporary folder, so whatever rollOverYear writes
        // there is removed along with the run; the stage callback answers true at every stage.
        const auto outcome =
            corvel::rollOverYear(db, common::ProgramDir(run->dir.path()), kPassword, app,
                                 {QStringLiteral("单位"), QStringLiteral("2027"), QStringLiteral("1"),
                                  QStringLiteral("1"), QStringLiteral("1")},
                                 kNow, [](corvel::RolloverStage) { return true; });
        // SkipWithError only marks the run; the break then leaves the loop at once.
        if (outcome != corvel::RolloverOutcome::Done) {
            state.SkipWithError("rollover failed");
            break;
        }
        // The database is closed before run.reset removes the folder that holds its file.
        state.PauseTiming();
        db.close();
        run.reset();
        state.ResumeTiming();
    }
}

// One query yields 1 only when all eight tables exist and 基础信息 has at least one row; it is run on
// the exported copy before that copy gets its final name.
bool rawRegistryCheck(const QString& path) {
    sqlite3* db = bench::openRaw(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(
        db,
        "select (select count(*) from sqlite_master where type='table' and name in "
        "('承办文件','传阅文件','活动文件','历史收文','制发文件','基础信息','用户表','设置')) = 8 "
        "and (select count(*) from 基础信息) > 0",
        -1, &stmt, nullptr);
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

// The same rollover written out by hand: export a backup, check it, give it its final name, then
// move the current tables into history and write the new base row, all in one transaction.
void Rollover_RawApi(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<RolloverRun>();
        state.ResumeTiming();
        sqlite3* db = bench::openRaw(run->file);
        QDir(run->dir.path()).mkpath(QStringLiteral("backup"));
        const QString target = run->dir.filePath(QStringLiteral("backup/2026年度收文记录.mdb"));
        // The export goes to a ".part" file, and only a copy that passes rawRegistryCheck is
        // renamed to the final name.
        const QString partial = target + QStringLiteral(".part");
        QFile(partial).open(QIODevice::WriteOnly);
        sqlite3_stmt* stmt = nullptr;
        // ATTACH with KEY encrypts the attached file under the same password; sqlcipher_export
        // then copies the schema and data into it.
        sqlite3_prepare_v2(db, "attach database ? as backup_copy key ?", -1, &stmt, nullptr);
        bindText(stmt, 1, partial);
        bindText(stmt, 2, kPassword);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        bench::rawExecute(db, "select sqlcipher_export('backup_copy')");
        // Detached before rawRegistryCheck opens the copy on a connection of its own.
        bench::rawExecute(db, "detach database backup_copy");
        if (!rawRegistryCheck(partial) || !QFile::rename(partial, target)) {
            sqlite3_close(db);
            state.SkipWithError("backup failed");
            break;
        }
        // The copy into history, the clearing and the new base row share one transaction, so they
        // commit or roll back together.
        bench::rawExecute(db, "begin immediate");
        // Appends every row of the three current tables to 历史收文; each of them must have all of the
        // kHistoryColumns.
        for (const char* table : {"承办文件", "传阅文件", "活动文件"})
            bench::rawExecute(db, (QByteArray("insert into 历史收文(") + kHistoryColumns + ") select " +
                                   kHistoryColumns + " from " + table)
                                      .constData());
        // 基础信息 is emptied as well, so after the insert below it holds only the new row.
        for (const char* table : {"承办文件", "传阅文件", "活动文件", "基础信息"})
            bench::rawExecute(db, (QByteArray("delete from ") + table).constData());
        // 启用标志 is fixed at 1 in the SQL text; parameters 1, 2 and 4 are bound as text, and 3, 5
        // and 6 as integers.
        sqlite3_prepare_v2(db,
                           "insert into 基础信息(单位名称,年度,启用标志,开始编号,模板选择,传阅编号,呈阅编号) "
                           "values (?,?,1,?,?,?,?)",
                           -1, &stmt, nullptr);
        bindText(stmt, 1, QStringLiteral("单位"));
        bindText(stmt, 2, QStringLiteral("2027"));
        sqlite3_bind_int64(stmt, 3, 1);
        bindText(stmt, 4, QStringLiteral("增强模板"));
        sqlite3_bind_int64(stmt, 5, 1);
        sqlite3_bind_int64(stmt, 6, 1);
        const bool written = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
        // A rollback here undoes the moves and deletes, but the renamed backup file remains.
        bench::rawExecute(db, written ? "commit" : "rollback");
        if (!written) {
            sqlite3_close(db);
            state.SkipWithError("base information refused");
            break;
        }
        state.PauseTiming();
        sqlite3_close(db);
        run.reset();
        state.ResumeTiming();
    }
}

// The workbook's 18 headers; the final insert copies 文种 into 紧急程度 and 电子文档附件 into 审核.
const char* const kSheetColumns[] = {"文件编号",     "发文单位", "发文字号", "文件标题", "发文日期",
                                     "收文日期",     "文件密级", "文种",     "文件摘要", "拟办意见",
                                     "领导批示",     "承办部门", "办理结果", "打印单号", "份数",
                                     "电子文档附件", "文件等级", "文件页数"};

// A workbook of kSheetRows documents to be handled, written once per run.
const QString& importWorkbook() {
    // Static, so the folder and the workbook in it last until the program exits; the lambda writes
    // the workbook only once.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("承办.xlsx"));
        lxw_workbook* book = workbook_new(file.toUtf8().constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "yyyy-mm-dd");
        for (int c = 0; c < 18; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), kSheetColumns[c], nullptr);
        // One date value is reused for both date columns; the const_cast is needed because
        // libxlsxwriter takes a non-const pointer.
        const lxw_datetime issued{2026, 3, 2, 0, 0, 0};
        for (int r = 1; r <= kSheetRows; ++r) {
            // The numbers are written as text and unique within the sheet, from 20260001 at r = 1
            // to 20270000 at r = 10000, so the duplicate check passes.
            const QByteArray number = QByteArray::number(20260000 + r);
            const QByteArray title = QStringLiteral("关于第%1项工作的通知").arg(r).toUtf8();
            worksheet_write_string(sheet, lxw_row_t(r), 0, number.constData(), nullptr);
            worksheet_write_string(sheet, lxw_row_t(r), 1, "省人民政府办公厅", nullptr);
            worksheet_write_string(sheet, lxw_row_t(r), 2, "某发〔2026〕1号", nullptr);
            worksheet_write_string(sheet, lxw_row_t(r), 3, title.constData(), nullptr);
            worksheet_write_datetime(sheet, lxw_row_t(r), 4, const_cast<lxw_datetime*>(&issued), date);
            worksheet_write_datetime(sheet, lxw_row_t(r), 5, const_cast<lxw_datetime*>(&issued), date);
            // Columns 6 to 12 and 16 get filler text, while column 13 is left empty; 14 and 17 are
            // numbers.
            for (int c : {6, 7, 8, 9, 10, 11, 12, 16})
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), "内容", nullptr);
            worksheet_write_number(sheet, lxw_row_t(r), 14, 2, nullptr);
            worksheet_write_string(sheet, lxw_row_t(r), 15, "附件.pdf", nullptr);
            worksheet_write_number(sheet, lxw_row_t(r), 17, 12, nullptr);
        }
        // workbook_close is the call that writes the file to disk.
        if (workbook_close(book) != LXW_NO_ERROR)
            qFatal("cannot write the import workbook");
        return file;
    }();
    return path;
}

// One database shared by both import benchmarks; each iteration empties 承办文件 afterwards, with
// timing paused, so the next import's number check meets no existing rows.
const QString& importDatabase() {
    static const QString path = bench::makeBenchDatabase(QStringLiteral("2026"));
    return path;
}

// Each timed iteration reads the workbook again and imports it, so the parsing of the file is
// measured too.
void Import_RegistryDb(benchmark::State& state) {
    corvel::RegistryDb db;
    db.open(importDatabase(), kPassword);
    common::NoProgress progress;
    for (auto _ : state) {
        corvel::SheetTable sheet;
        if (corvel::readHandlingSheet(importWorkbook(), sheet) != corvel::SheetReadError::None) {
            state.SkipWithError("workbook unreadable");
            break;
        }
        if (corvel::importSheet(db, sheet, progress).outcome != corvel::ImportOutcome::Done) {
            state.SkipWithError("import failed");
            break;
        }
        state.PauseTiming();
        db.execute(QStringLiteral("delete from 承办文件"));
        state.ResumeTiming();
    }
}

// Cells of type integer, double, date-time or string are bound by their type, and anything else
// (an invalid variant included) becomes NULL; date-times are bound as text in the same format the
// template uses.
void bindValue(sqlite3_stmt* stmt, int at, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::LongLong:
        sqlite3_bind_int64(stmt, at, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, at, value.toDouble());
        break;
    case QMetaType::QDateTime:
        bindText(stmt, at, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        break;
    case QMetaType::QString:
        bindText(stmt, at, value.toString());
        break;
    default:
        sqlite3_bind_null(stmt, at);
    }
}

// Reports whether the query returns at least one row.
bool rawFound(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

// A staging table cbtemp is built from the sheet's header, filled in one transaction, checked for
// clashing numbers, and then copied into 承办文件 in a second transaction.
void Import_RawApi(benchmark::State& state) {
    sqlite3* db = bench::openRaw(importDatabase());
    for (auto _ : state) {
        corvel::SheetTable sheet;
        if (corvel::readWorksheet(importWorkbook(), QStringLiteral("Sheet1"), sheet) !=
            corvel::SheetReadError::None) {
            state.SkipWithError("workbook unreadable");
            break;
        }
        QStringList names;
        QStringList marks;
        for (const QString& column : sheet.columns) {
            // Each header is wrapped in double quotes so that SQL reads it as a column name.
            names << QLatin1Char('"') + column + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        bench::rawExecute(db, "begin immediate");
        // Drops the previous iteration's staging table so it can be recreated with this sheet's
        // header.
        bench::rawExecute(db, "drop table if exists cbtemp");
        bench::rawExecute(db, QStringLiteral("create table cbtemp (%1)")
                                  .arg(names.join(QLatin1Char(',')))
                                  .toUtf8()
                                  .constData());
        const QByteArray insert =
            QStringLiteral("insert into cbtemp values (%1)").arg(marks.join(QLatin1Char(','))).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, insert.constData(), -1, &stmt, nullptr);
        bool stored = true;
        // The loop stops at the first row that fails, leaving stored false so the transaction is
        // rolled back.
        for (std::size_t r = 0; stored && r < sheet.rows.size(); ++r) {
            // SQLite numbers its parameters from 1, so cell c is bound to parameter c + 1.
            for (qsizetype c = 0; c < sheet.rows[r].size(); ++c)
                bindValue(stmt, int(c + 1), sheet.rows[r][c]);
            stored = sqlite3_step(stmt) == SQLITE_DONE;
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        bench::rawExecute(db, stored ? "commit" : "rollback");
        if (!stored) {
            state.SkipWithError("cbtemp refused a row");
            break;
        }
        // Refuses the import when a number appears twice in the sheet (NULLs are ignored) or
        // already exists in 承办文件; limit 1 stops at the first hit.
        if (rawFound(db, "select 文件编号 from cbtemp where 文件编号 is not null group by 文件编号 having "
                         "count(*) > 1 limit 1") ||
            rawFound(
                db,
                "select 文件编号 from cbtemp where 文件编号 in (select 文件编号 from 承办文件) limit 1")) {
            state.SkipWithError("numbers refused");
            break;
        }
        bench::rawExecute(db, "begin immediate");
        bench::rawExecute(
            db,
            "insert into "
            "承办文件(文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,文件密级,紧急程度,文件摘要,"
            "拟办意见,领导批示,承办部门,办理结果,打印单号,份数,审核,文件等级,文件页数) "
            "select "
            "文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,文件密级,文种,文件摘要,拟办意见,领导批示,"
            "承办部门,办理结果,打印单号,份数,电子文档附件,文件等级,文件页数 from cbtemp");
        bench::rawExecute(db, "commit");
        state.PauseTiming();
        // Emptied with timing paused, so the next iteration imports the same numbers without a
        // clash.
        bench::rawExecute(db, "delete from 承办文件");
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

// Each repetition performs a single rollover on a fresh copy; three repetitions are run and only
// their aggregates are reported.
BENCHMARK(Rollover_RegistryDb)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(Rollover_RawApi)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// No iteration count is given, so the library chooses how many imports each repetition runs.
BENCHMARK(Import_RegistryDb)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Import_RawApi)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The pairs are registered with bench::compare during static initialization; the returned value is
// not used.
[[maybe_unused]] const bool compared =
    bench::compare({{"Rollover", "Rollover_RegistryDb", "Rollover_RawApi", 1.5},
                    {"Import", "Import_RegistryDb", "Import_RawApi", 1.5}});

} // namespace
