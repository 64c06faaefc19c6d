/*
 * Imports the rows of sheet Sheet1 of a workbook into 承办文件 in two stages. The rows first fill a
 * scratch table cbtemp, whose columns are the sheet's own, in a transaction that a cancel rolls
 * back; then cbtemp is searched for numbers it holds twice or that 承办文件 already holds, and only
 * when none is found does one insert…select copy cbtemp into 承办文件, together with an audit entry,
 * in a second transaction. importHandlingData wraps this: it asks for the file, backs up the
 * registry first, reads the sheet, picks a visible or silent progress by row count, and turns each
 * outcome into a message. cbtemp stays in the database until the next import drops it.
 */
#include "handling_import.h"

#include "common/platform/prompter.h"
#include "common/text/date_text.h"
#include "corvel/admin/admin_log.h"
#include "corvel/admin/database_backup.h"
#include "corvel/admin/workbook_sheet.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"

#include <QDir>

namespace corvel {

namespace {

// Beyond this many rows the import shows its progress.
constexpr int kProgressRows = 300;
// The progress is updated and a cancel checked once every 100 rows: a 250-row sheet checks at rows
// 0, 100 and 200.
constexpr int kProgressStep = 100;

const QString kSheetName = QStringLiteral("Sheet1");

// The sheet's column names are fixed; 文种 and 电子文档附件 land in 紧急程度 and 审核. Bare names, so that
// a missing column fails the statement.
const QString kCopyStatement = QStringLiteral(
    "insert into 承办文件(文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,文件密级,紧急程度,文件摘要,"
    "拟办意见,领导批示,承办部门,办理结果,打印单号,份数,审核,文件等级,文件页数) "
    "select 文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,文件密级,文种,文件摘要,拟办意见,领导批示,"
    "承办部门,办理结果,打印单号,份数,电子文档附件,文件等级,文件页数 from cbtemp");

// Dates and counts typed as text are taken as the engine would convert them.
QVariant tableValue(const QString& column, const QVariant& value) {
    // Values that are not text pass unchanged. Dates are trimmed before parsing; text that does
    // not parse as a date is kept as it was, untrimmed.
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (column == u"发文日期" || column == u"收文日期") {
        if (const auto date = common::parseDateText(text.trimmed()))
            return *date;
    } else if (column == u"份数") {
        return integerOrText(text.trimmed());
    }
    return value;
}

enum class Filled { Done, Failed, Cancelled };

// Each value is bound to a placeholder rather than spliced into the statement, and
// quotedIdentifier lets any column name of the sheet serve as a column of cbtemp.
Filled fillScratchTable(RegistryDb& db, const SheetTable& sheet, common::Progress& progress) {
    QStringList names;
    QStringList marks;
    // The kinds of the registry's columns, so that every engine takes the values as 承办文件 will.
    for (const QString& column : sheet.columns) {
        names << quotedIdentifier(column) +
                     (column == u"份数" ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
        marks << QStringLiteral("?");
    }
    if (!db.beginTransaction())
        return Filled::Failed;
    // Dropping first means cbtemp holds only this sheet, with its columns, whatever an earlier
    // import left.
    bool done = db.execute(QStringLiteral("drop table if exists cbtemp")) &&
                db.execute(QStringLiteral("create table cbtemp (%1)").arg(names.join(QLatin1Char(','))));
    const QString insert = QStringLiteral("insert into cbtemp values (%1)").arg(marks.join(QLatin1Char(',')));
    for (std::size_t r = 0; done && r < sheet.rows.size(); ++r) {
        // A cancel rolls back everything done in this transaction, the drop and create included,
        // and returns before the commit.
        if (r % kProgressStep == 0 && !progress.advance(int(r))) {
            db.rollbackTransaction();
            return Filled::Cancelled;
        }
        QVariantList values;
        values.reserve(sheet.columns.size());
        for (qsizetype c = 0; c < sheet.columns.size(); ++c)
            values << tableValue(sheet.columns[c], sheet.rows[r][c]);
        done = db.execute(insert, values);
    }
    // The commit is attempted only if every statement succeeded; a failed commit is rolled back
    // below as well.
    done = done && db.commitTransaction();
    if (!done) {
        qCWarning(corvelAdmin) << "import: filling cbtemp in" << db.path() << "failed:" << db.lastMessage();
        db.rollbackTransaction();
        return Filled::Failed;
    }
    // Brings the progress to the full row count; its return value is ignored because the rows are
    // already committed.
    progress.advance(int(sheet.rows.size()));
    return Filled::Done;
}

// A number of cbtemp that 承办文件 holds already or that cbtemp holds twice; empty when there is none or
// the sheet has no number column (the copy then fails by itself). checked turns false when a check
// could not be read.
std::optional<std::pair<QString, bool>> refusedNumber(RegistryDb& db, bool& checked) {
    // Duplicates inside cbtemp are checked first (twice true), then numbers already in 承办文件 (twice
    // false); each query yields at most one number. A sheet holding A1 twice and an already
    // registered A2 reports A1 as appearing twice. Null numbers match neither query.
    for (const auto& [sql, twice] :
         {std::pair{QStringLiteral("select 文件编号 as v from cbtemp where 文件编号 is not null group by "
                                   "文件编号 having count(*) > 1 limit 1"),
                    true},
          std::pair{QStringLiteral("select 文件编号 as v from cbtemp where 文件编号 in (select 文件编号 from "
                                   "承办文件) limit 1"),
                    false}}) {
        const std::optional<QStringList> numbers = db.columnTexts(sql, QStringLiteral("v"));
        // Once a query fails, checked stays false; a failed first query still lets the second run.
        checked = checked && numbers.has_value();
        if (numbers && !numbers->isEmpty())
            return std::pair{numbers->front(), twice};
    }
    return std::nullopt;
}

} // namespace

SheetReadError readHandlingSheet(const QString& path, SheetTable& sheet) {
    const SheetReadError error = readWorksheet(path, kSheetName, sheet);
    // A read that succeeds but finds no columns is reported as Unreadable, so an empty sheet is
    // treated like a broken workbook.
    return error == SheetReadError::None && sheet.columns.isEmpty() ? SheetReadError::Unreadable : error;
}

ImportResult importSheet(RegistryDb& db, const SheetTable& sheet, common::Progress& progress) {
    ImportResult result;
    result.rows = int(sheet.rows.size());
    switch (fillScratchTable(db, sheet, progress)) {
    case Filled::Failed:
        result.outcome = ImportOutcome::Unreadable;
        return result;
    case Filled::Cancelled:
        result.outcome = ImportOutcome::Cancelled;
        return result;
    case Filled::Done:
        break;
    }
    bool checked = true;
    // Returns before any copy; 承办文件 is untouched and cbtemp keeps the sheet.
    if (const auto refused = refusedNumber(db, checked)) {
        result.outcome = ImportOutcome::Registered;
        std::tie(result.number, result.twice) = *refused;
        return result;
    }
    // When a check could not be read, nothing is tried and the result is NotCopied.
    bool copied = checked && db.beginTransaction();
    // Counted inside the copy's transaction, so 导入件数 matches the rows the statement below copies.
    const std::optional<qint64> rows =
        copied ? db.scalarInteger(QStringLiteral("select count(*) from cbtemp")) : std::nullopt;
    // The copy and its audit entry commit together: a failed audit append rolls the copied rows
    // back as well.
    copied = copied && rows && db.execute(kCopyStatement) &&
             appendAudit(db, {audit::kImport,
                              QStringLiteral("承办文件"),
                              QString(),
                              {},
                              {{QStringLiteral("导入件数"), *rows}}}) &&
             db.commitTransaction();
    if (!copied) {
        qCWarning(corvelAdmin) << "import: copying cbtemp into 承办文件 of" << db.path()
                               << "failed:" << db.lastMessage();
        db.rollbackTransaction();
    }
    result.outcome = copied ? ImportOutcome::Done : ImportOutcome::NotCopied;
    return result;
}

ImportOutcome importHandlingData(CorvelContext& context, const AppState& state) {
    common::Prompter& prompter = context.prompter;
    const QString path = prompter.openFile(QStringLiteral("导入承办数据"), context.dir.root(),
                                           QStringLiteral("Excel文档 (*.xls *.xlsx);;所有文件 (*)"));
    if (path.isEmpty())
        return ImportOutcome::Declined;
    // Backs up what the connection works on, the server included. When the backup fails the user
    // may go on; answering no ends as Declined, which shows no message.
    if (!backupDatabase(backupSource(context.db, context.dir), context.dir, context.databasePassword,
                        state.year, context.clock.now()) &&
        !prompter.askYesNo(QStringLiteral("导入前的数据备份没有成功，仍要导入承办数据吗？"), kFriendlyTitle,
                           common::MessageIcon::Warning))
        return ImportOutcome::Declined;

    SheetTable sheet;
    ImportResult result;
    switch (readHandlingSheet(path, sheet)) {
    case SheetReadError::BeyondGrid:
        result.outcome = ImportOutcome::BeyondGrid;
        break;
    case SheetReadError::TooLarge:
        result.outcome = ImportOutcome::TooLarge;
        break;
    case SheetReadError::Unreadable:
    case SheetReadError::NoSuchSheet:
        result.outcome = ImportOutcome::Unreadable;
        break;
    case SheetReadError::None: {
        const int rows = int(sheet.rows.size());
        // A cancellable progress dialog only above 300 rows; smaller sheets use NoProgress.
        const std::unique_ptr<common::Progress> progress =
            rows > kProgressRows ? prompter.showProgress(QStringLiteral("正在导入承办数据……"),
                                                         QStringLiteral("导入承办数据"), rows, true)
                                 : std::make_unique<common::NoProgress>();
        result = importSheet(context.db, sheet, *progress);
        break;
    }
    }
    switch (result.outcome) {
    case ImportOutcome::Done:
        prompter.message(QStringLiteral("承办数据导入成功！"), common::kDefaultTitle,
                         common::MessageIcon::None);
        break;
    case ImportOutcome::NotCopied:
        prompter.message(QStringLiteral("数据已经导入，但未能复制到承办文件表中"), common::kDefaultTitle,
                         common::MessageIcon::None);
        break;
    case ImportOutcome::Unreadable:
        prompter.message(QStringLiteral("承办数据导入失败了！"), common::kDefaultTitle,
                         common::MessageIcon::Critical);
        break;
    case ImportOutcome::BeyondGrid:
        prompter.message(
            QStringLiteral("“%1”中有超出工作表范围（%2行、%3列）的单元格，文件已损坏，承办数据没有导入。")
                .arg(QDir::toNativeSeparators(path))
                .arg(kSheetRowLimit)
                .arg(kSheetColumnLimit),
            kFriendlyTitle, common::MessageIcon::Warning);
        break;
    case ImportOutcome::TooLarge:
        prompter.message(QStringLiteral("“%1”的工作表太大（超过%2个单元格），承办数据没有导入。")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(kSheetCellLimit),
                         kFriendlyTitle, common::MessageIcon::Warning);
        break;
    case ImportOutcome::Registered:
        prompter.message((result.twice ? QStringLiteral("表格中编号“%1”出现了不止一次，承办数据没有导入。")
                                       : QStringLiteral("编号“%1”的承办件已经登记，承办数据没有导入。"))
                             .arg(result.number),
                         kFriendlyTitle, common::MessageIcon::Warning);
        break;
    case ImportOutcome::Cancelled:
        prompter.message(QStringLiteral("承办数据导入已取消，没有导入任何数据。"), kFriendlyTitle);
        break;
    // No message: the user has already seen why nothing happened.
    case ImportOutcome::Declined:
        break;
    }
    return result.outcome;
}

} // namespace corvel
