#include "database_restore.h"

#include "common/platform/prompter.h"
#include "common/text/date_text.h"
#include "corvel/admin/admin_log.h"
#include "corvel/admin/audit_anchoring.h"
#include "corvel/admin/database_backup.h"
#include "corvel/admin/server_backup.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/audit_anchor.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/registry_upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace corvel {

namespace {

bool samePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Replaces target in one step, so that there is always a file under its name.
bool replaceFile(const QString& from, const QString& target) {
    std::error_code error;
    std::filesystem::rename(from.toStdString(), target.toStdString(), error);
    if (error)
        qCWarning(corvelAdmin) << "restore: cannot move" << from << "to" << target << error.message().c_str();
    return !error;
}

bool copyFresh(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile source(from);
    if (source.copy(to))
        return true;
    qCWarning(corvelAdmin) << "restore: cannot copy" << from << "to" << to << source.errorString();
    return false;
}

// The restore's entry goes into the restored file, the one the program works on from now on; a backup
// made before the audit trail existed gets its table first, as the next start would give it.
void recordRestore(CorvelContext& context, const QString& registry, const QString& chosen) {
    RegistryDb restored;
    const QString name = QFileInfo(chosen).fileName();
    restored.auditActor() = context.db.auditActor();
    const bool recorded =
        restored.open(registry, context.databasePassword) &&
        upgradeRegistry(restored) != UpgradeOutcome::Failed &&
        recordAudit(restored, {audit::kRestore, QString(), name, {}, {{QStringLiteral("备份文件"), name}}});
    if (!recorded)
        qCWarning(corvelAdmin) << "restore of" << chosen << "not recorded:" << restored.lastMessage();
    // The restored trail is the backup's: anchors written since that backup no longer apply to it.
    const QString now = common::isoDateTime(context.clock.now());
    writeRestoreAnchor(registry, auditAnchorFile(context.dir), name, now);
    if (recorded)
        writeAuditAnchor(restored, auditAnchorFile(context.dir), now);
}

} // namespace

RestoreOutcome replaceRegistryFile(RegistryDb& db, const common::ProgramDir& dir, const QString& password,
                                   const QString& source) {
    const QString local = backupSource(db, dir);
    const QString staged = local + QStringLiteral(".restoring");
    const QString aside = local + QStringLiteral(".before-restore");
    if (!copyFresh(source, staged))
        return RestoreOutcome::Failed;
    if (const RegistryFileCheck check = checkRegistryFile(staged, password);
        check != RegistryFileCheck::Sound) {
        QFile::remove(staged);
        return check == RegistryFileCheck::Damaged ? RestoreOutcome::Damaged : RestoreOutcome::NotARegistry;
    }
    const bool wasOpen = db.isOpen() && samePath(db.path(), local);
    if (wasOpen)
        db.close();
    const auto fail = [&] {
        QFile::remove(staged);
        QFile::remove(aside);
        if (wasOpen && !db.open(local, password))
            qCWarning(corvelAdmin) << "restore: cannot reopen" << local << db.lastMessage();
        return RestoreOutcome::Failed;
    };
    // A journal left beside the file belongs to it; under another file it would damage that one.
    if (QFile::exists(local + QStringLiteral("-journal"))) {
        qCWarning(corvelAdmin) << "restore: refused while" << local << "has an unfinished transaction";
        return fail();
    }
    const bool hadFile = QFile::exists(local);
    if (hadFile && !copyFresh(local, aside))
        return fail();
    if (!replaceFile(staged, local))
        return fail();
    if (!isRegistryFile(local, password)) {
        // Without the way back the copy aside is the user's database: it stays for the administrator.
        if (hadFile && !replaceFile(aside, local))
            return RestoreOutcome::Failed;
        return fail();
    }
    QFile::remove(aside);
    return RestoreOutcome::Done;
}

RestoreOutcome replaceServerRegistry(const RegistryDb& db, const QString& password, const QString& source) {
    if (!isServerBackup(source))
        return RestoreOutcome::NotARegistry;
    return restoreServerRegistry(db.path(), password, source) ? RestoreOutcome::Done : RestoreOutcome::Failed;
}

RestoreOutcome restoreDatabase(CorvelContext& context) {
    const bool server = context.db.isServer();
    const QString chosen = context.prompter.openFile(
        QStringLiteral("还原数据"), context.dir.file(QStringLiteral("backup")),
        server ? QStringLiteral("数据库服务器备份 (*.dump)") : QStringLiteral("mdb文件 (*.mdb)"));
    if (chosen.isEmpty() || !context.prompter.askYesNo(QStringLiteral("你真的还原选中的次备份收发文数据吗？"),
                                                       common::kDefaultTitle))
        return RestoreOutcome::Declined;
    // Taken before the restore closes the connection on it.
    const QString registry = backupSource(context.db, context.dir);
    RestoreOutcome outcome = RestoreOutcome::Failed;
    {
        // The whole file is checked twice: that takes a while on a large registry.
        const auto busy = context.prompter.showProgress(QStringLiteral("正在检查并还原数据……"),
                                                        QStringLiteral("还原数据"), 0, false);
        outcome = server ? replaceServerRegistry(context.db, context.databasePassword, chosen)
                         : replaceRegistryFile(context.db, context.dir, context.databasePassword, chosen);
    }
    if (outcome == RestoreOutcome::NotARegistry)
        context.prompter.message(
            QStringLiteral("选中的文件不能用数据库口令打开，或不是收发文数据库，数据没有还原。"),
            QStringLiteral("数据恢复"), common::MessageIcon::Critical);
    else if (outcome == RestoreOutcome::Damaged)
        context.prompter.message(
            QStringLiteral("选中的备份文件已损坏，没有通过数据库检查，数据没有还原。\n%1")
                .arg(QDir::toNativeSeparators(chosen)),
            QStringLiteral("数据恢复"), common::MessageIcon::Critical);
    else if (outcome == RestoreOutcome::Failed)
        context.prompter.message(QStringLiteral("数据库恢复失败"), QStringLiteral("数据恢复"),
                                 common::MessageIcon::Critical);
    else if (outcome == RestoreOutcome::Done)
        recordRestore(context, registry, chosen);
    return outcome;
}

} // namespace corvel
