/*
 * Builds throwaway registry databases for tests. TempRegistry creates one with a fixed
 * administrator and year, either as a file in its temporary folder or as a fresh database on the
 * shared test server, and then opens it in db with the given password. Setup failures become gtest
 * failures rather than exceptions. insertIncoming adds a bare numbered row to an incoming table,
 * and fillIncoming adds a numbered run of them inside one transaction.
 */
#include "support/registry_fixture.h"

#include "corvel/db/registry_creation.h"
#include "server/test_server.h"

#include <gtest/gtest.h>

namespace corvel_testing {

std::string engineName(const testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::File ? "File" : "Server";
}

TempRegistry::TempRegistry(const QString& dbPassword) : TempRegistry(Engine::File, dbPassword) {}

TempRegistry::TempRegistry(Engine engine, const QString& dbPassword) : password(dbPassword) {
    corvel::NewRegistry registry;
    registry.databasePassword = password;
    registry.adminName = QStringLiteral("管理员");
    registry.adminPassword = QStringLiteral("123456");
    registry.year = QStringLiteral("2012");
    QString error;
    if (engine == Engine::File) {
        path = dir_.filePath(QStringLiteral("swdata.mdb"));
        registry.path = path;
        EXPECT_TRUE(corvel::createRegistryDatabase(registry, error)) << error.toStdString();
    } else {
        TestServer& server = TestServer::instance();
        path = server.newDatabase();
        if (path.isEmpty()) {
            ADD_FAILURE() << "no test server: " << server.problem().toStdString();
            // Without a server, db is left unopened and the test carries on with the recorded
            // failure.
            return;
        }
        registry.path = path;
        EXPECT_TRUE(corvel::createServerRegistry(registry, error)) << error.toStdString();
    }
    EXPECT_TRUE(db.open(path, password)) << db.lastMessage().toStdString();
}

bool insertIncoming(corvel::RegistryDb& db, const QString& table, const QString& number) {
    return db.execute(QStringLiteral("insert into %1 (文件编号, 份数) values (?, 1)").arg(table), {number});
}

void fillIncoming(corvel::RegistryDb& db, const QString& table, const QString& prefix, int count) {
    ASSERT_TRUE(db.beginTransaction());
    for (int i = 1; i <= count; ++i)
        ASSERT_TRUE(
            insertIncoming(db, table, prefix + QString::number(i).rightJustified(4, QLatin1Char('0'))));
    ASSERT_TRUE(db.commitTransaction());
}

} // namespace corvel_testing
