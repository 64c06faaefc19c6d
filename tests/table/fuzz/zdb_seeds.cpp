// Writes sound .zdb files and near misses into a folder, as the fuzzer's starting corpus.
#include "common/zdb/zdb_file.h"

// This must come before the header, which reads it when it is included.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "seed_folder.h"

#include <QDir>

using namespace common;

namespace {
// Creates or opens a database at path with plain SQLite calls, bypassing ZdbFile so the near
// misses can break its rules, and runs sql as one script.
bool rawFile(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Called even when opening failed, since sqlite3_open_v2 may still hand back a handle; closing
    // a null handle does nothing.
    sqlite3_close_v2(db);
    return ok;
}
} // namespace

// Exits with 2 for a bad command line or folder, with 1 when any seed cannot be made, and with 0
// otherwise.
int main(int argc, char** argv) {
    const std::optional<QDir> folder = seedFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& dir = *folder;
    // Old files are removed first, because on a second run rawFile's create table statements would
    // fail on the existing tables.
    for (const QString& name : dir.entryList(QDir::Files))
        QFile::remove(dir.filePath(name));
    ZdbFile every;
    QList<ZdbField> fields;
    // One field for each type from 1 to 12 except 9. Fields of ZdbText type get a size of 20 and
    // the rest get 0.
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12})
        fields.append({QStringLiteral("字段%1").arg(type), type, type == ZdbText ? 20 : 0});
    // Two records filling fields 1, 2, 5, 8 and 9, with an empty value, a value in quotes and
    // 1e300 among them.
    if (every.create(dir.filePath(QStringLiteral("every-type.zdb")), fields) != ZdbError::None ||
        !every.appendRecords({1, 2, 5, 8, 9}, {{"1", "-2", "2.5", "2024-03-02 13:45:00", "文本"},
                                               {"255", "7", "1e300", "", "\"引号\""}}))
        return 1;
    ZdbFile empty;
    if (empty.create(dir.filePath(QStringLiteral("no-records.zdb")),
                     {{QStringLiteral("名称"), ZdbText, 0}}) != ZdbError::None)
        return 1;
    // Near misses: gap.zdb numbers its fields 1 and 3, view.zdb makes zdb_records a view, and
    // trigger.zdb deletes every field definition when a record is inserted, which zdb_fuzz's
    // appendBlank would set off.
    const bool ok =
        rawFile(dir.filePath(QStringLiteral("gap.zdb")),
                "create table zdb_fields(number integer primary key, name text, type integer, size integer);"
                "insert into zdb_fields values(1,'a',10,0),(3,'b',10,0);"
                "create table zdb_records(a text, b text);") &&
        rawFile(dir.filePath(QStringLiteral("view.zdb")),
                "create table zdb_fields(number integer primary key, name text, type integer, size integer);"
                "insert into zdb_fields values(1,'a',3,0);"
                "create table t(a integer); insert into t values(5);"
                "create view zdb_records as select a from t;") &&
        rawFile(dir.filePath(QStringLiteral("trigger.zdb")),
                "create table zdb_fields(number integer primary key, name text, type integer, size integer);"
                "insert into zdb_fields values(1,'a',10,0);"
                "create table zdb_records(a text); insert into zdb_records values('x');"
                "create trigger t after insert on zdb_records begin delete from zdb_fields; end;");
    return ok ? 0 : 1;
}
