/*
 * Makes and checks backup copies of the registry database. A local file is exported through a
 * second SQLCipher connection into a .part file under the program's backup folder, with a few
 * retries. The copy is then checked for the registry tables, the base information and a passing
 * integrity check, and only then renamed to its final name. A server address is dumped instead.
 * backupWithReport wraps this with a progress display, an audit entry and a new anchor of the
 * audit trail, in that order.
 */
#include "database_backup.h"

#include "common/platform/prompter.h"
#include "common/text/date_text.h"
#include "corvel/admin/admin_log.h"
#include "corvel/admin/audit_anchoring.h"
#include "corvel/admin/server_backup.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/server_address.h"
#include "corvel/db/sqlcipher_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace corvel {

namespace {

// Schema name of the target inside the source connection; each attempt attaches, exports and
// detaches it.
const QString kAttached = QStringLiteral("backup_copy");
// A copy that fails while another connection changes the schema (the past-years index rebuilding
// itself) is taken again; the change is brief, so a few attempts suffice.
constexpr int kExportAttempts = 5;
// The pause follows every failed attempt, so five failures wait 5 × 200 ms = 1 s in all.
constexpr unsigned long kExportPauseMs = 200;
// Files above this size are checked with quick_check instead of integrity_check.
constexpr qint64 kFullCheckLimit = qint64(256) * 1024 * 1024;
// Partial copies older than this belong to no backup still running.
constexpr qint64 kLeftoverAgeSecs = 600;

// An empty file is an empty database to attach: the registry's connection may not create files.
bool emptyFile(const QString& path) {
    // Truncate also empties a target left by a failed earlier attempt, so each retry starts from
    // an empty database.
    QFile empty(path);
    if (empty.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    qCWarning(corvelAdmin) << "backup: cannot write" << path << empty.errorString();
    return false;
}

bool exportOnce(RegistryDb& db, const QString& target, const QString& password) {
    if (!emptyFile(target))
        return false;
    // The copy is keyed with the source's password, so the backup opens the same way the registry
    // does.
    const bool attached =
        db.execute(QStringLiteral("attach database ? as %1 key ?").arg(kAttached), {target, password});
    const bool exported = attached && db.execute(QStringLiteral("select sqlcipher_export(?)"), {kAttached});
    if (!exported)
        qCWarning(corvelAdmin) << "backup: copying" << db.path() << "to" << target
                               << "failed:" << db.lastMessage();
    // Detaching is tried even after a failed export, so the next attempt can attach under the same
    // name again.
    if (attached && !db.execute(QStringLiteral("detach database %1").arg(kAttached)))
        qCWarning(corvelAdmin) << "backup: cannot detach" << target << db.lastMessage();
    return exported;
}

bool exportInto(const QString& source, const QString& target, const QString& password) {
    // A connection of its own, opened by path, so the export does not run on the program's own
    // connection.
    RegistryDb db(std::make_unique<SqlCipherEngine>(), false);
    if (!db.open(source, password)) {
        qCWarning(corvelAdmin) << "backup: cannot open" << source << db.lastMessage();
        return false;
    }
    for (int attempt = 1; attempt <= kExportAttempts; ++attempt) {
        if (exportOnce(db, target, password))
            return true;
        QThread::msleep(kExportPauseMs);
    }
    return false;
}

// Every page of the file reads back and the structure holds: a file that opens may still be damaged
// where no table lookup reaches. A large file gets the quicker check, which reads every page as well.
bool isWholeFile(RegistryDb& file) {
    // For example, a 300 MiB file exceeds the 256 MiB limit and gets quick_check; a file of
    // exactly 256 MiB still gets integrity_check.
    const bool large = QFileInfo(file.path()).size() > kFullCheckLimit;
    const QString check = large ? QStringLiteral("quick_check") : QStringLiteral("integrity_check");
    const std::optional<QStringList> found = file.columnTexts(QStringLiteral("pragma %1").arg(check), check);
    // Only a single row reading ok passes; any other rows are problem reports, and the first five
    // of them are logged.
    if (found && *found == QStringList{QStringLiteral("ok")})
        return true;
    qCWarning(corvelAdmin) << file.path() << "is damaged:"
                           << (found ? found->mid(0, 5).join(QStringLiteral("; ")) : file.lastMessage());
    return false;
}

} // namespace

void removeBackupLeftovers(const common::ProgramDir& dir) {
    // Files carry the system's time, whatever clock the program shows.
    const QDateTime now = QDateTime::currentDateTime();
    // Only partial copies in the backup folder are swept; finished backups never end in .part.
    const QDir folder(dir.file(QStringLiteral("backup")));
    const QFileInfoList partial = folder.entryInfoList(
        {QStringLiteral("*.part"), QStringLiteral("*.part-journal")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : partial) {
        // A file changed less than ten minutes ago may belong to a backup that is still writing,
        // so it is kept.
        if (file.lastModified().secsTo(now) < kLeftoverAgeSecs)
            continue;
        if (QFile::remove(file.filePath()))
            qCInfo(corvelAdmin) << "removed the partial backup" << file.filePath();
        else
            qCWarning(corvelAdmin) << "cannot remove the partial backup" << file.filePath();
    }
}

const QStringList& registryTables() {
    // checkRegistryFile requires every one of these tables to exist in a file.
    static const QStringList tables{QStringLiteral("承办文件"), QStringLiteral("传阅文件"),
                                    QStringLiteral("活动文件"), QStringLiteral("历史收文"),
                                    QStringLiteral("制发文件"), QStringLiteral("基础信息"),
                                    QStringLiteral("用户表"),   QStringLiteral("设置")};
    return tables;
}

RegistryFileCheck checkRegistryFile(const QString& path, const QString& password) {
    RegistryDb file(std::make_unique<SqlCipherEngine>(), false);
    if (!file.open(path, password)) {
        qCWarning(corvelAdmin) << path << "does not open with the database password:" << file.lastMessage();
        return RegistryFileCheck::NotARegistry;
    }
    QStringList marks;
    // One placeholder per table name, so the eight names give eight ? marks, each bound from the
    // same list.
    for (int i = 0; i < registryTables().size(); ++i)
        marks << QStringLiteral("?");
    // The number of matching tables must equal the list size, so one missing table, or a failed
    // query read as 0, fails the check.
    const bool tables =
        file.scalarInteger(
                QStringLiteral("select count(*) from sqlite_master where type='table' and name in (%1)")
                    .arg(marks.join(QLatin1Char(','))),
                QVariantList(registryTables().cbegin(), registryTables().cend()))
            .value_or(0) == registryTables().size();
    // An empty or unreadable 基础信息 table also marks the file as not a registry.
    if (!tables || file.scalarInteger(QStringLiteral("select count(*) from 基础信息")).value_or(0) == 0) {
        qCWarning(corvelAdmin) << path << "lacks the registry's tables or its base information";
        return RegistryFileCheck::NotARegistry;
    }
    // Damage is checked only in a file already found to be a registry, so Damaged always means the
    // tables were present.
    return isWholeFile(file) ? RegistryFileCheck::Sound : RegistryFileCheck::Damaged;
}

bool isRegistryFile(const QString& path, const QString& password) {
    return checkRegistryFile(path, password) == RegistryFileCheck::Sound;
}

QString localDatabase(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("swdata.mdb"));
}

// A closed database falls back to the local file in the program folder.
QString backupSource(const RegistryDb& db, const common::ProgramDir& dir) {
    return db.isOpen() ? db.path() : localDatabase(dir);
}

QString backupFileName(const common::ProgramDir& dir, const QString& year, const QDateTime& now,
                       const QString& extension) {
    // The name joins the backup folder, the year, a fixed title, the date text of now and the
    // extension, so two backups taken with the same date text share a name.
    return dir.file(QStringLiteral("backup/") + year + QStringLiteral("年度收文记录") +
                    common::dateText(now) + QLatin1Char('.') + extension);
}

std::optional<QString> backupDatabase(const QString& source, const common::ProgramDir& dir,
                                      const QString& password, const QString& year, const QDateTime& now) {
    // A server source is dumped to a .dump file instead of being exported as an .mdb copy.
    const bool server = isServerAddress(source);
    const QString target =
        backupFileName(dir, year, now, server ? QStringLiteral("dump") : QStringLiteral("mdb"));
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        qCWarning(corvelAdmin) << "backup: cannot create the folder of" << target;
        return std::nullopt;
    }
    if (server)
        return dumpServerRegistry(source, password, target) ? std::optional<QString>(target) : std::nullopt;
    // Stale partial files are swept before a new partial copy is written beside them.
    removeBackupLeftovers(dir);
    const QString partial = target + QStringLiteral(".part");
    // A copy that fails or does not check as sound is deleted before the final name is touched, so
    // an earlier backup of the same name is kept.
    if (!exportInto(source, partial, password) || !isRegistryFile(partial, password)) {
        QFile::remove(partial);
        return std::nullopt;
    }
    // Files the program writes replace older ones of the same name.
    QFile::remove(target);
    // QFile::rename does not overwrite, which is why the old file was removed first; if the rename
    // still fails, the partial copy is deleted and no backup is reported.
    if (!QFile::rename(partial, target)) {
        qCWarning(corvelAdmin) << "backup: cannot rename" << partial << "to" << target;
        QFile::remove(partial);
        return std::nullopt;
    }
    return target;
}

bool backupWithReport(CorvelContext& context, const AppState& state) {
    std::optional<QString> copy;
    {
        // The progress display lives only within this block, so it is gone before any message box
        // appears.
        const auto busy = context.prompter.showProgress(QStringLiteral("正在备份数据……"),
                                                        QStringLiteral("备份数据"), 0, false);
        copy = backupDatabase(backupSource(context.db, context.dir), context.dir, context.databasePassword,
                              state.year, context.clock.now());
    }
    if (!copy) {
        context.prompter.message(QStringLiteral("数据备份失败，请检查！"), kFriendlyTitle,
                                 common::MessageIcon::Critical);
        return false;
    }
    const QString name = QFileInfo(*copy).fileName();
    // Audited only after a successful copy; the entry records just the file name, not its folder.
    recordAudit(context.db, {audit::kBackup, QString(), name, {}, {{QStringLiteral("备份文件"), name}}});
    // Anchoring comes after the audit entry, so the new anchor covers the backup's own entry.
    anchorAuditTrail(context);
    context.prompter.message(QStringLiteral("数据备份成功!"));
    return true;
}

} // namespace corvel
