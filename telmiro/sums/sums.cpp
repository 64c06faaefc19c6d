/*
 * Fills and totals the recorded selection of a table document. Row and column sums write into the
 * column right of the block or the row below it, and they skip columns whose field type is not
 * summable. The fill functions rewrite the block's rows from its first one or two rows.
 */
#include "telmiro/sums/sums.h"

#include "common/text/number_text.h"
#include "common/zdb/zdb_file.h"

#include <algorithm>
#include <cmath>

namespace telmiro {

namespace {

constexpr double kLeastStep = 0.0000001;
constexpr int kLeastFillRows = 3;

// First limits the fill to the lower of the two column numbers, which is a single column;
// otherwise the fill runs to lastColumn.
int lastFillColumn(const RecordedSelection& selection, FillColumns columns) {
    return columns == FillColumns::First ? std::min(selection.firstColumn, selection.lastColumn)
                                         : selection.lastColumn;
}

} // namespace

bool isSummableColumn(int fieldType) {
    return fieldType == common::ZdbNone || common::isSummableZdbType(fieldType);
}

void Total::add(const QString& cellText) {
    const common::LeadingNumber number = common::cellLeadingNumber(cellText);
    value_ += number.value;
    // The largest decimal count seen is kept, so adding "1.5" and "2.25" passes 2 decimals to
    // plainText.
    decimals_ = std::max(decimals_, number.decimals);
}

QString Total::text() const {
    return common::plainText(value_, decimals_);
}

void writeRowSums(common::TableDocument& document, const RecordedSelection& selection,
                  const ColumnFieldType& fieldType) {
    for (int row = selection.firstRow; row <= selection.lastRow; ++row) {
        Total total;
        for (int column = selection.firstColumn; column <= selection.lastColumn; ++column)
            if (isSummableColumn(fieldType(column)))
                total.add(document.text(row, column));
        // Each sum is written into the column just right of the block, overwriting whatever is
        // there.
        document.setText(row, selection.lastColumn + 1, total.text());
    }
}

void writeColumnSums(common::TableDocument& document, const RecordedSelection& selection,
                     const ColumnFieldType& fieldType) {
    for (int column = selection.firstColumn; column <= selection.lastColumn; ++column) {
        Total total;
        if (isSummableColumn(fieldType(column)))
            for (int row = selection.firstRow; row <= selection.lastRow; ++row)
                total.add(document.text(row, column));
        // A non-summable column still gets the text of an empty Total in the sum row.
        document.setText(selection.lastRow + 1, column, total.text());
    }
}

void fillSeries(common::TableDocument& document, const RecordedSelection& selection, FillColumns columns) {
    // Two rows set the step, and at least one more row must be there to fill.
    if (selection.rows() < kLeastFillRows)
        return;
    for (int column = selection.firstColumn; column <= lastFillColumn(selection, columns); ++column) {
        const double step = common::leadingNumber(document.text(selection.firstRow + 1, column)).value -
                            common::leadingNumber(document.text(selection.firstRow, column)).value;
        // A step within 1e-7 of zero leaves the column untouched.
        if (std::abs(step) <= kLeastStep)
            continue;
        // Each row adds the step to the row above as it now stands, so plain numbers 5 and 7 give
        // a step of 2 and then 9, 11, 13.
        for (int row = selection.firstRow + 2; row <= selection.lastRow; ++row)
            document.setText(row, column,
                             common::plainText(common::cellNumber(document.text(row - 1, column)) + step));
    }
}

void fillRepeat(common::TableDocument& document, const RecordedSelection& selection, FillColumns columns) {
    if (selection.rows() < kLeastFillRows)
        return;
    for (int column = selection.firstColumn; column <= lastFillColumn(selection, columns); ++column) {
        const QString first = document.text(selection.firstRow, column);
        // The loop starts at firstRow, rewriting it with its own text, then copies that text down
        // to lastRow.
        for (int row = selection.firstRow; row <= selection.lastRow; ++row)
            document.setText(row, column, first);
    }
}

} // namespace telmiro
