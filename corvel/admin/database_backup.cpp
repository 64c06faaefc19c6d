#include "database_backup.h"

#include "common/platform/prompter.h"
#include "common/text/date_text.h"
#include "corvel/admin/admin_log.h"
#include "corvel/admin/server_backup.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/server_address.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvel {

namespace {

const QString kAttached = QStringLiteral("backup_copy");

bool exportInto(const QString& source, const QString& target, const QString& password) {
    RegistryDb db;
    if (!db.open(source, password)) {
        qCWarning(corvelAdmin) << "backup: cannot open" << source << db.lastMessage();
        return false;
    }
    const bool attached =
        db.execute(QStringLiteral("attach database ? as %1 key ?").arg(kAttached), {target, password});
    const bool exported = attached && db.execute(QStringLiteral("select sqlcipher_export(?)"), {kAttached});
    if (!exported)
        qCWarning(corvelAdmin) << "backup: copying" << source << "to" << target
                               << "failed:" << db.lastMessage();
    if (attached)
        db.execute(QStringLiteral("detach database %1").arg(kAttached));
    return exported;
}

} // namespace

const QStringList& registryTables() {
    static const QStringList tables{QStringLiteral("承办文件"), QStringLiteral("传阅文件"),
                                    QStringLiteral("活动文件"), QStringLiteral("历史收文"),
                                    QStringLiteral("制发文件"), QStringLiteral("基础信息"),
                                    QStringLiteral("用户表"),   QStringLiteral("设置")};
    return tables;
}

bool isRegistryFile(const QString& path, const QString& password) {
    RegistryDb file;
    if (!file.open(path, password)) {
        qCWarning(corvelAdmin) << path << "does not open with the database password:" << file.lastMessage();
        return false;
    }
    QStringList marks;
    for (int i = 0; i < registryTables().size(); ++i)
        marks << QStringLiteral("?");
    const bool tables =
        file.scalarInteger(
                QStringLiteral("select count(*) from sqlite_master where type='table' and name in (%1)")
                    .arg(marks.join(QLatin1Char(','))),
                QVariantList(registryTables().cbegin(), registryTables().cend()))
            .value_or(0) == registryTables().size();
    if (!tables || file.scalarInteger(QStringLiteral("select count(*) from 基础信息")).value_or(0) == 0) {
        qCWarning(corvelAdmin) << path << "lacks the registry's tables or its base information";
        return false;
    }
    return true;
}

QString localDatabase(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("swdata.mdb"));
}

QString backupSource(const RegistryDb& db, const common::ProgramDir& dir) {
    return db.isServer() ? db.path() : localDatabase(dir);
}

QString backupFileName(const common::ProgramDir& dir, const QString& year, const QDateTime& now,
                       const QString& extension) {
    return dir.file(QStringLiteral("backup/") + year + QStringLiteral("年度收文记录") +
                    common::dateText(now) + QLatin1Char('.') + extension);
}

std::optional<QString> backupDatabase(const QString& source, const common::ProgramDir& dir,
                                      const QString& password, const QString& year, const QDateTime& now) {
    const bool server = isServerAddress(source);
    const QString target =
        backupFileName(dir, year, now, server ? QStringLiteral("dump") : QStringLiteral("mdb"));
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        qCWarning(corvelAdmin) << "backup: cannot create the folder of" << target;
        return std::nullopt;
    }
    if (server)
        return dumpServerRegistry(source, password, target) ? std::optional<QString>(target) : std::nullopt;
    const QString partial = target + QStringLiteral(".part");
    // The registry's connection may not create files; an empty file is an empty database to attach.
    QFile empty(partial);
    if (!empty.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(corvelAdmin) << "backup: cannot write" << partial << empty.errorString();
        return std::nullopt;
    }
    empty.close();
    if (!exportInto(source, partial, password) || !isRegistryFile(partial, password)) {
        QFile::remove(partial);
        return std::nullopt;
    }
    // Files the program writes replace older ones of the same name.
    QFile::remove(target);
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
    recordAudit(context.db, {audit::kBackup, QString(), name, {}, {{QStringLiteral("备份文件"), name}}});
    context.prompter.message(QStringLiteral("数据备份成功!"));
    return true;
}

} // namespace corvel
