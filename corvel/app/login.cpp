#include "login.h"

#include "corvel/core/read_failure.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/db_log.h"
#include "corvel/db/password_digest.h"
#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

const QString kOperatorTable = QStringLiteral("用户表");
const QString kPasswordColumn = QStringLiteral("登录密码");

// A failed login is recorded under the name that was tried.
void recordFailedLogin(RegistryDb& db, const QString& name) {
    const QString loggedIn = db.auditActor().operatorName;
    db.auditActor().operatorName = name;
    recordAudit(db, {audit::kLoginFailed, kOperatorTable, name, {}, {}});
    db.auditActor().operatorName = loggedIn;
}

// The login's entry; a password still stored as the old digest is replaced by the new form with it. A
// failure here does not keep the operator out: its reason goes to the log.
void recordLogin(RegistryDb& db, const QString& name, const QString& password, const QString& stored) {
    db.auditActor().operatorName = name;
    const bool upgrade = isLegacyDigest(stored);
    const QVariantMap before =
        upgrade ? QVariantMap{{kPasswordColumn, QStringLiteral("MD5")}} : QVariantMap();
    const QVariantMap after =
        upgrade ? QVariantMap{{kPasswordColumn, QStringLiteral("PBKDF2-SHA256")}} : QVariantMap();
    const bool recorded =
        db.beginTransaction() &&
        (!upgrade || db.execute(QStringLiteral("update 用户表 set 登录密码=? where 操作员=? and 登录密码=?"),
                                {storedPassword(password), name, stored})) &&
        appendAudit(db, {audit::kLoginSucceeded, kOperatorTable, name, before, after}) &&
        db.commitTransaction();
    if (!recorded) {
        qCWarning(corvelDb) << "login of" << name << "not recorded in" << db.path() << ":"
                            << db.lastMessage();
        db.rollbackTransaction();
    }
}

} // namespace

LoginGate::Outcome LoginGate::attempt(RegistryDb& db, AppState& state, const QString& name,
                                      const QString& password, common::Prompter& prompter) {
    // Not counted as a wrong password: no stored password can hold such characters.
    if (!passwordFitsDigest(password)) {
        prompter.message(kPasswordCharacters, kFriendlyTitle);
        return Outcome::TryAgain;
    }
    QString operatorName, digest, rights;
    bool found = false;
    const QueryOutcome read = db.query(QStringLiteral("select * from 用户表 where 操作员=?"), {name});
    if (read.error == DbError::Busy) {
        prompter.message(QStringLiteral("数据库正被其他工作站使用，请稍候再登录。"), kFriendlyTitle,
                         common::MessageIcon::Warning);
        return Outcome::TryAgain;
    }
    if (!read) {
        showReadFailure(prompter, db);
        return Outcome::TryAgain;
    }
    for (db.moveFirst(); !db.atEnd(); db.moveNext()) {
        found = true;
        operatorName = db.readText(QStringLiteral("操作员"));
        digest = db.readText(QStringLiteral("登录密码"));
        rights = db.readText(QStringLiteral("联系电话"));
    }
    db.closeQuery();

    // A name without a row has no digest, so it fails like a wrong password.
    if (!found || !passwordMatches(password, digest)) {
        recordFailedLogin(db, name);
        if (wrong_ > 1) {
            prompter.message(QStringLiteral("非常遗憾，又错了，密码输入三次都不正确，程序将被强制退出！"),
                             kFriendlyTitle);
            return Outcome::GiveUp;
        }
        prompter.message(QStringLiteral("密码不正确，请重新输入！"), kFriendlyTitle);
        ++wrong_;
        return Outcome::TryAgain;
    }

    recordLogin(db, operatorName, password, digest);
    state.operatorName = operatorName;
    state.rights = rightsOf(rights);
    if (!db.query(QStringLiteral("select 办文部门 from 用户表 where 操作员=?"), {operatorName}))
        showReadFailure(prompter, db);
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        state.department = db.readText(QStringLiteral("办文部门"));
    db.closeQuery();
    return Outcome::LoggedIn;
}

std::optional<QStringList> operatorNames(RegistryDb& db) {
    return db.columnTexts(QStringLiteral("select * from 用户表"), QStringLiteral("操作员"));
}

} // namespace corvel
