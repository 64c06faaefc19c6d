/*
 * Computes the sun's apparent longitude from truncated VSOP87 series, then finds the moments it
 * reaches each 15° step of a year, giving the 24 solar terms with China Standard Time dates.
 * solarTermsOf starts from an estimate for each term and refines it with apparentSolarLongitude.
 * It then turns the resulting ephemeris time into universal time with deltaT and shifts it by
 * eight hours. series() sums the coefficient tables, and normalized keeps angles in [0, 360).
 */
#include "solar_terms.h"

#include <QDateTime>
#include <cmath>
#include <numbers>

namespace telmiro {

namespace {

// One periodic term, amplitude·cos(phase + frequency·τ), with τ in Julian millennia from J2000.
struct Term {
    double amplitude;
    double phase;
    double frequency;
};

// Reda and Andreas, table A4.2: the Earth's heliocentric longitude, L0 … L5 (units of 1e-8 radian).
constexpr Term kL0[] = {
    {175347046, 0, 0},           {3341656, 4.6692568, 6283.07585},
    {34894, 4.6261, 12566.1517}, {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},      {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},   {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},  {1273, 2.0371, 529.691},
    {1199, 1.1096, 1577.3435},   {990, 5.233, 5884.927},
    {902, 2.045, 26.298},        {857, 3.508, 398.149},
    {780, 1.179, 5223.694},      {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},     {492, 4.205, 775.523},
    {357, 2.92, 0.067},          {317, 5.849, 11790.629},
    {284, 1.899, 796.298},       {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},      {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},      {202, 2.458, 6069.777},
    {156, 0.833, 213.299},       {132, 3.411, 2942.463},
    {126, 1.083, 20.775},        {115, 0.645, 0.98},
    {103, 0.636, 4694.003},      {102, 0.976, 15720.839},
    {102, 4.267, 7.114},         {99, 6.21, 2146.17},
    {98, 0.68, 155.42},          {86, 5.98, 161000.69},
    {85, 1.3, 6275.96},          {85, 3.67, 71430.7},
    {80, 1.81, 17260.15},        {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},         {74, 3.5, 3154.69},
    {74, 4.68, 801.82},          {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},         {61, 1.82, 7084.9},
    {57, 2.78, 6286.6},          {56, 4.39, 14143.5},
    {56, 3.47, 6279.55},         {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},         {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},         {41, 5.37, 8429.24},
    {41, 2.4, 19651.05},         {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},        {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},         {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},        {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},         {25, 3.16, 4690.48},
};
constexpr Term kL1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.07585},
    {4303, 2.6351, 12566.1517}, {425, 1.59, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.4, 796.3},           {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.3},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694},
    {11, 0.77, 553.57},         {10, 1.3, 6286.6},
    {10, 4.24, 1349.87},        {9, 2.7, 242.73},
    {9, 5.64, 951.72},          {8, 5.3, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
constexpr Term kL2[] = {
    {52919, 0, 0},     {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.3},  {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.3},  {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr Term kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},         {17, 5.49, 12566.15}, {3, 5.2, 155.42},
    {1, 4.72, 3.52},        {1, 5.3, 18849.23}, {1, 5.97, 242.73},
};
constexpr Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term kL5[] = {{1, 3.14, 0}};

// The Earth–sun distance in AU, from the leading terms of the radius series R0 of the same table.
constexpr Term kR0[] = {{100013989, 0, 0}, {1670700, 3.0984635, 6283.07585}, {13956, 3.05525, 12566.1517}};

// The template takes the table length from the array type, so tables of any size share this sum.
template <size_t N> double series(const Term (&terms)[N], double tau) {
    double sum = 0;
    for (const Term& t : terms)
        sum += t.amplitude * std::cos(t.phase + t.frequency * tau);
    return sum;
}

// fmod keeps the sign of its argument, so negative results are moved up by 360: −15 gives 345, and
// 725 gives 5.
double normalized(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kJ2000 = 2451545.0;
// 1970-01-01 00:00 UT.
constexpr double kUnixEpoch = 2440587.5;
// Days per tropical year, used to estimate term dates and to turn a longitude gap into days.
constexpr double kTropicalYear = 365.2422;

// ΔT = TT − UT in seconds (Espenak and Meeus).
double deltaT(double year) {
    // Each range of years uses its own polynomial; years before 1900 and from 2150 on use the
    // parabola centred on 1820.
    if (year < 1900) {
        const double u = (year - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (year < 1920) {
        const double t = year - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (year < 1941) {
        const double t = year - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (year < 1961) {
        const double t = year - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (year < 1986) {
        const double t = year - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (year < 2005) {
        const double t = year - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
               0.00002373599 * std::pow(t, 5);
    }
    if (year < 2050) {
        const double t = year - 2000;
        // For 2020, t = 20 gives 62.92 + 6.443 + 2.236 ≈ 71.6 seconds.
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (year < 2150) {
        // The linear term fades as the year approaches 2150, where this expression meets the
        // parabola below.
        const double u = (year - 1820) / 100;
        return -20 + 32 * u * u - 0.5628 * (2150 - year);
    }
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u;
}

// In calendar order: index 0 is 285°, 小寒, and each later index adds 15°.
const char16_t* const kNames[24] = {
    u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分", u"清明", u"谷雨",
    u"立夏", u"小满", u"芒种", u"夏至", u"小暑", u"大暑", u"立秋", u"处暑",
    u"白露", u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至",
};

} // namespace

double apparentSolarLongitude(double jde) {
    // τ counts Julian millennia of ephemeris time from J2000.0.
    const double tau = (jde - kJ2000) / 365250.0; // Julian millennia
    // L = L0 + L1·τ + … + L5·τ⁵, scaled from units of 1e-8 radian to radians.
    const double heliocentric = (series(kL0, tau) + series(kL1, tau) * tau + series(kL2, tau) * tau * tau +
                                 series(kL3, tau) * std::pow(tau, 3) + series(kL4, tau) * std::pow(tau, 4) +
                                 series(kL5, tau) * std::pow(tau, 5)) /
                                1e8;
    const double radius = series(kR0, tau) / 1e8;
    const double t = tau * 10; // Julian centuries
    // Nutation in longitude (Meeus 22, to 0.5″), aberration and the FK5 correction, in arc seconds.
    const double omega = (125.04452 - 1934.136261 * t) * kDegree;
    const double sunMean = (280.4665 + 36000.7698 * t) * kDegree;
    const double moonMean = (218.3165 + 481267.8813 * t) * kDegree;
    const double nutation = -17.20 * std::sin(omega) - 1.32 * std::sin(2 * sunMean) -
                            0.23 * std::sin(2 * moonMean) + 0.21 * std::sin(2 * omega);
    // Aberration is −20.4898″ divided by the distance in AU; together with nutation and the FK5
    // term, it is turned from arc seconds into degrees below.
    const double corrections = nutation - 20.4898 / radius - 0.09033;
    // Adding 180° turns the Earth's heliocentric longitude into the sun's geocentric longitude.
    return normalized(heliocentric / kDegree + 180.0 + corrections / 3600.0);
}

std::array<SolarTerm, 24> solarTermsOf(int year) {
    std::array<SolarTerm, 24> terms;
    // toJulianDay counts from noon, so subtracting 0.5 moves the start to 0h on January 1.
    const double yearStart = QDate(year, 1, 1).toJulianDay() - 0.5; // 0h UT
    for (int i = 0; i < 24; ++i) {
        // i = 5 gives 360, which wraps to 0 for 春分; i = 23 gives 630, which normalizes to 270, 冬至.
        const double target = normalized(285.0 + 15.0 * i);
        // 小寒 comes about 5 days into January; each term follows about 15.2 days later.
        double jde = yearStart + 5 + i * kTropicalYear / 24;
        for (int step = 0; step < 10; ++step) {
            // The gap is wrapped into [−180, 180], so a 0° target with the sun at 359.9° gives
            // +0.1°, not −359.9°.
            double gap = target - apparentSolarLongitude(jde);
            gap -= 360.0 * std::round(gap / 360.0);
            // The sun covers about 360° per tropical year, so a 1° gap moves the estimate by about
            // 1.01 days.
            jde += gap * kTropicalYear / 360.0;
            // The loop stops once the gap is below 1e-7 degree, or after ten steps with the last
            // estimate kept.
            if (std::abs(gap) < 1e-7)
                break;
        }
        // ΔT is taken at the fractional year of the term and subtracted in days, turning ephemeris
        // time into UT.
        const double ut = jde - deltaT(year + (jde - yearStart) / kTropicalYear) / 86400.0;
        // Milliseconds since the Unix epoch: a UT of 2440588.0 is 0.5 day after kUnixEpoch, which
        // is 43200000 ms.
        const qint64 msecs = qint64(std::llround((ut - kUnixEpoch) * 86400000.0));
        // Adding eight hours and reading the result as UTC gives the UTC+8 wall-clock date and
        // time; the example above becomes 20:00 on 1 January 1970.
        const QDateTime china = QDateTime::fromMSecsSinceEpoch(msecs + 8 * 3600 * 1000, Qt::UTC);
        terms[size_t(i)] = {QString::fromUtf16(kNames[i]), china.date(), china.time()};
    }
    return terms;
}

} // namespace telmiro
