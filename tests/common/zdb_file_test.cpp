/*
 * Checks ZdbFile, which keeps numbered fields and records in an SQLite file that may be encrypted
 * with a password. Created files reopen with their fields and records, and cursor moves and
 * in-place edits persist. Record writes are all-or-nothing, and damaged or foreign files are
 * refused with an error code. Field and record numbers start at 1, and a current record of 0 means
 * none.
 */
#include "common/zdb/zdb_file.h"

// Defined before the include so the header declares the keying functions of the encrypting build.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;

namespace {

// The fourth name carries a quote, a semicolon and a comment marker, so the tests show field names
// are stored and read back as data.
const QList<ZdbField> kFields = {{QStringLiteral("编号"), ZdbInteger, 0},
                                 {QStringLiteral("名称"), ZdbText, 20},
                                 {QStringLiteral("照片"), ZdbBytes, 0},
                                 {QStringLiteral("金额\"; drop table zdb_fields; --"), ZdbDouble, 0}};

class ZdbFileTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    // appendRecords takes field numbers, then rows, so fields 1, 2 and 4 are filled while 照片 stays
    // empty in both records.
    QString make(const QString& name, const QString& password = {}) {
        ZdbFile zdb;
        EXPECT_EQ(zdb.create(file(name), kFields, password), ZdbError::None);
        EXPECT_TRUE(zdb.appendRecords({1, 2, 4}, {{"1", "甲", "2.5"}, {"2", "乙'", "1000"}}));
        return file(name);
    }
    // Runs SQL on a plain file directly, to build files a .zdb reader must refuse.
    void sql(const QString& path, const char* statements) {
        // Opened without a key, so the files built here are plain SQLite.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    QTemporaryDir dir;
};

TEST_F(ZdbFileTest, FieldsAndRecordsSurviveReopening) {
    const QString path = make(QStringLiteral("a.zdb"));
    EXPECT_FALSE(ZdbFile::isEncrypted(path));
    ZdbFile zdb;
    ASSERT_EQ(zdb.open(path), ZdbError::None);
    ASSERT_EQ(zdb.fieldCount(), 4);
    EXPECT_EQ(zdb.fieldName(2), QStringLiteral("名称"));
    EXPECT_EQ(zdb.fieldType(3), ZdbBytes);
    // Numbers outside 1 to fieldCount give ZdbNone or an empty name instead of failing.
    EXPECT_EQ(zdb.fieldType(5), ZdbNone);
    EXPECT_EQ(zdb.fieldName(0), QString());
    EXPECT_EQ(zdb.recordCount(), 2);
    // A freshly opened file has no current record, so read returns empty until moveTo or next
    // picks one.
    EXPECT_EQ(zdb.read(QStringLiteral("名称")), QString()); // no current record yet
    ASSERT_TRUE(zdb.moveTo(2));
    EXPECT_EQ(zdb.read(QStringLiteral("名称")), QStringLiteral("乙'"));
    EXPECT_EQ(zdb.read(kFields[3].name), QStringLiteral("1000"));
    // Moving past the last record fails and resets the current record to 0.
    EXPECT_FALSE(zdb.next());
    EXPECT_EQ(zdb.currentRecord(), 0);
}

TEST_F(ZdbFileTest, ReplaceAndAppendBlankWriteThrough) {
    const QString path = make(QStringLiteral("a.zdb"));
    {
        ZdbFile zdb;
        ASSERT_EQ(zdb.open(path), ZdbError::None);
        ASSERT_TRUE(zdb.moveTo(1));
        EXPECT_TRUE(zdb.replace(QStringLiteral("名称"), QStringLiteral("丙")));
        EXPECT_FALSE(zdb.replace(QStringLiteral("没有"), QStringLiteral("x")));
        // appendBlank adds record 3 and makes it current, so the following replace fills its 编号
        // while its other fields stay empty.
        ASSERT_TRUE(zdb.appendBlank());
        EXPECT_EQ(zdb.currentRecord(), 3);
        EXPECT_TRUE(zdb.replace(QStringLiteral("编号"), QStringLiteral("7")));
    }
    ZdbFile zdb;
    ASSERT_EQ(zdb.open(path), ZdbError::None);
    const auto records = zdb.readRecords({1, 2});
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, (QList<QStringList>{{"1", "丙"}, {"2", "乙'"}, {"7", ""}}));
}

