/*
 * Turns a form described as rows of cells, with widths in millimetres, into a table document at
 * real size in tenths of a millimetre. Column edges are first collected from every row's running
 * widths. Each cell is then merged over the columns between its start and end edge, formatted by
 * its kind, and ruled when it is a caption or a box filled in. The page gets margins 0 and an
 * orientation chosen by the total width.
 */
#include "form_layout.h"

#include <QtMath>
#include <algorithm>
#include <set>

namespace telmiro_library {

namespace {

using namespace common;

constexpr int kA4Width = 2100;

// Millimetres to tenths: 12.5 mm gives 125, and rounding keeps fractional widths on whole units.
int units(double millimetres) {
    return qRound(millimetres * 10);
}

CellFormat formatOf(Box kind, QRgb mark) {
    CellFormat f;
    f.fontName = QStringLiteral("宋体");
    f.margin = 8;
    switch (kind) {
    case Box::Title:
        f.fontSize = 60;
        f.fontAttributes = font_bits::Bold;
        f.alignment = alignment::Center;
        break;
    case Box::Caption:
        f.fontSize = 30;
        f.alignment = alignment::Center;
        break;
    case Box::Field:
        f.fontSize = 35;
        f.alignment = alignment::MiddleLeft;
        // The top byte of the QRgb is forced to full alpha, whatever alpha mark carries.
        f.backColor = mark | 0xff000000u;
        break;
    case Box::Amount:
        f.fontSize = 35;
        f.alignment = 6; // middle right
        f.backColor = mark | 0xff000000u;
        break;
    case Box::Note:
        f.fontSize = 25;
        f.alignment = alignment::MiddleLeft;
        break;
    case Box::Space:
        break;
    }
    return f;
}

bool ruled(Box kind) {
    return kind == Box::Caption || kind == Box::Field || kind == Box::Amount;
}

} // namespace

TableDocument layoutForm(const QList<FormRow>& rows, QRgb mark) {
    // Edge 0 starts the first column at the left edge, and the set merges equal edges from
    // different rows. Rows of 50 + 160 and 15 + 35 + … give edges 0, 150, 500, 2100, ….
    std::set<int> edges{0};
    for (const FormRow& row : rows) {
        int x = 0;
        for (const FormCell& cell : row.cells)
            edges.insert(x += units(cell.width));
    }
    const std::vector<int> columnEdges(edges.begin(), edges.end());
    const auto columnAt = [&](int x) {
        // A 1-based column whose left edge is x: with edges 0, 150, 500, x 0 gives column 1 and x
        // 500 gives 3. Every x passed is an edge collected above, so lower_bound finds it exactly.
        return int(std::lower_bound(columnEdges.begin(), columnEdges.end(), x) - columnEdges.begin()) + 1;
    };
    TableDocument doc(int(rows.size()), int(columnEdges.size()) - 1);
    for (int c = 1; c < int(columnEdges.size()); ++c)
        doc.setColumnWidth(c, 1, columnEdges[size_t(c)] - columnEdges[size_t(c - 1)]);
    doc.setFormat(doc.all(), formatOf(Box::Space, mark));
    for (int r = 1; r <= int(rows.size()); ++r) {
        const FormRow& row = rows[r - 1];
        doc.setRowHeight(r, 1, units(row.height));
        int x = 0;
        for (const FormCell& cell : row.cells) {
            const int first = columnAt(x);
            x += units(cell.width);
            // The span ends before the column that starts at the cell's right edge: a 50 mm cell
            // from x 0, with edges 0, 150, 500, covers columns 1 and 2.
            const CellRange range{r, first, 1, columnAt(x) - first};
            if (range.columns > 1)
                doc.merge(range);
            doc.setFormat(range, formatOf(cell.kind, mark));
            if (ruled(cell.kind))
                doc.addLines(range, line_bits::Border);
            doc.setText(r, first, cell.text);
        }
    }
    PrintSettings print;
    print.paper = 2;
    // kA4Width is 210 mm in tenths, so forms of 230 or 241 mm get the turned orientation.
    print.orientation = doc.totalWidth() > kA4Width ? 1 : 0;
    print.marginLeft = print.marginTop = print.marginRight = print.marginBottom = 0;
    doc.setPrintSettings(print);
    return doc;
}

} // namespace telmiro_library
