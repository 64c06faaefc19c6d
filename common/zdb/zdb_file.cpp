/*
 * Stores a table of records in an SQLCipher database. zdb_fields lists each field by number, name,
 * type and size, and zdb_records holds one column per field in the same order. ZdbFile opens or
 * creates such a file and checks that the two tables agree. It addresses records by a 1-based
 * number that indexes a cached list of row ids in rowid order, and moveTo sets the current record
 * that read and replace act on. Bulk writes run in one transaction and afterwards drop the cached
 * ids, so these are read again on next use. Every failure goes through fail, which records and
 * logs it.
 */
#include "common/zdb/zdb_file.h"

#include "common/sqlcipher/sqlcipher_open.h"
#include "common/text/sql_identifier.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(commonZdb, "common.zdb")

namespace common {

namespace {

// Most fields a file may have, checked both on create and on open.
constexpr int kMaxFields = 1000;
// How long a call waits on a locked database before giving up.
constexpr int kBusyTimeoutMs = 5000;
// The first 16 bytes of an unencrypted SQLite file, the terminating null included.
const QByteArray kPlainHeader("SQLite format 3\0", 16);

// Column affinity for a field type; any type not listed is declared text.
const char* declaredType(int type) {
    switch (type) {
    case ZdbByte:
    case ZdbShort:
    case ZdbInteger:
    case ZdbLong:
    case ZdbLogical:
        return "integer";
    case ZdbFloat:
    case ZdbDouble:
        return "real";
    case ZdbBytes:
        return "blob";
    default:
        return "text";
    }
}

// A prepared statement that finalizes itself.
class Statement {
public:
    // The statement stays null when preparation fails. ok() reports this, and sqlite3_finalize
    // accepts null.
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
            stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // An empty text is stored as an empty field (NULL), whatever the field's type.
    bool bindText(int position, const QString& value) {
        // Because empty text is stored as NULL, text() reads it back as an empty string.
        if (value.isEmpty())
            return sqlite3_bind_null(stmt_, position) == SQLITE_OK;
        const QByteArray bytes = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local QByteArray is gone once
        // this returns.
        return sqlite3_bind_text(stmt_, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    bool bindInt(int position, qint64 value) {
        return sqlite3_bind_int64(stmt_, position, value) == SQLITE_OK;
    }
    int step() { return sqlite3_step(stmt_); }
    // reset alone keeps the bindings. Clearing them makes any parameter left unbound NULL for the
    // next row.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    qint64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Real numbers without the engine's trailing ".0": 1000, 2.5.
    QString text(int column) const {
        // Floats are formatted here so that 1000.0 reads as 1000; other types use SQLite's own
        // text conversion.
        if (sqlite3_column_type(stmt_, column) == SQLITE_FLOAT)
            return realText(column);
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(stmt_, column)) : QString();
    }
    // The same as text, without a string of its own.
    void appendText(int column, TextBlock& block) const {
        if (sqlite3_column_type(stmt_, column) == SQLITE_FLOAT)
            return block.append(realText(column));
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // A NULL column appends an empty cell, so the block keeps one cell per column.
        block.appendUtf8(bytes, bytes ? sqlite3_column_bytes(stmt_, column) : 0);
    }

private:
    QString realText(int column) const {
        // 'g' with 15 significant digits drops trailing zeros: 2.5 stays 2.5 and 1000.0 becomes
        // 1000.
        return QString::number(sqlite3_column_double(stmt_, column), 'g', 15);
    }

    sqlite3_stmt* stmt_ = nullptr;
};

// Field numbers count from 1, hence number - 1.
QString columnList(const QList<ZdbField>& fields, const QList<int>& numbers) {
    QStringList names;
    for (int number : numbers)
        names << quotedIdentifier(fields.value(number - 1).name);
    return names.join(QLatin1Char(','));
}

QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

} // namespace

// Valid types form two ranges of the enumeration: ZdbByte to ZdbDateTime, and ZdbText to ZdbMemo.
bool isZdbType(int type) {
    return (type >= ZdbByte && type <= ZdbDateTime) || (type >= ZdbText && type <= ZdbMemo);
}

// Only types from ZdbShort to ZdbDouble are summable, so ZdbByte is not.
bool isSummableZdbType(int type) {
    return type >= ZdbShort && type <= ZdbDouble;
}

ZdbFile::~ZdbFile() {
    close();
}

// A non-empty file is taken as encrypted when its size is a multiple of 1024 and its first 16
// bytes are not the plain header.
bool ZdbFile::isEncrypted(const QString& path) {
    // An encrypted file is a whole number of the engine's pages.
    constexpr qint64 kEncryptedPage = 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || file.size() % kEncryptedPage != 0)
        return false;
    return file.read(kPlainHeader.size()) != kPlainHeader;
}

// Returns the object to its unconnected state. A second call finds db_ null and only clears the
// already empty members.
void ZdbFile::close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    fields_.clear();
    rowIds_.clear();
    rowIdsRead_ = false;
    current_ = 0;
}

