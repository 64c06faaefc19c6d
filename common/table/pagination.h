#pragma once

#include "common/table/table_document.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

namespace common {

// What to print and how; the paper, margins, scale and copies come from the document's print settings.
struct PrintOptions {
    QString title;                // printed above the table on every page; empty: the settings' title
    QColor lineColor = Qt::black; // the grid view's line colour
    CellRange range;              // the block to print; empty: the whole table
    int firstPage = 1;            // pages to print, counted from 1
    int lastPage = 0;             // 0: to the last page
    QPoint offset;                // every page moved by this much, 0.1 mm (a printer's calibration)
};

// One sheet of paper: a block of rows and columns, with the frozen header rows and columns repeated
// above and beside it when the block does not hold them itself.
struct PrintPage {
    CellRange body;
    int repeatedRows = 0;    // rows 1..n drawn above the body
    int repeatedColumns = 0; // columns 1..n drawn left of the body
};

struct Pagination {
    double scale = 1.0; // paper length = document length × scale
    QString title;
    QList<PrintPage> pages; // down the rows first, then across the columns
};

// Title band height on paper, 0.1 mm, when there is a title.
inline constexpr int kTitleBandHeight = 90;
inline constexpr int kTitleFontSize = 50;

// Splits the printed block into pages that fit the printable area. Breaks never cut a row or a
// column, and avoid cutting merged cells where the page can end before them. Needs no printer.
Pagination paginate(const TableDocument& document, const PrintOptions& options = {});

} // namespace common
