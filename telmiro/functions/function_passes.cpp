/*
 * Carries out the passes of the function list over a recorded selection in a table document.
 * columnPass either rewrites each selected cell through cellResult or, for the four aggregates,
 * folds each column into an Aggregate and writes the result into the row below the selection;
 * rowPass does the same across each row into the column to its right. separatorPass adds or strips
 * thousands commas. passGrows tells the caller whether the table needs a new row or column before
 * a pass, because the aggregate results land one past the selection's last row or column.
 */
#include "telmiro/functions/function_passes.h"

#include "common/text/number_text.h"
#include "telmiro/functions/cell_functions.h"

namespace telmiro {

namespace {

// Tolerance in the maximum and minimum comparisons.
constexpr double kLeast = 0.0000001;

// One run of an aggregate along a column or a row, in double precision.
class Aggregate {
public:
    // The extreme starts from the first cell's number, so a column of negatives gives its true
    // maximum rather than 0.
    Aggregate(Calculation calculation, double first) : calculation_(calculation), extreme_(first) {}

    void add(const QString& cellText, bool summable) {
        const double x = common::cellNumber(cellText);
        switch (calculation_) {
        case Calculation::Sum:
        case Calculation::Average:
            // Cells of a non-summable column add nothing, yet the count passed to text() still
            // counts them, so they pull an average down.
            if (summable)
                total_.add(cellText);
            break;
        case Calculation::Maximum:
            // A value within kLeast below the current maximum also replaces it, so near-ties keep
            // the later cell's number.
            if (x >= extreme_ - kLeast)
                extreme_ = x;
            break;
        case Calculation::Minimum:
            if (x <= extreme_ + kLeast)
                extreme_ = x;
            break;
        default:
            break;
        }
    }

    // count is the cells in the run: selected rows for the column pass, selected columns for the
    // row pass; only the average divides by it.
    QString text(int count) const {
        switch (calculation_) {
        case Calculation::Sum:
            return total_.text();
        case Calculation::Average:
            return common::plainText(total_.value() / count);
        default:
            return common::plainText(extreme_);
        }
    }

private:
    Calculation calculation_;
    Total total_;
    double extreme_;
};

// The four calculations that write a result beside the selection; all others rewrite cells in
// place.
bool isAggregate(Calculation calculation) {
    return calculation == Calculation::Sum || calculation == Calculation::Average ||
           calculation == Calculation::Maximum || calculation == Calculation::Minimum;
}

double number(const common::TableDocument& document, int row, int column) {
    return common::cellNumber(document.text(row, column));
}

} // namespace

bool passGrows(Pass pass, const common::TableDocument& document, const RecordedSelection& selection) {
    // The row pass writes at lastColumn + 1, so it grows when the selection reaches the last
    // column; any other pass is checked against the last row.
    return pass == Pass::Row ? selection.lastColumn == document.columnCount()
                             : selection.lastRow == document.rowCount();
}

void columnPass(common::TableDocument& document, const RecordedSelection& selection, Calculation calculation,
                double parameter, const ColumnFieldType& fieldType) {
    for (int column = selection.firstColumn; column <= selection.lastColumn; ++column) {
        // A nullopt from cellResult leaves that cell's text untouched.
        if (!isAggregate(calculation)) {
            for (int row = selection.firstRow; row <= selection.lastRow; ++row)
                if (const auto result = cellResult(calculation, document.text(row, column), parameter))
                    document.setText(row, column, *result);
            continue;
        }
        // Summability is decided once per column from its field type.
        const bool summable = isSummableColumn(fieldType(column));
        Aggregate aggregate(calculation, number(document, selection.firstRow, column));
        for (int row = selection.firstRow; row <= selection.lastRow; ++row)
            aggregate.add(document.text(row, column), summable);
        // The result goes into the row just below the selection, with the selected row count as
        // the divisor.
        document.setText(selection.lastRow + 1, column, aggregate.text(selection.rows()));
    }
}

void rowPass(common::TableDocument& document, const RecordedSelection& selection, Calculation calculation,
             const ColumnFieldType& fieldType) {
    // Per-cell calculations are done by the column pass alone.
    if (!isAggregate(calculation))
        return;
    const int columns = selection.lastColumn - selection.firstColumn + 1;
    for (int row = selection.firstRow; row <= selection.lastRow; ++row) {
        Aggregate aggregate(calculation, number(document, row, selection.firstColumn));
        for (int column = selection.firstColumn; column <= selection.lastColumn; ++column)
            aggregate.add(document.text(row, column), isSummableColumn(fieldType(column)));
        document.setText(row, selection.lastColumn + 1, aggregate.text(columns));
    }
}

void separatorPass(common::TableDocument& document, const RecordedSelection& selection,
                   Calculation calculation, Scope scope) {
    // WholeColumns runs from row 1 to the last row, whatever rows were selected.
    const int firstRow = scope == Scope::Selection ? selection.firstRow : 1;
    const int lastRow = scope == Scope::Selection ? selection.lastRow : document.rowCount();
    for (int column = selection.firstColumn; column <= selection.lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const QString text = document.text(row, column);
            // Empty cells stay empty rather than being written as a number.
            if (text.isEmpty())
                continue;
            // Adding reparses the cell, so "1234.5" and "1,234.5" both become "1,234.5" and a
            // non-numeric text becomes cellNumber's value for it; removing strips every comma from
            // any text.
            document.setText(row, column,
                             calculation == Calculation::AddSeparators
                                 ? thousandsText(common::cellNumber(text))
                                 : QString(text).remove(QLatin1Char(',')));
        }
    }
}

} // namespace telmiro
