/*
 * Builds a select over 操作日志 from whichever parts of an AuditFilter are set, binding each one as a
 * placeholder value. It reads the matching rows as AuditRecords and also lists the distinct
 * non-empty operator names.
 */
#include "corvel/db/audit_query.h"

#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"

#include <QTime>

namespace corvel {

std::vector<AuditRecord> auditRecords(RegistryDb& db, const AuditFilter& filter) {
    QString sql = QStringLiteral("select %1 from 操作日志 where 1=1").arg(kAuditColumns);
    QVariantList values;
    if (filter.from.isValid()) {
        sql += QStringLiteral(" and 时间>=?");
        values << QDateTime(filter.from, QTime(0, 0));
    }
    if (filter.to.isValid()) {
        sql += QStringLiteral(" and 时间<?");
        // Makes the last day inclusive by comparing below midnight of the following day, so
        // entries at any time on that day pass.
        values << QDateTime(filter.to.addDays(1), QTime(0, 0));
    }
    if (!filter.operatorName.isEmpty()) {
        sql += QStringLiteral(" and 操作员=?");
        values << filter.operatorName;
    }
    if (!filter.action.isEmpty()) {
        sql += QStringLiteral(" and 操作=?");
        values << filter.action;
    }
    if (!filter.key.isEmpty()) {
        sql += QStringLiteral(" and 编号 like ?");
        // Matches the text anywhere in 编号. A % or _ in the filter keeps its like meaning.
        values << QLatin1Char('%') + filter.key + QLatin1Char('%');
    }
    std::vector<AuditRecord> records;
    if (!db.forEachRow(sql + QStringLiteral(" order by 序号"), values,
                       [&](const QVariantList& row) { records.push_back(auditRecordOf(row)); }))
        qCWarning(corvelDb) << "audit trail of" << db.path() << "unreadable:" << db.lastMessage();
    return records;
}

QStringList auditOperators(RegistryDb& db) {
    QStringList names;
    db.forEachRow(QStringLiteral("select distinct 操作员 from 操作日志 where 操作员<>'' order by 操作员"), {},
                  [&](const QVariantList& row) { names << row.value(0).toString(); });
    return names;
}

} // namespace corvel
