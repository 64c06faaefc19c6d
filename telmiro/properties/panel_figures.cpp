/*
 * Turns 0.1 mm quantities from the print settings and the table into millimetre texts for the
 * panel.
 */
#include "panel_figures.h"

#include "common/table/paper.h"
#include "common/text/number_text.h"

namespace telmiro {

QString millimetreText(qint64 tenths) {
    return common::doubleText(double(tenths) / 10.0);
}

PageFigures pageFigures(const common::PrintSettings& settings) {
    const QSize page = common::printablePageSize(settings);
    return {millimetreText(page.width()), millimetreText(page.height())};
}

// Rows and columns beyond the table count as 0 wide, as the table reports them.
SelectionFigures selectionFigures(const common::TableDocument& document, const common::CellRange& recorded,
                                  int cursorRow, int cursorColumn) {
    SelectionFigures figures;
    // A recorded selection of all zeros fails these checks, which leaves width and height empty.
    if (recorded.row >= 1 && recorded.column >= 1 && !recorded.isEmpty()) {
        // The width spans from the first column's left edge to the left edge of the column after
        // the last. For columns 2 to 3 with columnLeft(2) = 100 and columnLeft(4) = 700, the span
        // is 600, shown as "60".
        figures.width = millimetreText(document.columnLeft(recorded.lastColumn() + 1) -
                                       document.columnLeft(recorded.column));
        figures.height =
            millimetreText(document.rowTop(recorded.lastRow() + 1) - document.rowTop(recorded.row));
    }
    if (document.isCell(cursorRow, cursorColumn))
        figures.margin = millimetreText(document.format(cursorRow, cursorColumn).margin);
    return figures;
}

} // namespace telmiro
