#pragma once

#include "common/table/cell_range.h"
#include "common/table/table_document.h"

#include <QString>
#include <optional>

namespace telmiro::gridevents {

// 状态条2's panes 0..6 for the selection; a name outside the value sets is empty (the pane keeps its text).
struct CellPanes {
    QString alignment;   // pane 0
    QString inputFormat; // pane 1
    QString type;        // pane 2
    QString width;       // pane 3: 列宽 of the cursor column, or 总宽 of several cells
    QString height;      // pane 4
    QString rows;        // pane 5
    QString columns;     // pane 6
};
CellPanes cellPanes(const common::TableDocument& document, const common::CellRange& selection);

// 0.1 mm as millimetres with one decimal where there is one: 258 → "25.8", 250 → "25".
QString millimetres(qint64 tenths);
QString rowHeightPane(int height);                         // "行高：5.6mm"
QString columnWidthPane(int width);                        // "列宽：25.8mm"
QString selectionPane(const common::CellRange& selection); // "选择行列（3，2）"

// Cells whose text the input box shows and takes: text and picture file names.
bool mirrorsInputBox(int type);
// The font-size box takes a text made of digits only (an empty one too).
bool isSizeText(const QString& text);

// Find: column by column from column 1, each from row 1 down; exact and case-sensitive.
std::optional<std::pair<int, int>> findText(const common::TableDocument& document, const QString& text);

} // namespace telmiro::gridevents
