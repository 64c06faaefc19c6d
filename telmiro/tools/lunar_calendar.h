#pragma once

#include "telmiro/tools/calendar_texts.h"
#include "telmiro/tools/solar_terms.h"

#include <QDate>
#include <QHash>
#include <memory>
#include <optional>

namespace telmiro {

// The Chinese lunisolar calendar of a Gregorian day, from ICU's Chinese calendar (its astronomical rules
// for China Standard Time), and the solar terms of the day.
class LunarCalendar {
public:
    LunarCalendar();
    ~LunarCalendar();
    LunarCalendar(const LunarCalendar&) = delete;
    LunarCalendar& operator=(const LunarCalendar&) = delete;

    // Nullopt when ICU cannot give the date (the reason is logged).
    std::optional<LunarDate> dateOf(const QDate& date) const;
    std::optional<QString> solarTermOn(const QDate& date) const;

private:
    struct Icu;
    std::unique_ptr<Icu> icu_;
    // Painting a month asks for its days again and again.
    mutable QHash<qint64, LunarDate> days_;
    mutable QHash<int, std::array<SolarTerm, 24>> terms_;
};

} // namespace telmiro
