#pragma once

#include "common/text/text_block.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct sqlite3;

namespace common {

// Field types of a .zdb file; 0 stands for no such field or no open file.
enum ZdbType {
    ZdbNone = 0,
    ZdbByte = 1,
    ZdbShort = 2,
    ZdbInteger = 3,
    ZdbLong = 4,
    ZdbFloat = 5,
    ZdbDouble = 6,
    ZdbLogical = 7,
    ZdbDateTime = 8,
    ZdbText = 10,
    ZdbBytes = 11,
    ZdbMemo = 12,
};
bool isZdbType(int type);
// Types 2 to 6: the fields accumulation sums.
bool isSummableZdbType(int type);

struct ZdbField {
    QString name;
    int type = ZdbText;
    int size = 0; // longest text, for text fields; 0 when not limited
};

struct ZdbRecordChange {
    int record = 0;
    QStringList values; // by the field numbers the write names
};

enum class ZdbError { None, Missing, WrongPassword, NotZdb, Exists, Failed };

// One .zdb database file: an SQLite file, SQLCipher-keyed when it has a password, holding one table of
// numbered, named, typed fields (docs/zdb-format.md). Records are numbered from 1 in storage order; the
// file keeps a current record that reads and replacements address by field name.
class ZdbFile {
public:
    ZdbFile() = default;
    ~ZdbFile();
    ZdbFile(const ZdbFile&) = delete;
    ZdbFile& operator=(const ZdbFile&) = delete;

    // A file that exists, does not start as a plain SQLite file does and is a whole number of pages.
    static bool isEncrypted(const QString& path);
    // Makes a new file with these fields (an empty password makes a plain file) and opens it; refuses a
    // path that exists.
    ZdbError create(const QString& path, const QList<ZdbField>& fields, const QString& password = {});
    // Opens a file; a file whose structure is not that of a .zdb is refused and left closed.
    ZdbError open(const QString& path, const QString& password = {});
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    void close();

    int fieldCount() const { return int(fields_.size()); }
    // Numbered from 1; empty and 0 outside.
    QString fieldName(int number) const;
    int fieldType(int number) const;
    int fieldNumber(const QString& name) const; // 0 when there is none
    const QList<ZdbField>& fields() const { return fields_; }

    int recordCount() const { return int(rowIds().size()); }
    int currentRecord() const { return current_; }
    // False (and no current record) outside 1 … recordCount.
    bool moveTo(int record);
    bool next() { return moveTo(current_ + 1); }
    // The current record's field as text ("" for an empty field, an unknown name or no current record).
    QString read(const QString& fieldName) const;
    bool replace(const QString& fieldName, const QString& value);
    // A record with every field empty, at the end; it becomes the current record.
    bool appendBlank();

    // The texts of the given fields (by number) of every record, in record order.
    std::optional<QList<QStringList>> readRecords(const QList<int>& fieldNumbers) const;
    // The same in one block, one row per record: for many records.
    std::optional<TextBlock> readTexts(const QList<int>& fieldNumbers) const;
    // Appends records (texts by field number as above), in one transaction: all or nothing.
    bool appendRecords(const QList<int>& fieldNumbers, const QList<QStringList>& records);
    // In one transaction (a failure leaves the file as it was): each change replaces the given fields of
    // its record, a change numbered past the last record appends one; with keep set, the records after
    // number keep are deleted.
    bool writeRecords(const QList<int>& fieldNumbers, const QList<ZdbRecordChange>& changes,
                      std::optional<int> keep = std::nullopt);
    // The engine's last error text, for the log.
    QString lastError() const { return lastError_; }

private:
    ZdbError connect(const QString& path, const QString& password, int flags);
    bool loadStructure();
    // The records' row ids, read on first use (reading every record fills them on the way).
    const QVector<qint64>& rowIds() const;
    bool loadRowIds() const;
    // After a write: read again when next needed, and no current record.
    void forgetRowIds();
    bool run(const char* sql);
    bool applyChanges(const QList<int>& fieldNumbers, const QList<ZdbRecordChange>& changes,
                      std::optional<int> keep);
    bool insertRecords(const QList<int>& fieldNumbers, const QList<QStringList>& records);
    bool fail(const QString& what) const;

    sqlite3* db_ = nullptr;
    QString path_;
    QList<ZdbField> fields_;
    mutable QVector<qint64> rowIds_;
    mutable bool rowIdsRead_ = false;
    int current_ = 0;
    mutable QString lastError_;
};

} // namespace common
