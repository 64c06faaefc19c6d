/*
 * Lists, adds and deletes operator accounts in the operator table, and reports each outcome to the
 * operator through the prompter. Each add or delete writes its row change together with an audit
 * entry, and that entry carries name, department and rights but never the password's digest.
 * Adding checks for an empty name or password, the allowed password characters and duplicate
 * names, then falls back on the database's duplicate error when two workstations race. Deleting
 * checks its refusals once before the confirmation question and again inside a transaction, so the
 * question's wait cannot make the first check stale.
 */
#include "operator_accounts.h"

#include "corvel/core/app_state.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/db_log.h"
#include "corvel/db/password_digest.h"
#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

// The table name recorded in audit entries; the SQL below spells the same name out literally, so
// the two must be changed together.
const QString kOperatorTable = QStringLiteral("用户表");

// Removes only ASCII spaces, so " li  ming " becomes "liming"; tabs and full-width spaces stay.
QString withoutSpaces(QString text) {
    return text.remove(QLatin1Char(' '));
}

// An operator as the audit trail shows it: never the password's digest.
QVariantMap operatorFields(const QVariant& name, const QVariant& department, const QVariant& rights) {
    // The keys are the table's own column names, so a map built here from a stored row and one
    // built from typed values line up key for key.
    return {{QStringLiteral("操作员"), name},
            {QStringLiteral("办文部门"), department},
            {QStringLiteral("联系电话"), rights}};
}

} // namespace

// An empty table gives an empty vector, not nullopt; nullopt comes only from a failed query.
std::optional<std::vector<OperatorRow>> listOperators(RegistryDb& db) {
    std::vector<OperatorRow> rows;
    if (!db.query(QStringLiteral("select * from 用户表 order by 操作员")))
        return std::nullopt;
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        rows.push_back({db.readText(QStringLiteral("操作员")), db.readText(QStringLiteral("办文部门")),
                        db.readText(QStringLiteral("联系电话"))});
    db.closeQuery();
    return rows;
}

bool addOperator(RegistryDb& db, common::Prompter& prompter, const QString& typedName,
                 const QString& password, const QString& department, const QString& rights) {
    const QString name = withoutSpaces(typedName);
    // The password is stripped only to test for emptiness; the unstripped text is what gets
    // checked and stored below.
    if (name.isEmpty() || withoutSpaces(password).isEmpty()) {
        prompter.message(QStringLiteral("对不起，增加的用户及密码不能为空"), kFriendlyTitle);
        return false;
    }
    if (!passwordFitsDigest(password)) {
        prompter.message(kPasswordCharacters, kFriendlyTitle);
        return false;
    }
    // The check uses the stripped name, which is also the name inserted; a failed count reads as
    // 0, so the insert goes ahead and the database's duplicate error is left to catch a clash.
    if (db.scalarInteger(QStringLiteral("select count(*) from 用户表 where 操作员=?"), {name}).value_or(0) >
        0) {
        prompter.message(QStringLiteral("操作员名字重复，请重新输入！"), kFriendlyTitle);
        return false;
    }
    // The audit entry has no before-image and the new fields as after-image; name is both the row
    // key and the audited name.
    const bool saved = executeAudited(
        db, QStringLiteral("insert into 用户表(操作员,登录密码,办文部门,联系电话) values (?,?,?,?)"),
        {name, storedPassword(password), department, rights},
        {audit::kOperatorAdded, kOperatorTable, name, {}, operatorFields(name, department, rights)});
    if (!saved) {
        // Another workstation added the same name since the check above.
        if (db.lastError() == DbError::Duplicate) {
            prompter.message(QStringLiteral("操作员名字重复，请重新输入！"), kFriendlyTitle);
            return false;
        }
    }
    // Reached on success and on any failure other than a duplicate, which both get this generic
    // message.
    prompter.message(saved ? QStringLiteral("保存成功") : QStringLiteral("不小心失败了,嘻嘻"),
                     kFriendlyTitle);
    return saved;
}

