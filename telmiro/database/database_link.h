#pragma once

#include "common/table/table_document.h"
#include "common/zdb/zdb_file.h"

#include <memory>
#include <optional>

namespace common {
class Prompter;
}

namespace telmiro {

inline const QString kDatabaseFilter = QStringLiteral("数据库文件(*.zdb)");
inline const QString kNotDatabaseMessage = QStringLiteral("文件不是数据库文件或已损坏，无法打开！");
inline const QString kWrongPasswordMessage =
    QStringLiteral("密码错误三次，或者文件不是数据库文件，无法打开！");
inline const QString kTooManyRecordsMessage =
    QStringLiteral("数据库的记录多于表格能容纳的%1行，无法打开！").arg(common::kMaxRows);

enum class RecordsShown { Shown, Unreadable, TooMany };

// Opens path into file, asking for its password in "密码输入" when it has one; a file that is no database,
// or whose password was entered wrong three times, is refused with a message. The password that opened it
// (empty for a plain file), or nullopt.
std::optional<QString> openDatabaseAsking(common::ZdbFile& file, const QString& path,
                                          common::Prompter& prompter);

// The fields a grid shows of a database: every field but 字节集型, in field order.
QList<int> shownFields(const common::ZdbFile& file);

// The runtime's current database and the provider 数据库提供者1 over it. Document rows from firstRow on
// show the records in order, one column per shown field. The provider remembers what it last stored, so
// writing a document back touches only the rows that differ (docs/database-view.md).
class DatabaseLink {
public:
    // Closed when nothing is bound.
    common::ZdbFile& current() { return *file_; }
    const common::ZdbFile& current() const { return *file_; }

    bool isBound() const { return bound_; }
    // Makes an open file the current database and binds the provider to it (and the password that
    // opened it); the one before is closed.
    void bind(std::unique_ptr<common::ZdbFile> file, const QString& password, int firstRow);
    // Unbinds and closes the current database.
    void close();
    QString password() const { return password_; }
    const QList<int>& fields() const { return fields_; }
    int firstRow() const { return firstRow_; }
    int recordOfRow(int row) const { return row - firstRow_ + 1; }
    int rowOfRecord(int record) const { return record + firstRow_ - 1; }
    // The field shown in a column (0 when none).
    int fieldOfColumn(int column) const { return fields_.value(column - 1); }

    // Puts the records into the document's rows from firstRow on (the document grows to hold them); nothing
    // when they cannot all be read (Unreadable) or held (TooMany), the reason logged.
    RecordsShown showRecords(common::TableDocument& document);
    // Writes the rows that differ from what was stored last: changed fields replaced, rows past the last
    // record appended; with truncate, the records after the document's last row are deleted. Fields are
    // found by name in a header row. All or nothing: false when the file stays as it was (the reason is
    // logged), also when a field cannot be matched to a column.
    bool storeChanges(const common::TableDocument& document, bool truncate);
    // Shows one record again (after it was written directly), growing the document when needed.
    void showRecord(common::TableDocument& document, int record);

private:
    // The document column of each shown field: under the header row's name of the field when the view has
    // one, else in field order. Nothing when a field cannot be matched (its name gone or given twice, too
    // few columns): then nothing is written.
    std::optional<QList<int>> fieldColumns(const common::TableDocument& document) const;
    QStringList rowTexts(const common::TableDocument& document, int row, const QList<int>& columns) const;
    bool isStored(const common::TableDocument& document, int record, const QList<int>& columns) const;
    void remember(const common::TableDocument& document, int record, const QList<int>& columns);

    std::unique_ptr<common::ZdbFile> file_ = std::make_unique<common::ZdbFile>();
    bool bound_ = false;
    QString password_;
    QList<int> fields_;
    int firstRow_ = 1;
    // The texts last shown or stored, one row per record (and per row still to come), one column per
    // shown field.
    common::TableDocument stored_;
};

} // namespace telmiro
