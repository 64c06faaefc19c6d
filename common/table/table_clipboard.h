#pragma once

#include "common/table/table_document.h"

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace common {

// Our own clipboard format: the copied block as a document image, formats and merges included.
inline const QString kTableBlockMimeType = QStringLiteral("application/x-grd-block");

// Tab-separated text as spreadsheets write it: TAB between cells, CR LF after rows, cells holding a TAB,
// a quote, a line break or outer spaces put in quotes with inner quotes doubled.
QString tabSeparatedText(const TableDocument& document, const CellRange& range);
QList<QStringList> parseTabSeparated(const QString& text);

// Both forms of a block, for the clipboard.
QMimeData* tableMimeData(const TableDocument& document, const CellRange& range);
// Whether the data holds something pasteMimeData can paste.
bool canPasteMimeData(const QMimeData& data);
// Pastes at a cell: our own format with everything, otherwise the text's cells. False when the data
// holds neither or nothing could be pasted.
bool pasteMimeData(TableDocument& document, const QMimeData& data, int row, int column, bool extend);

} // namespace common