namespace {

// Why the operator may not be deleted now: the last user, or the last administrator (administration
// must never be locked out).
std::optional<QString> deletionRefusal(RegistryDb& db, const QString& selected) {
    // A failed count reads as 0 and so refuses. A failed administrator count also reads as 0: with
    // isAdministrator 0 nothing is refused. Example: three operators, two of them administrators;
    // deleting one administrator gives 1 and 2, which passes; with one administrator it gives 1
    // and 1, which is refused.
    if (db.scalarInteger(QStringLiteral("select count(*) from 用户表")).value_or(0) <= 1)
        return QStringLiteral("对不起，用户只剩一个了，不能删除该用户");
    const qint64 isAdministrator =
        db.scalarInteger(QStringLiteral("select count(*) from 用户表 where 操作员=? and 联系电话=?"),
                         {selected, kAdministratorRights})
            .value_or(0);
    const qint64 administrators =
        db.scalarInteger(QStringLiteral("select count(*) from 用户表 where 联系电话=?"),
                         {kAdministratorRights})
            .value_or(0);
    if (isAdministrator > 0 && administrators <= 1)
        return QStringLiteral("对不起，这是最后一个管理员，不能删除该用户");
    return std::nullopt;
}

} // namespace

bool deleteOperator(RegistryDb& db, common::Prompter& prompter, const std::optional<QString>& selected) {
    // Duplicates the first refusal so that a single remaining operator is reported before the
    // operator is asked to select someone.
    if (db.scalarInteger(QStringLiteral("select count(*) from 用户表")).value_or(0) <= 1) {
        prompter.message(QStringLiteral("对不起，用户只剩一个了，不能删除该用户"), kFriendlyTitle);
        return false;
    }
    if (!selected) {
        prompter.message(QStringLiteral("请在列表中选择要删除的用户："), kFriendlyTitle);
        return false;
    }
    if (const std::optional<QString> refusal = deletionRefusal(db, *selected)) {
        prompter.message(*refusal, kFriendlyTitle);
        return false;
    }
    if (!prompter.askYesNo(QStringLiteral("真的要删除这个用户吗？"), QStringLiteral("请确认！")))
        return false;
    // Checked again under the write lock: two administrators deleting each other at once must not both
    // pass the check made before the question.
    if (!db.beginTransaction()) {
        qCWarning(corvelDb) << "deleting operator in" << db.path() << "failed:" << db.lastMessage();
        prompter.message(QStringLiteral("删除失败，请检查！"), kFriendlyTitle);
        return false;
    }
    if (const std::optional<QString> refusal = deletionRefusal(db, *selected)) {
        db.rollbackTransaction();
        prompter.message(*refusal, kFriendlyTitle);
        return false;
    }
    // Read inside the transaction so the audit's before-image matches the row actually deleted; a
    // missing row gives an empty map, so the audited fields are null.
    const QVariantMap stored =
        storedRow(db, kOperatorTable, QStringLiteral("操作员"), *selected).value_or(QVariantMap());
    const QVariantMap before =
        operatorFields(stored.value(QStringLiteral("操作员")), stored.value(QStringLiteral("办文部门")),
                       stored.value(QStringLiteral("联系电话")));
    // Short-circuit order: delete, then audit, then commit; a failure at any step skips the rest
    // and rolls back, so the row and its audit entry go together or not at all.
    if (!db.execute(QStringLiteral("delete from 用户表 where 操作员=?"), {*selected}) ||
        !appendAudit(db, {audit::kOperatorDeleted, kOperatorTable, *selected, before, {}}) ||
        !db.commitTransaction()) {
        qCWarning(corvelDb) << "deleting operator in" << db.path() << "failed:" << db.lastMessage();
        db.rollbackTransaction();
        prompter.message(QStringLiteral("删除失败，请检查！"), kFriendlyTitle);
        return false;
    }
    prompter.message(QStringLiteral("成功删除该用户！"), kFriendlyTitle);
    return true;
}

} // namespace corvel
