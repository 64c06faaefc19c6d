/*
 * Builds the status-bar pane texts for the current selection and holds small checks used by the
 * grid's input boxes and Find. cellPanes takes the format names from the selection's top-left
 * cell; for one cell it shows that cell's width, height, row and column, for several it sums
 * widths and heights and shows counts. Sizes are kept in 0.1 mm and shown in millimetres.
 */
#include "status_texts.h"

#include "common/table/cell_format.h"

namespace telmiro::gridevents {

QString millimetres(qint64 tenths) {
    // 'g' with 15 significant digits drops trailing zeros: 258 gives "25.8", 250 gives "25".
    return QString::number(double(tenths) / 10, 'g', 15);
}

QString rowHeightPane(int height) {
    return QStringLiteral("行高：") + millimetres(height) + QStringLiteral("mm");
}

QString columnWidthPane(int width) {
    return QStringLiteral("列宽：") + millimetres(width) + QStringLiteral("mm");
}

QString selectionPane(const common::CellRange& selection) {
    return QStringLiteral("选择行列（%1，%2）").arg(selection.rows).arg(selection.columns);
}

CellPanes cellPanes(const common::TableDocument& document, const common::CellRange& selection) {
    // Alignment, input format and type come from the selection's top-left cell only.
    const common::CellFormat format = document.format(selection.row, selection.column);
    CellPanes panes;
    panes.alignment = common::alignmentName(format.alignment);
    panes.inputFormat = common::inputFormatName(format.inputFormat);
    panes.type = common::cellTypeName(format.type);
    // The product is taken in qint64 so a large selection cannot overflow int; an empty selection
    // is shown as a single cell.
    if (selection.rows * qint64(selection.columns) <= 1) {
        panes.width = columnWidthPane(document.columnWidth(selection.column));
        panes.height = rowHeightPane(document.rowHeight(selection.row));
        panes.rows = QStringLiteral("行号：%1").arg(selection.row);
        panes.columns = QStringLiteral("列号：%1").arg(selection.column);
        return panes;
    }
    // Totals are summed in qint64 so a wide span cannot overflow.
    qint64 width = 0;
    for (int c = selection.column; c < selection.column + selection.columns; ++c)
        width += document.columnWidth(c);
    qint64 height = 0;
    for (int r = selection.row; r < selection.row + selection.rows; ++r)
        height += document.rowHeight(r);
    panes.width = QStringLiteral("总宽：") + millimetres(width) + QStringLiteral("mm");
    panes.height = QStringLiteral("总高：") + millimetres(height) + QStringLiteral("mm");
    panes.rows = QStringLiteral("行数：%1").arg(selection.rows);
    panes.columns = QStringLiteral("列数：%1").arg(selection.columns);
    return panes;
}

bool mirrorsInputBox(int type) {
    return type == common::cell_type::Text || type == common::cell_type::PictureFile;
}

bool isSizeText(const QString& text) {
    // Only ASCII digits pass, and an empty text passes because all_of over nothing is true.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<std::pair<int, int>> findText(const common::TableDocument& document, const QString& text) {
    // Search runs column-major and returns the first cell whose text contains the search text.
    for (int c = 1; c <= document.columnCount(); ++c)
        for (int r = 1; r <= document.rowCount(); ++r)
            if (document.text(r, c).contains(text, Qt::CaseSensitive))
                return std::pair{r, c};
    return std::nullopt;
}

} // namespace telmiro::gridevents
