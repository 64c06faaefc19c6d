/*
 * Computes what each per-cell calculation of the function list writes into a cell, plus the
 * rounding and thousands-grouping helpers it and the separator pass use. cellResult turns the cell
 * text into a number once with common::cellNumber, switches on the calculation and writes results
 * as plain number texts; a nullopt result tells the caller to leave the cell alone.
 */
#include "telmiro/functions/cell_functions.h"

#include "common/text/chinese_numerals.h"
#include "common/text/number_text.h"
#include "common/text/width_forms.h"

#include <cmath>

namespace telmiro {

namespace {
// Square root leaves the cell as it is for any number at or below this, so 0 and tiny positives
// are skipped too.
constexpr double kLeast = 0.0000001;
// Beyond this a double has no fraction and its powers of ten overflow.
constexpr int kLongestPosition = 300;

// Truncates toward zero before writing, so Truncate and IntegerDivide drop the fraction: -7 / 2 =
// -3.5 gives "-3".
QString whole(double value) {
    return common::plainText(std::trunc(value));
}
} // namespace

double roundAt(double x, int position) {
    // NaN, infinities and positions beyond ±300 come back unchanged.
    if (!std::isfinite(x) || std::abs(position) > kLongestPosition)
        return x;
    const double scale = std::pow(10.0, std::abs(position));
    // A negative position divides instead: 1234 at -2 scales to 12.34, rounds to 12 and multiplies
    // back to 1200.
    const double scaled = position >= 0 ? x * scale : x / scale;
    // The digits the number shows, not the binary value just below them.
    const double shown = QString::asprintf("%.15g", scaled).toDouble();
    // 2.675 * 100 can land just below 267.5, but "%.15g" prints 267.5, and std::round rounds
    // halves away from zero to 268, giving 2.68.
    const double rounded = std::round(shown);
    return position >= 0 ? rounded / scale : rounded * scale;
}

QString thousandsText(double value) {
    const QString text = common::plainText(value);
    // Infinite, NaN and exponent texts are returned as plainText gives them, with no grouping.
    if (!std::isfinite(value) || text.contains(QLatin1Char('e')))
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString integer = point < 0 ? digits : digits.left(point);
    QString grouped;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        // A comma goes before digit i when the digits left from i are a multiple of three:
        // "1234567" gets commas before indexes 1 and 4, giving 1,234,567.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += integer[i];
    }
    // The sign is put back in front and the fraction, point included, after the grouped whole
    // part.
    return (negative ? QStringLiteral("-") : QString()) + grouped +
           (point < 0 ? QString() : digits.mid(point));
}

std::optional<QString> cellResult(Calculation calculation, const QString& text, double parameter) {
    using C = Calculation;
    const double x = common::cellNumber(text);
    const double k = parameter;
    switch (calculation) {
    case C::FullWidth:
        return common::toFullWidth(text);
    case C::HalfWidth:
        return common::toHalfWidth(text);
    case C::Round:
        // The parameter is passed through common::truncateToWhole and cast to int to give the
        // rounding position.
        return common::plainText(roundAt(x, int(common::truncateToWhole(k))));
    case C::SquareRoot:
        if (x <= kLeast)
            return std::nullopt;
        return common::plainText(std::sqrt(x));
    case C::Absolute:
        return common::plainText(std::abs(x));
    case C::Floor:
        return whole(std::floor(x));
    case C::Truncate:
        return whole(x);
    case C::Power:
        return common::plainText(std::pow(x, k));
    case C::Sine:
        return common::plainText(std::sin(x));
    case C::Multiply:
        return common::plainText(x * k);
    case C::Divide:
        return common::plainText(x / k);
    case C::IntegerDivide:
        // A zero divisor leaves the cell unchanged here; Divide has no such check and writes inf,
        // -inf or nan.
        if (k == 0)
            return std::nullopt;
        return whole(x / k);
    case C::Remainder:
        if (k == 0)
            return std::nullopt;
        return common::plainText(std::fmod(x, k));
    case C::Add:
        return common::plainText(x + k);
    case C::Subtract:
        return common::plainText(x - k);
    case C::Cosine:
        return common::plainText(std::cos(x));
    case C::Tangent:
        return common::plainText(std::tan(x));
    case C::Arctangent:
        return common::plainText(std::atan(x));
    case C::NaturalLog:
        return common::plainText(std::log(x));
    case C::Exponential:
        return common::plainText(std::exp(x));
    case C::CapitalNumerals:
        return common::chineseNumber(x, common::NumeralStyle::Capital);
    case C::MoneyAmount:
        return common::moneyAmount(x, common::NumeralStyle::Capital);
    // Aggregates, the separator calculations and None are not per-cell, so they fall through to
    // nullopt.
    default:
        break;
    }
    return std::nullopt;
}

} // namespace telmiro
