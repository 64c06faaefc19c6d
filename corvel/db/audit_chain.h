#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace corvel {

class RegistryDb;

// One entry of the audit trail as stored.
struct AuditRecord {
    qint64 sequence = 0; // 序号
    QString time;        // storage text "YYYY-MM-DD HH:MM:SS"
    QString operatorName;
    QString workstation;
    QString action;
    QString table;
    QString key;
    QString changes;
    QString previousHash;
    QString hash;
};

// An entry from a row selected with kAuditColumns.
AuditRecord auditRecordOf(const QVariantList& row);

// SHA-256 (hex) over the entry's content and previousHash.
QString auditHash(const AuditRecord& record);

struct ChainCheck {
    bool readable = true;              // false: the trail could not be read
    qint64 entries = 0;                // entries checked
    std::optional<qint64> firstBroken; // 序号 of the first entry whose hash or link does not hold
};

// Walks the whole trail in order and recomputes every hash and link.
ChainCheck verifyAuditChain(RegistryDb& db);

// The columns of 操作日志 in the order AuditRecord lists them, for selects.
inline const QString kAuditColumns =
    QStringLiteral("序号,时间,操作员,工作站,操作,数据表,编号,变更,前哈希,哈希");

} // namespace corvel