// Each connect first closes any open file, so one object holds one file at a time.
ZdbError ZdbFile::connect(const QString& path, const QString& password, int flags) {
    close();
    QString message;
    // One thread uses a file: the engine's own locking of each call is not needed.
    if (common::openSqlCipher(path, password, flags | SQLITE_OPEN_NOMUTEX, kBusyTimeoutMs, &db_, &message) !=
        SQLITE_OK) {
        fail(QStringLiteral("open: ") + message);
        return ZdbError::Failed;
    }
    path_ = path;
    return ZdbError::None;
}

// Every check runs before anything is written: the path must not exist, names must be non-empty,
// unique and of a valid type, and there must be 1 to 1000 fields.
ZdbError ZdbFile::create(const QString& path, const QList<ZdbField>& fields, const QString& password) {
    if (QFileInfo::exists(path))
        return ZdbError::Exists;
    QSet<QString> names;
    for (const ZdbField& field : fields) {
        if (field.name.isEmpty() || !isZdbType(field.type) || names.contains(field.name))
            return ZdbError::Failed;
        names.insert(field.name);
    }
    if (fields.isEmpty() || fields.size() > kMaxFields)
        return ZdbError::Failed;
    if (connect(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != ZdbError::None)
        return ZdbError::Failed;
    QStringList columns;
    for (const ZdbField& field : fields)
        columns << quotedIdentifier(field.name) + QLatin1Char(' ') + QLatin1String(declaredType(field.type));
    // Both tables and the field rows are created inside one transaction. On any failure the file
    // is closed and removed.
    bool ok =
        run("begin") && run("create table zdb_fields(number integer primary key, name text not null unique, "
                            "type integer not null, size integer not null default 0)");
    ok = ok &&
         run(QStringLiteral("create table zdb_records(%1)").arg(columns.join(QLatin1Char(','))).toUtf8());
    Statement insert(db_, QStringLiteral("insert into zdb_fields(number, name, type, size) values(?,?,?,?)"));
    ok = ok && insert.ok();
    // Fields are numbered from 1 in the order given. The reset after each row readies the
    // statement for the next row.
    for (qsizetype i = 0; ok && i < fields.size(); ++i) {
        ok = insert.bindInt(1, i + 1) && insert.bindText(2, fields[i].name) &&
             insert.bindInt(3, fields[i].type) && insert.bindInt(4, fields[i].size) &&
             insert.step() == SQLITE_DONE;
        insert.reset();
    }
    ok = ok && run("commit");
    if (!ok) {
        fail(QStringLiteral("create"));
        close();
        QFile::remove(path);
        return ZdbError::Failed;
    }
    fields_ = fields;
    // A new file has no records, so the empty id list is already correct.
    rowIdsRead_ = true;
    return ZdbError::None;
}

ZdbError ZdbFile::open(const QString& path, const QString& password) {
    if (!QFileInfo(path).isFile()) {
        close();
        return ZdbError::Missing;
    }
    // Read-write is tried first and read-only second, so a file that cannot be opened for writing
    // can still be read.
    if (connect(path, password, SQLITE_OPEN_READWRITE) != ZdbError::None &&
        connect(path, password, SQLITE_OPEN_READONLY) != ZdbError::None)
        return ZdbError::Failed;
    // The first real read shows whether the key fits. A wrong key and a file that is not a
    // database both give SQLITE_NOTADB, and isEncrypted decides which of the two is reported.
    const int rc = sqlite3_exec(db_, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        fail(QStringLiteral("read"));
        close();
        return rc == SQLITE_NOTADB && isEncrypted(path) ? ZdbError::WrongPassword : ZdbError::NotZdb;
    }
    // The row ids are read with the records; a record table without them is refused here.
    if (!loadStructure() || !Statement(db_, QStringLiteral("select rowid from zdb_records")).ok()) {
        qCWarning(commonZdb) << "not a .zdb file:" << path << lastError_;
        close();
        return ZdbError::NotZdb;
    }
    return ZdbError::None;
}

// The field table must describe exactly the record table's columns, in order.
bool ZdbFile::loadStructure() {
    Statement fields(db_, QStringLiteral("select number, name, type, size from zdb_fields order by number"));
    if (!fields.ok())
        return fail(QStringLiteral("no field table"));
    QList<ZdbField> read;
    QSet<QString> names;
    int rc;
    while ((rc = fields.step()) == SQLITE_ROW) {
        ZdbField field{fields.text(1), int(fields.integer(2)), int(fields.integer(3))};
        // Fields must be numbered 1, 2, 3 and so on without gaps, be uniquely named and have a
        // valid type.
        if (fields.integer(0) != read.size() + 1 || field.name.isEmpty() || !isZdbType(field.type) ||
            names.contains(field.name) || read.size() >= kMaxFields)
            return fail(QStringLiteral("bad field table"));
        names.insert(field.name);
        read << field;
    }
    if (rc != SQLITE_DONE || read.isEmpty())
        return fail(QStringLiteral("bad field table"));
    Statement columns(db_, QStringLiteral("pragma table_info(zdb_records)"));
    if (!columns.ok())
        return fail(QStringLiteral("no record table"));
    qsizetype index = 0;
    while ((rc = columns.step()) == SQLITE_ROW) {
        if (index >= read.size() || columns.text(1) != read[index].name)
            return fail(QStringLiteral("record table does not match the fields"));
        ++index;
    }
    // A record table with fewer columns than fields fails here; one with more columns fails inside
    // the loop.
    if (rc != SQLITE_DONE || index != read.size())
        return fail(QStringLiteral("record table does not match the fields"));
    fields_ = read;
    return true;
}

const QVector<qint64>& ZdbFile::rowIds() const {
    // rowIds_ is loaded on first use even through a const call. If loading fails, the list stays
    // empty and unmarked and is tried again on the next call.
    if (!rowIdsRead_ && db_)
        loadRowIds();
    return rowIds_;
}

// On a read error the list is emptied and left unmarked, so the next use reads it again.
bool ZdbFile::loadRowIds() const {
    rowIds_.clear();
    rowIdsRead_ = false;
    Statement ids(db_, QStringLiteral("select rowid from zdb_records order by rowid"));
    if (!ids.ok())
        return fail(QStringLiteral("records"));
    int rc;
    while ((rc = ids.step()) == SQLITE_ROW)
        rowIds_ << ids.integer(0);
    if (rc != SQLITE_DONE) {
        rowIds_.clear();
        return fail(QStringLiteral("records"));
    }
    rowIdsRead_ = true;
    return true;
}

QString ZdbFile::fieldName(int number) const {
    return number >= 1 && number <= fields_.size() ? fields_[number - 1].name : QString();
}

int ZdbFile::fieldType(int number) const {
    return number >= 1 && number <= fields_.size() ? fields_[number - 1].type : ZdbNone;
}

int ZdbFile::fieldNumber(const QString& name) const {
    for (qsizetype i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name)
            return int(i + 1);
    return 0;
}

// Record numbers index the row-id list from 1. Any number outside it sets the current record to 0,
// which read and replace refuse.
bool ZdbFile::moveTo(int record) {
    const bool inside = record >= 1 && record <= rowIds().size();
    current_ = inside ? record : 0;
    return inside;
}

QString ZdbFile::read(const QString& fieldName) const {
    if (current_ == 0 || fieldNumber(fieldName) == 0)
        return {};
    Statement select(
        db_, QStringLiteral("select %1 from zdb_records where rowid = ?").arg(quotedIdentifier(fieldName)));
    // The record number maps to rowIds_[current_ - 1]. If no row has that id, the result is an
    // empty text.
    if (!select.ok() || !select.bindInt(1, rowIds_[current_ - 1]) || select.step() != SQLITE_ROW)
        return {};
    return select.text(0);
}

bool ZdbFile::replace(const QString& fieldName, const QString& value) {
    if (current_ == 0 || fieldNumber(fieldName) == 0)
        return false;
    Statement update(
        db_,
        QStringLiteral("update zdb_records set %1 = ? where rowid = ?").arg(quotedIdentifier(fieldName)));
    if (!update.ok() || !update.bindText(1, value) || !update.bindInt(2, rowIds_[current_ - 1]) ||
        update.step() != SQLITE_DONE)
        return fail(QStringLiteral("replace"));
    return true;
}

bool ZdbFile::appendBlank() {
    // The new record's number counts those before it.
    if (!db_ || (!rowIdsRead_ && !loadRowIds()) || !run("insert into zdb_records default values"))
        return fail(QStringLiteral("append"));
    // The ids were loaded before the insert, so the new id goes to the end of a complete list and
    // becomes the current record.
    rowIds_ << sqlite3_last_insert_rowid(db_);
    current_ = int(rowIds_.size());
    return true;
}

// Reads the chosen columns of every record in rowid order into one TextBlock, row by row. The row
// ids come from the same query and fill the cache when it was empty, so record numbers match the
// rows returned.
std::optional<TextBlock> ZdbFile::readTexts(const QList<int>& fieldNumbers) const {
    if (!db_ || fieldNumbers.isEmpty())
        return std::nullopt;
    Statement select(db_, QStringLiteral("select rowid, %1 from zdb_records order by rowid")
                              .arg(columnList(fields_, fieldNumbers)));
    if (!select.ok())
        return std::nullopt;
    const int columns = int(fieldNumbers.size());
    TextBlock texts(columns);
    // rowIds_ may still be empty here, in which case nothing is reserved.
    texts.reserveRows(rowIds_.size());
    QVector<qint64> ids;
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        ids << select.integer(0);
        for (int column = 1; column <= columns; ++column)
            select.appendText(column, texts);
    }
    if (rc != SQLITE_DONE) {
        fail(QStringLiteral("records"));
        return std::nullopt;
    }
    if (!rowIdsRead_) {
        rowIds_ = std::move(ids);
        rowIdsRead_ = true;
    }
    return texts;
}

