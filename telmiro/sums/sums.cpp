#include "telmiro/sums/sums.h"

#include "common/text/number_text.h"
#include "common/zdb/zdb_file.h"

#include <cmath>

namespace telmiro {

namespace {

constexpr double kLeastStep = 0.0000001;
constexpr int kLeastFillRows = 3;

QStringList texts(const common::TableDocument& document, int firstRow, int lastRow, int firstColumn,
                  int lastColumn) {
    QStringList result;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            result << document.text(row, column);
    return result;
}

int lastFillColumn(const RecordedSelection& selection, FillColumns columns) {
    return columns == FillColumns::First ? std::min(selection.firstColumn, selection.lastColumn)
                                         : selection.lastColumn;
}

} // namespace

bool isSummableColumn(int fieldType) {
    return fieldType == common::ZdbNone || common::isSummableZdbType(fieldType);
}

float singleSum(const QStringList& values) {
    float sum = 0;
    for (const QString& text : values)
        sum += float(common::cellNumber(text));
    return sum;
}

void writeRowSums(common::TableDocument& document, const RecordedSelection& selection,
                  const ColumnFieldType& fieldType) {
    for (int row = selection.firstRow; row <= selection.lastRow; ++row) {
        float sum = 0;
        for (int column = selection.firstColumn; column <= selection.lastColumn; ++column)
            if (isSummableColumn(fieldType(column)))
                sum += singleSum({document.text(row, column)});
        document.setText(row, selection.lastColumn + 1, common::singleText(sum));
    }
}

void writeColumnSums(common::TableDocument& document, const RecordedSelection& selection,
                     const ColumnFieldType& fieldType) {
    for (int column = selection.firstColumn; column <= selection.lastColumn; ++column) {
        const float sum =
            isSummableColumn(fieldType(column))
                ? singleSum(texts(document, selection.firstRow, selection.lastRow, column, column))
                : 0.0f;
        document.setText(selection.lastRow + 1, column, common::singleText(sum));
    }
}

void fillSeries(common::TableDocument& document, const RecordedSelection& selection, FillColumns columns) {
    if (selection.rows() < kLeastFillRows)
        return;
    for (int column = selection.firstColumn; column <= lastFillColumn(selection, columns); ++column) {
        const double step = common::numberOf(document.text(selection.firstRow + 1, column)) -
                            common::numberOf(document.text(selection.firstRow, column));
        if (std::abs(step) <= kLeastStep)
            continue;
        for (int row = selection.firstRow + 2; row <= selection.lastRow; ++row)
            document.setText(row, column,
                             common::doubleText(common::cellNumber(document.text(row - 1, column)) + step));
    }
}

void fillRepeat(common::TableDocument& document, const RecordedSelection& selection, FillColumns columns) {
    if (selection.rows() < kLeastFillRows)
        return;
    for (int column = selection.firstColumn; column <= lastFillColumn(selection, columns); ++column) {
        const QString first = document.text(selection.firstRow, column);
        for (int row = selection.firstRow; row <= selection.lastRow; ++row)
            document.setText(row, column, first);
    }
}

} // namespace telmiro
