/*
 * Tests opening an existing registry file: only the exact password opens it, and a missing,
 * foreign or empty file fails. A failed open always leaves the file on disk byte for byte
 * unchanged. fileHash takes a SHA-256 of the file's contents before and after to show this. A
 * failed open also ends any connection the object already held, and later calls then report that
 * nothing is open. Separate cases cover an unencrypted file and the journal mode.
 */
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "support/registry_fixture.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

using corvel::DbError;
using corvel::RegistryDb;
using corvel_testing::TempRegistry;

namespace {

// Returns an empty array when the file cannot be read, so a missing file never compares equal to a
// real hash.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

using testing_support::writeFile;

} // namespace

TEST(RegistryDbOpen, OpensWithItsPasswordOnly) {
    TempRegistry registry;
    registry.db.close();
    const QByteArray before = fileHash(registry.path);

    struct Case {
        QString password;
        bool opens;
    };
    // Refused cases include the empty string, the tool's default password and the right password
    // with a trailing space; only the exact password opens the file.
    const Case cases[] = {
        {QString(), false},
        {QStringLiteral("wrong"), false},
        {QStringLiteral("ce318ab口令-7062kqv"), false},
        {corvel_testing::kTestDbPassword + QLatin1Char(' '), false},
        {corvel_testing::kTestDbPassword, true},
    };
    for (const Case& c : cases) {
        RegistryDb db;
        EXPECT_EQ(db.open(registry.path, c.password), c.opens) << c.password.toStdString();
        EXPECT_EQ(db.isOpen(), c.opens);
        // Every wrong password reports NotADatabase and leaves path empty.
        EXPECT_EQ(db.lastError(), c.opens ? DbError::None : DbError::NotADatabase);
        EXPECT_EQ(db.path(), c.opens ? registry.path : QString());
        if (c.opens) {
            EXPECT_TRUE(db.query(QStringLiteral("select 操作员 from 用户表")));
            EXPECT_EQ(db.readText(QStringLiteral("操作员")), QStringLiteral("管理员"));
        }
    }
    EXPECT_EQ(fileHash(registry.path), before);
}

TEST(RegistryDbOpen, MissingOrForeignFilesFailUntouched) {
    TempRegistry registry;
    const QString missing = registry.file(QStringLiteral("missing.mdb"));
    const QString garbage = registry.file(QStringLiteral("garbage.mdb"));
    const QString empty = registry.file(QStringLiteral("empty.mdb"));
    // The header text sits after 4096 bytes rather than at the start, so the file is not a
    // database.
    writeFile(garbage, QByteArray(4096, 'x') + "SQLite format 3");
    writeFile(empty, {});

    RegistryDb db;
    EXPECT_FALSE(db.open(missing, registry.password));
    // Opening a missing file must not create it or a journal beside it.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral("-journal")));

    for (const QString& path : {garbage, empty}) {
        const QByteArray before = fileHash(path);
        for (const QString& password : {QString(), registry.password}) {
            EXPECT_FALSE(db.open(path, password)) << path.toStdString();
            EXPECT_EQ(db.lastError(), DbError::NotADatabase);
            EXPECT_FALSE(db.isOpen());
        }
        EXPECT_EQ(fileHash(path), before);
    }
}

TEST(RegistryDbOpen, FailedOpenClosesTheEarlierConnection) {
    TempRegistry registry;
    EXPECT_TRUE(registry.db.query(QStringLiteral("select * from 设置")));
    ASSERT_EQ(registry.db.recordCount(), 3);

    // A failed open on an open object ends the earlier connection. Afterwards, execute reports
    // NotOpen, the cursor is at its end and scalarInteger gives nullopt.
    EXPECT_FALSE(registry.db.open(registry.file(QStringLiteral("missing.mdb")), registry.password));
    EXPECT_FALSE(registry.db.isOpen());
    EXPECT_EQ(registry.db.recordCount(), 0);
    EXPECT_FALSE(registry.db.execute(QStringLiteral("delete from 设置")));
    EXPECT_EQ(registry.db.lastError(), DbError::NotOpen);
    EXPECT_FALSE(registry.db.query(QStringLiteral("select * from 设置")));
    EXPECT_TRUE(registry.db.atEnd());
    EXPECT_EQ(registry.db.scalarInteger(QStringLiteral("select count(*) from 设置")), std::nullopt);
}

TEST(RegistryDbOpen, PlainFileOpensWithoutPassword) {
    // An empty password creates an unencrypted file with the standard SQLite header, and that file
    // then refuses any password.
    TempRegistry registry{QString()};
    EXPECT_TRUE(registry.db.isOpen());
    QFile file(registry.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(16), QByteArray("SQLite format 3", 16));
    registry.db.close();
    EXPECT_FALSE(registry.db.open(registry.path, QStringLiteral("any")));
}

// Shared files need a rollback journal; how writers wait for each other is tested with a lock held by
// another process (db_sharing_test).
TEST(RegistryDbOpen, UsesRollbackJournal) {
    TempRegistry registry;
    // The delete mode keeps a rollback journal next to the file instead of a write-ahead log.
    EXPECT_TRUE(registry.db.query(QStringLiteral("pragma journal_mode")));
    EXPECT_EQ(registry.db.readText(QStringLiteral("journal_mode")), QStringLiteral("delete"));
}
