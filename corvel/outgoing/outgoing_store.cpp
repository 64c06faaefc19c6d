/*
 * Writes outgoing documents to 制发文件, each write with its audit entry in one transaction.
 * insertOutgoing adds a row and reads back its new key. modifyOutgoing and deleteOutgoing pass
 * through changeStored, which first checks that the document is still stored as shown. It then
 * appends the shown key, number and title to the statement's where clause. Every failure and stale
 * outcome rolls back through abandon. toldOutgoingChange turns an outcome into a message for the
 * user.
 */
#include "corvel/outgoing/outgoing_store.h"

#include "corvel/db/audit_trail.h"
#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/document_audit.h"

namespace corvel {

namespace {

// The values of 发文时间 … 抄送 in the order both statements list them.
QVariantList columnValues(const OutgoingRecord& r) {
    // This order must match the column lists of both the insert and the update statement.
    return {r.sent,      r.department, r.signer,    r.secrecy,  integerOrText(r.copies),
            r.docNumber, r.title,      r.pages,     r.scope,    r.attachments,
            r.kind,      r.grade,      r.publicity, r.reportTo, r.copyTo};
}

// The document as the list showed it: key, number and title (a NULL shows as empty).
const QString kShownDocument =
    QStringLiteral(" where 记录号=? and coalesce(发文字号,'')=? and coalesce(文件标题,'')=?");

// The three values fill kShownDocument's three placeholders in its order.
QVariantList shownValues(qint64 id, const OutgoingRecord& shown) {
    return {id, shown.docNumber, shown.title};
}

// Rolls back for every outcome, Stale included, so the transaction opened for the check does not
// stay open. Only Failed is logged.
OutgoingChange abandon(RegistryDb& db, OutgoingChange outcome) {
    if (outcome == OutgoingChange::Failed)
        qCWarning(corvelDb) << "outgoing change in" << db.path() << "failed:" << db.lastMessage();
    db.rollbackTransaction();
    return outcome;
}

const QString kTable = QStringLiteral("制发文件");
const QString kKeyColumn = QStringLiteral("记录号");

// Runs one statement on the shown document, in a transaction that first makes sure it is still stored
// as shown, so a document another workstation changed or removed is reported rather than missed. The
// audit entry under action compares the row before and after.
OutgoingChange changeStored(RegistryDb& db, qint64 id, const OutgoingRecord& shown, const QString& action,
                            const QString& sql, QVariantList values, const Deletion* deletion = nullptr) {
    if (!db.beginTransaction())
        return abandon(db, OutgoingChange::Failed);
    // The check uses the same where clause as the change itself. A count of 0 means the list is
    // out of date.
    const std::optional<qint64> count = db.scalarInteger(
        QStringLiteral("select count(*) from 制发文件") + kShownDocument, shownValues(id, shown));
    if (!count)
        return abandon(db, OutgoingChange::Failed);
    if (*count == 0)
        return abandon(db, OutgoingChange::Stale);
    // This is read inside the transaction, before the change. If it cannot be read, it becomes an
    // empty map.
    const QVariantMap before = storedRow(db, kTable, kKeyColumn, id).value_or(QVariantMap());
    // The electronic documents are taken from 附件 before the statement runs, because a deleted row
    // can no longer be read.
    const QStringList edocs = attachmentEntries(before.value(QStringLiteral("附件")).toString());
    if (deletion &&
        !putInBin(db, {kTable, QString::number(id), shown.title, before, edocs, deletion->reason}))
        return abandon(db, OutgoingChange::Failed);
    // The statement's own values come first and the three shown values last, matching the
    // placeholders of the set clause followed by kShownDocument.
    values << shownValues(id, shown);
    if (!db.execute(sql + kShownDocument, values))
        return abandon(db, OutgoingChange::Failed);
    const QVariantMap after = storedRow(db, kTable, kKeyColumn, id).value_or(QVariantMap());
    const QString key = QString::number(id);
    // A deletion gets a plain audit entry. A modify goes through appendDocumentChange, which is
    // also given the 附件 column.
    const bool audited = action == audit::kDelete ? appendAudit(db, {action, kTable, key, before, after})
                                                  : appendDocumentChange(db, action, kTable, key, before,
                                                                         after, QStringLiteral("附件"));
    // Files move only after a successful commit, so a rolled-back deletion leaves the electronic
    // documents where they were.
    if (!audited || !db.commitTransaction())
        return abandon(db, OutgoingChange::Failed);
    // A file that stays is found by the check of electronic documents as one no document names.
    if (deletion)
        moveEdocsToBin(deletion->edocFolder, edocs);
    return OutgoingChange::Done;
}

} // namespace

std::optional<qint64> insertOutgoing(RegistryDb& db, const OutgoingRecord& record) {
    const QString sql = QStringLiteral(
        "insert into 制发文件(发文时间,拟稿处室,签发人,文件密级,印刷份数,发文字号,文件标题,领导批示,"
        "发文范围,附件,文种,文件等级,公开属性,抄报,抄送) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // If either the begin or the insert fails, the transaction is rolled back and abandon's
    // outcome is dropped.
    if (!db.beginTransaction() || !db.execute(sql, columnValues(record))) {
        abandon(db, OutgoingChange::Failed);
        return std::nullopt;
    }
    // Read on the same connection inside the transaction, this gives the key of the row just
    // inserted.
    const std::optional<qint64> id = db.scalarInteger(QStringLiteral("select last_insert_rowid()"));
    const std::optional<QVariantMap> stored =
        id ? storedRow(db, kTable, kKeyColumn, *id) : std::optional<QVariantMap>();
    // When id is empty, stored is empty too, so the short-circuit stops before *id is read.
    if (!stored || !appendAudit(db, {audit::kRegister, kTable, QString::number(*id), {}, *stored}) ||
        !db.commitTransaction()) {
        abandon(db, OutgoingChange::Failed);
        return std::nullopt;
    }
    return id;
}

OutgoingChange modifyOutgoing(RegistryDb& db, qint64 id, const OutgoingRecord& shown,
                              const OutgoingRecord& record) {
    const QString sql = QStringLiteral(
        "update 制发文件 set 发文时间=?,拟稿处室=?,签发人=?,文件密级=?,印刷份数=?,发文字号=?,文件标题=?,"
        "领导批示=?,发文范围=?,附件=?,文种=?,文件等级=?,公开属性=?,抄报=?,抄送=?");
    // The update has no where clause of its own; changeStored appends kShownDocument, so only the
    // shown row can change.
    return changeStored(db, id, shown, audit::kModify, sql, columnValues(record));
}

OutgoingChange deleteOutgoing(RegistryDb& db, qint64 id, const OutgoingRecord& shown,
                              const Deletion& deletion) {
    // The delete has no placeholders of its own, so its values list is empty.
    return changeStored(db, id, shown, audit::kDelete, QStringLiteral("delete from 制发文件"), {}, &deletion);
}

bool toldOutgoingChange(common::Prompter& prompter, OutgoingChange outcome, const QString& failureText) {
    switch (outcome) {
    case OutgoingChange::Done:
        return true;
    case OutgoingChange::Stale:
        prompter.message(QStringLiteral("该文件已被修改或删除，列表中的内容已过时。请重新查询后再操作。"),
                         common::kDefaultTitle, common::MessageIcon::Warning);
        return false;
    case OutgoingChange::Failed:
        // Failed falls through to the message after the switch, which shows failureText.
        break;
    }
    prompter.message(failureText, common::kDefaultTitle, common::MessageIcon::Warning);
    return false;
}

} // namespace corvel
