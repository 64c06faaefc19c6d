/*
 * Starts a new registry year. newYearRefusal checks the typed year and start numbers. rollOverYear
 * refuses bad values, backs the database up, and then does all its changes in one transaction: it
 * copies the three class tables into 历史收文, empties them and 基础信息, writes the new base row, appends
 * an audit entry and commits. A stage hook is called at each point and can stop the work before
 * the commit, which rolls everything back. startNewYear wraps this with a confirmation, a progress
 * window driven by the hook, messages for each outcome and a reload of the base information.
 */
#include "year_rollover.h"

#include "common/platform/prompter.h"
#include "corvel/admin/admin_log.h"
#include "corvel/admin/database_backup.h"
#include "corvel/core/app_state.h"
#include "corvel/core/base_info.h"
#include "corvel/core/corvel_context.h"
#include "corvel/core/read_failure.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"

#include <QRegularExpression>

namespace corvel {

namespace {

// Every column the year's documents share with 历史收文, so nothing registered is lost at year end.
const QString kHistoryColumns = QStringLiteral(
    "文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,文件密级,紧急程度,文件摘要,拟办意见,"
    "领导批示,承办部门,办理结果,打印单号,份数,审核,文件等级,文件页数");
// The class tables, copied and then emptied in this order.
const QStringList kClassTables{QStringLiteral("承办文件"), QStringLiteral("传阅文件"),
                               QStringLiteral("活动文件")};

// Returns false either on a failed statement or when the hook asks to stop; stopped tells the
// caller which happened.
bool rollOver(RegistryDb& db, const AppState& state, const NewYear& values, const RolloverStageHook& stage,
              bool& stopped) {
    const auto reached = [&](RolloverStage at) {
        stopped = !stage(at);
        return !stopped;
    };
    // The same column list is used for both the insert and the select, so each column lands in its
    // own place.
    for (const QString& table : kClassTables)
        if (!db.execute(
                QStringLiteral("insert into 历史收文(%1) select %1 from %2").arg(kHistoryColumns, table)))
            return false;
    if (!reached(RolloverStage::HistoryCopied))
        return false;
    // Deleting only after every copy has succeeded means nothing is removed before its copy exists
    // within the transaction.
    for (const QString& table : kClassTables + QStringList{QStringLiteral("基础信息")})
        if (!db.execute(QStringLiteral("delete from %1").arg(table)))
            return false;
    if (!reached(RolloverStage::TablesCleared))
        return false;
    // 启用标志 is fixed at 1 and the template choice is kept from the current state. The start numbers
    // go in through integerOrText.
    return db.execute(QStringLiteral(
                          "insert into 基础信息(单位名称,年度,启用标志,开始编号,模板选择,传阅编号,呈阅编号) "
                          "values (?,?,1,?,?,?,?)"),
                      {values.unitName, values.year, integerOrText(values.handlingStart),
                       state.templateChoiceText(), integerOrText(values.readingStart),
                       integerOrText(values.activityStart)}) &&
           reached(RolloverStage::BaseInfoWritten);
}

// The base information before and after, as the rollover's audit entry shows it.
AuditEntry rolloverEntry(const AppState& state, const NewYear& values) {
    // Both sides use the same five keys, so the entry pairs each old value with its new one. The
    // entry is keyed by the new year.
    const auto fields = [](const QString& unit, const QString& year, const QString& handling,
                           const QString& reading, const QString& activity) {
        return QVariantMap{{QStringLiteral("单位名称"), unit},
                           {QStringLiteral("年度"), year},
                           {QStringLiteral("开始编号"), handling},
                           {QStringLiteral("传阅编号"), reading},
                           {QStringLiteral("呈阅编号"), activity}};
    };
    return {audit::kRollover, QStringLiteral("基础信息"), values.year,
            fields(state.unitName, state.year, state.handlingStart, state.readingStart, state.activityStart),
            fields(values.unitName, values.year, values.handlingStart, values.readingStart,
                   values.activityStart)};
}

// The whole number a start-number box holds; nullopt for anything else.
std::optional<int> startNumber(const QString& text) {
    // Accepts one to four ASCII digits, so "0042" gives 42, while "10000", "-1" and "" give
    // nullopt. Zero passes here and is refused by the caller.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

} // namespace

QString newYearRefusal(const AppState& state, const NewYear& values) {
    static const QRegularExpression fourDigits(QStringLiteral("^[1-9][0-9]{3}$"));
    bool hasYear = false;
    const int current = state.year.toInt(&hasYear);
    // The year must be four digits without a leading zero. When the current year is a number, the
    // new one must be larger: after "2023", "2023" is refused and "2024" accepted. A non-numeric
    // current year leaves only the four-digit rule and a shorter message.
    if (!fourDigits.match(values.year).hasMatch() || (hasYear && values.year.toInt() <= current))
        return hasYear ? QStringLiteral("启用年度“%1”不对：应是%2年以后的四位数年份。")
                             .arg(values.year)
                             .arg(current)
                       : QStringLiteral("启用年度“%1”不对：应是四位数的年份。").arg(values.year);
    // The first bad start number is the one reported.
    for (const auto& [label, text] : {std::pair{QStringLiteral("承办件开始编号"), values.handlingStart},
                                      std::pair{QStringLiteral("呈阅件开始编号"), values.readingStart},
                                      std::pair{QStringLiteral("活动件开始编号"), values.activityStart}}) {
        const std::optional<int> start = startNumber(text);
        if (!start || *start < 1)
            return QStringLiteral("%1“%2”不对：应是1到9999之间的整数。").arg(label, text);
    }
    return QString();
}

RolloverOutcome rollOverYear(RegistryDb& db, const common::ProgramDir& dir, const QString& password,
                             const AppState& state, const NewYear& values, const QDateTime& now,
                             const RolloverStageHook& stage) {
    // The check is repeated here so a direct caller cannot skip it.
    if (const QString refusal = newYearRefusal(state, values); !refusal.isEmpty()) {
        qCWarning(corvelAdmin) << "rollover of" << db.path() << "refused:" << refusal;
        return RolloverOutcome::Refused;
    }
    // The backup comes before the transaction, so a failed backup leaves the database untouched.
    if (!backupDatabase(db.path(), dir, password, state.year, now))
        return RolloverOutcome::BackupFailed;
    // Stopping at this stage needs no rollback, since nothing has been changed yet.
    if (!stage(RolloverStage::BackedUp))
        return RolloverOutcome::Cancelled;
    if (!db.beginTransaction()) {
        qCWarning(corvelAdmin) << "rollover: cannot begin in" << db.path() << db.lastMessage();
        return RolloverOutcome::Failed;
    }
    bool stopped = false;
    // A failure in the rollover, the audit entry or the commit all roll back. stopped decides
    // between Cancelled and Failed and keeps a requested stop out of the warning log.
    if (!rollOver(db, state, values, stage, stopped) || !appendAudit(db, rolloverEntry(state, values)) ||
        !db.commitTransaction()) {
        if (!stopped)
            qCWarning(corvelAdmin) << "rollover of" << db.path() << "failed:" << db.lastMessage();
        db.rollbackTransaction();
        return stopped ? RolloverOutcome::Cancelled : RolloverOutcome::Failed;
    }
    // The hook's answer is ignored here, since the commit is already final.
    stage(RolloverStage::Committed);
    return RolloverOutcome::Done;
}

RolloverOutcome startNewYear(CorvelContext& context, AppState& state, bool armed, const NewYear& values) {
    // Without arming, the rollover is declined before any check or prompt.
    if (!armed)
        return RolloverOutcome::Declined;
    if (const QString refusal = newYearRefusal(state, values); !refusal.isEmpty()) {
        context.prompter.message(refusal + QStringLiteral("没有启用新年度。"), kFriendlyTitle,
                                 common::MessageIcon::Warning);
        return RolloverOutcome::Refused;
    }
    if (!context.prompter.askYesNo(QStringLiteral("你真的启用新年度收入处理吗？"), kFriendlyTitle))
        return RolloverOutcome::Declined;
    RolloverOutcome outcome = RolloverOutcome::Failed;
    {
        const std::unique_ptr<common::Progress> progress =
            context.prompter.showProgress(QStringLiteral("正在备份数据并启用新年度……"),
                                          QStringLiteral("启用新年度"), kRolloverStages, true);
        outcome = rollOverYear(context.db, context.dir, context.databasePassword, state, values,
                               context.clock.now(),
                               [&progress](RolloverStage at) { return progress->advance(int(at) + 1); });
    }
    if (outcome == RolloverOutcome::Cancelled) {
        context.prompter.message(QStringLiteral("已取消启用新年度，数据没有改动。"), kFriendlyTitle);
        return outcome;
    }
    if (outcome == RolloverOutcome::BackupFailed) {
        context.prompter.message(
            QStringLiteral("启用新年度前的数据备份没有成功，没有启用新年度，数据没有改动。"), kFriendlyTitle,
            common::MessageIcon::Warning);
        return outcome;
    }
    if (outcome != RolloverOutcome::Done) {
        context.prompter.message(QStringLiteral("不小心失败了,数据自动恢复"), kFriendlyTitle);
        return outcome;
    }
    context.prompter.message(QStringLiteral("历史收文数据进行了备份和清理，保存成功，可以重新启用了！"),
                             kFriendlyTitle);
    context.prompter.message(QStringLiteral("为使程序生效，将退出程序，请重新手动启动程序进入！"),
                             kFriendlyTitle);
    // The committed year stays committed even when reloading fails; the read failure is only
    // shown.
    if (!loadBaseInfo(context.db, state))
        showReadFailure(context.prompter, context.db);
    return RolloverOutcome::Done;
}

} // namespace corvel
