/*
 * Builds the shipped processing sheets from box lists. processingForm sizes the grid, gives every
 * cell the plain value format, rules the body, then merges, formats and fills each box in list
 * order. readingForm is one fixed layout whose six captions vary between sheets. formatOf maps
 * each box kind to its font size, weight, alignment and margin, all in 宋体.
 */
#include "sheet_layout.h"

namespace corvel_templates {

namespace {

using namespace common;

// Labels and vertical labels share one format; only their text differs, through downwards.
CellFormat formatOf(BoxKind kind) {
    CellFormat f;
    f.fontName = QStringLiteral("宋体");
    switch (kind) {
    case BoxKind::Title:
        f.fontSize = 75;
        f.fontAttributes = font_bits::Bold;
        f.alignment = alignment::Center;
        break;
    case BoxKind::Label:
    case BoxKind::VerticalLabel:
        f.fontSize = 44;
        f.fontAttributes = font_bits::Bold;
        f.alignment = alignment::Center;
        break;
    case BoxKind::Value:
        f.fontSize = 50;
        f.alignment = alignment::MiddleLeft;
        f.margin = 15;
        break;
    case BoxKind::Area:
        f.fontSize = 50;
        f.alignment = alignment::TopLeft;
        f.margin = 20;
        break;
    case BoxKind::Note:
        f.fontSize = 42;
        f.alignment = 6; // middle right
        break;
    }
    return f;
}

// A label down a narrow column: one character a line.
QString downwards(const QString& text) {
    // For example, 备注 becomes 备, a line break, then 注.
    QStringList characters;
    for (const QChar c : text)
        characters << QString(c);
    return characters.join(QLatin1Char('\n'));
}

} // namespace

TableDocument processingForm(const std::vector<int>& columnWidths, const std::vector<int>& rowHeights,
                             const std::vector<FormBox>& boxes, int firstRuledRow) {
    const int rows = int(rowHeights.size());
    const int columns = int(columnWidths.size());
    // The grid's size comes from the two vectors: their lengths are the row and column counts.
    TableDocument doc(rows, columns);
    for (int c = 0; c < columns; ++c)
        doc.setColumnWidth(c + 1, 1, columnWidths[size_t(c)]);
    for (int r = 0; r < rows; ++r)
        doc.setRowHeight(r + 1, 1, rowHeights[size_t(r)]);
    // Every cell first gets the value format, so cells that no box covers still carry the font and
    // margin.
    doc.setFormat(doc.all(), formatOf(BoxKind::Value));
    // Rules from firstRuledRow down to the last row over all columns. With 19 rows and
    // firstRuledRow 3 the range is {3, 1, 17, 9}.
    doc.addLines({firstRuledRow, 1, rows - firstRuledRow + 1, columns},
                 line_bits::Border | line_bits::InnerHorizontal | line_bits::InnerVertical);
    for (const FormBox& box : boxes) {
        const CellRange range{box.row, box.column, box.rows, box.columns};
        // Single-cell boxes are formatted and filled without a merge.
        if (box.rows > 1 || box.columns > 1)
            doc.merge(range);
        doc.setFormat(range, formatOf(box.kind));
        // Text is placed in the box's top-left cell, which heads the merged area.
        doc.setText(box.row, box.column, box.kind == BoxKind::VerticalLabel ? downwards(box.text) : box.text);
    }
    PrintSettings print;
    print.paper = 2;
    print.marginLeft = print.marginRight = 230;
    print.marginTop = print.marginBottom = 200;
    doc.setPrintSettings(print);
    return doc;
}

TableDocument readingForm(const ReadingFormCaptions& captions) {
    using K = BoxKind;
    // Seven columns and twenty-two rows. The last box, the outcome area, ends at row 20 + 3 - 1 =
    // 22. The wide seventh column holds the subject and time values.
    return processingForm({120, 120, 200, 150, 100, 170, 780},
                          {180, 80, 240, 110, 110, 110, 110, 110, 110, 110, 110,
                           95,  95, 95,  95,  110, 110, 110, 110, 100, 100, 100},
                          {
                              {1, 1, 1, 7, K::Title, captions.title},
                              {2, 7, 1, 1, K::Note, QStringLiteral("编号：")},
                              {3, 1, 1, 2, K::Label, QStringLiteral("承办部门")},
                              {3, 3, 1, 3, K::Value},
                              {3, 6, 1, 1, K::Label, captions.subject},
                              {3, 7, 1, 1, K::Value},
                              {4, 1, 1, 2, K::Label, captions.person},
                              {4, 3, 1, 3, K::Value},
                              {4, 6, 1, 1, K::Label, captions.when},
                              {4, 7, 1, 1, K::Value},
                              {5, 1, 4, 1, K::VerticalLabel, captions.reason},
                              {5, 2, 4, 6, K::Area},
                              {9, 1, 3, 1, K::VerticalLabel, QStringLiteral("拟办意见")},
                              {9, 2, 3, 6, K::Area},
                              {12, 1, 4, 1, K::VerticalLabel, QStringLiteral("分管领导意见")},
                              {12, 2, 4, 6, K::Area},
                              {16, 1, 4, 1, K::VerticalLabel, QStringLiteral("领导批示")},
                              {16, 2, 4, 6, K::Area},
                              {20, 1, 3, 1, K::VerticalLabel, captions.outcome},
                              {20, 2, 3, 6, K::Area},
                          },
                          3);
}

} // namespace corvel_templates
