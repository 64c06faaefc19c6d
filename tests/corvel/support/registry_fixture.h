#pragma once

#include "corvel/db/registry_db.h"

#include <QTemporaryDir>

namespace corvel_testing {

// A password unlike the delivered one, so tests never pass by accident with the default.
inline const QString kTestDbPassword = QStringLiteral("测试口令-xyz'%;");

// A registry database created in a temporary folder (year 2012, administrator 管理员 with password
// "123456") and open in db.
class TempRegistry {
public:
    explicit TempRegistry(const QString& dbPassword = kTestDbPassword);

    QString file(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString path;
    QString password;
    corvel::RegistryDb db;
};

// Inserts one incoming document with just its number (and a copy count, so integer columns are used).
bool insertIncoming(corvel::RegistryDb& db, const QString& table, const QString& number);

// Inserts the numbers prefix + 0001 … prefix + count into table in one transaction.
void fillIncoming(corvel::RegistryDb& db, const QString& table, const QString& prefix, int count);

} // namespace corvel_testing
