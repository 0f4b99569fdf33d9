#include "days_off/easter.h"

namespace trellium::days_off {

// The Gregorian computus: the golden number places the year in the 19-year cycle of the moon,
// and the century terms carry the Gregorian corrections for the leap days dropped from the sun's
// calendar and for the drift of the moon's. They give the paschal full moon as a count of days
// from March 21; the Sunday after it is found by std::chrono.
std::chrono::year_month_day westernEaster(std::chrono::year year) {
    const int y = static_cast<int>(year);
    const int golden = y % 19;
    const int century = y / 100;
    const int skippedLeapDays = century / 4;
    const int moonCorrection = (century + 8) / 25;
    const int moonShift = (century - moonCorrection + 1) / 3;
    // Days from March 21 to the paschal full moon, 0 to 29 (with the two exceptions below).
    int epact = (19 * golden + century - skippedLeapDays - moonShift + 15) % 30;
    // The moon's table never puts the full moon on April 19, nor on April 18 in the later part of
    // the cycle: those full moons are taken a day earlier.
    if (epact == 29 || (epact == 28 && golden > 10)) {
        --epact;
    }
    const std::chrono::sys_days fullMoon =
        std::chrono::sys_days{year / std::chrono::March / 21} + std::chrono::days{epact};
    // The Sunday after the full moon: never the full moon's own day.
    const std::chrono::weekday moonDay{fullMoon};
    const auto toSunday = std::chrono::Sunday - moonDay;
    const std::chrono::days ahead =
        toSunday == std::chrono::days{0} ? std::chrono::days{7} : std::chrono::days{toSunday};
    return std::chrono::year_month_day{fullMoon + ahead};
}

}  // namespace trellium::days_off
