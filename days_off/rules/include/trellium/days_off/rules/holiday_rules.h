// Holiday rules: a plain-text file saying which days are off in every year, from which the days
// off of any span of years are made.
//
// One rule a line: when the day falls, a colon, and the day's name. A # begins a comment anywhere
// on a line (write \# for a # of the name itself); blank lines are ignored.
//
//   January 1, weekend to nearest weekday: New Year's Day
//   third Monday of January, from 1986: Martin Luther King Jr. Day
//   Friday on or after June 19: Midsummer Eve
//   Monday before May 25: Victoria Day
//   Easter - 2: Good Friday
//   Orthodox Easter + 1: Easter Monday
//   March (20.8431 + 0.242194 * (year - 1980) - floor((year - 1980) / 4)), from 1980 to 2099:
//       Vernal Equinox Day                          (one line in the file)
//   May 5, Sunday to next free weekday (substitute holiday): Children's Day
//   day between two holidays: Citizens' Holiday
//   December 24 to December 31: Year-end closing
//   2012-10-30: Office closed: storm
//
// A line "weekend: Friday Saturday" (or "weekend: 0000110", Monday first) declares the weekend of
// the days the rules give, at most once a file; without one they go under the weekend of the table.
//
// The day is one of:
//   MONTH DAY                          December 25 (or 25 December; Dec 25)
//   ORDINAL WEEKDAY of MONTH           first, second, third, fourth or last; "in" may stand for
//   "of" WEEKDAY on or after MONTH DAY      the first such weekday from that day on; also "on or
//                                      before", and "after" or "before" for one that is not the
//                                      day itself (Monday before May 25 is May 18 to 24)
//   Easter, Orthodox Easter            Western Easter Sunday, or the Easter of the Orthodox
//                                      churches (the Julian computus, as a Gregorian date)
//   MONTH (FORMULA)                    the day of the month that a formula of the year gives,
//                                      its fraction dropped: numbers, "year", + - * /,
//                                      parentheses and floor( )
//   YYYY-MM-DD                         one date, in its own year only (a closure)
//   day between two holidays           a day whose day before and day after are both holidays of
//                                      the other rules, on their own dates
//   DAY to DAY                         every day from the first to the last (a last day before
//                                      the first is taken in the next year); either may be a date
// and any of the first five may be counted on from: "+ 1", "- 2 days".
//
// After the day, separated by commas, come the options:
//   from YEAR, to YEAR       the first and the last year in which the rule holds (both included)
//   except YEAR YEAR ...     years in which it does not hold (the day was moved by a one-off);
//                            the years may be separated by blanks, commas or "and"
//   weekend to nearest weekday     a day on a Saturday is kept on the Friday before it, a day on a
//                                  Sunday on the Monday after it
//   weekend to next free weekday   a day on a Saturday or Sunday is kept on the next weekday that
//                                  is not a day off already
//   Saturday to ..., Sunday to ... the same moves for the one day only: "Sunday to next free
//                                  weekday" keeps a Sunday holiday and lets a Saturday one go
// The moved day is named with " (observed)" after the name, or with the words given in
// parentheses after the option: "weekend to next free weekday (substitute day)". A span and a day
// between two holidays take no move.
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

#include "trellium/calendar/day_off.h"
#include "trellium/calendar/weekend.h"
#include "trellium/calendar/years.h"
#include "trellium/days_off/rules/holiday_formula.h"
#include "trellium/text/line_problem.h"

namespace trellium::days_off {

// One day of each year, as a rule names it.
struct RuleDay {
    enum class Kind {
        kMonthDay,        // a month and a day
        kNthWeekday,      // the first to fourth, or the last, weekday of a month
        kWeekdayNear,     // a weekday on, after or before a month and a day
        kEaster,          // Western Easter Sunday
        kOrthodoxEaster,  // Orthodox Easter Sunday
        kFormula,         // a month, and the day of it that a formula of the year gives
        kDate,            // one date, which is a day of its own year only
    };
    // Which weekday near a month and a day.
    enum class Near { kOnOrAfter, kAfter, kOnOrBefore, kBefore };

