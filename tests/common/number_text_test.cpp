#include "common/text/number_text.h"

#include <gtest/gtest.h>

using namespace common;

TEST(NumberText, SingleAndDoubleForms) {
    EXPECT_EQ(singleText(1234.5f), QStringLiteral("1234.5"));
    EXPECT_EQ(singleText(999999.0f), QStringLiteral("999999"));
    EXPECT_EQ(singleText(1000000.0f), QStringLiteral("1e+06"));
    EXPECT_EQ(singleText(1234567.0f), QStringLiteral("1.23457e+06"));
    EXPECT_EQ(singleText(0.1f + 0.2f), QStringLiteral("0.3"));
    EXPECT_EQ(doubleText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(doubleText(1.0 / 3.0), QStringLiteral("0.3333333333333"));
    EXPECT_EQ(doubleText(-2.0), QStringLiteral("-2"));
}

TEST(NumberText, ReadingAndTruncation) {
    EXPECT_EQ(numberOf(QStringLiteral(" 12.5 ")), 12.5);
    for (const char* bad : {"", "abc", "12abc", "inf", "nan"})
        EXPECT_EQ(numberOf(QString::fromLatin1(bad)), 0.0) << bad;
    EXPECT_EQ(wholeNumberOf(QStringLiteral("7.9")), 7);
    EXPECT_EQ(wholeNumberOf(QStringLiteral("-7.9")), -7);
    EXPECT_EQ(truncateToWhole(1e300), INT64_MAX);
    EXPECT_EQ(cellNumber(QStringLiteral("1,234,567.5")), 1234567.5);
}
