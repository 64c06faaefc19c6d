#include "telmiro/database/database_link.h"

#include "common/platform/prompter.h"
#include "common/zdb/zdb_password.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(telmiroDatabase, "telmiro.database")

namespace telmiro {

std::optional<QString> openDatabaseAsking(common::ZdbFile& file, const QString& path,
                                          common::Prompter& prompter) {
    const common::ZdbOpened opened = common::openZdbAskingPassword(file, path, prompter);
    if (opened.error == common::ZdbError::NotZdb) {
        prompter.message(QStringLiteral("文件不是数据库文件或已损坏，无法打开！"), QStringLiteral("错误"),
                         common::MessageIcon::Critical);
        return std::nullopt;
    }
    if (opened.error != common::ZdbError::None) {
        qCWarning(telmiroDatabase) << "database not opened:" << path << int(opened.error);
        return std::nullopt;
    }
    return opened.password;
}

QList<int> shownFields(const common::ZdbFile& file) {
    QList<int> numbers;
    for (int number = 1; number <= file.fieldCount(); ++number)
        if (file.fieldType(number) != common::ZdbBytes)
            numbers << number;
    return numbers;
}

void DatabaseLink::bind(std::unique_ptr<common::ZdbFile> file, const QString& password, int firstRow) {
    file_ = std::move(file);
    bound_ = file_->isOpen();
    password_ = password;
    fields_ = shownFields(*file_);
    firstRow_ = firstRow;
    stored_.clear();
}

void DatabaseLink::close() {
    file_->close();
    bound_ = false;
    password_.clear();
    fields_.clear();
    stored_.clear();
}

bool DatabaseLink::showRecords(common::TableDocument& document) {
    if (!bound_ || fields_.isEmpty())
        return false;
    std::optional<QList<QStringList>> records = file_->readRecords(fields_);
    if (!records) {
        qCWarning(telmiroDatabase) << "reading the records failed:" << file_->path() << file_->lastError();
        return false;
    }
    const int rows = firstRow_ - 1 + int(records->size());
    if (rows > document.rowCount())
        document.insertRows(document.rowCount() + 1, rows - document.rowCount());
    for (int record = 1; record <= records->size(); ++record) {
        const QStringList& values = (*records)[record - 1];
        for (int column = 1; column <= values.size(); ++column)
            document.setText(rowOfRecord(record), column, values[column - 1]);
    }
    stored_ = std::move(*records);
    // Rows the document has beyond the records (the one row of an empty table) stand for records still
    // to come: written once they are filled in or a row after them is.
    for (int row = rowOfRecord(int(stored_.size()) + 1); row <= document.rowCount(); ++row)
        stored_ << QStringList(QList<QString>(fields_.size()));
    return true;
}

QStringList DatabaseLink::rowTexts(const common::TableDocument& document, int row) const {
    QStringList values;
    values.reserve(fields_.size());
    for (int column = 1; column <= fields_.size(); ++column)
        values << document.text(row, column);
    return values;
}

bool DatabaseLink::storeChanges(const common::TableDocument& document, bool truncate) {
    if (!bound_)
        return false;
    const int records = std::max(0, document.rowCount() - firstRow_ + 1);
    const int existing = file_->recordCount();
    QList<common::ZdbRecordChange> changes;
    QList<QStringList> now;
    now.reserve(records);
    int lastNew = 0;
    for (int record = 1; record <= records; ++record) {
        now << rowTexts(document, rowOfRecord(record));
        if (record <= stored_.size() && stored_[record - 1] == now.last())
            continue;
        if (record <= existing)
            changes.append({record, now.last()});
        else
            lastNew = record;
    }
    for (int record = existing + 1; record <= lastNew; ++record)
        changes.append({record, now[record - 1]});
    const bool shrinks = truncate && records < existing;
    if (changes.isEmpty() && !shrinks)
        return true;
    if (!file_->writeRecords(fields_, changes, truncate ? std::optional<int>(records) : std::nullopt)) {
        qCWarning(telmiroDatabase) << "writing the records back failed:" << file_->path()
                                   << file_->lastError();
        return false;
    }
    if (!truncate)
        now.append(stored_.mid(records));
    stored_ = std::move(now);
    return true;
}

void DatabaseLink::showRecord(common::TableDocument& document, int record) {
    const int row = rowOfRecord(record);
    if (row > document.rowCount())
        document.insertRows(document.rowCount() + 1, row - document.rowCount());
    if (!file_->moveTo(record))
        return;
    QStringList values;
    for (int column = 1; column <= fields_.size(); ++column) {
        values << file_->read(file_->fieldName(fields_[column - 1]));
        document.setText(row, column, values.last());
    }
    while (stored_.size() < record)
        stored_.append(QStringList());
    stored_[record - 1] = values;
}

} // namespace telmiro
