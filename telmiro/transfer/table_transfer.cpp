/*
 * Moves a table's texts to and from files, each file operation reporting a TransferError.
 * shownTexts collects what a table displays, and rowAfterTexts and fitsTable say where new rows
 * would start and whether they fit. readCsvFile decodes the file's bytes whatever their encoding,
 * parses them into records, and refuses anything fitsTable rejects from row 1. Both writers build
 * the new file under another name first: QSaveFile for CSV, and a scratch file renamed over the
 * target for .zdb. The file already at path therefore stays as it was until the new one is
 * complete. Warnings go to the telmiro.transfer logging category.
 */
#include "telmiro/transfer/table_transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>

Q_LOGGING_CATEGORY(telmiroTransfer, "telmiro.transfer")

namespace telmiro {

namespace {
// More bytes than a table of the largest size holds in CSV text.
constexpr qint64 kMaxCsvBytes = qint64(1) << 31;

// The longest row's length, clamped to int so a huge qsizetype cannot wrap in the cast; rows of 3,
// 5 and 2 texts give 5, and no rows give 0.
int widthOf(const QList<QStringList>& rows) {
    qsizetype width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, row.size());
    return int(std::min<qsizetype>(width, std::numeric_limits<int>::max()));
}

// Columns are numbered from 1 up to columnCount, as everywhere in this code.
bool rowHasText(const common::TableDocument& document, int row) {
    for (int column = 1; column <= document.columnCount(); ++column)
        if (!document.text(row, column).isEmpty())
            return true;
    return false;
}

// A free name in the file's folder for the new file, so that the old one stays until the new one is whole.
QString scratchPath(const QString& path) {
    // The file is created only to obtain an unused name in the target's own folder, then closed
    // and deleted; an empty result means no file could be created there. Keeping the scratch file
    // in that folder keeps the later rename on the same file system.
    QTemporaryFile scratch(QFileInfo(path).absolutePath() + QStringLiteral("/.telmiro-XXXXXX.zdb"));
    if (!scratch.open())
        return {};
    const QString name = scratch.fileName();
    scratch.close();
    scratch.remove();
    return name;
}
} // namespace

// Finds the last row through rowAfterTexts, then reads every column of each row. Cells covered by
// a merged block are blanked, and the rightmost column holding text is tracked. Once all rows are
// read, each one is cut to that column. Example: a table whose only text is at row 2, column 3
// gives two rows of three texts, the first all empty. A table without text gives no rows.
QList<QStringList> shownTexts(const common::TableDocument& document) {
    QList<QStringList> rows;
    int lastColumn = 0;
    const int lastRow = rowAfterTexts(document) - 1;
    for (int row = 1; row <= lastRow; ++row) {
        QStringList texts;
        for (int column = 1; column <= document.columnCount(); ++column) {
            const common::CellRange merged = document.mergedRange(row, column);
            // mergedRange gives the top-left cell of the block containing (row, column); any other
            // position in the block is covered, so its text is not shown.
            const bool covered = merged.row != row || merged.column != column;
            texts << (covered ? QString() : document.text(row, column));
            if (!texts.last().isEmpty())
                lastColumn = std::max(lastColumn, column);
        }
        rows << texts;
    }
    // The cut happens only after the scan, because the last column with text is known only once
    // every row has been read.
    for (QStringList& texts : rows)
        texts = texts.mid(0, lastColumn);
    return rows;
}

// Scans upward from the bottom and stops at the first row with text: with rowCount 10 and text
// last in row 4, the result is 5.
int rowAfterTexts(const common::TableDocument& document) {
    for (int row = document.rowCount(); row >= 1; --row)
        if (rowHasText(document, row))
            return row + 1;
    return 1;
}

// The last row is computed in 64 bits so that row plus rows.size() cannot overflow; rows of 3
// placed from row 1 end at row 3. The rows, the columns, their product as cells, and then each
// text's length are checked against the table's limits. An empty list fits whenever row - 1 is
// within the row limit.
bool fitsTable(const QList<QStringList>& rows, int row) {
    const qint64 lastRow = qint64(row) - 1 + rows.size();
    const qint64 width = widthOf(rows);
    if (lastRow > common::kMaxRows || width > common::kMaxColumns || lastRow * width > common::kMaxCells)
        return false;
    for (const QStringList& texts : rows)
        for (const QString& text : texts)
            if (text.size() > common::kMaxTextLength)
                return false;
    return true;
}

