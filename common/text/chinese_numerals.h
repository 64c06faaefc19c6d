#pragma once

#include <QString>
#include <cstdint>

namespace common {

// Simplified: 零一二三四五六七八九 with 十百千; capital: 零壹贰叁肆伍陆柒捌玖 with 拾佰仟. Both use 万 and
// 亿.
enum class NumeralStyle { Simplified, Capital };

// A whole number read out: 一十万零一十, 一万亿, 负三. A zero between non-zero digits is written once.
QString chineseInteger(std::int64_t value, NumeralStyle style);

// A number in Chinese numerals: the whole part read out, then 点 and the decimals digit by digit, as far
// as 15 significant digits show them (3.14 → 叁点壹肆). "溢出" when the whole part does not fit.
QString chineseNumber(double value, NumeralStyle style);

// A money amount: rounded half up to the cent, the whole part read out and followed by 元, then the 角
// and 分 (零 before a lone 分), and 整 when there is no 分: 一十七元整, 三元五角整, 零元零五分,
// 负二元一角二分. "溢出" when the amount in cents exceeds 999999999999999 or is not a number.
QString moneyAmount(double value, NumeralStyle style);

} // namespace common
