#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <array>

namespace telmiro {

// The 24 solar terms (节气) are the moments the sun's apparent ecliptic longitude reaches a multiple of
// 15°. The longitude is computed from the truncated VSOP87 series of the Earth's heliocentric longitude as
// published in I. Reda and A. Andreas, "Solar Position Algorithm for Solar Radiation Applications", NREL
// report TP-560-34302 (2003, rev. 2008), table A4.2, with J. Meeus, "Astronomical Algorithms" (2nd ed.,
// 1998), chapter 22 for nutation and chapter 25 for aberration; universal time from terrestrial time with
// the ΔT polynomials of F. Espenak and J. Meeus (NASA, "Five Millennium Canon of Solar Eclipses", 2006).
// The terms' dates are those of China Standard Time (UTC+8).
struct SolarTerm {
    QString name;
    QDate date; // in China Standard Time
    QTime time;
};

// The terms of a Gregorian year in calendar order, 小寒 (285°) to 冬至 (270°).
std::array<SolarTerm, 24> solarTermsOf(int year);

// The apparent geocentric longitude of the sun in degrees [0, 360) at a Julian Ephemeris Day.
double apparentSolarLongitude(double julianEphemerisDay);

} // namespace telmiro
