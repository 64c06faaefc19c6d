/*
 * Tests the calendar texts: Chinese date and time strings, lunar year, month and day names, lunar
 * dates looked up by LunarCalendar, and solar-term dates and moments from solarTermsOf. The lunar
 * cases check known festival days and a leap month, with the solar term of the day appended to the
 * text. The solar-term cases compare computed moments with published China Standard Time values
 * and check that a year's terms are ordered. A last check compares apparentSolarLongitude with a
 * worked example from the literature.
 */
#include "telmiro/tools/calendar_texts.h"
#include "telmiro/tools/lunar_calendar.h"
#include "telmiro/tools/solar_terms.h"

#include <gtest/gtest.h>

using namespace telmiro;

// The full text drops trailing zero parts: 8:30 gives 8时30分 and 8:00 gives 8时. Midnight gives the
// date alone, while 0:00:05 keeps 0时0分5秒. The time-only text always has all three parts.
TEST(CalendarTexts, TheThreeFormsOfAValue) {
    const struct {
        QDateTime value;
        const char16_t* full;
        const char16_t* time;
    } cases[] = {
        {QDateTime(QDate(2020, 3, 25), QTime(0, 0)), u"2020年3月25日", u"0时0分0秒"},
        {QDateTime(QDate(2020, 3, 25), QTime(8, 30)), u"2020年3月25日8时30分", u"8时30分0秒"},
        {QDateTime(QDate(2020, 3, 25), QTime(8, 0)), u"2020年3月25日8时", u"8时0分0秒"},
        {QDateTime(QDate(2020, 3, 25), QTime(0, 0, 5)), u"2020年3月25日0时0分5秒", u"0时0分5秒"},
        {QDateTime(QDate(2020, 12, 1), QTime(23, 59, 59)), u"2020年12月1日23时59分59秒", u"23时59分59秒"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fullDateText(c.value), QString::fromUtf16(c.full));
        EXPECT_EQ(timePartText(c.value), QString::fromUtf16(c.time));
        // The date part of a value equals the full text of that date at midnight, which is the
        // date with no time.
        EXPECT_EQ(datePartText(c.value), fullDateText(QDateTime(c.value.date(), QTime(0, 0))));
    }
}

TEST(CalendarTexts, LunarNames) {
    // Years are numbered in the sixty-year cycle: 1 is 甲子, 42 is 乙巳 and 60, the last, is 癸亥.
    EXPECT_EQ(lunarYearName(1), QStringLiteral("甲子年"));
    EXPECT_EQ(lunarYearName(42), QStringLiteral("乙巳年"));
    EXPECT_EQ(lunarYearName(60), QStringLiteral("癸亥年"));
    const std::pair<int, const char16_t*> days[] = {
        {1, u"初一"},  {9, u"初九"},  {10, u"初十"}, {11, u"十一"}, {19, u"十九"},
        {20, u"二十"}, {21, u"廿一"}, {23, u"廿三"}, {29, u"廿九"}, {30, u"三十"}};
    for (const auto& [day, name] : days)
        EXPECT_EQ(lunarDayName(day), QString::fromUtf16(name)) << day;
    // The braces hold the cycle year, the month, the leap flag and the day, as the texts show:
    // {42, 12, false, 23} reads 乙巳年腊月廿三.
    EXPECT_EQ(lunarMonthName({1, 1, false, 1}), QStringLiteral("正月"));
    EXPECT_EQ(lunarMonthName({1, 11, false, 1}), QStringLiteral("冬月"));
    EXPECT_EQ(lunarMonthName({1, 12, false, 1}), QStringLiteral("腊月"));
    EXPECT_EQ(lunarMonthName({1, 6, true, 1}), QStringLiteral("闰六月"));
    EXPECT_EQ(lunarDateText({42, 12, false, 23}, std::nullopt), QStringLiteral("农历乙巳年腊月廿三"));
    EXPECT_EQ(lunarDateText({43, 11, false, 4}, QStringLiteral("冬至")),
              QStringLiteral("农历丙午年冬月初四 冬至"));
    // On the first day of a month the note is the month name, on any other day it is the day name,
    // and a solar term on that day takes the place of both.
    EXPECT_EQ(lunarDayNote({1, 6, true, 1}, std::nullopt), QStringLiteral("闰六月"));
    EXPECT_EQ(lunarDayNote({1, 6, true, 2}, std::nullopt), QStringLiteral("初二"));
    EXPECT_EQ(lunarDayNote({1, 6, true, 1}, QStringLiteral("小暑")), QStringLiteral("小暑"));
}