    Kind kind = Kind::kMonthDay;
    std::chrono::month month{1};
    std::chrono::day day{1};           // kMonthDay, kWeekdayNear
    std::chrono::weekday weekday;      // kNthWeekday, kWeekdayNear
    unsigned ordinal = 1;              // kNthWeekday: 1 to 4, or 0 for the last
    Near near = Near::kOnOrAfter;      // kWeekdayNear
    YearFormula formula;               // kFormula
    std::chrono::year_month_day date;  // kDate
    int offsetDays = 0;                // days counted on from the day (back when negative)
};

struct HolidayRule {
    enum class Kind {
        kDay,              // one day of each year (or, for a date, of its year)
        kSpan,             // the days from one day to another
        kBetweenHolidays,  // a day between two holidays of the other rules
    };
    enum class Move {
        kNone,             // a day on a weekend is off anyway, and gives nothing more
        kNearestWeekday,   // Saturday to the Friday before, Sunday to the Monday after
        kNextFreeWeekday,  // to the next weekday that is not already a day off
    };
    // What becomes of the holiday when it falls on one of the weekend days.
    struct WeekendMove {
        Move move = Move::kNone;
        std::string movedName;  // the name of the day it is moved to
    };

    Kind kind = Kind::kDay;
    RuleDay first;  // kDay, and the first day of kSpan
    RuleDay last;   // the last day of kSpan
    std::optional<SmallInt> firstYear;
    std::optional<SmallInt> lastYear;
    std::vector<SmallInt> exceptYears;
    WeekendMove saturday;
    WeekendMove sunday;
    std::string name;
    std::size_t line = 0;  // where the rule stands in its file
};

struct HolidayRules {
    std::vector<HolidayRule> rules;           // in file order
    std::vector<text::LineProblem> problems;  // in file order; none when every line is good
    // The weekend that a line "weekend: Friday Saturday" declares (Weekend::fromText reads what
    // follows the colon), and that line; the weekend of the table the days go into when none does.
    std::optional<Weekend> weekend;
    std::size_t weekendLine = 0;
};

// The rules of a rules file. A line that is no rule is a problem that names its line and the
// word that is wrong. A formula is checked for the years asked for, where they are given (within
// the rule's own): a formula that gives no day of its month, or divides by zero, in one of those
// years is a problem; without years, in every year the rule holds.
HolidayRules readHolidayRules(std::string_view text,
                              const std::optional<Years>& years = std::nullopt);

// The day a rule's day names in the year, its offset counted; nullopt when the year has no such
// day (February 29 of a common year, a formula's day the month does not have, a date of another
// year).
std::optional<std::chrono::sys_days> dayIn(const RuleDay& day, std::chrono::year year);

// The days on which the rule falls in the year, before any move for a weekend: one day, the days
// of a span, or none when it does not hold that year (outside its years, an excepted year,
// February 29 of a common year, a date of another year). A day between two holidays depends on
// the other rules, and gives none here.
std::vector<std::chrono::sys_days> daysOfRule(const HolidayRule& rule, std::chrono::year year);

// The days off that the rules give within the years under the weekend, in date order, each date
// once.
//
// Which rows a holiday gives: a holiday on a work-week day (a day of no weekend) gives that day. A
// holiday on a weekend day gives no row for the weekend day itself (it is off anyway, and the
// library passes over weekend rows); with a move it gives the work-week day it is moved to, named
// as moved, and without one it gives nothing. The moves are those of Saturday and Sunday, where
// they are weekend days; a holiday on another weekend day (a Friday, where the weekend is Friday
// and Saturday) takes none. The nearest work-week day of a Saturday is the first before it that is
// not a weekend day (a Friday where the weekend is Saturday and Sunday), of a Sunday the first
// after it. Days that fall on weekdays are counted first, then the moved days in the
// order of the holidays' dates, so that a Boxing Day on a Sunday, after a Christmas on a
// Saturday kept on the Monday, is kept on the Tuesday; then the days between two holidays that
// are no day off yet. A move may cross into another year, and so may an offset; the rows are
// those whose dates lie within the years, whichever holiday they come from. A date that two
// rules give is named by the rule that stands first in the file.
std::vector<DayOff> daysOffOf(const std::vector<HolidayRule>& rules, const Years& years,
                              Weekend weekend);

}  // namespace trellium::days_off
