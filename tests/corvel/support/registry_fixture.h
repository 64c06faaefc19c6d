#pragma once

#include "corvel/db/registry_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace corvel_testing {

// A password unlike the delivered one, so tests never pass by accident with the default.
inline const QString kTestDbPassword = QStringLiteral("测试口令-xyz'%;");

// Where a registry lives: a file, or a database on the test process's own server.
enum class Engine { File, Server };

// Instantiates a parameterised suite for both engines: one list of cases, run on each.
#define INSTANTIATE_FOR_BOTH_ENGINES(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                                 \
                             testing::Values(corvel_testing::Engine::File, corvel_testing::Engine::Server),  \
                             corvel_testing::engineName)

std::string engineName(const testing::TestParamInfo<Engine>& info);
inline void PrintTo(Engine engine, std::ostream* out) {
    *out << (engine == Engine::File ? "file" : "server");
}

// A registry database created in a temporary folder (year 2012, administrator 管理员 with password
// "123456") and open in db; on a server the folder still serves as the program's folder.
class TempRegistry {
public:
    explicit TempRegistry(const QString& dbPassword = kTestDbPassword);
    explicit TempRegistry(Engine engine, const QString& dbPassword = kTestDbPassword);

    QString file(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString path; // the file, or the server's address
    QString password;
    corvel::RegistryDb db;
};

// Inserts one incoming document with just its number (and a copy count, so integer columns are used).
bool insertIncoming(corvel::RegistryDb& db, const QString& table, const QString& number);

// Inserts the numbers prefix + 0001 … prefix + count into table in one transaction.
void fillIncoming(corvel::RegistryDb& db, const QString& table, const QString& prefix, int count);

} // namespace corvel_testing
