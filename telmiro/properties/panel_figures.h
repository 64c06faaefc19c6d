#pragma once

#include "common/table/cell_range.h"
#include "common/table/print_settings.h"
#include "common/table/table_document.h"

#include <QString>

namespace telmiro {

// 0.1 mm as millimetres, up to 13 significant digits and no trailing zeros: 516 → "51.6", 1640 → "164".
QString millimetreText(qint64 tenths);

// The printable page of the print settings, in millimetres.
struct PageFigures {
    QString width;
    QString height;
};
PageFigures pageFigures(const common::PrintSettings& settings);

// The recorded block's total width and height and the cursor cell's margin, in millimetres. A text is
// empty where there is nothing to measure: no block recorded yet, the cursor outside the table.
struct SelectionFigures {
    QString width;
    QString height;
    QString margin;
};
SelectionFigures selectionFigures(const common::TableDocument& document, const common::CellRange& recorded,
                                  int cursorRow, int cursorColumn);

} // namespace telmiro
