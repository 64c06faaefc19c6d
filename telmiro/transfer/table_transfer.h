#pragma once

#include "common/table/table_document.h"
#include "common/text/separated_text.h"
#include "common/zdb/zdb_file.h"

#include <optional>

namespace telmiro {

// The texts a table shows, as far as its last row and last column holding text: a merged block's text
// in its first cell only, the cells it covers empty.
QList<QStringList> shownTexts(const common::TableDocument& document);
// The row below the last one holding text (1 for a table without text).
int rowAfterTexts(const common::TableDocument& document);
// Whether rows of texts fit into a table from row on (rows, columns and cells within the limits).
bool fitsTable(const QList<QStringList>& rows, int row);

// Text fields named by a header row: each name trimmed, an empty one "字段n" (n its column), a repeated
// one followed by "_2", "_3", ….
QList<common::ZdbField> fieldsOfHeader(const QStringList& header);

enum class TransferError { None, Unreadable, TooLarge, NotEncodable, Unwritable };

// A CSV file's records, in whatever encoding it was written (UTF-8 with or without its mark, or GBK).
std::optional<QList<QStringList>> readCsvFile(const QString& path, TransferError& error);
// Writes rows of texts as a CSV file; the file is replaced only when the whole new one is written.
TransferError writeCsvFile(const QString& path, const QList<QStringList>& rows,
                           common::TextEncoding encoding);
// Writes a table's rows as a plain .zdb: text fields named by the first row, one record per further row.
// A file already at path is replaced only when the whole new one is written.
TransferError writeZdbFile(const QString& path, const QList<QStringList>& rows);

} // namespace telmiro
