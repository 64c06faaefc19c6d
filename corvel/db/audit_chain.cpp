/*
 * Turns rows of 操作日志 into AuditRecords, hashes an entry over its content and its predecessor's
 * hash, and walks the whole trail to check that chain. auditRecordOf reads columns by position, so
 * every select that feeds it must list the columns in kAuditColumns order. verifyAuditChain
 * carries the stored hash of the entry before as the expected link, starting from an empty text
 * for the first entry.
 */
#include "corvel/db/audit_chain.h"

#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"

#include <QCryptographicHash>

namespace corvel {

// Reads by position: index 0 must be 序号 and index 9 哈希. A short row leaves the missing fields
// empty or zero.
AuditRecord auditRecordOf(const QVariantList& row) {
    AuditRecord r;
    r.sequence = row.value(0).toLongLong();
    r.time = row.value(1).toString();
    r.operatorName = row.value(2).toString();
    r.workstation = row.value(3).toString();
    r.action = row.value(4).toString();
    r.table = row.value(5).toString();
    r.key = row.value(6).toString();
    r.changes = row.value(7).toString();
    r.previousHash = row.value(8).toString();
    r.hash = row.value(9).toString();
    return r;
}

QString auditHash(const AuditRecord& r) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A separator that no field holds, so moving text from one field to the next changes the hash.
    const char separator = '\x1f';
    // The stored hash itself is left out, since it is the result. previousHash is included, which
    // ties each entry to every entry before it.
    for (const QString& part : {QString::number(r.sequence), r.time, r.operatorName, r.workstation, r.action,
                                r.table, r.key, r.changes, r.previousHash}) {
        hash.addData(part.toUtf8());
        hash.addData(QByteArrayView(&separator, 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

ChainCheck verifyAuditChain(RegistryDb& db) {
    ChainCheck check;
    QString previous;
    check.readable = db.forEachRow(QStringLiteral("select %1 from 操作日志 order by 序号").arg(kAuditColumns),
                                   {}, [&](const QVariantList& row) {
                                       ++check.entries;
                                       // After the first break, entries are still counted but no
                                       // longer checked. So entries ends as the trail's length,
                                       // and firstBroken stays the earliest break.
                                       if (check.firstBroken)
                                           return;
                                       const AuditRecord r = auditRecordOf(row);
                                       // An entry breaks when it does not point at the stored hash
                                       // of the entry before, or when its own hash does not match
                                       // its content. The first entry must therefore have an empty
                                       // previousHash.
                                       if (r.previousHash != previous || auditHash(r) != r.hash)
                                           check.firstBroken = r.sequence;
                                       previous = r.hash;
                                   });
    if (!check.readable)
        qCWarning(corvelDb) << "audit trail of" << db.path() << "unreadable:" << db.lastMessage();
    return check;
}

} // namespace corvel
