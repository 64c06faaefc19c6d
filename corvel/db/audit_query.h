#pragma once

#include "corvel/db/audit_chain.h"

#include <QDate>
#include <vector>

namespace corvel {

// What the audit viewer asks for; an empty or invalid part does not restrict.
struct AuditFilter {
    QDate from; // first day, inclusive
    QDate to;   // last day, inclusive
    QString operatorName;
    QString action;
    QString key; // part of the number
};

// The matching entries in the order they were written; an unreadable trail gives none.
std::vector<AuditRecord> auditRecords(RegistryDb& db, const AuditFilter& filter);

// The operators named in the trail, for the viewer's choice.
QStringList auditOperators(RegistryDb& db);

} // namespace corvel
