/*
 * Brings an existing registry up to the current schema by finding which tables and indexes it
 * lacks and creating only those. Each statement is taken out of schema.sql, so an upgraded file
 * ends up with what a new one has. On a server, only the number counter table is checked and made,
 * from the server schema. For a file, every need is decided first. When there is work, a write
 * transaction is begun, the file is copied beside itself, and the steps run in order; any failure
 * goes through fail, which logs the step and rolls back.
 */
#include "corvel/db/registry_upgrade.h"

#include "corvel/db/db_log.h"
#include "corvel/db/past_index.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/registry_schema.h"
#include "corvel/db/server_schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvel {

namespace {

const QString kOutgoingTable = QStringLiteral("制发文件");
const QString kOutgoingKey = QStringLiteral("记录号");
const QString kOperatorIndex = QStringLiteral("用户表操作员");
const QString kAuditTable = QStringLiteral("操作日志");
const QString kBinTable = QStringLiteral("回收站");
const QString kFixityTable = QStringLiteral("电子文档指纹");
const QString kNumberCounter = QStringLiteral("编号计数");

// The table's column names; nullopt when they could not be read.
std::optional<QStringList> columnNames(RegistryDb& db, const QString& table) {
    return db.columnTexts(QStringLiteral("pragma table_info(%1)").arg(quotedIdentifier(table)),
                          QStringLiteral("name"));
}

bool hasSchemaObject(RegistryDb& db, const QString& type, const QString& name) {
    // A statement that fails counts as zero, so the object is then taken as missing and the
    // upgrade tries to create it.
    return db.scalarInteger(QStringLiteral("select count(*) from sqlite_master where type=? and name=?"),
                            {type, name})
               .value_or(0) > 0;
}

// The statement of schema.sql that creates this table or index, so the upgrade builds what a new file has.
QString schemaStatement(const QString& head, const QString& schema = registrySchemaSql()) {
    // Takes the text from the head up to, but not including, the next semicolon. For the head
    // "CREATE INDEX 操作日志时间" that is the whole index statement without its terminator, which
    // execute runs as one statement.
    const qsizetype start = schema.indexOf(head);
    if (start < 0)
        return QString();
    const qsizetype end = schema.indexOf(QLatin1Char(';'), start);
    return schema.mid(start, end - start);
}

// Rebuilds 制发文件 so it gains 记录号. The schema's own CREATE statement runs under the staging name
// 制发文件升级, and every old column is copied across by name, with each row's rowid becoming its 记录号.
// Then the old table is dropped and the staged one takes its name. For old columns 标题 and 日期, the
// copy is insert into 制发文件升级 (记录号,标题,日期) select rowid,标题,日期 from 制发文件, with each name quoted.
bool keyOutgoing(RegistryDb& db) {
    const QString create = schemaStatement(QStringLiteral("CREATE TABLE 制发文件 ("));
    const std::optional<QStringList> names = columnNames(db, kOutgoingTable);
    QStringList quoted;
    for (const QString& name : names.value_or(QStringList()))
        quoted << quotedIdentifier(name);
    const QString columns = quoted.join(QLatin1Char(','));
    const QString staged = QStringLiteral("制发文件升级");
    // names is tested first, so nothing is executed when the columns could not be read or
    // schema.sql lacks the statement. Each later step runs only if the one before it succeeded.
    return names && !create.isEmpty() &&
           db.execute(QString(create).replace(QStringLiteral("CREATE TABLE 制发文件 ("),
                                              QStringLiteral("CREATE TABLE \"%1\" (").arg(staged))) &&
           db.execute(QStringLiteral("insert into \"%1\" (记录号,%2) select rowid,%2 from 制发文件")
                          .arg(staged, columns)) &&
           db.execute(QStringLiteral("drop table 制发文件")) &&
           db.execute(QStringLiteral("alter table \"%1\" rename to 制发文件").arg(staged));
}

// Logs the failed step with the error kind and the engine's words, then rolls back so none of the
// upgrade's writes remain.
UpgradeOutcome fail(RegistryDb& db, const QString& step) {
    qCWarning(corvelDb) << "upgrade of" << db.path() << "failed at" << step << "with error"
                        << int(db.lastError()) << db.lastMessage();
    db.rollbackTransaction();
    return UpgradeOutcome::Failed;
}

// A server's registry is made with the current schema; one made before a side table existed gets it.
UpgradeOutcome upgradeServer(RegistryDb& db) {
    // Works outside a transaction and makes no backup copy, since the only possible change is
    // creating 编号计数. A failed count is reported as Failed rather than taken as a missing table.
    const std::optional<qint64> present = db.scalarInteger(
        QStringLiteral("select count(*) from pg_tables where tablename = ?"), {kNumberCounter});
    if (!present)
        return fail(db, kNumberCounter);
    if (*present > 0)
        return UpgradeOutcome::Current;
    if (!db.execute(schemaStatement(QStringLiteral("CREATE TABLE 编号计数 ("), serverSchemaSql())))
        return fail(db, kNumberCounter);
    qCInfo(corvelDb) << "upgraded" << db.path();
    return UpgradeOutcome::Upgraded;
}

} // namespace

