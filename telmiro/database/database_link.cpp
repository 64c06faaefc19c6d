/*
 * Opens a database file, asking for a password when needed, and links it to a table document whose
 * rows from firstRow on show its records, one column per non-byte field. showRecords fills the
 * document and copies the same texts into stored_, a shadow table. storeChanges later compares
 * each record's row with stored_, writes only what differs, then brings stored_ up to date through
 * remember. Records and rows convert by the firstRow_ offset. showRecords and storeChanges return
 * early until bind has linked an open file.
 */
#include "telmiro/database/database_link.h"

#include "common/platform/prompter.h"
#include "telmiro/database/zdb_password.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(telmiroDatabase, "telmiro.database")

namespace telmiro {

// Maps each open outcome to one reaction. A non-database and three wrong passwords are refused
// with a message box. A cancelled dialog or any other error is only logged. Success returns the
// password.
std::optional<QString> openDatabaseAsking(common::ZdbFile& file, const QString& path,
                                          common::Prompter& prompter) {
    const ZdbOpened opened = openZdbAskingPassword(file, path, prompter);
    if (opened.error == common::ZdbError::NotZdb) {
        prompter.message(kNotDatabaseMessage, QStringLiteral("错误"), common::MessageIcon::Critical);
        return std::nullopt;
    }
    // A cancelled dialog also reports WrongPassword; the cancelled flag tells it apart so it gets
    // no message box.
    if (opened.error == common::ZdbError::WrongPassword && !opened.cancelled) {
        qCWarning(telmiroDatabase) << "three wrong passwords, or no database:" << path;
        prompter.message(kWrongPasswordMessage, QStringLiteral("错误"), common::MessageIcon::Critical);
        return std::nullopt;
    }
    if (opened.error != common::ZdbError::None) {
        qCWarning(telmiroDatabase) << "database not opened:" << path << int(opened.error);
        return std::nullopt;
    }
    return opened.password;
}

// Field numbers start at 1 and byte fields are skipped. So grid column n shows fields_[n-1], which
// need not be field n.
QList<int> shownFields(const common::ZdbFile& file) {
    QList<int> numbers;
    for (int number = 1; number <= file.fieldCount(); ++number)
        if (file.fieldType(number) != common::ZdbBytes)
            numbers << number;
    return numbers;
}

void DatabaseLink::bind(std::unique_ptr<common::ZdbFile> file, const QString& password, int firstRow) {
    file_ = std::move(file);
    // bound_ follows whether the given file is open, so binding a closed file leaves the link
    // unbound.
    bound_ = file_->isOpen();
    password_ = password;
    fields_ = shownFields(*file_);
    firstRow_ = firstRow;
    // An empty shadow makes a storeChanges before any showRecords treat every row as unsaved.
    stored_.create(0, 0);
}

void DatabaseLink::close() {
    file_->close();
    bound_ = false;
    password_.clear();
    fields_.clear();
    stored_.create(0, 0);
}

RecordsShown DatabaseLink::showRecords(common::TableDocument& document) {
    if (!bound_)
        return RecordsShown::Unreadable;
    // With no shown fields there is nothing to put into cells, and stored_ is left as it is.
    if (fields_.isEmpty())
        return RecordsShown::Shown;
    const std::optional<common::TextBlock> records = file_->readTexts(fields_);
    if (!records) {
        qCWarning(telmiroDatabase) << "reading the records failed:" << file_->path() << file_->lastError();
        return RecordsShown::Unreadable;
    }
    // Example: firstRow 2 with 10 records needs rows = 11, so a 5-row document gets 6 rows
    // inserted. If insertRows refuses, the result is TooMany and nothing is pasted.
    const int rows = rowOfRecord(int(records->rows()));
    if (rows > document.rowCount() &&
        !document.insertRows(document.rowCount() + 1, rows - document.rowCount())) {
        qCWarning(telmiroDatabase) << "more records than a table holds:" << file_->path() << records->rows();
        return RecordsShown::TooMany;
    }
    // Pasting from column 1 puts the fields in columns 1, 2, … in order.
    document.pasteTexts(*records, firstRow_, 1, false);
    // Rows the document has beyond the records (the one row of an empty table) stand for records still
    // to come: written once they are filled in or a row after them is.
    stored_.create(std::max(int(records->rows()), recordOfRow(document.rowCount())), int(fields_.size()));
    stored_.pasteTexts(*records, 1, 1, false);
    return RecordsShown::Shown;
}

std::optional<QList<int>> DatabaseLink::fieldColumns(const common::TableDocument& document) const {
    QList<int> columns;
    for (int n = 0; n < fields_.size(); ++n) {
        // Without a header row, field n goes to column n+1; the only failure is a document with
        // fewer columns than fields.
        if (firstRow_ == 1) {
            if (n + 1 > document.columnCount())
                return std::nullopt;
            columns << n + 1;
            continue;
        }
        // With a header row, row 1 must name each field in exactly one column.
        const QString name = file_->fieldName(fields_[n]);
        int found = 0;
        for (int column = 1; column <= document.columnCount(); ++column) {
            if (document.textView(1, column) != name)
                continue;
            if (found != 0)
                return std::nullopt; // named twice: which one holds the field is unknown
            found = column;
        }
        if (found == 0)
            return std::nullopt;
        columns << found;
    }
    return columns;
}

QStringList DatabaseLink::rowTexts(const common::TableDocument& document, int row,
                                   const QList<int>& columns) const {
    QStringList values;
    values.reserve(columns.size());
    for (int column : columns)
        values << document.text(row, column);
    return values;
}

bool DatabaseLink::isStored(const common::TableDocument& document, int record,
                            const QList<int>& columns) const {
    // Records beyond the shadow's rows were never shown or stored, so they count as changed.
    if (record > stored_.rowCount())
        return false;
    const int row = rowOfRecord(record);
    for (int n = 0; n < columns.size(); ++n)
        if (document.textView(row, columns[n]) != stored_.textView(record, n + 1))
            return false;
    return true;
}

void DatabaseLink::remember(const common::TableDocument& document, int record, const QList<int>& columns) {
    // Grows the shadow for appended records so that later comparisons find them.
    if (record > stored_.rowCount())
        stored_.insertRows(stored_.rowCount() + 1, record - stored_.rowCount());
    const int row = rowOfRecord(record);
    for (int n = 0; n < columns.size(); ++n)
        stored_.setText(record, n + 1, document.text(row, columns[n]));
}

bool DatabaseLink::storeChanges(const common::TableDocument& document, bool truncate) {
    if (!bound_)
        return false;
    const std::optional<QList<int>> columns = fieldColumns(document);
    if (!columns) {
        qCWarning(telmiroDatabase) << "the grid no longer shows every field of" << file_->path()
                                   << "under its name; nothing written";
        return false;
    }
    // Every document row from firstRow on counts as a record; a document shorter than firstRow
    // gives 0 through std::max.
    const int records = std::max(0, recordOfRow(document.rowCount()));
    const int existing = file_->recordCount();
    QList<common::ZdbRecordChange> changes;
    int lastNew = 0;
    // Differing records the file already has become replacements at once; differing new ones only
    // raise lastNew.
    for (int record = 1; record <= records; ++record) {
        if (isStored(document, record, *columns))
            continue;
        if (record <= existing)
            changes.append({record, rowTexts(document, rowOfRecord(record), *columns)});
        else
            lastNew = record;
    }
    // Appends every record from the file's end up to the last changed new one, unchanged ones
    // between included, so the file gets no gap. Example: with 5 existing records and records 6
    // and 8 differing, records 6, 7 and 8 are written.
    for (int record = existing + 1; record <= lastNew; ++record)
        changes.append({record, rowTexts(document, rowOfRecord(record), *columns)});
    // With truncate and fewer document records than file records, the write must happen even
    // without changed texts, to drop the file's tail.
    const bool shrinks = truncate && records < existing;
    if (changes.isEmpty() && !shrinks)
        return true;
    if (!file_->writeRecords(fields_, changes, truncate ? std::optional<int>(records) : std::nullopt)) {
        qCWarning(telmiroDatabase) << "writing the records back failed:" << file_->path()
                                   << file_->lastError();
        return false;
    }
    // The shadow is updated only after a successful write, so after a failure every row still
    // counts as changed on the next attempt.
    for (const common::ZdbRecordChange& change : changes)
        remember(document, change.record, *columns);
    // Drops the shadow rows of records the truncation removed.
    if (truncate && records < stored_.rowCount())
        stored_.deleteRows(records + 1, stored_.rowCount() - records);
    return true;
}

void DatabaseLink::showRecord(common::TableDocument& document, int record) {
    const int row = rowOfRecord(record);
    // The document grows before the column lookup so the record's row exists; the growth stays
    // even when the lookup or moveTo fails.
    if (row > document.rowCount())
        document.insertRows(document.rowCount() + 1, row - document.rowCount());
    const std::optional<QList<int>> columns = fieldColumns(document);
    if (!columns || !file_->moveTo(record))
        return;
    for (int n = 0; n < columns->size(); ++n)
        document.setText(row, (*columns)[n], file_->read(file_->fieldName(fields_[n])));
    remember(document, record, *columns);
}

} // namespace telmiro
