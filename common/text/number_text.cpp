#include "number_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace common {

namespace {
QString formatG(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}
} // namespace

QString singleText(float value) {
    return formatG("%.6g", static_cast<double>(value));
}

QString doubleText(double value) {
    return formatG("%.13g", value);
}

double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::int64_t truncateToWhole(double value) {
    if (std::isnan(value))
        return 0;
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

double cellNumber(const QString& text) {
    return numberOf(QString(text).remove(QLatin1Char(',')));
}

} // namespace common
