/*
 * Changes the password of a file registry in a fixed order: it refuses on a server connection,
 * asks for the new key twice and rejects an empty key or one equal to the current password, takes
 * a backup under the old key, re-encrypts the open connection, then proves in a separate
 * connection that the file opens with the new key. Only after that proof are the in-memory
 * password and this workstation's setting updated, an audit entry written and the user told, with
 * the backup named when the setting was stored.
 */
#include "corvel/admin/database_key.h"

#include "common/platform/prompter.h"
#include "corvel/admin/admin_log.h"
#include "corvel/admin/database_backup.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/database_password.h"
#include "corvel/db/registry_db.h"

#include <QFileInfo>

namespace corvel {

namespace {

const QString kTitle = QStringLiteral("修改数据库口令");

// Uses a connection of its own rather than the context's. True only when the open succeeds and
// 基础信息 has at least one row; an unreadable count counts as zero, so a file that opens but lacks
// that table fails.
bool opensWith(const QString& path, const QString& password) {
    RegistryDb probe;
    return probe.open(path, password) &&
           probe.scalarInteger(QStringLiteral("select count(*) from 基础信息")).value_or(0) > 0;
}

} // namespace

bool changeDatabaseKey(CorvelContext& context, const AppState& state) {
    common::Prompter& prompter = context.prompter;
    const auto tell = [&](const QString& text, common::MessageIcon icon) {
        prompter.message(text, kTitle, icon);
    };
    // A server keeps its roles' passwords itself.
    if (context.db.isServer()) {
        tell(QStringLiteral("数据库在数据库服务器上，其口令由服务器管理，这里不能修改。"),
             common::MessageIcon::Information);
        return false;
    }
    const std::optional<QString> key =
        prompter.inputPassword(QStringLiteral("请输入新的数据库口令："), kTitle,
                               QStringLiteral("口令只保存在各工作站的设置中，请妥善保管。"));
    // No answer from the dialog ends quietly, with no message; an empty answer gets a warning
    // below.
    if (!key)
        return false;
    if (key->isEmpty()) {
        tell(QStringLiteral("数据库口令不能为空，数据库口令没有修改。"), common::MessageIcon::Warning);
        return false;
    }
    if (*key == context.databasePassword) {
        tell(QStringLiteral("新口令与现在的口令相同，数据库口令没有修改。"), common::MessageIcon::Warning);
        return false;
    }
    const std::optional<QString> again =
        prompter.inputPassword(QStringLiteral("请再次输入新的数据库口令："), kTitle, QString());
    if (!again)
        return false;
    if (*again != *key) {
        tell(QStringLiteral("两次输入的口令不一致，数据库口令没有修改。"), common::MessageIcon::Warning);
        return false;
    }

    RegistryDb& db = context.db;
    const QString path = db.path();
    // Taken under the current password before the rekey, so a failed rekey or failed proof still
    // leaves a copy readable with the old key; without a backup nothing changes.
    const std::optional<QString> backup =
        backupDatabase(path, context.dir, context.databasePassword, state.year, context.clock.now());
    if (!backup) {
        tell(QStringLiteral("修改前的数据备份没有成功，数据库口令没有修改。"), common::MessageIcon::Critical);
        return false;
    }
    if (!db.rekey(*key)) {
        qCWarning(corvelAdmin) << "rekey of" << path << "failed:" << db.lastMessage();
        tell(QStringLiteral("修改数据库口令失败（数据库可能正被其他工作站使用），数据库口令没有修改。"),
             common::MessageIcon::Critical);
        return false;
    }
    // A successful rekey is not taken as enough. On failure the file may already hold the new key,
    // so the message points to the backup, and context.databasePassword keeps the old key.
    if (!opensWith(path, *key)) {
        qCWarning(corvelAdmin) << "rekeyed" << path << "does not open with the new key";
        tell(QStringLiteral("数据库用新口令无法打开。修改前的数据已备份在“%1”，请用它恢复。").arg(*backup),
             common::MessageIcon::Critical);
        return false;
    }
    // Updated before the setting is stored, so this session goes on working even when storing
    // fails; the message then warns that the new key must be entered at the next start.
    context.databasePassword = *key;
    const bool stored = setDatabasePassword(*key);
    if (!stored)
        qCWarning(corvelAdmin) << "the new database key could not be stored in this workstation's settings";
    // The entry names the file and the backup's file name, not the key; its result is not checked.
    recordAudit(db, {audit::kRekey,
                     QString(),
                     QFileInfo(path).fileName(),
                     {},
                     {{QStringLiteral("备份文件"), QFileInfo(*backup).fileName()}}});
    const QString others = QStringLiteral(
        "使用这个数据库的其他每一台工作站都必须把数据库口令设置改为新口令，否则无法打开数据库。");
    tell(
        stored
            ? QStringLiteral("数据库口令已修改，本工作站的设置已同时更新。\n%1\n修改前的数据已备份在“%2”。")
                  .arg(others, *backup)
            : QStringLiteral("数据库口令已修改，但本工作站的设置没有保存成功，下次启动时需要输入新口令。\n%1")
                  .arg(others),
        stored ? common::MessageIcon::Information : common::MessageIcon::Warning);
    return true;
}

} // namespace corvel
