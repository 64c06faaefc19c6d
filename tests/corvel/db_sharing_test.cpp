#include "corvel/db/registry_db.h"
#include "support/registry_fixture.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using corvel::DbError;
using corvel::RegistryDb;
using corvel_testing::insertIncoming;
using corvel_testing::TempRegistry;

class RegistryDbSharing : public testing::TestWithParam<corvel_testing::Engine> {};

TEST_P(RegistryDbSharing, ANumberIsStoredOnceInEachCurrentClassTable) {
    TempRegistry registry(GetParam());
    RegistryDb other;
    ASSERT_TRUE(other.open(registry.path, registry.password));

    for (const QString& table :
         {QStringLiteral("承办文件"), QStringLiteral("传阅文件"), QStringLiteral("活动文件")}) {
        EXPECT_TRUE(insertIncoming(registry.db, table, QStringLiteral("20120001")));
        EXPECT_FALSE(insertIncoming(other, table, QStringLiteral("20120001"))) << table.toStdString();
        EXPECT_EQ(other.lastError(), DbError::Duplicate);
        EXPECT_FALSE(insertIncoming(registry.db, table, QStringLiteral("20120001")));
        EXPECT_EQ(registry.db.lastError(), DbError::Duplicate);
    }
    // Past years keep what the rollover copies, repeated numbers included.
    EXPECT_TRUE(insertIncoming(other, QStringLiteral("历史收文"), QStringLiteral("20120001")));
    EXPECT_TRUE(insertIncoming(other, QStringLiteral("历史收文"), QStringLiteral("20120001")));
}

TEST_P(RegistryDbSharing, TransactionsCommitOrRollBack) {
    TempRegistry registry(GetParam());
    RegistryDb other;
    ASSERT_TRUE(other.open(registry.path, registry.password));
    const QString count = QStringLiteral("select count(*) from 承办文件");

    ASSERT_TRUE(registry.db.beginTransaction());
    ASSERT_TRUE(insertIncoming(registry.db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    EXPECT_EQ(registry.db.scalarInteger(count), 1);
    EXPECT_EQ(other.scalarInteger(count), 0);
    registry.db.rollbackTransaction();
    EXPECT_EQ(registry.db.scalarInteger(count), 0);

    ASSERT_TRUE(registry.db.beginTransaction());
    ASSERT_TRUE(insertIncoming(registry.db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    ASSERT_TRUE(insertIncoming(registry.db, QStringLiteral("承办文件"), QStringLiteral("20120002")));
    ASSERT_TRUE(registry.db.commitTransaction());
    EXPECT_EQ(other.scalarInteger(count), 2);

    EXPECT_FALSE(registry.db.commitTransaction());
}

// A second workstation that writes while the first holds a transaction waits for it instead of failing.
TEST_P(RegistryDbSharing, AWriterWaitsForAnotherWritersTransaction) {
    TempRegistry registry(GetParam());
    RegistryDb other;
    ASSERT_TRUE(other.open(registry.path, registry.password));
    ASSERT_TRUE(registry.db.beginTransaction());
    ASSERT_TRUE(insertIncoming(registry.db, QStringLiteral("承办文件"), QStringLiteral("20120001")));

    bool committed = false;
    std::thread first([&] {
        QThread::msleep(300);
        committed = registry.db.commitTransaction();
    });
    const bool secondWrote = insertIncoming(other, QStringLiteral("承办文件"), QStringLiteral("20120002"));
    first.join();
    EXPECT_TRUE(committed);
    EXPECT_TRUE(secondWrote) << int(other.lastError());
    EXPECT_EQ(other.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 2);
}

INSTANTIATE_FOR_BOTH_ENGINES(RegistryDbSharing);
