/*
 * Turns calendar values into Chinese text: the Gregorian date and time parts, plus the lunar year,
 * month and day names. lunarDateText and lunarDayNote join these names with an optional solar
 * term.
 */
#include "calendar_texts.h"

#include "common/text/date_text.h"

namespace telmiro {

QString fullDateText(const QDateTime& value) {
    return common::dateText(value);
}

QString datePartText(const QDateTime& value) {
    return common::dateText(value.date());
}

QString timePartText(const QDateTime& value) {
    const QTime t = value.time();
    // Fields are not zero-padded: 8:30:00 gives 8时30分0秒.
    return QStringLiteral("%1时%2分%3秒").arg(t.hour()).arg(t.minute()).arg(t.second());
}

QString lunarYearName(int cycleYear) {
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    // The double modulo keeps the index in 0…59 even for zero or negative input. For example, 42
    // gives index 41, which picks stems[1] 乙 and branches[5] 巳, so 乙巳年; 0 gives 59, which is 癸亥年.
    const int index = ((cycleYear - 1) % 60 + 60) % 60;
    return QString(stems[index % 10]) + branches[index % 12] + QStringLiteral("年");
}

QString lunarMonthName(const LunarDate& date) {
    static const char16_t* const names[12] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                              u"七", u"八", u"九", u"十", u"冬", u"腊"};
    // Month 12 picks index 11, 腊; the +12 keeps month 0 on index 11 as well.
    const QString name = QString::fromUtf16(names[(date.month - 1 + 12) % 12]) + QStringLiteral("月");
    return date.leapMonth ? QStringLiteral("闰") + name : name;
}

QString lunarDayName(int day) {
    static const QString digits = QStringLiteral("十一二三四五六七八九");
    // Days 10, 20 and 30 are handled separately because the general rule below would give 十十 for
    // 10 and 廿十 for both 20 and 30.
    if (day == 10)
        return QStringLiteral("初十");
    if (day == 20)
        return QStringLiteral("二十");
    if (day == 30)
        return QStringLiteral("三十");
    static const char16_t* const tens[3] = {u"初", u"十", u"廿"};
    // Otherwise the name is a tens prefix plus a units digit: 23 gives 廿 and 三, so 廿三, and 5 gives
    // 初五.
    return QString::fromUtf16(tens[std::clamp(day / 10, 0, 2)]) + digits[day % 10];
}

QString lunarDateText(const LunarDate& date, const std::optional<QString>& solarTerm) {
    QString text = QStringLiteral("农历") + lunarYearName(date.cycleYear) + lunarMonthName(date) +
                   lunarDayName(date.day);
    if (solarTerm)
        text += QLatin1Char(' ') + *solarTerm;
    return text;
}

QString lunarDayNote(const LunarDate& date, const std::optional<QString>& solarTerm) {
    if (solarTerm)
        return *solarTerm;
    // On the first day of a month the month's name is shown instead of 初一.
    return date.day == 1 ? lunarMonthName(date) : lunarDayName(date.day);
}

} // namespace telmiro
