// Holiday rules: a plain-text file saying which days are off in every year, from which the days
// off of any span of years are made.
//
// One rule a line: when the day falls, a colon, and the day's name. Blank lines and lines that
// begin with # are ignored.
//
//   January 1, weekend to nearest weekday: New Year's Day
//   third Monday of January, from 1986: Martin Luther King Jr. Day
//   last Monday of May: Memorial Day
//   fourth Thursday of November + 1: Day after Thanksgiving
//   Easter - 2: Good Friday
//   December 26, weekend to next free weekday (substitute day): Boxing Day
//   2012-10-30: Office closed: storm
//
// The day is one of:
//   MONTH DAY                 December 25 (or 25 December; Dec 25)
//   ORDINAL WEEKDAY of MONTH  first, second, third, fourth or last; "in" may stand for "of"
//   Easter                    Western Easter Sunday
//   YYYY-MM-DD                one date, in its own year only (a closure)
// and any but a date may be counted on from: "+ 1", "- 2 days".
//
// After the day, separated by commas, come the options:
//   from YEAR, to YEAR       the first and the last year in which the rule holds (both included)
//   except YEAR YEAR ...     years in which it does not hold (the day was moved by a one-off)
//   weekend to nearest weekday     a day on a Saturday is kept on the Friday before it, a day on a
//                                  Sunday on the Monday after it
//   weekend to next free weekday   a day on a Saturday or Sunday is kept on the next weekday that
//                                  is not a day off already
// The moved day is named with " (observed)" after the name, or with the words given in
// parentheses after the option: "weekend to next free weekday (substitute day)".
//
// The years of a rule are the years of the holiday itself: New Year's Day 2022, a Saturday, is
// kept on Friday, December 31, 2021, and a rule "from 2022" gives that Friday.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "days_off/line_problem.h"
#include "days_off/years.h"
#include "trellium/calendar/day_off.h"

namespace trellium::days_off {

struct HolidayRule {
    enum class Kind {
        kMonthDay,    // a month and a day
        kNthWeekday,  // the first to fourth, or the last, weekday of a month
        kEaster,      // Western Easter Sunday
        kDate,        // one date
    };
    enum class Move {
        kNone,             // a day on a weekend is off anyway, and gives nothing more
        kNearestWeekday,   // Saturday to the Friday before, Sunday to the Monday after
        kNextFreeWeekday,  // to the next weekday that is not already a day off
    };

    Kind kind = Kind::kMonthDay;
    std::chrono::month month{1};
    std::chrono::day day{1};           // kMonthDay
    std::chrono::weekday weekday;      // kNthWeekday
    unsigned ordinal = 1;              // kNthWeekday: 1 to 4, or 0 for the last
    std::chrono::year_month_day date;  // kDate
    int offsetDays = 0;                // days counted on from the day (back when negative)
    std::optional<SmallInt> firstYear;
    std::optional<SmallInt> lastYear;
    std::vector<SmallInt> exceptYears;
    Move move = Move::kNone;
    std::string name;
    std::string movedName;  // the name of the day it is moved to
    std::size_t line = 0;   // where the rule stands in its file
};

struct HolidayRules {
    std::vector<HolidayRule> rules;     // in file order
    std::vector<LineProblem> problems;  // in file order; none when every line is good
};

// The rules of a rules file. A line that is no rule is a problem that names its line and the
// word that is wrong.
HolidayRules readHolidayRules(std::string_view text);

// The day on which the rule falls in the year, before any move for a weekend; nullopt when it
// does not hold that year (outside its years, an excepted year, February 29 of a common year,
// or a date of another year).
std::optional<std::chrono::sys_days> dayOfRule(const HolidayRule& rule, std::chrono::year year);

// The days off that the rules give within the years, in date order, each date once.
//
// Which rows a holiday gives: a holiday on a weekday gives that day. A holiday on a Saturday or a
// Sunday gives no row for the weekend day itself (it is off anyway, and the library passes over
// weekend rows); with a move it gives the weekday it is moved to, named as moved, and without
// one it gives nothing. Days that fall on weekdays are counted first, then the moved days in the
// order of the holidays' dates, so that a Boxing Day on a Sunday, after a Christmas on a
// Saturday kept on the Monday, is kept on the Tuesday. A move may cross into another year; the
// rows are those whose dates lie within the years, whichever holiday they come from. A date that
// two rules give is named by the rule that stands first in the file.
std::vector<DayOff> daysOffOf(const std::vector<HolidayRule>& rules, const Years& years);

}  // namespace trellium::days_off
