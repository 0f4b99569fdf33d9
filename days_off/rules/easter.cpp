#include "easter.h"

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

// The Julian computus: the golden number places the year in the 19-year cycle of the moon, which
// gives the paschal full moon as days after March 21 with no correction; the Sunday after it
// follows from the weekday of March 21 in the Julian calendar, whose weekdays repeat every 28
// years. Both counts are Julian. The Gregorian calendar runs ahead of the Julian by the leap days
// it has dropped (13 days from 1900 to 2099), and std::chrono counts Gregorian days.
std::chrono::year_month_day orthodoxEaster(std::chrono::year year) {
    const int y = static_cast<int>(year);
    const int toFullMoon = (19 * (y % 19) + 15) % 30;
    const int fullMoonToSunday = (2 * (y % 4) + 4 * (y % 7) - toFullMoon + 34) % 7;
    // The leap days of century years that the Gregorian calendar leaves out and the Julian keeps;
    // from March on, as Easter always is.
    const int ahead = y / 100 - y / 400 - 2;
    const std::chrono::sys_days julianMarch22 =
        std::chrono::sys_days{year / std::chrono::March / 22} + std::chrono::days{ahead};
    return std::chrono::year_month_day{julianMarch22 +
                                       std::chrono::days{toFullMoon + fullMoonToSunday}};
}

}  // namespace trellium::days_off
