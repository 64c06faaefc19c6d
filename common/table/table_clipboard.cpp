/*
 * Moves table blocks through the clipboard in two forms at once: tab-separated text for other
 * programs, and the serialized extracted document under the private MIME type. Pasting prefers the
 * private form and falls back to the text when that form is absent or its bytes fail to load.
 */
#include "common/table/table_clipboard.h"

#include "common/text/separated_text.h"

#include <QMimeData>

namespace common {

QString tabSeparatedText(const TableDocument& document, const CellRange& range) {
    const CellRange r = document.clipped(range);
    QList<QStringList> rows;
    for (int row = r.row; row < r.row + r.rows; ++row) {
        QStringList texts;
        for (int column = r.column; column < r.column + r.columns; ++column)
            texts << document.text(row, column);
        rows << texts;
    }
    return separatedText(rows, kTabSeparator);
}

QList<QStringList> parseTabSeparated(const QString& text) {
    return parseSeparated(text, kTabSeparator);
}

// The caller owns the returned object, usually by handing it to the clipboard.
QMimeData* tableMimeData(const TableDocument& document, const CellRange& range) {
    auto* data = new QMimeData;
    data->setText(tabSeparatedText(document, range));
    data->setData(kTableBlockMimeType, document.extract(range).toBytes());
    return data;
}

bool canPasteMimeData(const QMimeData& data) {
    return data.hasFormat(kTableBlockMimeType) || data.hasText();
}

bool pasteMimeData(TableDocument& document, const QMimeData& data, int row, int column, bool extend) {
    if (data.hasFormat(kTableBlockMimeType)) {
        TableDocument block;
        // Once the private block loads, its paste result is returned as it is: if that paste
        // fails, the text form is not tried.
        if (block.fromBytes(data.data(kTableBlockMimeType)))
            return document.paste(block, row, column, extend);
    }
    if (!data.hasText())
        return false;
    return document.pasteTexts(parseTabSeparated(data.text()), row, column, extend);
}

} // namespace common
