#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace telmiro {

// The three forms of a calendar value: full (the date with as much of the time as is not zero), the date
// part (2020年3月25日) and the time part (8时30分0秒).
QString fullDateText(const QDateTime& value);
QString datePartText(const QDateTime& value);
QString timePartText(const QDateTime& value);

// A day of the Chinese lunisolar calendar: the year in the sixty-year cycle (1 = 甲子), the month 1 … 12,
// whether it is a leap month, the day 1 … 30.
struct LunarDate {
    int cycleYear = 1;
    int month = 1;
    bool leapMonth = false;
    int day = 1;
};

QString lunarYearName(int cycleYear);          // 乙巳年
QString lunarMonthName(const LunarDate& date); // 正月 … 十月, 冬月, 腊月; 闰六月
QString lunarDayName(int day); // 初一 … 初十, 十一 … 二十, 廿一 … 廿九, 三十
// The chosen day in full: 农历乙巳年腊月廿三, followed by the solar term of the day when there is one.
QString lunarDateText(const LunarDate& date, const std::optional<QString>& solarTerm);
// The short note under a day of the month: its solar term, else the month's name on its first day, else
// the day's name.
QString lunarDayNote(const LunarDate& date, const std::optional<QString>& solarTerm);

} // namespace telmiro
