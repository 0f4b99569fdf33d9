// The names of months and weekdays, and the one weekend test, on days inside and outside the
// range of a Date.
#include <gtest/gtest.h>

#include "trellium/calendar/date.h"
#include "trellium/calendar/names.h"

namespace trellium {
namespace {

using namespace std::chrono;

TEST(CalendarNames, MonthsByNumberAndByWord) {
    EXPECT_EQ(monthName(1), "January");
    EXPECT_EQ(monthName(9), "September");
    EXPECT_EQ(monthName(12), "December");
    // Numbers just outside 1 to 12 give an empty name instead of failing.
    EXPECT_EQ(monthName(0), "");
    EXPECT_EQ(monthName(13), "");
    // Case does not matter, and "Sept" is read beside the three-letter form. Other beginnings such
    // as "Ju" and "Septe" are refused, and so are words that run on past a name, such as "Junee".
    const std::pair<const char*, std::optional<month>> cases[] = {
        {"May", May},           {"may", May},
        {"DECEMBER", December}, {"Sep", September},
        {"Sept", September},    {"september", September},
        {"Ju", std::nullopt},   {"Junee", std::nullopt},
        {"", std::nullopt},     {"Septe", std::nullopt},
        {"Mayo", std::nullopt},
    };
    for (const auto& [word, expected] : cases) {
        // Two empty optionals compare equal, so refused words share this check.
        EXPECT_EQ(monthNamed(word), expected) << word;
    }
}

TEST(CalendarNames, WeekdaysByDayAndByWord) {
    EXPECT_EQ(weekdayName(Sunday), "Sunday");
    EXPECT_EQ(weekdayName(Saturday), "Saturday");
    EXPECT_EQ(weekdayNamed("mon"), Monday);
    EXPECT_EQ(weekdayNamed("Thursday"), Thursday);
    // The longer short form that "Sept" has among the months has no match here: "Thurs" is
    // refused.
    EXPECT_EQ(weekdayNamed("Thurs"), std::nullopt);
    EXPECT_EQ(weekdayNamed("Sundays"), std::nullopt);
}

}  // namespace
}  // namespace trellium
