/*
 * Empties groups of registry tables after a yes/no question, deleting every table and writing one
 * audit entry inside a single transaction, then tells the user the outcome. The two public
 * functions differ only in their question, audit action and table list.
 */
#include "data_clearing.h"

#include "common/platform/prompter.h"
#include "corvel/admin/admin_log.h"
#include "corvel/core/app_state.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

// The entry names the tables and how many rows each held; the audit trail itself is never cleared.
bool clearTables(RegistryDb& db, common::Prompter& prompter, const QString& question, const QString& action,
                 const QStringList& tables) {
    // A no answer returns false before the transaction begins, so nothing is touched.
    if (!prompter.askYesNo(question, common::kDefaultTitle))
        return false;
    bool cleared = db.beginTransaction();
    QVariantMap counts;
    for (const QString& table : tables) {
        // Once a step has failed, later tables are neither counted nor deleted, and each of their
        // counts is stored as a null value.
        const std::optional<qint64> count =
            cleared ? db.scalarInteger(QStringLiteral("select count(*) from %1").arg(table)) : std::nullopt;
        counts.insert(table, count ? QVariant(*count) : QVariant());
        cleared = cleared && count && db.execute(QStringLiteral("delete from %1").arg(table));
    }
    cleared = cleared &&
              appendAudit(db, {action, tables.join(QStringLiteral("、")), QString(), counts, {}}) &&
              db.commitTransaction();
    // Any failure, including the audit entry or the commit, rolls back every deletion in the
    // group.
    if (!cleared) {
        qCWarning(corvelAdmin) << "clearing" << tables << "in" << db.path() << "failed:" << db.lastMessage();
        db.rollbackTransaction();
        prompter.message(QStringLiteral("清除失败，请检查！"), kFriendlyTitle, common::MessageIcon::Warning);
        return false;
    }
    prompter.message(QStringLiteral("当年数据已经清除！"), kFriendlyTitle);
    return true;
}

} // namespace

bool clearCurrentYear(RegistryDb& db, common::Prompter& prompter) {
    return clearTables(db, prompter, QStringLiteral("你真的清空当年数据吗？"), audit::kClearYear,
                       {QStringLiteral("承办文件"), QStringLiteral("传阅文件"), QStringLiteral("活动文件")});
}

bool clearOutgoing(RegistryDb& db, common::Prompter& prompter) {
    return clearTables(db, prompter, QStringLiteral("你真的清空发文历年数据吗？"), audit::kClearOutgoing,
                       {QStringLiteral("制发文件")});
}

} // namespace corvel
