/*
 * Writes incoming documents to the tables of their classes, each change in one transaction
 * together with its audit entry. storeNew inserts a record and, through an optional callback,
 * decides its number inside that transaction; insertIncoming stores the number as given, while
 * registerIncoming draws the next sequence and keeps it in the counter. modifyIncoming can move a
 * record between class tables before updating it. Each failure after the transaction has begun
 * goes through abandon, which rolls back, and failureOf maps the database's last error to a
 * StoreResult.
 */
#include "corvel/incoming/incoming_store.h"

#include "corvel/db/audit_trail.h"
#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/document_audit.h"

namespace corvel {

namespace {

// The values of the columns 文件编号 … 文件页数 in the order both statements list them.
QVariantList columnValues(const IncomingRecord& r) {
    // The order must match the column lists of both the insert and the update; 份数 goes through
    // integerOrText.
    return {r.number,       r.sender,
            r.docNumber,    r.title,
            r.issued,       r.received,
            r.secrecy,      r.kind,
            r.abstract,     r.proposal,
            r.instructions, r.departments,
            r.outcome,      integerOrText(r.copies),
            r.attachments,  r.grade,
            r.pages};
}

StoreResult failureOf(const RegistryDb& db) {
    qCWarning(corvelDb) << "incoming store in" << db.path() << "failed:" << db.lastMessage();
    // Only Duplicate and OutcomeUnknown are told apart; every other error becomes Failed.
    switch (db.lastError()) {
    case DbError::Duplicate:
        return StoreResult::Duplicate;
    case DbError::OutcomeUnknown:
        return StoreResult::OutcomeUnknown;
    default:
        return StoreResult::Failed;
    }
}

StoreResult abandon(RegistryDb& db, StoreResult result) {
    // failureOf has already logged the database error; a Duplicate is not logged a second time.
    if (result != StoreResult::Duplicate)
        qCWarning(corvelDb) << "incoming change in" << db.path() << "abandoned:" << int(result)
                            << db.lastMessage();
    db.rollbackTransaction();
    return result;
}

const QString kNumberColumn = QStringLiteral("文件编号");
const QString kAttachmentColumn = QStringLiteral("审核");
const QString kTableField = QStringLiteral("数据表");

// Inserts the document with its audit entry in one transaction; number, when given, decides the number
// inside it first.
StoreResult storeNew(RegistryDb& db, IncomingClassId id, IncomingRecord& record,
                     const std::function<bool()>& number) {
    const QString sql =
        QStringLiteral(
            "insert into %1 (文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,文件密级,紧急程度,"
            "文件摘要,拟办意见,领导批示,承办部门,办理结果,份数,审核,文件等级,文件页数) "
            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .arg(incomingClass(id).table);
    if (!db.beginTransaction())
        return failureOf(db);
    // The number is decided after the transaction begins, so the number given out and the insert
    // are committed or rolled back together.
    if (number && !number())
        return abandon(db, failureOf(db));
    if (!db.execute(sql, columnValues(record)))
        return abandon(db, failureOf(db));
    // The row is read back by its number so the audit entry holds what the database stored, with
    // an empty before map.
    const std::optional<QVariantMap> stored =
        storedRow(db, incomingClass(id).table, kNumberColumn, record.number);
    // A missing row or failed audit entry gives Failed whatever the database's last error says.
    if (!stored || !appendAudit(db, {audit::kRegister, incomingClass(id).table, record.number, {}, *stored}))
        return abandon(db, StoreResult::Failed);
    if (!db.commitTransaction())
        return abandon(db, failureOf(db));
    return StoreResult::Saved;
}

} // namespace

StoreResult insertIncoming(RegistryDb& db, IncomingClassId id, const IncomingRecord& record) {
    // A copy, so the caller's record is left unchanged.
    IncomingRecord stored = record;
    return storeNew(db, id, stored, {});
}

StoreResult registerIncoming(RegistryDb& db, const NumberBasis& basis, IncomingRecord& record) {
    IncomingRecord stored = record;
    // Sets stored.number from the next sequence (empty when none could be read) and records that
    // sequence in 编号计数, both inside the insert's transaction.
    const StoreResult result = storeNew(db, basis.id, stored, [&db, &basis, &stored] {
        const std::optional<qint64> sequence = nextIncomingSequence(db, basis);
        stored.number = sequence ? incomingNumberText(basis, *sequence) : QString();
        return sequence && keepIncomingSequence(db, basis, *sequence);
    });
    // The number is also handed back on OutcomeUnknown, because the commit may have taken effect;
    // on other failures the caller keeps the proposed number.
    if (result == StoreResult::Saved || result == StoreResult::OutcomeUnknown)
        record.number = stored.number;
    return result;
}

StoreResult modifyIncoming(RegistryDb& db, const QString& loadedNumber, IncomingClassId target,
                           const IncomingRecord& record) {
    const QString& source = incomingClass(classOfNumber(loadedNumber)).table;
    const QString& table = incomingClass(target).table;
    if (!db.beginTransaction())
        return StoreResult::Failed;
    // The before snapshot is read inside the transaction; no row means the document is gone, and
    // the call fails.
    std::optional<QVariantMap> before = storedRow(db, source, kNumberColumn, loadedNumber);
    if (!before)
        return abandon(db, StoreResult::Failed);
    if (source != table) {
        // The move copies the whole row with select *, which needs both class tables to have the
        // same columns in the same order.
        if (!db.execute(QStringLiteral("insert into %1 select * from %2 where 文件编号=?").arg(table, source),
                        {loadedNumber}))
            return abandon(db, StoreResult::CopyFailed);
        if (!db.execute(QStringLiteral("delete from %1 where 文件编号=?").arg(source), {loadedNumber}))
            return abandon(db, StoreResult::DeleteFailed);
    }
    // Confirms the document now sits in the target table, so the update cannot silently change
    // nothing.
    const std::optional<qint64> stored = db.scalarInteger(
        QStringLiteral("select count(*) from %1 where 文件编号=?").arg(table), {loadedNumber});
    if (stored.value_or(0) == 0)
        return abandon(db, StoreResult::Failed);
    QVariantList values = columnValues(record);
    // The trailing placeholder of the where clause binds the loaded number, since record.number
    // may rename the document.
    values << loadedNumber;
    const QString update =
        QStringLiteral(
            "update %1 set 文件编号=?,发文单位=?,发文字号=?,文件标题=?,发文日期=?,收文日期=?,文件密级=?,"
            "紧急程度=?,文件摘要=?,拟办意见=?,领导批示=?,承办部门=?,办理结果=?,份数=?,审核=?,文件等级=?,"
            "文件页数=? where 文件编号=?")
            .arg(table);
    if (!db.execute(update, values))
        return abandon(db, failureOf(db));
    // The after snapshot is read under the new number.
    std::optional<QVariantMap> after = storedRow(db, table, kNumberColumn, record.number);
    if (!after)
        return abandon(db, StoreResult::Failed);
    if (source != table) {
        // On a move both snapshots gain 数据表, so the entry shows the old and the new table.
        before->insert(kTableField, source);
        after->insert(kTableField, table);
    }
    if (!appendDocumentChange(db, source != table ? audit::kClassMove : audit::kModify, table, record.number,
                              *before, *after, kAttachmentColumn))
        return abandon(db, StoreResult::Failed);
    if (!db.commitTransaction())
        return abandon(db, failureOf(db));
    return StoreResult::Saved;
}

} // namespace corvel