std::optional<QList<QStringList>> ZdbFile::readRecords(const QList<int>& fieldNumbers) const {
    const std::optional<TextBlock> texts = readTexts(fieldNumbers);
    if (!texts)
        return std::nullopt;
    QList<QStringList> records;
    // Each view is copied out into a QString because the block is a local that ends with this
    // call.
    records.reserve(texts->rows());
    for (qsizetype row = 0; row < texts->rows(); ++row) {
        QStringList values;
        values.reserve(texts->columns());
        for (int column = 0; column < texts->columns(); ++column)
            values << texts->text(row, column).toString();
        records << values;
    }
    return records;
}

// Runs inside the transaction appendRecords opens, and checks the fields before the statement is
// built. A record shorter than the field list binds NULL for the values it lacks.
bool ZdbFile::insertRecords(const QList<int>& fieldNumbers, const QList<QStringList>& records) {
    for (int number : fieldNumbers)
        if (fieldType(number) == ZdbNone)
            return fail(QStringLiteral("no field %1").arg(number));
    Statement insert(db_, QStringLiteral("insert into zdb_records(%1) values(%2)")
                              .arg(columnList(fields_, fieldNumbers), placeholders(fieldNumbers.size())));
    if (!insert.ok())
        return fail(QStringLiteral("insert"));
    for (const QStringList& record : records) {
        for (int column = 0; column < fieldNumbers.size(); ++column)
            if (!insert.bindText(column + 1, record.value(column)))
                return fail(QStringLiteral("bind"));
        if (insert.step() != SQLITE_DONE)
            return fail(QStringLiteral("insert"));
        insert.reset();
    }
    return true;
}

