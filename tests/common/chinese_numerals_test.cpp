/*
 * Tests the readings of numbers and money amounts in Chinese numerals, in both the simplified and
 * the capital style, and the swap between ASCII and full-width forms. Each Case holds a value with
 * its two expected readings.
 */
#include "common/text/chinese_numerals.h"
#include "common/text/width_forms.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
struct Case {
    double value;
    const char16_t* simplified;
    const char16_t* capital;
};
} // namespace

// Runs of zeros inside a number read as one 零, as in 100010. Trailing zeros are dropped. 整 closes
// a reading only when no 分 is read. A leading ten reads 一十, as in 17.
TEST(MoneyAmount, ReadsTheAmountInBothStyles) {
    const Case cases[] = {
        {17, u"一十七元整", u"壹拾柒元整"},
        {20, u"二十元整", u"贰拾元整"},
        {0, u"零元整", u"零元整"},
        {0.5, u"零元五角整", u"零元伍角整"},
        {0.05, u"零元零五分", u"零元零伍分"},
        {3.25, u"三元二角五分", u"叁元贰角伍分"},
        {-2.12, u"负二元一角二分", u"负贰元壹角贰分"},
        {100010, u"一十万零一十元整", u"壹拾万零壹拾元整"},
        {1001, u"一千零一元整", u"壹仟零壹元整"},
        {10000000, u"一千万元整", u"壹仟万元整"},
        {100000001, u"一亿零一元整", u"壹亿零壹元整"},
        {1000000000000, u"一万亿元整", u"壹万亿元整"},
        {1234567890123.45, u"一万二千三百四十五亿六千七百八十九万零一百二十三元四角五分",
         u"壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁元肆角伍分"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moneyAmount(c.value, NumeralStyle::Simplified), QString::fromUtf16(c.simplified))
            << c.value;
        EXPECT_EQ(moneyAmount(c.value, NumeralStyle::Capital), QString::fromUtf16(c.capital)) << c.value;
    }
}

// 1.005 is rounded as written, to 一元零一分, and 2.995 rounds up to a whole three yuan. -0.004 rounds
// to zero and reads without 负. 9999999999999.99 is fifteen digits of cents and still reads, but
// .999 rounds to 10^13 yuan, which needs sixteen digits and overflows. NaN also reads 溢出.
TEST(MoneyAmount, RoundsHalfUpToTheCentAndOverflowsPastFifteenDigitsOfCents) {
    const auto simplified = [](double v) { return moneyAmount(v, NumeralStyle::Simplified); };
    EXPECT_EQ(simplified(1.005), QStringLiteral("一元零一分")); // as written, not as stored in binary
    EXPECT_EQ(simplified(2.994), QStringLiteral("二元九角九分"));
    EXPECT_EQ(simplified(2.995), QStringLiteral("三元整"));
    EXPECT_EQ(simplified(-0.004), QStringLiteral("零元整"));
    EXPECT_EQ(simplified(9999999999999.99),
              QStringLiteral("九万九千九百九十九亿九千九百九十九万九千九百九十九元九角九分"));
    EXPECT_EQ(simplified(9999999999999.999), QStringLiteral("溢出"));
    EXPECT_EQ(simplified(1e20), QStringLiteral("溢出"));
    EXPECT_EQ(simplified(std::nan("")), QStringLiteral("溢出"));
}

TEST(ChineseNumber, WholePartReadOutAndDecimalsDigitByDigit) {
    EXPECT_EQ(chineseNumber(3.14, NumeralStyle::Capital), QStringLiteral("叁点壹肆"));
    EXPECT_EQ(chineseNumber(-1205, NumeralStyle::Capital), QStringLiteral("负壹仟贰佰零伍"));
    EXPECT_EQ(chineseNumber(0.25, NumeralStyle::Simplified), QStringLiteral("零点二五"));
    // Small decimals are read out digit by digit, never in exponent form.
    EXPECT_EQ(chineseNumber(1e-5, NumeralStyle::Simplified), QStringLiteral("零点零零零零一"));
    EXPECT_EQ(chineseNumber(2e15, NumeralStyle::Capital), QStringLiteral("贰仟万亿"));
    EXPECT_EQ(chineseNumber(1e19, NumeralStyle::Capital), QStringLiteral("溢出"));
    EXPECT_EQ(chineseInteger(-9, NumeralStyle::Simplified), QStringLiteral("负九"));
    EXPECT_EQ(chineseInteger(0, NumeralStyle::Capital), QStringLiteral("零"));
    // Only the start of INT64_MIN's reading is checked: it must carry 负 and not overflow.
    EXPECT_EQ(chineseInteger(INT64_MIN, NumeralStyle::Simplified).left(5), QStringLiteral("负九百二十"));
}

TEST(WidthForms, AsciiAndTheBlankSwapWithTheirFullWidthForms) {
    EXPECT_EQ(toFullWidth(QStringLiteral("A1 ,~中")), QStringLiteral("Ａ１　，～中"));
    EXPECT_EQ(toHalfWidth(QStringLiteral("Ａ１　，～中")), QStringLiteral("A1 ,~中"));
    QString ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        ascii += QChar(c);
    // Every printable ASCII character from blank to tilde must come back unchanged from full
    // width.
    EXPECT_EQ(toHalfWidth(toFullWidth(ascii)), ascii);
    EXPECT_EQ(toFullWidth(QStringLiteral("\t\u00e9")), QStringLiteral("\t\u00e9"));
}
