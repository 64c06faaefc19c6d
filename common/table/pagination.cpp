#include "common/table/pagination.h"

#include "common/table/paper.h"

#include <algorithm>
#include <functional>

namespace common {

namespace {
struct Band {
    int first;
    int count;
    bool repeatsHeader;
};

// Rows or columns, seen the same way.
struct Axis {
    std::function<qint64(int)> start; // offset of an index's leading edge
    int header;                       // frozen count
    bool rows;
};

// Where a band from pos should end instead of end, so that it cuts no merged block that begins after pos
// (blocks beginning at pos or before would be cut anyway).
int avoidMerges(const std::vector<CellRange>& merges, const Axis& axis, int pos, int end) {
    int cutEnd = end;
    for (const CellRange& m : merges) {
        const int first = axis.rows ? m.row : m.column;
        const int last = axis.rows ? m.lastRow() : m.lastColumn();
        if (first > pos && first <= end && end < last)
            cutEnd = std::min(cutEnd, first - 1);
    }
    return cutEnd;
}

// Cuts [first, last] into bands of at most `room` each, less the header where it is repeated.
QList<Band> cut(const Axis& axis, const std::vector<CellRange>& merges, int first, int last, double room) {
    QList<Band> bands;
    const double headerSize = double(axis.start(axis.header + 1) - axis.start(1));
    for (int pos = first; pos <= last;) {
        const bool repeats = axis.header > 0 && pos > axis.header && headerSize < room;
        const double space = room - (repeats ? headerSize : 0.0);
        int end = pos;
        while (end < last && double(axis.start(end + 2) - axis.start(pos)) <= space)
            ++end;
        if (end < last)
            end = avoidMerges(merges, axis, pos, end);
        bands.append({pos, end - pos + 1, repeats});
        pos = end + 1;
    }
    return bands;
}
} // namespace

Pagination paginate(const TableDocument& doc, const PrintOptions& options) {
    Pagination result;
    const PrintSettings& settings = doc.printSettings();
    result.title = options.title.isEmpty() ? settings.title : options.title;
    const CellRange range = doc.clipped(options.range.isEmpty() ? doc.all() : options.range);
    if (range.isEmpty())
        return result;

    const QSize printable = printablePageSize(settings);
    const int headerColumns = range.column > doc.headerColumns() ? doc.headerColumns() : 0;
    const qint64 width = doc.columnLeft(range.column + range.columns) - doc.columnLeft(range.column) +
                         doc.columnLeft(headerColumns + 1) - doc.columnLeft(1);
    const double fit = width > 0 ? double(printable.width()) / double(width) : 1.0;
    switch (settings.scale) {
    case kScaleFitWidth:
        result.scale = fit;
        break;
    case kScaleLimitWidth:
        result.scale = std::min(1.0, fit);
        break;
    default:
        result.scale = settings.scale / 100.0;
        break;
    }
    const double titleHeight = result.title.isEmpty() ? 0.0 : kTitleBandHeight;
    // A hair of slack, so a table scaled to the page width is not split by rounding.
    const double columnRoom = printable.width() / result.scale * (1 + 1e-9);
    const double rowRoom = std::max(1.0, printable.height() - titleHeight) / result.scale;

    const Axis rows{[&doc](int i) { return doc.rowTop(i); }, doc.headerRows(), true};
    const Axis columns{[&doc](int i) { return doc.columnLeft(i); }, doc.headerColumns(), false};
    const QList<Band> rowBands = cut(rows, doc.merges(), range.row, range.lastRow(), rowRoom);
    const QList<Band> columnBands = cut(columns, doc.merges(), range.column, range.lastColumn(), columnRoom);
    for (const Band& c : columnBands) {
        for (const Band& r : rowBands) {
            result.pages.append({{r.first, c.first, r.count, c.count},
                                 r.repeatsHeader ? doc.headerRows() : 0,
                                 c.repeatsHeader ? doc.headerColumns() : 0});
        }
    }
    return result;
}

} // namespace common
