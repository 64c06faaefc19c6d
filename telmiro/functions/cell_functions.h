#pragma once

#include "telmiro/functions/function_list.h"

#include <QString>
#include <optional>

namespace telmiro {

// The new text of a cell holding text under a per-cell calculation with its parameter; nothing when the
// cell stays as it is (求平方根 of a number not above 0.0000001, or a calculation that is not per-cell).
// Numbers are the cell numbers (commas removed, their leading numeric part, 0 for text); results are
// computed in double and written as plain number texts, so 除某数 by 0 gives inf, -inf or nan.
std::optional<QString> cellResult(Calculation calculation, const QString& text, double parameter);

// x rounded half away from zero at a position: p > 0 keeps p decimals, 0 gives a whole number, p < 0
// rounds to tens, hundreds and so on. Decided on the digits the number shows, so 2.675 at 2 is 2.68.
double roundAt(double x, int position);

// A number as a plain number text, with "," between the groups of three digits of its whole part
// (1234567.5 → 1,234,567.5); exponent forms stay as they are.
QString thousandsText(double value);

} // namespace telmiro
