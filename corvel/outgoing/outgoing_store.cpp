#include "corvel/outgoing/outgoing_store.h"

#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

// The values of 发文时间 … 抄送 in the order both statements list them.
QVariantList columnValues(const OutgoingRecord& r) {
    return {r.sent,      r.department, r.signer,    r.secrecy,  integerOrText(r.copies),
            r.docNumber, r.title,      r.pages,     r.scope,    r.attachments,
            r.kind,      r.grade,      r.publicity, r.reportTo, r.copyTo};
}

bool stored(RegistryDb& db, qint64 id) {
    return db.scalarInteger(QStringLiteral("select count(*) from 制发文件 where rowid=?"), {id}).value_or(0) >
           0;
}

bool abandon(RegistryDb& db) {
    db.rollbackTransaction();
    return false;
}

// Runs one statement on the document with this row id, in a transaction that first makes sure it is
// still stored, so a document another workstation removed is reported rather than silently missed.
bool changeStored(RegistryDb& db, qint64 id, const QString& sql, QVariantList values) {
    if (!db.beginTransaction())
        return false;
    if (!stored(db, id))
        return abandon(db);
    values << id;
    if (!db.execute(sql, values))
        return abandon(db);
    return db.commitTransaction() || abandon(db);
}

} // namespace

std::optional<qint64> insertOutgoing(RegistryDb& db, const OutgoingRecord& record) {
    const QString sql = QStringLiteral(
        "insert into 制发文件(发文时间,拟稿处室,签发人,文件密级,印刷份数,发文字号,文件标题,领导批示,"
        "发文范围,附件,文种,文件等级,公开属性,抄报,抄送) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (!db.execute(sql, columnValues(record)))
        return std::nullopt;
    return db.scalarInteger(QStringLiteral("select last_insert_rowid()"));
}

bool modifyOutgoing(RegistryDb& db, qint64 id, const OutgoingRecord& record) {
    const QString sql = QStringLiteral(
        "update 制发文件 set 发文时间=?,拟稿处室=?,签发人=?,文件密级=?,印刷份数=?,发文字号=?,文件标题=?,"
        "领导批示=?,发文范围=?,附件=?,文种=?,文件等级=?,公开属性=?,抄报=?,抄送=? where rowid=?");
    return changeStored(db, id, sql, columnValues(record));
}

bool deleteOutgoing(RegistryDb& db, qint64 id) {
    return changeStored(db, id, QStringLiteral("delete from 制发文件 where rowid=?"), {});
}

} // namespace corvel
