/*
 * Writes integers, decimals and money amounts in Chinese numerals, with simplified or capital
 * digits. belowTenThousand spells one four-digit group, belowHundredMillion joins two groups
 * around 万, and positiveInteger recurses on 亿. Each level inserts 零 where the lower part has
 * leading zero digits. chineseNumber appends the fraction digit by digit after 点, and moneyAmount
 * rounds to cents and writes 元, 角 and 分.
 */
#include "chinese_numerals.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace common {

namespace {

constexpr std::int64_t kTenThousand = 10000;
constexpr std::int64_t kHundredMillion = 100000000;
constexpr std::int64_t kMaxCents = 999999999999999;

QChar digit(int d, NumeralStyle style) {
    static const QString simplified = QStringLiteral("零一二三四五六七八九");
    static const QString capital = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    return (style == NumeralStyle::Capital ? capital : simplified)[d];
}

const QString kZero = QStringLiteral("零");

// 1 … 9999.
QString belowTenThousand(int value, NumeralStyle style) {
    static const QString simplifiedUnits = QStringLiteral("千百十");
    static const QString capitalUnits = QStringLiteral("仟佰拾");
    const QString& units = style == NumeralStyle::Capital ? capitalUnits : simplifiedUnits;
    QString text;
    // zeroPending marks zeros seen after a leading digit. One 零 is written before the next nonzero
    // digit, and none for trailing zeros: 1005 gives 一千零五, 1500 gives 一千五百, and 10 gives 一十.
    bool zeroPending = false;
    int place = 1000;
    for (int position = 0; position < 4; ++position, place /= 10) {
        const int d = value / place % 10;
        if (d == 0) {
            zeroPending = !text.isEmpty();
            continue;
        }
        if (zeroPending)
            text += kZero;
        zeroPending = false;
        text += digit(d, style);
        if (position < 3)
            text += units[position];
    }
    return text;
}

// 1 … 99999999: the part above 万, 万, and the rest (零 when the rest has fewer than four digits).
QString belowHundredMillion(std::int64_t value, NumeralStyle style) {
    const int high = int(value / kTenThousand);
    const int low = int(value % kTenThousand);
    if (high == 0)
        return belowTenThousand(low, style);
    QString text = belowTenThousand(high, style) + QStringLiteral("万");
    // The low group needs 零 when it has fewer than four digits: 10005 gives 一万零五, and 11000 gives
    // 一万一千.
    if (low != 0)
        text += (low < 1000 ? kZero : QString()) + belowTenThousand(low, style);
    return text;
}

QString positiveInteger(std::uint64_t value, NumeralStyle style) {
    if (value < std::uint64_t(kHundredMillion))
        return belowHundredMillion(std::int64_t(value), style);
    const std::uint64_t low = value % kHundredMillion;
    // The part above 亿 recurses, so it may itself hold 亿; the low part takes 零 when it is below
    // 10000000.
    QString text = positiveInteger(value / kHundredMillion, style) + QStringLiteral("亿");
    if (low != 0)
        text += (low < 10000000 ? kZero : QString()) + belowHundredMillion(std::int64_t(low), style);
    return text;
}

// The decimal digits of |value| to 15 significant digits (all a double holds for certain): whole part and
// fraction, nullopt in exponent form.
std::optional<std::pair<QString, QString>> decimalDigits(double value) {
    // %.15g switches to exponent form for very large or very small magnitudes; the checks for e, n
    // and i catch that as well as nan and inf. 0.5 gives the pair 0 and 5, while 1e-05 gives
    // nullopt.
    const QString text = QString::asprintf("%.15g", std::abs(value));
    if (text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('n')) || text.contains(QLatin1Char('i')))
        return std::nullopt;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return std::pair{text, QString()};
    return std::pair{text.left(point), text.mid(point + 1)};
}

} // namespace

QString chineseInteger(std::int64_t value, NumeralStyle style) {
    if (value == 0)
        return kZero;
    // Negating in unsigned arithmetic keeps the most negative int64 in range.
    const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    return (value < 0 ? QStringLiteral("负") : QString()) + positiveInteger(magnitude, style);
}

QString chineseNumber(double value, NumeralStyle style) {
    const QString overflow = QStringLiteral("溢出");
    // The 9e18 bound keeps the whole part within toULongLong's range.
    if (!std::isfinite(value) || std::abs(value) >= 9e18)
        return overflow;
    auto digits = decimalDigits(value);
    if (!digits) {
        // Exponent form: large values are whole, small ones are written out in full.
        QString fixed = QString::number(std::abs(value), 'f', 20);
        // Trailing zeros are dropped, so 1e-05 reads 0.00001; a whole value leaves an empty
        // fraction after the point.
        while (fixed.endsWith(QLatin1Char('0')))
            fixed.chop(1);
        const qsizetype point = fixed.indexOf(QLatin1Char('.'));
        digits = std::pair{fixed.left(point), fixed.mid(point + 1)};
    }
    QString text = positiveInteger(digits->first.toULongLong(), style);
    // A zero whole part spells as empty, so 零 is written instead. -0.5 gives 负零点五, while -0.0
    // gives 零 without a sign.
    if (digits->first.toULongLong() == 0)
        text = kZero;
    if (!digits->second.isEmpty()) {
        text += QStringLiteral("点");
        for (QChar c : digits->second)
            text += digit(c.digitValue(), style);
    }
    const bool negative = value < 0 && text != kZero;
    return (negative ? QStringLiteral("负") : QString()) + text;
}

QString moneyAmount(double value, NumeralStyle style) {
    const QString overflow = QStringLiteral("溢出");
    if (!std::isfinite(value) || std::abs(value) >= 1e16)
        return overflow;
    // Rounded on the digits the number shows, so 1.005 is 1.01 as on paper.
    std::int64_t cents = 0;
    if (const auto digits = decimalDigits(value)) {
        const QString fraction = digits->second + QStringLiteral("000");
        // The fraction is padded with zeros and its third digit decides rounding: 1.005 gives
        // fraction 005000 and 101 cents. The sign is dropped here, since decimalDigits reads the
        // magnitude.
        cents = digits->first.toLongLong() * 100 + fraction.left(2).toInt() + (fraction[2].digitValue() >= 5);
    } else {
        // Exponent-form values are rounded half up on the cent count.
        cents = std::int64_t(std::floor(std::abs(value) * 100 + 0.5));
    }
    if (cents > kMaxCents)
        return overflow;
    const int jiao = int(cents / 10 % 10);
    const int fen = int(cents % 10);
    QString text = (value < 0 && cents != 0 ? QStringLiteral("负") : QString()) +
                   chineseInteger(cents / 100, style) + QStringLiteral("元");
    // 1.05 gives 一元零五分, 1.5 gives 一元五角整, and 1 gives 一元整.
    if (jiao != 0)
        text += digit(jiao, style) + QStringLiteral("角");
    else if (fen != 0)
        text += kZero;
    if (fen != 0)
        text += digit(fen, style) + QStringLiteral("分");
    else
        text += QStringLiteral("整");
    return text;
}

} // namespace common