QList<common::ZdbField> fieldsOfHeader(const QStringList& header) {
    QList<common::ZdbField> fields;
    QSet<QString> taken;
    for (qsizetype i = 0; i < header.size(); ++i) {
        // simplified() trims the ends and collapses inner runs of whitespace to one blank.
        QString name = header[i].simplified();
        if (name.isEmpty())
            name = QStringLiteral("字段%1").arg(i + 1);
        QString unique = name;
        // Suffixes are tried from _2 upward until one is free, so a header of 名, 名, 名_2 becomes 名,
        // 名_2, 名_2_2: the third name is already taken when it arrives.
        for (int n = 2; taken.contains(unique); ++n)
            unique = name + QStringLiteral("_%1").arg(n);
        taken.insert(unique);
        fields.append({unique, common::ZdbText, 0});
    }
    return fields;
}

// Sets error on every path, so the caller can read it whether or not rows come back.
std::optional<QList<QStringList>> readCsvFile(const QString& path, TransferError& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(telmiroTransfer) << "cannot read" << path << file.errorString();
        error = TransferError::Unreadable;
        return std::nullopt;
    }
    if (file.size() > kMaxCsvBytes) {
        error = TransferError::TooLarge;
        return std::nullopt;
    }
    // decodeUnknownText works out the encoding from the bytes themselves; only its text is used
    // here.
    QList<QStringList> rows =
        common::parseSeparated(common::decodeUnknownText(file.readAll()).text, common::kCsvSeparator);
    // Row 1 is used because a read file is checked as if it filled a table from the top.
    if (!fitsTable(rows, 1)) {
        qCWarning(telmiroTransfer) << "too large for a table:" << path << rows.size() << "rows";
        error = TransferError::TooLarge;
        return std::nullopt;
    }
    error = TransferError::None;
    return rows;
}

// The text is encoded before the file is opened, so a text the chosen encoding cannot hold fails
// with NotEncodable and leaves the file untouched.
TransferError writeCsvFile(const QString& path, const QList<QStringList>& rows,
                           common::TextEncoding encoding) {
    const std::optional<QByteArray> bytes =
        common::encodeForExport(common::separatedText(rows, common::kCsvSeparator), encoding);
    if (!bytes)
        return TransferError::NotEncodable;
    QSaveFile file(path);
    // If open or write fails, commit is never reached, and QSaveFile throws away its uncommitted
    // temporary file when destroyed, leaving the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        qCWarning(telmiroTransfer) << "cannot write" << path << file.errorString();
        return TransferError::Unwritable;
    }
    return TransferError::None;
}

TransferError writeZdbFile(const QString& path, const QList<QStringList>& rows) {
    // With no rows, a header of one empty text stands in, giving a single field 字段1 and no
    // records.
    const QList<common::ZdbField> fields = fieldsOfHeader(rows.value(0, QStringList{QString()}));
    const QString scratch = scratchPath(path);
    bool written = false;
    if (!scratch.isEmpty()) {
        common::ZdbFile zdb;
        // Field numbers 1 … n in order, so each record's texts fill the fields left to right.
        QList<int> numbers;
        for (int number = 1; number <= fields.size(); ++number)
            numbers << number;
        // The first row only names the fields; every further row becomes a record. The ZdbFile
        // goes out of scope at the end of this block, before the rename below.
        written =
            zdb.create(scratch, fields) == common::ZdbError::None && zdb.appendRecords(numbers, rows.mid(1));
        if (!written)
            qCWarning(telmiroTransfer) << "cannot write" << path << zdb.lastError();
    }
    // rename() replaces the old file in one step, so it is never left half written.
    if (!written ||
        std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) != 0) {
        qCWarning(telmiroTransfer) << "cannot write" << path;
        // A failed create, append or rename leaves the scratch file behind; it is removed so no
        // hidden file remains beside the target.
        if (!scratch.isEmpty())
            QFile::remove(scratch);
        return TransferError::Unwritable;
    }
    return TransferError::None;
}

} // namespace telmiro