// Puts "-升级前" after the complete base name and keeps the suffix. /data/reg.db gives
// /data/reg-升级前.db, then /data/reg-升级前-2.db, -3 and so on while each exists. QFile::copy does not
// overwrite, so the name must be unused.
QString upgradeBackupPath(const QString& databasePath) {
    const QFileInfo info(databasePath);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("-升级前"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString path = stem + suffix;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return path;
}

UpgradeOutcome upgradeRegistry(RegistryDb& db) {
    if (db.isServer())
        return upgradeServer(db);
    // The columns of 制发文件 must be readable to decide whether the key is needed; if they are not,
    // the upgrade stops before taking any lock.
    const std::optional<QStringList> outgoingColumns = columnNames(db, kOutgoingTable);
    if (!outgoingColumns)
        return fail(db, kOutgoingTable);
    const bool needsKey = !outgoingColumns->contains(kOutgoingKey);
    const bool needsIndex = !hasSchemaObject(db, QStringLiteral("index"), kOperatorIndex);
    const bool needsPastIndex = !hasPastIndex(db);
    const bool needsAudit = !hasSchemaObject(db, QStringLiteral("table"), kAuditTable);
    const bool needsBin = !hasSchemaObject(db, QStringLiteral("table"), kBinTable);
    const bool needsFixity = !hasSchemaObject(db, QStringLiteral("table"), kFixityTable);
    const bool needsCounter = !hasSchemaObject(db, QStringLiteral("table"), kNumberCounter);
    // When nothing is missing, the function returns without locking or copying, so an up-to-date
    // registry is left untouched.
    if (!needsKey && !needsIndex && !needsPastIndex && !needsAudit && !needsBin && !needsFixity &&
        !needsCounter)
        return UpgradeOutcome::Current;
    // A failure here leaves nothing to roll back, so fail is not used.
    if (!db.beginTransaction()) {
        qCWarning(corvelDb) << "upgrade of" << db.path() << "could not start:" << db.lastMessage();
        return UpgradeOutcome::Failed;
    }
    // The write lock is held and nothing is written yet: the file on disk is the registry as it was.
    const QString backup = upgradeBackupPath(db.path());
    // A failed copy stops the upgrade: no change is made without the backup beside it.
    if (!QFile::copy(db.path(), backup)) {
        qCWarning(corvelDb) << "upgrade of" << db.path() << "refused: no backup copy at" << backup;
        db.rollbackTransaction();
        return UpgradeOutcome::Failed;
    }
    // Each step runs only for what was found missing. Since all steps share the one transaction, a
    // failure rolls back every step before it.
    if (needsKey && !keyOutgoing(db))
        return fail(db, kOutgoingKey);
    if (needsIndex && !db.execute(schemaStatement(QStringLiteral("CREATE UNIQUE INDEX 用户表操作员"))))
        return fail(db, kOperatorIndex);
    // Filled in the background at the next open, as for an index out of step.
    if (needsPastIndex && !createPastIndex(db))
        return fail(db, QStringLiteral("历史收文片段"));
    if (needsAudit && !(db.execute(schemaStatement(QStringLiteral("CREATE TABLE 操作日志 ("))) &&
                        db.execute(schemaStatement(QStringLiteral("CREATE INDEX 操作日志时间")))))
        return fail(db, kAuditTable);
    if (needsBin && !(db.execute(schemaStatement(QStringLiteral("CREATE TABLE 回收站 ("))) &&
                      db.execute(schemaStatement(QStringLiteral("CREATE INDEX 回收站编号")))))
        return fail(db, kBinTable);
    if (needsFixity && !(db.execute(schemaStatement(QStringLiteral("CREATE TABLE 电子文档指纹 ("))) &&
                         db.execute(schemaStatement(QStringLiteral("CREATE UNIQUE INDEX 电子文档指纹文件")))))
        return fail(db, kFixityTable);
    if (needsCounter && !db.execute(schemaStatement(QStringLiteral("CREATE TABLE 编号计数 ("))))
        return fail(db, kNumberCounter);
    // A failed commit also ends in fail, and the backup copy stays in place either way.
    if (!db.commitTransaction())
        return fail(db, QStringLiteral("commit"));
    qCInfo(corvelDb) << "upgraded" << db.path() << "; the file as it was is" << backup;
    return UpgradeOutcome::Upgraded;
}

} // namespace corvel
