/*
 * Tests that several RegistryDb connections and processes can share one registry file. Most tests
 * run once per engine. Each test builds a TempRegistry and often opens a second connection on the
 * same path and password. It then checks that duplicates are refused across connections, that
 * transactions stay hidden until commit, that a writer waits for another writer's transaction,
 * that numbers handed out by concurrent child processes are gapless, and that an external
 * exclusive lock is waited out. The child programs come from CORVEL_REGISTER_CHILD and
 * CORVEL_LOCK_CHILD and take their settings as command-line arguments.
 */
#include "corvel/db/audit_chain.h"
#include "corvel/db/registry_db.h"
#include "support/registry_fixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using corvel::DbError;
using corvel::RegistryDb;
using corvel_testing::insertIncoming;
using corvel_testing::TempRegistry;

// Parameterised by engine; INSTANTIATE_FOR_BOTH_ENGINES at the end runs every TEST_P here once per
// engine.
class RegistryDbSharing : public testing::TestWithParam<corvel_testing::Engine> {};

TEST_P(RegistryDbSharing, ANumberIsStoredOnceInEachCurrentClassTable) {
    TempRegistry registry(GetParam());
    RegistryDb other;
    ASSERT_TRUE(other.open(registry.path, registry.password));

    for (const QString& table :
         {QStringLiteral("承办文件"), QStringLiteral("传阅文件"), QStringLiteral("活动文件")}) {
        EXPECT_TRUE(insertIncoming(registry.db, table, QStringLiteral("20120001")));
        // The second connection is refused right after the first one's insert, so the duplicate
        // check sees rows written through any connection.
        EXPECT_FALSE(insertIncoming(other, table, QStringLiteral("20120001"))) << table.toStdString();
        EXPECT_EQ(other.lastError(), DbError::Duplicate);
        EXPECT_FALSE(insertIncoming(registry.db, table, QStringLiteral("20120001")));
        EXPECT_EQ(registry.db.lastError(), DbError::Duplicate);
    }
    // Past years keep what the rollover copies, repeated numbers included.
    EXPECT_TRUE(insertIncoming(other, QStringLiteral("历史收文"), QStringLiteral("20120001")));
    // The repeated insert succeeds, so the one-number rule covers only the three current tables.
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
    // The open transaction's row is visible to its own connection but not to the other one.
    EXPECT_EQ(other.scalarInteger(count), 0);
    registry.db.rollbackTransaction();
    EXPECT_EQ(registry.db.scalarInteger(count), 0);

    ASSERT_TRUE(registry.db.beginTransaction());
    ASSERT_TRUE(insertIncoming(registry.db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    ASSERT_TRUE(insertIncoming(registry.db, QStringLiteral("承办文件"), QStringLiteral("20120002")));
    ASSERT_TRUE(registry.db.commitTransaction());
    EXPECT_EQ(other.scalarInteger(count), 2);

    // No transaction is open after the commit, so a second commit reports failure.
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
        // The delay makes the other connection's insert start while this transaction still holds
        // the write, so the insert has to wait rather than fail.
        QThread::msleep(300);
        committed = registry.db.commitTransaction();
    });
    // Runs on the main thread at the same time as the commit thread; committed is only read after
    // join, which orders it after the thread's write.
    const bool secondWrote = insertIncoming(other, QStringLiteral("承办文件"), QStringLiteral("20120002"));
    first.join();
    EXPECT_TRUE(committed);
    EXPECT_TRUE(secondWrote) << int(other.lastError());
    EXPECT_EQ(other.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 2);
}

// Workstations registering back to back, each taking the next number inside its store: every document is
// stored at its first attempt, under numbers that neither repeat nor leave a gap.
TEST_P(RegistryDbSharing, WorkstationsRegisteringAtOnceNeitherRepeatNorLoseANumber) {
    TempRegistry registry(GetParam());
    constexpr int kEach = 300;
    const QStringList stations{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QString& name : stations) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessChannelMode(QProcess::ForwardedChannels);
        processes.back()->start(QStringLiteral(CORVEL_REGISTER_CHILD),
                                {registry.path, registry.password, QString::number(kEach), name});
    }
    for (const auto& process : processes) {
        // Ten minutes per child, for 300 registrations each.
        ASSERT_TRUE(process->waitForFinished(600000));
        EXPECT_EQ(process->exitCode(), 0);
    }
    RegistryDb& db = registry.db;
    QStringList expected, numbers, perStation;
    // Three stations times 300 gives 20120001 to 20120900, zero-padded to four digits (i = 7 gives
    // 20120007). Equal lengths keep text order the same as numeric order.
    for (int i = 1; i <= kEach * int(stations.size()); ++i)
        expected << QStringLiteral("2012%1").arg(i, 4, 10, QLatin1Char('0'));
    db.forEachRow(QStringLiteral("select 文件编号 from 承办文件 order by 文件编号"), {},
                  [&](const QVariantList& row) { numbers << row[0].toString(); });
    // One count per 发文单位 group. The group order does not matter because every count should be
    // kEach.
    db.forEachRow(QStringLiteral("select count(*) from 承办文件 group by 发文单位"), {},
                  [&](const QVariantList& row) { perStation << row[0].toString(); });
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(perStation, QStringList(stations.size(), QString::number(kEach)));
    // One audit entry per registration, and the chain must verify without a break.
    const corvel::ChainCheck chain = corvel::verifyAuditChain(db);
    EXPECT_EQ(chain.entries, kEach * int(stations.size()));
    EXPECT_EQ(chain.firstBroken, std::nullopt);
}

INSTANTIATE_FOR_BOTH_ENGINES(RegistryDbSharing);

// Another process holds the file's exclusive lock for longer than writers used to wait (five seconds): a
// read and a save wait for it and then succeed.
TEST(RegistryFileSharing, ALockHeldLongerThanAMomentDelaysButNeverFailsAReadOrASave) {
    TempRegistry registry;
    for (const bool save : {false, true}) {
        QProcess holder;
        holder.start(QStringLiteral(CORVEL_LOCK_CHILD),
                     {registry.path, registry.password, QStringLiteral("6000")});
        // Waiting for the child's "locked" line makes sure the lock is held before the timer
        // starts.
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));
        QElapsedTimer waited;
        waited.start();
        if (save)
            EXPECT_TRUE(insertIncoming(registry.db, QStringLiteral("承办文件"), QStringLiteral("20120001")))
                << int(registry.db.lastError()) << registry.db.lastMessage().toStdString();
        else
            EXPECT_EQ(registry.db.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 0)
                << registry.db.lastMessage().toStdString();
        // More than five seconds elapsed proves the call waited for the lock instead of returning
        // early.
        EXPECT_GT(waited.elapsed(), 5000) << "the lock was waited for";
        ASSERT_TRUE(holder.waitForFinished(20000));
        EXPECT_EQ(holder.exitCode(), 0);
    }
    // Only the save round inserted a row, so one row remains.
    EXPECT_EQ(registry.db.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 1);
}
