/*
 * Writes the audit trail. A before/after pair of field maps is reduced to compact JSON of the
 * changed fields, and the next entry is chained by sequence and hash to the last stored one, then
 * inserted. appendAudit must run inside an open transaction, so the entry commits or rolls back
 * with the change it records; recordAudit and executeAudited open and close that transaction
 * around it. The operator, workstation and clock come from the database's auditActor, not from the
 * entry.
 */
#include "corvel/db/audit_trail.h"

#include "common/text/date_text.h"
#include "corvel/db/audit_chain.h"
#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace corvel {

// This is the order the viewer offers. kPasswordChanged is listed last here, unlike in the
// declarations.
QStringList audit::actions() {
    return {kRegister,       kModify,          kClassMove,      kDelete,        kSheetNumber,
            kEdocAdded,      kEdocRemoved,     kLookupAdded,    kLookupChanged, kLookupDeleted,
            kOperatorAdded,  kOperatorDeleted, kLoginSucceeded, kLoginFailed,   kRollover,
            kClearYear,      kClearOutgoing,   kBackup,         kRestore,       kImport,
            kRekey,          kBinned,          kUnbinned,       kPurged,        kRerecorded,
            kPasswordChanged};
}

namespace {

// NULL and the empty string count as empty. A field missing from a map yields a null QVariant, so
// it counts as empty too. Zero and false do not.
bool isEmptyValue(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (isEmptyValue(a) || isEmptyValue(b))
        return isEmptyValue(a) && isEmptyValue(b);
    // Values of different types compare by their text, so an int 5 and a string "5" are the same
    // and record no change.
    return a.typeId() == b.typeId() ? a == b : a.toString() == b.toString();
}

QJsonValue jsonValue(const QVariant& value) {
    if (isEmptyValue(value))
        return QJsonValue();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QJsonValue(value.toLongLong());
    case QMetaType::Double:
        return QJsonValue(value.toDouble());
    case QMetaType::Bool:
        return QJsonValue(value.toBool());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // A QDate goes through toDateTime first, so it is written as midnight of that day.
        return QJsonValue(common::isoDateTime(value.toDateTime()));
    default:
        return QJsonValue(value.toString());
    }
}

} // namespace

QString changesJson(const QVariantMap& before, const QVariantMap& after) {
    // Takes the union of both maps' field names, so fields present on only one side are compared
    // too.
    QSet<QString> fields;
    for (auto it = before.keyBegin(); it != before.keyEnd(); ++it)
        fields.insert(*it);
    for (auto it = after.keyBegin(); it != after.keyEnd(); ++it)
        fields.insert(*it);
    QJsonObject oldValues, newValues;
    for (const QString& field : fields) {
        const QVariant was = before.value(field), is = after.value(field);
        if (sameValue(was, is))
            continue;
        // A field that went from empty to a value appears only under new, and one that was emptied
        // appears only under old. For example, before {a:1} and after {a:2, b:""} give
        // {"new":{"a":2},"old":{"a":1}}: b is skipped as empty on both sides, and QJsonObject
        // writes its keys in sorted order.
        if (!isEmptyValue(was))
            oldValues.insert(field, jsonValue(was));
        if (!isEmptyValue(is))
            newValues.insert(field, jsonValue(is));
    }
    QJsonObject changes;
    if (!oldValues.isEmpty())
        changes.insert(QStringLiteral("old"), oldValues);
    if (!newValues.isEmpty())
        changes.insert(QStringLiteral("new"), newValues);
    // When nothing changed, the result is the empty object {}.
    return QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact));
}

bool appendAudit(RegistryDb& db, const AuditEntry& entry) {
    // Requiring the caller's transaction means the read of the last entry and the insert both
    // happen under the write lock taken at begin, so no other writer can add an entry between
    // them.
    if (!db.inTransaction()) {
        qCWarning(corvelDb) << "audit entry" << entry.action << "refused outside a transaction";
        return false;
    }
    const std::optional<QVariantMap> last =
        db.firstRow(QStringLiteral("select 序号, 哈希 from 操作日志 order by 序号 desc limit 1"));
    // No row and no error means an empty trail. The first entry then gets 序号 1 and an empty
    // previousHash, as verifyAuditChain expects.
    if (!last && db.lastError() != DbError::None) {
        qCWarning(corvelDb) << "audit trail of" << db.path() << "unreadable:" << db.lastMessage();
        return false;
    }
    const AuditActor& actor = db.auditActor();
    AuditRecord record;
    record.sequence = last ? last->value(QStringLiteral("序号")).toLongLong() + 1 : 1;
    record.time = common::isoDateTime(actor.now());
    record.operatorName = actor.operatorName;
    record.workstation = actor.workstation;
    record.action = entry.action;
    record.table = entry.table;
    record.key = entry.key;
    record.changes = changesJson(entry.before, entry.after);
    record.previousHash = last ? last->value(QStringLiteral("哈希")).toString() : QString();
    // The hash is computed only after every other field is set, because it covers all of them.
    record.hash = auditHash(record);
    const bool written =
        db.execute(QStringLiteral("insert into 操作日志(%1) values (?,?,?,?,?,?,?,?,?,?)").arg(kAuditColumns),
                   {record.sequence, record.time, record.operatorName, record.workstation, record.action,
                    record.table, record.key, record.changes, record.previousHash, record.hash});
    if (!written)
        qCWarning(corvelDb) << "audit entry" << entry.action << "not written to" << db.path() << ":"
                            << db.lastMessage();
    return written;
}

bool recordAudit(RegistryDb& db, const AuditEntry& entry) {
    if (!db.beginTransaction()) {
        qCWarning(corvelDb) << "audit entry" << entry.action << "cannot begin:" << db.lastMessage();
        return false;
    }
    if (appendAudit(db, entry) && db.commitTransaction())
        return true;
    // Rolls back when either the append or the commit failed, so no part of the entry stays.
    db.rollbackTransaction();
    return false;
}

bool executeAudited(RegistryDb& db, const QString& sql, const QVariantList& values, const AuditEntry& entry) {
    // Each step runs only if the one before succeeded. The logged message is that of whichever
    // step failed first.
    if (db.beginTransaction() && db.execute(sql, values) && appendAudit(db, entry) && db.commitTransaction())
        return true;
    qCWarning(corvelDb) << entry.action << "in" << db.path() << "failed:" << db.lastMessage();
    db.rollbackTransaction();
    return false;
}

std::optional<QVariantMap> storedRow(RegistryDb& db, const QString& table, const QString& keyColumn,
                                     const QVariant& key) {
    // Table and key column are written into the text in double quotes, since only values can be
    // bound. The key itself is bound.
    return db.firstRow(QStringLiteral("select * from \"%1\" where \"%2\"=? limit 1").arg(table, keyColumn),
                       {key});
}

} // namespace corvel
