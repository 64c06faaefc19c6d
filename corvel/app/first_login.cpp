/*
 * Guards the first login of the delivered administrator account. secureShippedAccount acts only
 * when that account was entered with the delivered password; it then keeps asking for a new
 * password twice until refusal accepts it and storeNewPassword saves it, or the operator cancels.
 * Once a password is stored, it may offer changeDatabaseKey for a local database still using the
 * delivered database password. The login goes on only when a new password was saved.
 */
#include "corvel/app/first_login.h"

#include "common/platform/prompter.h"
#include "corvel/admin/database_key.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/database_password.h"
#include "corvel/db/password_digest.h"
#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

const QString kTitle = QStringLiteral("设置登录密码");

// Why a typed new password cannot be taken; empty when it can.
QString refusal(const QString& typed, const QString& again) {
    // Only the space character is stripped, so "   " counts as empty but a tab does not. The
    // checks run in this order, so the reason shown is the first one that applies.
    if (QString(typed).remove(QLatin1Char(' ')).isEmpty())
        return QStringLiteral("新密码不能为空。");
    if (typed == kShippedAdminPassword)
        return QStringLiteral("新密码不能与出厂密码相同。");
    if (!passwordFitsDigest(typed))
        return kPasswordCharacters;
    if (typed != again)
        return QStringLiteral("两次输入的密码不一致。");
    return QString();
}

bool storeNewPassword(RegistryDb& db, const QString& name, const QString& password) {
    // The update and its kPasswordChanged audit entry go through executeAudited as one call. The
    // column receives the value storedPassword makes from the password, not the typed text as
    // given.
    return executeAudited(db, QStringLiteral("update 用户表 set 登录密码=? where 操作员=?"),
                          {storedPassword(password), name},
                          {audit::kPasswordChanged, QStringLiteral("用户表"), name, {}, {}});
}

} // namespace

bool secureShippedAccount(CorvelContext& context, const AppState& state, const QString& typedPassword) {
    // Any other operator, or the delivered account with a different password, passes straight
    // through with true.
    if (state.operatorName != kShippedAdmin || typedPassword != kShippedAdminPassword)
        return true;
    common::Prompter& prompter = context.prompter;
    for (;;) {
        const std::optional<QString> typed =
            prompter.inputPassword(QStringLiteral("首次登录：请为“%1”设置新的登录密码：").arg(kShippedAdmin),
                                   kTitle, QStringLiteral("出厂密码每套软件都相同，不能继续使用。"));
        // Cancelling either prompt leaves the loop, which ends in the warning below and false.
        if (!typed)
            break;
        const std::optional<QString> again =
            prompter.inputPassword(QStringLiteral("请再次输入新的登录密码："), kTitle, QString());
        if (!again)
            break;
        if (const QString why = refusal(*typed, *again); !why.isEmpty()) {
            prompter.message(why, kTitle, common::MessageIcon::Warning);
            // A refused password shows its reason, and both entries are asked for again.
            continue;
        }
        if (!storeNewPassword(context.db, kShippedAdmin, *typed)) {
            prompter.message(QStringLiteral("新密码没有保存成功：%1\n数据库：%2")
                                 .arg(context.db.lastMessage(), context.db.path()),
                             kTitle, common::MessageIcon::Critical);
            // A save failure also ends with false, after showing the database message and path.
            break;
        }
        prompter.message(QStringLiteral("新的登录密码已保存，请牢记。"), kTitle);
        // The offer appears only for a file database, not a server, whose password still equals
        // the delivered one. Whether it is declined or accepted, the login goes on with true.
        if (!context.db.isServer() && context.databasePassword == deliveredDatabasePassword() &&
            prompter.askYesNo(
                QStringLiteral("数据库仍使用出厂口令，每套软件都相同。现在设置本单位自己的数据库口令吗？"),
                kFriendlyTitle, common::MessageIcon::Question))
            changeDatabaseKey(context, state);
        return true;
    }
    prompter.message(QStringLiteral("没有设置新的登录密码，不能使用出厂密码登录。"), kFriendlyTitle,
                     common::MessageIcon::Warning);
    return false;
}

} // namespace corvel