bool ZdbFile::appendRecords(const QList<int>& fieldNumbers, const QList<QStringList>& records) {
    // begin immediate takes the write lock at the start, so a busy database fails here rather than
    // partway through the writes.
    if (!db_ || !run("begin immediate"))
        return false;
    const bool ok = insertRecords(fieldNumbers, records) && run("commit");
    if (!ok)
        run("rollback");
    // Whether the transaction committed or rolled back, the cached ids and the current record are
    // dropped, since rows may have changed.
    forgetRowIds();
    return ok;
}

bool ZdbFile::writeRecords(const QList<int>& fieldNumbers, const QList<ZdbRecordChange>& changes,
                           std::optional<int> keep) {
    if (!db_ || !run("begin immediate"))
        return false;
    const bool ok = applyChanges(fieldNumbers, changes, keep) && run("commit");
    if (!ok)
        run("rollback");
    forgetRowIds();
    return ok;
}

// Each change names an existing record or the next new one. With 5 records, changes may name 1 to
// 5 in any order, but new records only as 6, then 7, and so on. When keep is below the record
// count, rows from record keep + 1 onward are then deleted by rowid.
bool ZdbFile::applyChanges(const QList<int>& fieldNumbers, const QList<ZdbRecordChange>& changes,
                           std::optional<int> keep) {
    QStringList assignments;
    for (int number : fieldNumbers) {
        if (fieldType(number) == ZdbNone)
            return fail(QStringLiteral("no field %1").arg(number));
        assignments << quotedIdentifier(fieldName(number)) + QStringLiteral(" = ?");
    }
    Statement update(
        db_,
        QStringLiteral("update zdb_records set %1 where rowid = ?").arg(assignments.join(QLatin1Char(','))));
    Statement insert(db_, QStringLiteral("insert into zdb_records(%1) values(%2)")
                              .arg(columnList(fields_, fieldNumbers), placeholders(fieldNumbers.size())));
    if (!update.ok() || !insert.ok())
        return fail(QStringLiteral("write"));
    if (!rowIdsRead_ && !loadRowIds())
        return false;
    // count is taken before any appends; rows inserted below are not added to rowIds_.
    const int count = int(rowIds_.size());
    int appended = 0;
    for (const ZdbRecordChange& change : changes) {
        const bool existing = change.record >= 1 && change.record <= count;
        // A change naming neither an existing record nor the next new number fails the whole
        // write, which the caller rolls back.
        if (!existing && change.record != count + appended + 1)
            return fail(QStringLiteral("record %1 out of order").arg(change.record));
        Statement& statement = existing ? update : insert;
        for (int column = 0; column < fieldNumbers.size(); ++column)
            if (!statement.bindText(column + 1, change.values.value(column)))
                return fail(QStringLiteral("bind"));
        // The rowid is the update's last parameter, after one parameter per field.
        if (existing && !statement.bindInt(int(fieldNumbers.size()) + 1, rowIds_[change.record - 1]))
            return fail(QStringLiteral("bind"));
        if (statement.step() != SQLITE_DONE)
            return fail(QStringLiteral("write"));
        statement.reset();
        appended += existing ? 0 : 1;
    }
    // With keep = 3 of 5 records, rowids from rowIds_[3], the fourth record, onward are deleted. A
    // negative keep deletes from the first record.
    if (keep && *keep < count) {
        Statement remove(db_, QStringLiteral("delete from zdb_records where rowid >= ?"));
        if (!remove.ok() || !remove.bindInt(1, rowIds_[std::max(*keep, 0)]) || remove.step() != SQLITE_DONE)
            return fail(QStringLiteral("delete"));
    }
    return true;
}

bool ZdbFile::run(const char* sql) {
    // fail returns false, so a failed statement both records its error and gives false.
    return db_ &&
           (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(QString::fromUtf8(sql)));
}

// current_ is cleared because a record number may name a different row once the ids are read
// again.
void ZdbFile::forgetRowIds() {
    rowIds_.clear();
    rowIdsRead_ = false;
    current_ = 0;
}

// Being const lets the read paths report errors too. The engine's message is added only when its
// last call left an error code. The function always returns false, so callers can return fail(...)
// directly.
bool ZdbFile::fail(const QString& what) const {
    lastError_ = what;
    if (db_ && sqlite3_errcode(db_) != SQLITE_OK)
        lastError_ += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_));
    qCWarning(commonZdb) << path_ << lastError_;
    return false;
}

} // namespace common