TEST(LunarCalendar, KnownDaysOfTheChineseCalendar) {
    const LunarCalendar lunar;
    const struct {
        QDate date;
        const char16_t* text;
    } cases[] = {
        {QDate(2024, 2, 10), u"农历甲辰年正月初一"}, // Spring Festival 2024
        {QDate(2025, 1, 29), u"农历乙巳年正月初一"}, // 2025
        {QDate(2026, 2, 17), u"农历丙午年正月初一"}, // 2026
        {QDate(2026, 2, 16), u"农历乙巳年腊月廿九"}, // its eve: 腊月 of 2025 has 29 days
        {QDate(2026, 2, 10), u"农历乙巳年腊月廿三"},
        {QDate(2025, 7, 25), u"农历乙巳年闰六月初一"}, // the leap month of 2025
        {QDate(2026, 12, 22), u"农历丙午年冬月十四 冬至"},
    };
    for (const auto& c : cases) {
        // dateOf returns an optional, and the ASSERT ends this test for a date it cannot convert
        // rather than dereferencing an empty value.
        const auto date = lunar.dateOf(c.date);
        ASSERT_TRUE(date) << c.date.toString().toStdString();
        // When solarTermOn finds a term, it is appended after a space, as in the 冬至 case.
        EXPECT_EQ(lunarDateText(*date, lunar.solarTermOn(c.date)), QString::fromUtf16(c.text));
    }
}

TEST(SolarTerms, KnownDatesAndMoments) {
    const struct {
        int year;
        int index;
        QDate date;
        QTime time; // as published, China Standard Time, to the minute
    } cases[] = {
        {2024, 2, QDate(2024, 2, 4), QTime(16, 27)},    // 立春
        {2024, 5, QDate(2024, 3, 20), QTime(11, 6)},    // 春分
        {2024, 23, QDate(2024, 12, 21), QTime(17, 21)}, // 冬至
        {2025, 2, QDate(2025, 2, 3), QTime(22, 10)},    // 立春, late in the evening
        {2025, 23, QDate(2025, 12, 21), QTime(23, 3)},  // 冬至, an hour before midnight
        {2026, 23, QDate(2026, 12, 22), QTime(4, 50)},  // 冬至
    };
    for (const auto& c : cases) {
        // Each year holds 24 terms starting with 小寒 at index 0, so 2 is 立春, 5 is 春分 and 23 is 冬至.
        const SolarTerm term = solarTermsOf(c.year)[size_t(c.index)];
        // The date is the date in China time, so 冬至 2025 at 23:03 must still fall on the 21st.
        EXPECT_EQ(term.date, c.date) << term.name.toStdString();
        // The computed moment may lie within 90 seconds of the published minute.
        EXPECT_LE(std::abs(term.time.secsTo(c.time)), 90)
            << term.name.toStdString() << " " << term.time.toString().toStdString();
    }
    const auto year = solarTermsOf(2025);
    EXPECT_EQ(year.front().name, QStringLiteral("小寒"));
    EXPECT_EQ(year[5].name, QStringLiteral("春分"));
    EXPECT_EQ(year.back().name, QStringLiteral("冬至"));
    // Every term must fall on a later date than the one before it.
    for (size_t i = 1; i < year.size(); ++i)
        EXPECT_LT(year[i - 1].date, year[i].date);
}

TEST(SolarTerms, LongitudeMatchesThePublishedExample) {
    // Meeus, example 25.b: 1992 October 13.0 TD, apparent longitude 199°54′21.818″.
    EXPECT_NEAR(apparentSolarLongitude(2448908.5), 199 + 54 / 60.0 + 21.818 / 3600, 0.0003);
}
