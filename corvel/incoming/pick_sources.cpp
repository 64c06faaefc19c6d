#include "corvel/incoming/pick_sources.h"

#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

QStringList firstColumn(RegistryDb& db, const QString& sql, const QString& column,
                        const QVariantList& values = {}) {
    QStringList items;
    db.query(sql, values);
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        items << db.readText(column);
    db.closeQuery();
    return items;
}

} // namespace

QStringList senderUnits(RegistryDb& db) {
    return firstColumn(db, QStringLiteral("select distinct 来文单位 from 来文单位"),
                       QStringLiteral("来文单位"));
}

QStringList departments(RegistryDb& db) {
    return firstColumn(db, QStringLiteral("select distinct 部门名称 from 承办部门"),
                       QStringLiteral("部门名称"));
}

QStringList handlingDocNumbers(RegistryDb& db) {
    return firstColumn(db, QStringLiteral("select distinct 发文字号 from 承办文件"),
                       QStringLiteral("发文字号"));
}

QStringList docNumbersFromSender(RegistryDb& db, IncomingClassId id, const QString& sender) {
    return docNumbersFromSender(db, incomingClass(id).table, sender);
}

QStringList docNumbersFromSender(RegistryDb& db, const QString& table, const QString& sender) {
    return firstColumn(
        db, QStringLiteral("select distinct 发文字号 from %1 where 发文单位 like '%' || ? || '%'").arg(table),
        QStringLiteral("发文字号"), {sender});
}

} // namespace corvel
