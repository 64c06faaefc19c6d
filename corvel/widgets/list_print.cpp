/*
 * Builds a printable table document from a list's table. Only columns with a positive width are
 * kept: row 1 holds the title merged across them, row 2 the header, and rows 3 onward the data.
 * Widths, fonts and rules are set first, and fitColumns runs last so it measures each cell in the
 * font it will print in.
 */
#include "corvel/widgets/list_print.h"

#include "common/table/table_painter.h"
#include "corvel/widgets/grid_export.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace corvel {

namespace {
constexpr double kUnitsPerPixel = 254.0 / 96.0; // list widths are screen pixels at 96 dpi
constexpr int kTitleFontSize = 78;              // 22 points in 0.1 mm
constexpr int kTitleHeight = 130;
constexpr int kRowHeight = 70;
// A column widens to its longest text up to this, longer texts wrap.
constexpr int kWidestColumn = 900;

// Widens each column of the rows from firstRow on to its longest one-line text, so that dates and
// numbers are not broken; measured with the fonts the painter uses, in 0.1 mm.
void fitColumns(common::TableDocument& doc, int firstRow) {
    const common::TablePainter painter(doc, {1.0});
    for (int column = 1; column <= doc.columnCount(); ++column) {
        // The width starts at the column's present width, so fitting never narrows a column.
        int needed = doc.columnWidth(column);
        for (int row = firstRow; row <= doc.rowCount(); ++row) {
            const common::CellFormat format = doc.format(row, column);
            const double text = QFontMetricsF(painter.font(format)).horizontalAdvance(doc.text(row, column));
            needed = std::max(needed, int(std::ceil(text)) + 2 * format.margin + 4);
        }
        // A column up to kWidestColumn wide grows to its longest text but stops at kWidestColumn;
        // a column already wider keeps its width, because the minimum then equals it. Example:
        // width 200 with a text needing 350 gives 350, and one needing 1200 gives 900.
        doc.setColumnWidth(column, 1, std::min(needed, std::max(kWidestColumn, doc.columnWidth(column))));
    }
}
} // namespace

common::TableDocument listPrintDocument(const GridTable& table, const QString& title) {
    std::vector<int> shown;
    for (int c = 0; c < int(table.widths.size()); ++c)
        if (table.widths[size_t(c)] > 0)
            shown.push_back(c);
    const int rows = 2 + int(table.rows.size());
    const int columns = int(shown.size());
    common::TableDocument doc(rows, columns);
    // With no shown column, the document keeps its rows but gets no title or header.
    if (columns == 0)
        return doc;
    for (int c = 0; c < columns; ++c) {
        const int column = shown[size_t(c)];
        // Example: a 100-pixel column gives 100 × 254 / 96 ≈ 264.6, rounded to 265.
        doc.setColumnWidth(c + 1, 1, qRound(table.widths[size_t(column)] * kUnitsPerPixel));
        // value() gives an empty text where the header or a row has fewer cells than the column
        // index.
        doc.setText(2, c + 1, table.header.value(column));
        for (int r = 0; r < int(table.rows.size()); ++r)
            doc.setText(3 + r, c + 1, table.rows[size_t(r)].value(column));
    }
    doc.setRowHeight(1, 1, kTitleHeight);
    doc.setRowHeight(2, rows - 1, kRowHeight);

    const common::CellRange titleRow{1, 1, 1, columns};
    doc.merge(titleRow);
    doc.setText(1, 1, title);
    doc.setFontName(titleRow, QStringLiteral("黑体"));
    doc.setFontSize(titleRow, kTitleFontSize);
    doc.setAlignment(titleRow, common::alignment::Center);
    const common::CellRange header{2, 1, 1, columns};
    doc.setFontAttributes(header, common::font_bits::Bold);
    doc.setAlignment(header, common::alignment::Center);
    doc.addLines({2, 1, rows - 1, columns}, common::line_bits::Border | common::line_bits::InnerHorizontal |
                                                common::line_bits::InnerVertical);
    doc.setHeaderRows(2);
    // Starting at row 2 leaves the merged title row out, so a long title does not widen the first
    // column.
    fitColumns(doc, 2);

    common::PrintSettings print;
    print.paper = 2;
    print.orientation = 1;
    print.marginLeft = print.marginRight = print.marginTop = print.marginBottom = 150;
    print.scale = common::kScaleLimitWidth;
    doc.setPrintSettings(print);
    return doc;
}

} // namespace corvel