TEST_F(ZdbFileTest, EncryptedFileNeedsItsPassword) {
    const QString path = make(QStringLiteral("e.zdb"), QStringLiteral("秘密"));
    EXPECT_TRUE(ZdbFile::isEncrypted(path));
    ZdbFile zdb;
    // A missing and a wrong password give the same WrongPassword, and neither leaves the file
    // open.
    EXPECT_EQ(zdb.open(path), ZdbError::WrongPassword);
    EXPECT_EQ(zdb.open(path, QStringLiteral("错")), ZdbError::WrongPassword);
    EXPECT_FALSE(zdb.isOpen());
    ASSERT_EQ(zdb.open(path, QStringLiteral("秘密")), ZdbError::None);
    EXPECT_EQ(zdb.recordCount(), 2);
}

TEST_F(ZdbFileTest, WritingRecordsIsAllOrNothing) {
    const QString path = make(QStringLiteral("a.zdb"));
    ZdbFile zdb;
    ASSERT_EQ(zdb.open(path), ZdbError::None);
    // The second change skips a record number: nothing of the write stays.
    EXPECT_FALSE(zdb.writeRecords({2}, {{1, {"改"}}, {4, {"x"}}}));
    EXPECT_EQ(*zdb.readRecords({2}), (QList<QStringList>{{"甲"}, {"乙'"}}));
    // Record 3 is new here, so its 编号, not listed, reads back empty.
    ASSERT_TRUE(zdb.writeRecords({2}, {{2, {"己"}}, {3, {"庚"}}}));
    EXPECT_EQ(*zdb.readRecords({1, 2}), (QList<QStringList>{{"1", "甲"}, {"2", "己"}, {"", "庚"}}));
    // With the trailing 1, the file ends up holding one record after the change, as the count
    // below confirms.
    ASSERT_TRUE(zdb.writeRecords({2}, {{1, {"辛"}}}, 1));
    EXPECT_EQ(*zdb.readRecords({1, 2}), (QList<QStringList>{{"1", "辛"}}));
    EXPECT_EQ(zdb.recordCount(), 1);
}

TEST_F(ZdbFileTest, HostileFilesAreRefused) {
    const QString garbage = file(QStringLiteral("garbage.zdb"));
    QFile out(garbage);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(5000, '\x5a'));
    out.close();
    const QString foreign = file(QStringLiteral("foreign.zdb"));
    sql(foreign, "create table t(a)");
    const QString mismatch = file(QStringLiteral("mismatch.zdb"));
    // The mismatch file lists two fields against a one-column records table, and badtype uses an
    // unknown type number; both must be refused.
    sql(mismatch,
        "create table zdb_fields(number integer primary key, name text, type integer, size integer);"
        "insert into zdb_fields values(1,'a',3,0),(2,'b',10,0);"
        "create table zdb_records(a integer)");
    const QString badType = file(QStringLiteral("badtype.zdb"));
    sql(badType, "create table zdb_fields(number integer primary key, name text, type integer, size integer);"
                 "insert into zdb_fields values(1,'a',9,0);"
                 "create table zdb_records(a integer)");
    const QString truncated = file(QStringLiteral("truncated.zdb"));
    QFile::copy(make(QStringLiteral("whole.zdb")), truncated);
    // A valid file cut down to 700 bytes must also be refused.
    QFile::resize(truncated, 700);
    for (const QString& path : {garbage, foreign, mismatch, badType, truncated}) {
        ZdbFile zdb;
        const ZdbError error = zdb.open(path);
        // A damaged file may look encrypted, so either NotZdb or WrongPassword is accepted, as
        // long as nothing stays open.
        EXPECT_TRUE(error == ZdbError::NotZdb || error == ZdbError::WrongPassword) << path.toStdString();
        EXPECT_FALSE(zdb.isOpen());
    }
    ZdbFile zdb;
    // Opening a missing path reports Missing and does not create the file.
    EXPECT_EQ(zdb.open(file(QStringLiteral("missing.zdb"))), ZdbError::Missing);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("missing.zdb"))));
}

} // namespace
