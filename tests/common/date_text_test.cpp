/*
 * Checks the date text helpers. dateText writes a date plus only the time units the time needs,
 * and parseDateText reads that form back along with dash, slash and ISO forms. The remaining
 * helpers write dash, ISO and weekday forms.
 */
#include "common/text/date_text.h"

#include <gtest/gtest.h>

using namespace common;

// A zero time writes the date alone. Seconds force hours and minutes to appear, so 9:00:03 keeps
// its 0分 and 0:00:07 writes 0时0分7秒, while 9:05:00 stops at 分.
TEST(DateText, WritesOnlyTheTimePartsNeeded) {
    struct Case {
        QTime time;
        const char* text;
    } cases[] = {
        {QTime(0, 0, 0), "2012年5月3日"},          {QTime(9, 0, 0), "2012年5月3日9时"},
        {QTime(9, 5, 0), "2012年5月3日9时5分"},    {QTime(9, 5, 3), "2012年5月3日9时5分3秒"},
        {QTime(9, 0, 3), "2012年5月3日9时0分3秒"}, {QTime(0, 0, 7), "2012年5月3日0时0分7秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateText(QDateTime(QDate(2012, 5, 3), c.time)), QString::fromUtf8(c.text));
    // The QDate overload writes the date alone, with month and day unpadded.
    EXPECT_EQ(dateText(QDate(2012, 12, 31)), QStringLiteral("2012年12月31日"));
}

TEST(DateText, ReadsEveryFormBack) {
    struct Case {
        const char* text;
        QDateTime value;
    } cases[] = {
        {"2012年5月3日", QDateTime(QDate(2012, 5, 3), QTime(0, 0))},
        {"2012年5月3日9时5分3秒", QDateTime(QDate(2012, 5, 3), QTime(9, 5, 3))},
        {"2012年5月3日9时0分3秒", QDateTime(QDate(2012, 5, 3), QTime(9, 0, 3))},
        {"2012年5月3日9时", QDateTime(QDate(2012, 5, 3), QTime(9, 0))},
        {"2012-05-03 09:05:03", QDateTime(QDate(2012, 5, 3), QTime(9, 5, 3))},
        {"2012-5-3", QDateTime(QDate(2012, 5, 3), QTime(0, 0))},
        {"2012/5/3", QDateTime(QDate(2012, 5, 3), QTime(0, 0))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDateText(QString::fromUtf8(c.text)), c.value) << c.text;
    // Month 13, 30 February and a date without a day each give an empty optional rather than a
    // nearby date.
    for (const char* bad : {"", "abc", "2012年13月1日", "2012-2-30", "2012年5月"})
        EXPECT_FALSE(parseDateText(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(DateText, OtherForms) {
    EXPECT_EQ(dashDate(QDate(2012, 5, 3)), QStringLiteral("2012-5-3"));
    EXPECT_EQ(isoDateTime(QDateTime(QDate(2012, 5, 3), QTime(9, 5, 3))),
              QStringLiteral("2012-05-03 09:05:03"));
    EXPECT_EQ(weekdayName(QDate(2026, 12, 13)), QStringLiteral("星期日"));
    EXPECT_EQ(weekdayName(QDate(2026, 12, 12)), QStringLiteral("星期六"));
}
