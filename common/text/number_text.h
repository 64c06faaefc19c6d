#pragma once

#include <QString>
#include <cstdint>

namespace common {

// A single-precision number as "%.6g" writes it: 1234.5, 999999, 1e+06, 1.23457e+06.
QString singleText(float value);
// A double-precision number as "%.13g" writes it.
QString doubleText(double value);

// Reads text as a number with surrounding blanks removed; text that is not a number reads as 0.
double numberOf(const QString& text);
// Whole number toward zero; text that is not a number reads as 0. Out-of-range values saturate.
std::int64_t wholeNumberOf(const QString& text);
std::int64_t truncateToWhole(double value);

// A cell's number: the text with every "," removed, read as above.
double cellNumber(const QString& text);

} // namespace common
