/*
 * Supplies the form's pick lists with the distinct values of one column, each read through
 * RegistryDb::columnTexts.
 */
#include "corvel/incoming/pick_sources.h"

#include "corvel/db/registry_db.h"

namespace corvel {

std::optional<QStringList> senderUnits(RegistryDb& db) {
    return db.columnTexts(QStringLiteral("select distinct 来文单位 from 来文单位"),
                          QStringLiteral("来文单位"));
}

std::optional<QStringList> departments(RegistryDb& db) {
    return db.columnTexts(QStringLiteral("select distinct 部门名称 from 承办部门"),
                          QStringLiteral("部门名称"));
}

std::optional<QStringList> handlingDocNumbers(RegistryDb& db) {
    return db.columnTexts(QStringLiteral("select distinct 发文字号 from 承办文件"),
                          QStringLiteral("发文字号"));
}

std::optional<QStringList> docNumbersFromSender(RegistryDb& db, IncomingClassId id, const QString& sender) {
    // Resolves the class to its table and uses the table overload.
    return docNumbersFromSender(db, incomingClass(id).table, sender);
}

std::optional<QStringList> docNumbersFromSender(RegistryDb& db, const QString& table, const QString& sender) {
    // The sender is bound as a parameter and wrapped in % on both sides, so it matches anywhere in
    // 发文单位; a % or _ inside it still acts as a wildcard.
    return db.columnTexts(
        QStringLiteral("select distinct 发文字号 from %1 where 发文单位 like '%' || ? || '%'").arg(table),
        QStringLiteral("发文字号"), {sender});
}

} // namespace corvel
