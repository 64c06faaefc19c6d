#pragma once

#include <QString>

namespace corvel {

class RegistryDb;

enum class UpgradeOutcome { Current, Upgraded, Failed };

// Brings a registry made by an earlier initial-database tool to the current schema: 制发文件 gets its
// never-reused key 记录号 (old rows keep their rowid as key), 用户表 a unique index on 操作员, 历史收文 its
// past-years index, the audit trail 操作日志, the recycle bin 回收站 and the electronic documents'
// fingerprints 电子文档指纹 their tables. All in one write transaction, taken before the file is copied
// beside itself (backupPath), so the copy is the file as it was. A failure leaves the file unchanged and logs
// its reason.
UpgradeOutcome upgradeRegistry(RegistryDb& db);

// Where the copy goes: "<name>-升级前.<suffix>" in the database's folder, numbered when taken.
QString upgradeBackupPath(const QString& databasePath);

} // namespace corvel
