#include "common/table/table_clipboard.h"

#include <QMimeData>

namespace common {

namespace {
QString quoted(const QString& text) {
    const bool needsQuotes = text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
                             text.contains(QLatin1Char('\r')) || text.startsWith(QLatin1Char('"'));
    if (!needsQuotes)
        return text;
    QString inner = text;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}
} // namespace

QString tabSeparatedText(const TableDocument& document, const CellRange& range) {
    const CellRange r = document.clipped(range);
    QString text;
    for (int row = r.row; row < r.row + r.rows; ++row) {
        for (int column = r.column; column < r.column + r.columns; ++column) {
            if (column > r.column)
                text += QLatin1Char('\t');
            text += quoted(document.text(row, column));
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

QList<QStringList> parseTabSeparated(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool inQuotes = false;
    bool cellStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (inQuotes) {
            if (ch == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                cell += ch;
            }
        } else if (ch == QLatin1Char('"') && !cellStarted) {
            inQuotes = true;
            cellStarted = true;
        } else if (ch == QLatin1Char('\t')) {
            row << cell;
            cell.clear();
            cellStarted = false;
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            rows << (row << cell);
            row.clear();
            cell.clear();
            cellStarted = false;
        } else {
            cell += ch;
            cellStarted = true;
        }
    }
    if (cellStarted || !row.isEmpty())
        rows << (row << cell);
    return rows;
}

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
        if (block.fromBytes(data.data(kTableBlockMimeType)))
            return document.paste(block, row, column, extend);
    }
    if (!data.hasText())
        return false;
    return document.pasteTexts(parseTabSeparated(data.text()), row, column, extend);
}

} // namespace common
