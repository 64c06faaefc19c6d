/*
 * Formats doubles for display with snprintf and reads numbers back from text. plainText chooses a
 * fixed-point precision from the count of whole digits, so the total stays within 13 or 15
 * significant digits. It then trims or keeps trailing zeros. The readers turn text that fails to
 * parse into 0 and saturate conversions to int64.
 */
#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace common {

namespace {

// Beyond this a whole number no longer fits a double exactly, so the exponent form is the honest one.
constexpr double kPlainLimit = 1e15;
// Total digits plainText keeps when no decimal count is given.
constexpr int kSignificant = 13;
// Cap on whole plus decimal digits when a decimal count is given.
constexpr int kExactDigits = 15;
// Smaller magnitudes are written as 0 rather than as a run of zeros no one reads.
constexpr int kMostDecimals = 30;

QString formatG(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

int wholeDigits(double value) {
    return value == 0 ? 1 : int(std::floor(std::log10(std::abs(value)))) + 1;
}

QString fixed(double value, int decimals) {
    char buffer[kMostDecimals + 32];
    // Negative decimal counts become 0 and large ones 30. Together with the callers' bound of
    // magnitudes below 1e15, this keeps the text within the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, kMostDecimals), value);
    QString text = QString::fromLatin1(buffer);
    // A negative value that rounds to zero, such as -0.0001 at 2 decimals, prints as -0.00 and
    // loses its sign here.
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
        text.remove(0, 1); // no "-0"
    return text;
}

QString trimmedZeros(QString text) {
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype skipDigits(const QString& text, qsizetype i) {
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

} // namespace

QString singleText(float value) {
    return formatG("%.6g", static_cast<double>(value));
}

QString doubleText(double value) {
    return formatG("%.13g", value);
}

QString plainText(double value) {
    if (!std::isfinite(value) || std::abs(value) >= kPlainLimit)
        return formatG("%.15g", value);
    // 1234567.891 has 7 whole digits and so gets 6 decimals, and 1234567.891000 trims to
    // 1234567.891. 0.15 has 0 whole digits and so gets 13 decimals, and 0.1500000000000 trims to
    // 0.15.
    return trimmedZeros(fixed(value, kSignificant - wholeDigits(value)));
}

QString plainText(double value, int decimals) {
    if (!std::isfinite(value) || std::abs(value) >= kPlainLimit)
        return formatG("%.15g", value);
    // The decimals asked for are cut so that whole plus decimal digits stay within 15. 12346.98
    // with 20 decimals asked gets 10.
    return fixed(value, std::min(decimals, std::max(0, kExactDigits - wholeDigits(value))));
}

double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::int64_t truncateToWhole(double value) {
    if (std::isnan(value))
        return 0;
    // int64 max becomes 2^63 as a double, so values at or above it saturate instead of overflowing
    // in the cast.
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (value <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (value >= hi)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::trunc(value));
}

std::int64_t wholeNumberOf(const QString& text) {
    return truncateToWhole(numberOf(text));
}

LeadingNumber leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == QLatin1Char('-');
    if (i < t.size() && (negative || t[i] == QLatin1Char('+')))
        ++i;
    const qsizetype wholeEnd = skipDigits(t, i);
    const QString whole = t.mid(i, wholeEnd - i);
    QString fraction;
    i = wholeEnd;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        const qsizetype end = skipDigits(t, i + 1);
        fraction = t.mid(i + 1, end - i - 1);
        i = end;
    }
    // A bare sign or point, or text that does not start with a digit, gives the default 0 with 0
    // decimals.
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    QString exponent = QStringLiteral("0");
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            ++j;
        const qsizetype end = skipDigits(t, j);
        // An e with no digits after it is not taken as an exponent, so "5e" reads as 5.
        if (end > j)
            exponent = t.mid(i + 1, end - i - 1);
    }
    // Written out in full so that "1." and ".5" read as every reader reads them.
    const QString normal = (negative ? QStringLiteral("-") : QString()) +
                           (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') +
                           (fraction.isEmpty() ? QStringLiteral("0") : fraction) + QLatin1Char('e') +
                           exponent;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {};
    // 1.25e1 has 2 fraction digits and exponent 1, giving 1 decimal. 1.5e-2 gives 3. The exponent
    // is clamped before the subtraction and the result is held between 0 and 30.
    const long long shift = std::clamp(exponent.toLongLong(), -9999LL, 9999LL);
    return {value, int(std::clamp<long long>(fraction.size() - shift, 0, kMostDecimals))};
}

LeadingNumber cellLeadingNumber(const QString& text) {
    // Thousands separators are removed first, so "1,234.5" reads as 1234.5 with 1 decimal.
    return leadingNumber(QString(text).remove(QLatin1Char(',')));
}

double cellNumber(const QString& text) {
    return cellLeadingNumber(text).value;
}

} // namespace common
