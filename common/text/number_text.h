#pragma once

#include <QString>
#include <cstdint>

namespace common {

// A single-precision number as "%.6g" writes it: 1234.5, 999999, 1e+06, 1.23457e+06.
QString singleText(float value);
// A double-precision number as "%.13g" writes it.
QString doubleText(double value);
// A computed number as a person reads it: no exponent below 10^15, no binary noise (13 significant
// digits, more only where the whole part needs them), no trailing zeros: 1234568, 0.15, 1e+20.
QString plainText(double value);
// The same with a fixed number of decimal places, as a total keeps the precision of its inputs: 12346.98.
QString plainText(double value, int decimals);

// Reads text as a number with surrounding blanks removed; text that is not a number reads as 0.
double numberOf(const QString& text);
// Whole number toward zero; text that is not a number reads as 0. Out-of-range values saturate.
std::int64_t wholeNumberOf(const QString& text);
std::int64_t truncateToWhole(double value);

// The number a text begins with (blanks removed first), and the decimal places it is written with:
// "12元" → 12, " 4.5kg" → 4.5 with 1, "abc" → 0.
struct LeadingNumber {
    double value = 0;
    int decimals = 0;
};
LeadingNumber leadingNumber(const QString& text);

// A cell's number: the leading number of its text once every "," is removed.
double cellNumber(const QString& text);
LeadingNumber cellLeadingNumber(const QString& text);

} // namespace common
