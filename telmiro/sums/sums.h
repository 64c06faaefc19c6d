#pragma once

#include "common/table/table_document.h"
#include "telmiro/sums/recorded_selection.h"

#include <functional>

namespace telmiro {

// The field type of a column's field in the current database; 0 when there is none.
using ColumnFieldType = std::function<int(int column)>;

// A column is summed when its field is numeric (types 2 to 6) or when it has no field (0).
bool isSummableColumn(int fieldType);

// A sum of cell numbers, held in double precision and written with the decimal places of its widest
// input: 12345.67 + 1.01 + 0.10 + 0.20 is 12346.98, 1234567 + 1 is 1234568.
class Total {
public:
    void add(const QString& cellText);
    double value() const { return value_; }
    QString text() const;

private:
    double value_ = 0;
    int decimals_ = 0;
};

// Writes each selected row's sum of its summable columns into the column after the selection.
void writeRowSums(common::TableDocument& document, const RecordedSelection& selection,
                  const ColumnFieldType& fieldType);
// Writes each selected column's sum (0 for a column not summed) into the row below the selection.
void writeColumnSums(common::TableDocument& document, const RecordedSelection& selection,
                     const ColumnFieldType& fieldType);

enum class FillColumns { First, All };
// Both need at least three selected rows. The series continues the step between the first two rows
// (nothing when it is zero); repeat copies each column's first text down the selection.
void fillSeries(common::TableDocument& document, const RecordedSelection& selection, FillColumns columns);
void fillRepeat(common::TableDocument& document, const RecordedSelection& selection, FillColumns columns);

} // namespace telmiro
