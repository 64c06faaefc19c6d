/*
 * Wraps ICU's Chinese calendar to turn Gregorian days into LunarDate values, and looks up solar
 * terms through solarTermsOf. Results are cached per day and per Gregorian year. If ICU cannot
 * create the calendar, dateOf returns nullopt for every day, while solarTermOn, which does not use
 * ICU, still answers.
 */
#include "lunar_calendar.h"

#include <QLoggingCategory>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace telmiro {

Q_LOGGING_CATEGORY(toolsCalendar, "telmiro.calendar")

namespace {
// 1970-01-01 as a Julian day number.
constexpr qint64 kEpochDay = 2440588;
constexpr double kDayMillis = 86400000.0;
} // namespace

struct LunarCalendar::Icu {
    std::unique_ptr<icu::Calendar> calendar;
};

LunarCalendar::LunarCalendar() : icu_(std::make_unique<Icu>()) {
    UErrorCode status = U_ZERO_ERROR;
    // Days are counted in UTC here; the calendar places new moons and terms in China Standard Time itself.
    icu_->calendar.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                       icu::Locale("zh_CN@calendar=chinese"), status));
    if (U_FAILURE(status)) {
        qCWarning(toolsCalendar) << "no Chinese calendar:" << u_errorName(status);
        // The calendar is left null, which makes every later dateOf call return nullopt.
        icu_->calendar.reset();
    }
}

LunarCalendar::~LunarCalendar() = default;

std::optional<LunarDate> LunarCalendar::dateOf(const QDate& date) const {
    icu::Calendar* calendar = icu_->calendar.get();
    if (!calendar || !date.isValid())
        return std::nullopt;
    // Results are cached by Julian day. Failures are not stored, so they are tried again on the
    // next call.
    if (const auto known = days_.constFind(date.toJulianDay()); known != days_.constEnd())
        return *known;
    UErrorCode status = U_ZERO_ERROR;
    // Noon of the day, well inside it.
    calendar->setTime((double(date.toJulianDay() - kEpochDay) + 0.5) * kDayMillis, status);
    LunarDate lunar;
    // Here UCAL_YEAR is the year within the sixty-year cycle, and UCAL_MONTH counts from 0, hence
    // the +1. status gathers errors across all four get calls, so the single check below covers
    // them all.
    lunar.cycleYear = calendar->get(UCAL_YEAR, status);
    lunar.month = calendar->get(UCAL_MONTH, status) + 1;
    lunar.leapMonth = calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
    lunar.day = calendar->get(UCAL_DATE, status);
    if (U_FAILURE(status)) {
        qCWarning(toolsCalendar) << "no Chinese date for" << date << u_errorName(status);
        return std::nullopt;
    }
    days_.insert(date.toJulianDay(), lunar);
    return lunar;
}

std::optional<QString> LunarCalendar::solarTermOn(const QDate& date) const {
    auto found = terms_.find(date.year());
    if (found == terms_.end())
        found = terms_.insert(date.year(), solarTermsOf(date.year()));
    for (const SolarTerm& term : *found)
        if (term.date == date)
            return term.name;
    return std::nullopt;
}

} // namespace telmiro
