#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace corvel {

class RegistryDb;

// The actions of the audit trail, as its 操作 column names them.
namespace audit {
inline const QString kRegister = QStringLiteral("登记");
inline const QString kModify = QStringLiteral("修改");
inline const QString kClassMove = QStringLiteral("移类");
inline const QString kDelete = QStringLiteral("删除");
inline const QString kSheetNumber = QStringLiteral("写打印单号");
inline const QString kEdocAdded = QStringLiteral("增加电子文档");
inline const QString kEdocRemoved = QStringLiteral("删除电子文档");
inline const QString kLookupAdded = QStringLiteral("增加字典项");
inline const QString kLookupChanged = QStringLiteral("修改字典项");
inline const QString kLookupDeleted = QStringLiteral("删除字典项");
inline const QString kOperatorAdded = QStringLiteral("增加操作员");
inline const QString kOperatorDeleted = QStringLiteral("删除操作员");
inline const QString kLoginSucceeded = QStringLiteral("登录成功");
inline const QString kLoginFailed = QStringLiteral("登录失败");
inline const QString kRollover = QStringLiteral("年度结转");
inline const QString kClearYear = QStringLiteral("清空当年收文");
inline const QString kClearOutgoing = QStringLiteral("清空发文");
inline const QString kBackup = QStringLiteral("数据备份");
inline const QString kRestore = QStringLiteral("数据恢复");
inline const QString kImport = QStringLiteral("导入承办数据");
inline const QString kRekey = QStringLiteral("修改数据库口令");
inline const QString kPasswordChanged = QStringLiteral("修改登录密码");
inline const QString kBinned = QStringLiteral("移入回收站");
inline const QString kUnbinned = QStringLiteral("从回收站恢复");
inline const QString kPurged = QStringLiteral("彻底删除");
inline const QString kRerecorded = QStringLiteral("重新记录指纹");
// Every action, in the order the viewer offers them.
QStringList actions();
} // namespace audit

// One change as the trail records it. before and after hold field values by name; the entry keeps only
// the fields whose values differ (NULL, missing and "" count as the same).
struct AuditEntry {
    QString action;
    QString table;
    QString key; // registration number, outgoing key, lookup value or operator name
    QVariantMap before;
    QVariantMap after;
};

// Appends the entry, chained to the last one, inside the caller's write transaction, so that it stands or
// falls with the change. False (and nothing written) outside a transaction or on a failed statement.
bool appendAudit(RegistryDb& db, const AuditEntry& entry);

// Appends the entry in a transaction of its own: for events that change nothing else (a login).
bool recordAudit(RegistryDb& db, const AuditEntry& entry);

// One statement and its entry in a transaction of their own; on any failure neither is written, the
// reason is logged and lastError() tells the statement's error kind.
bool executeAudited(RegistryDb& db, const QString& sql, const QVariantList& values, const AuditEntry& entry);

// {"old": {...}, "new": {...}} of the fields that changed, as the 变更 column holds it.
QString changesJson(const QVariantMap& before, const QVariantMap& after);

// A stored row by its key column, as before and after of an entry take it; nullopt when there is none.
std::optional<QVariantMap> storedRow(RegistryDb& db, const QString& table, const QString& keyColumn,
                                     const QVariant& key);

} // namespace corvel
