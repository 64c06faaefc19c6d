/*
 * Tests the cell functions without a window. It covers per-cell results from cellResult, thousands
 * separators, which passes each calculation runs, and the column, row and separator passes that
 * write into a TableDocument. cellResult gives nullopt when a calculation has no per-cell result
 * or refuses its input. columnPass writes under the selection and rowPass to its right. Both also
 * take a callback that maps a column to a code; in these tests, code 10 makes Sum write 0 for that
 * column.
 */
#include "common/table/table_document.h"
#include "support/qt_printers.h"
#include "telmiro/functions/cell_functions.h"
#include "telmiro/functions/function_passes.h"

#include <gtest/gtest.h>

using telmiro::Calculation;
using telmiro::Direction;
using telmiro::Pass;
using telmiro::RecordedSelection;
using telmiro::Scope;

namespace {

struct CellCase {
    Calculation calculation;
    QString text;
    double parameter;
    // nullopt means no result is written for this input.
    std::optional<QString> expected;
};

TEST(FunctionRules, PerCellResults) {
    using C = Calculation;
    // Rounding goes half away from zero, so 2.675 gives 2.68 and -2.5 gives -3, and a position of
    // 0.9 counts as 0. Integer division truncates, so -7/2 gives -3. A zero divisor gives no
    // result for IntegerDivide and Remainder but ±inf for Divide. The square root of 0 also gives
    // no result. Text that is not a number counts as 0, so Add "abc" 10 gives 10.
    const QList<CellCase> cases{
        {C::Round, "3.14159", 2, "3.14"},
        {C::Round, "1234", -1, "1230"},
        {C::Round, "2.675", 2, "2.68"},
        {C::Round, "-2.5", 0, "-3"},
        {C::Round, "2.5", 0.9, "3"}, // the position is truncated
        {C::SquareRoot, "16", 0, "4"},
        {C::SquareRoot, "0", 0, std::nullopt},
        {C::SquareRoot, "-4", 0, std::nullopt},
        {C::Absolute, "-1,234.5", 0, "1234.5"},
        {C::Floor, "-1.5", 0, "-2"},
        {C::Truncate, "-1.5", 0, "-1"},
        {C::Power, "3", 2, "9"},
        {C::Sine, "0", 0, "0"},
        {C::Multiply, "1,000", 10, "10000"},
        {C::Divide, "1", 3, "0.3333333333333"},
        {C::Divide, "5", 0, "inf"},
        {C::Divide, "-5", 0, "-inf"},
        {C::IntegerDivide, "7", 2, "3"},
        {C::IntegerDivide, "-7", 2, "-3"},
        {C::IntegerDivide, "7", 0, std::nullopt},
        {C::Remainder, "7", 3, "1"},
        {C::Remainder, "7.5", 2, "1.5"},
        {C::Remainder, "7", 0, std::nullopt},
        {C::Add, "abc", 10, "10"},
        {C::Subtract, "1", 10, "-9"},
        {C::Cosine, "0", 0, "1"},
        {C::Tangent, "0", 0, "0"},
        {C::Arctangent, "1", 0, "0.7853981633974"},
        {C::NaturalLog, "1", 0, "0"},
        {C::Exponential, "1", 0, "2.718281828459"},
        {C::FullWidth, "A1 b", 0, QStringLiteral("Ａ１　ｂ")},
        {C::HalfWidth, QStringLiteral("Ａ１　ｂ"), 0, "A1 b"},
        {C::CapitalNumerals, "1010", 0, QStringLiteral("壹仟零壹拾")},
        {C::CapitalNumerals, "3.14", 0, QStringLiteral("叁点壹肆")},
        {C::MoneyAmount, "1,234.5", 0, QStringLiteral("壹仟贰佰叁拾肆元伍角整")},
        {C::MoneyAmount, "0.05", 0, QStringLiteral("零元零伍分")},
        {C::Sum, "1", 0, std::nullopt},
        // Computed in double and written without exponent or noise; a cell's number is its leading part.
        {C::Truncate, "1e20", 0, "1e+20"},
        {C::Floor, "123456789012345.5", 0, "123456789012345"},
        {C::Multiply, "0.1", 3, "0.3"},
        {C::Multiply, "0.00001", 1, "0.00001"},
        {C::Add, "12元", 0.5, "12.5"},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(telmiro::cellResult(c.calculation, c.text, c.parameter), c.expected)
            << telmiro::functionEntry(c.calculation).name.toStdString() << " " << c.text.toStdString();
}

TEST(FunctionRules, ThousandsSeparators) {
    EXPECT_EQ(telmiro::thousandsText(1234567.5), "1,234,567.5");
    EXPECT_EQ(telmiro::thousandsText(-1000), "-1,000");
    EXPECT_EQ(telmiro::thousandsText(999), "999");
    EXPECT_EQ(telmiro::thousandsText(0), "0");
    // Very large values fall back to exponent form with no separators.
    EXPECT_EQ(telmiro::thousandsText(1e20), "1e+20");
}

TEST(FunctionRules, DispatchAndRefusals) {
    using C = Calculation;
    EXPECT_TRUE(telmiro::passesOf(C::None, Direction::Both).isEmpty());
    // With Both, Sum runs its column pass before its row pass, while Average runs the row pass
    // first.
    EXPECT_EQ(telmiro::passesOf(C::Sum, Direction::Both), (QList<Pass>{Pass::Column, Pass::Row}));
    EXPECT_EQ(telmiro::passesOf(C::Average, Direction::Both), (QList<Pass>{Pass::Row, Pass::Column}));
    EXPECT_EQ(telmiro::passesOf(C::Maximum, Direction::Horizontal), QList<Pass>{Pass::Row});
    EXPECT_EQ(telmiro::passesOf(C::AddSeparators, Direction::Horizontal), QList<Pass>{Pass::Separator});
    // A per-cell calculation such as Round uses the column pass even when Horizontal is asked for.
    EXPECT_EQ(telmiro::passesOf(C::Round, Direction::Horizontal), QList<Pass>{Pass::Column});
    EXPECT_EQ(telmiro::functionEntries().size(), 29);
    EXPECT_EQ(telmiro::functionEntry(C::MoneyAmount).name, QStringLiteral("数字到人民币"));
    // Only a zero divisor for IntegerDivide or Remainder has a refusal text; Divide by 0 has none,
    // since it gives ±inf.
    EXPECT_FALSE(telmiro::refusalOf(C::IntegerDivide, 0).isEmpty());
    EXPECT_FALSE(telmiro::refusalOf(C::Remainder, 0).isEmpty());
    EXPECT_TRUE(telmiro::refusalOf(C::Divide, 0).isEmpty());
    EXPECT_TRUE(telmiro::refusalOf(C::Remainder, 3).isEmpty());
}

// Gives code 0 for every column; the aggregate results below show that no column is left out under
// it.
int noField(int) {
    return 0;
}

// The table has one more row than there are texts and two columns; texts fill rows 1..n of column
// 1, leaving row n+1 free for the result.
common::TableDocument columnOf(const QStringList& texts) {
    common::TableDocument doc(int(texts.size()) + 1, 2);
    for (qsizetype i = 0; i < texts.size(); ++i)
        doc.setText(int(i) + 1, 1, texts[i]);
    return doc;
}

struct AggregateCase {
    Calculation calculation;
    QStringList cells;
    QString expected;
};

TEST(FunctionRules, ColumnAggregatesGoBelowTheSelection) {
    using C = Calculation;
    // Separators are parsed and a cell's number is its leading part: 12 + 3 + 4.5 = 19.5. Average
    // of 1, 2, 2 is 5/3, written with 13 digits. Maximum of "abc" and -3 is 0, because "abc"
    // counts as 0.
    const QList<AggregateCase> cases{
        {C::Sum, {"1,000", "2,500.5", "abc"}, "3500.5"},
        {C::Sum, {"1234567", "1"}, "1234568"},
        {C::Sum, {"12345.67", "1.01", "0.10", "0.20"}, "12346.98"},
        {C::Sum, {"12元", "3", " 4.5kg"}, "19.5"},
        {C::Average, {"1", "2", "2"}, "1.666666666667"},
        {C::Average, {"0.1", "0.2"}, "0.15"},
        {C::Maximum, {"1.5", "2.7"}, "2.7"},
        {C::Minimum, {"-1.5", "3"}, "-1.5"},
        {C::Maximum, {"1e20", "5"}, "1e+20"},
        {C::Maximum, {"abc", "-3"}, "0"},
    };
    for (const AggregateCase& c : cases) {
        common::TableDocument doc = columnOf(c.cells);
        const int last = int(c.cells.size());
        // The selection holds rows 1..last of column 1, so the result lands in row last + 1.
        telmiro::columnPass(doc, {1, last, 1, 1}, c.calculation, 0, noField);
        EXPECT_EQ(doc.text(last + 1, 1), c.expected) << c.cells.join(' ').toStdString();
    }
}

TEST(FunctionRules, SumsSkipColumnsThatAreNotNumeric) {
    common::TableDocument doc(3, 2);
    doc.setText(1, 1, "5");
    doc.setText(1, 2, "7");
    // Column 2 gets code 10, so its sum is written as 0 though it holds 7; column 1, with code 3,
    // sums to 5.
    const auto textField = [](int column) { return column == 2 ? 10 : 3; };
    telmiro::columnPass(doc, {1, 2, 1, 2}, Calculation::Sum, 0, textField);
    EXPECT_EQ(doc.text(3, 1), "5");
    EXPECT_EQ(doc.text(3, 2), "0");
}

TEST(FunctionRules, BothWaysOnTwoByTwoLeavesTheCorner) {
    common::TableDocument doc(3, 3);
    doc.setText(1, 1, "1");
    doc.setText(1, 2, "2");
    doc.setText(2, 1, "3");
    doc.setText(2, 2, "4");
    doc.setText(3, 3, "corner");
    const RecordedSelection selection{1, 2, 1, 2};
    // The column pass writes 1+3 = 4 and 2+4 = 6 in row 3. The row pass then writes 1+2 = 3 and
    // 3+4 = 7 in column 3. The corner (3,3) lies in neither and keeps its text.
    for (const Pass pass : telmiro::passesOf(Calculation::Sum, Direction::Both)) {
        if (pass == Pass::Column)
            telmiro::columnPass(doc, selection, Calculation::Sum, 0, noField);
        else
            telmiro::rowPass(doc, selection, Calculation::Sum, noField);
    }
    EXPECT_EQ(doc.text(3, 1), "4");
    EXPECT_EQ(doc.text(3, 2), "6");
    EXPECT_EQ(doc.text(1, 3), "3");
    EXPECT_EQ(doc.text(2, 3), "7");
    EXPECT_EQ(doc.text(3, 3), "corner");
}

TEST(FunctionRules, SeparatorsOverSelectionOrWholeColumns) {
    common::TableDocument doc(4, 2);
    doc.setText(1, 1, QStringLiteral("金额"));
    doc.setText(2, 1, "1234567.5");
    doc.setText(4, 1, "-1000");
    doc.setText(2, 2, "1234");
    // Selection scope over row 2, columns 1–2, changes only those two cells; the heading at (1,1)
    // and -1000 at (4,1) are left as they are.
    telmiro::separatorPass(doc, {2, 2, 1, 2}, Calculation::AddSeparators, Scope::Selection);
    EXPECT_EQ(doc.text(1, 1), QStringLiteral("金额"));
    EXPECT_EQ(doc.text(2, 1), "1,234,567.5");
    EXPECT_EQ(doc.text(4, 1), "-1000");
    EXPECT_EQ(doc.text(2, 2), "1,234");
    // WholeColumns scope takes every row of column 1, whatever rows the selection covers.
    telmiro::separatorPass(doc, {2, 2, 1, 1}, Calculation::AddSeparators, Scope::WholeColumns);
    EXPECT_EQ(doc.text(1, 1), "0"); // headings too: text that is not a number becomes 0
    EXPECT_EQ(doc.text(3, 1), "");  // empty cells are skipped
    EXPECT_EQ(doc.text(4, 1), "-1,000");
    // Removing separators gives back the plain numbers written before.
    telmiro::separatorPass(doc, {1, 4, 1, 2}, Calculation::RemoveSeparators, Scope::Selection);
    EXPECT_EQ(doc.text(2, 1), "1234567.5");
    EXPECT_EQ(doc.text(2, 2), "1234");
}

TEST(FunctionRules, GrowingFollowsTheSelectionsLastRowAndColumn) {
    const common::TableDocument doc(5, 4);
    // Column and Separator passes grow the table when the selection ends on its last row, 5 of 5.
    // Ending on row 4 does not, even with the last column selected. The Row pass grows when the
    // selection ends on the last column, 4 of 4.
    EXPECT_TRUE(telmiro::passGrows(Pass::Column, doc, {1, 5, 1, 1}));
    EXPECT_TRUE(telmiro::passGrows(Pass::Separator, doc, {1, 5, 1, 1}));
    EXPECT_FALSE(telmiro::passGrows(Pass::Column, doc, {1, 4, 1, 4}));
    EXPECT_TRUE(telmiro::passGrows(Pass::Row, doc, {1, 1, 1, 4}));
}

} // namespace
