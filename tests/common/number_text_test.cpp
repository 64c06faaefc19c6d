/*
 * Checks the number text helpers. They write single and double values with limited significant
 * digits and write plain text without an exponent for ordinary magnitudes. They read leniently, so
 * bad text becomes zero, and they truncate toward zero with clamping. leadingNumber takes the
 * numeric prefix of a cell and counts its decimals.
 */
#include "common/text/number_text.h"

#include <gtest/gtest.h>

using namespace common;

TEST(NumberText, SingleAndDoubleForms) {
    // Singles print with six significant digits, so 999999 stays whole and 1000000 switches to
    // exponent form. The float sum 0.1+0.2 rounds back to 0.3.
    EXPECT_EQ(singleText(1234.5f), QStringLiteral("1234.5"));
    EXPECT_EQ(singleText(999999.0f), QStringLiteral("999999"));
    EXPECT_EQ(singleText(1000000.0f), QStringLiteral("1e+06"));
    EXPECT_EQ(singleText(1234567.0f), QStringLiteral("1.23457e+06"));
    EXPECT_EQ(singleText(0.1f + 0.2f), QStringLiteral("0.3"));
    EXPECT_EQ(doubleText(0.1 + 0.2), QStringLiteral("0.3"));
    // Doubles keep thirteen significant digits, so the binary error in 0.1+0.2 disappears and one
    // third shows thirteen 3s.
    EXPECT_EQ(doubleText(1.0 / 3.0), QStringLiteral("0.3333333333333"));
    EXPECT_EQ(doubleText(-2.0), QStringLiteral("-2"));
}

TEST(NumberText, ReadingAndTruncation) {
    EXPECT_EQ(numberOf(QStringLiteral(" 12.5 ")), 12.5);
    // Trailing letters, infinity and NaN all read as zero rather than as a partial or special
    // value.
    for (const char* bad : {"", "abc", "12abc", "inf", "nan"})
        EXPECT_EQ(numberOf(QString::fromLatin1(bad)), 0.0) << bad;
    EXPECT_EQ(wholeNumberOf(QStringLiteral("7.9")), 7);
    EXPECT_EQ(wholeNumberOf(QStringLiteral("-7.9")), -7);
    // Truncation goes toward zero, so -7.9 gives -7, and a value beyond the 64-bit range clamps to
    // INT64_MAX.
    EXPECT_EQ(truncateToWhole(1e300), INT64_MAX);
    // cellNumber skips thousands separators before reading.
    EXPECT_EQ(cellNumber(QStringLiteral("1,234,567.5")), 1234567.5);
}

TEST(NumberText, PlainNumbersAsAPersonReadsThem) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234568, "1234568"},
        {0.1 + 0.2, "0.3"},
        {0.15, "0.15"},
        {1.0 / 3.0, "0.3333333333333"},
        {2.0 / 3.0 * 10, "6.666666666667"},
        {123456789012345, "123456789012345"}, // whole numbers keep every digit below 10^15
        {1e15, "1e+15"},
        {-2.5, "-2.5"},
        {0.00001, "0.00001"},
        {-1e-40, "0"},
        {1e20, "1e+20"},
        {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainText(c.value), QString::fromLatin1(c.text)) << c.text;
    // A total keeps the decimal places of its widest input, within what a double holds.
    EXPECT_EQ(plainText(12346.98, 2), QStringLiteral("12346.98"));
    // The second argument fixes the decimal places. It pads 3 to 3.0, while asking 9 places for
    // 123456789012.5 still yields only three.
    EXPECT_EQ(plainText(3.0, 1), QStringLiteral("3.0"));
    EXPECT_EQ(plainText(1234567.0 + 1, 0), QStringLiteral("1234568"));
    EXPECT_EQ(plainText(123456789012.5, 9), QStringLiteral("123456789012.500"));
}

TEST(NumberText, ACellsNumberIsItsLeadingNumericPart) {
    const struct {
        const char* text;
        double value;
        int decimals;
    } cases[] = {
        {"12元", 12, 0},      {" 4.5kg", 4.5, 1},   {"3", 3, 0},   {"-.5度", -0.5, 1}, {"+7.", 7, 0},
        {"1.5e3米", 1500, 0}, {"2.50e-1", 0.25, 3}, {"1e", 1, 0},  {"abc", 0, 0},      {"", 0, 0},
        {"-", 0, 0},          {".", 0, 0},          {"inf", 0, 0}, {"1e999", 0, 0},    {"0x10", 0, 0},
    };
    // decimals counts the digits after the point shifted by the exponent. 2.50e-1 has 2 written
    // plus 1 shifted, giving 3, and 1.5e3 gives 1 minus 3, held at 0. A dangling e is ignored, and
    // an overflowing exponent gives 0.
    for (const auto& c : cases) {
        const LeadingNumber n = leadingNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.decimals, c.decimals) << c.text;
    }
    EXPECT_EQ(cellNumber(QStringLiteral("1,234,567.5元")), 1234567.5);
}
