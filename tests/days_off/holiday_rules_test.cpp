// Holiday rules: each kind of rule and each move over the years where it matters, the forms a
// rule may be written in, and the problems of a bad rules file.
#include "days_off/holiday_rules.h"

#include <gtest/gtest.h>

#include "days_off/easter.h"

namespace trellium::days_off {
namespace {

using Days = std::vector<std::pair<std::string, std::string>>;
using Problems = std::vector<std::pair<std::size_t, std::string>>;
using namespace std::chrono_literals;

// Reads the rules, expands them over the given years and returns each day off as ISO date and
// name, in the order daysOffOf gives them.
Days daysOf(const std::string& rulesText, Years years) {
    const HolidayRules rules = readHolidayRules(rulesText);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(rules.problems.empty()) << rules.problems.front().text;
    Days days;
    for (const DayOff& d : daysOffOf(rules.rules, years)) {
        days.emplace_back(d.date.isoText(), d.description);
    }
    return days;
}

// One rules text with the exact rows it must give. Both years are included, so {2021, 2021} is a
// single year. They select by the date a day off lands on, not by the holiday's own date: a New
// Year's Day moved back to December 31, 2021 belongs to 2021. Expanding a year therefore has to
// look at holidays of the years beside it.
struct RuleCase {
    const char* name;
    const char* rules;
    Years years;
    Days days;
};

// Nearest means back to Friday from a Saturday and on to Monday from a Sunday. A moved day gets
// "(observed)" after its name when the rule gives no words of its own.
constexpr const char* kChristmasNearest = "December 25, weekend to nearest weekday: Christmas Day";
constexpr const char* kNewYearNearest = "January 1, weekend to nearest weekday: New Year's Day";
// The words in parentheses replace "observed" in the name of a moved day. The two rules are tested
// together because a weekday is free only if no other holiday takes it, so each can push the other
// further on.
constexpr const char* kChristmasAndBoxingDay =
    "December 25, weekend to next free weekday (substitute day): Christmas Day\n"
    "December 26, weekend to next free weekday (substitute day): Boxing Day\n";

TEST(HolidayRules, EachRuleGivesItsRowsInTheYearsWhereItMatters) {
    // In the Easter case, Easter 2024 is March 31, so the offsets give March 29 and April 1, and
    // Easter itself gives no row because it is a Sunday without a move. In "Office closed: storm"
    // only the first colon separates the day from the name; the second is part of the name.
    const std::vector<RuleCase> cases{
        {"Christmas on a Saturday",
         kChristmasNearest,
         {2021, 2021},
         {{"2021-12-24", "Christmas Day (observed)"}}},
        {"Christmas on a Sunday",
         kChristmasNearest,
         {2022, 2022},
         {{"2022-12-26", "Christmas Day (observed)"}}},
        {"Christmas on a Monday",
         kChristmasNearest,
         {2023, 2023},
         {{"2023-12-25", "Christmas Day"}}},
        // New Year's Day 2022 is a Saturday: its row is December 31 of 2021, and 2022 has none.
        {"New Year on a Saturday",
         kNewYearNearest,
         {2021, 2022},
         {{"2021-01-01", "New Year's Day"}, {"2021-12-31", "New Year's Day (observed)"}}},
        {"the year after a New Year on a Saturday", kNewYearNearest, {2022, 2022}, {}},
        {"New Year on a Sunday",
         kNewYearNearest,
         {2023, 2023},
         {{"2023-01-02", "New Year's Day (observed)"}}},
        {"before its first year",
         "third Monday of January, from 1986: Martin Luther King Jr. Day",
         {1985, 1986},
         {{"1986-01-20", "Martin Luther King Jr. Day"}}},
        {"after its last year",
         "fourth Monday of October, from 1971 to 1977: Veterans Day",
         {1977, 1978},
         {{"1977-10-24", "Veterans Day"}}},
        {"an excepted year",
         "first Monday of May, except 1995: Early May bank holiday",
         {1994, 1996},
         {{"1994-05-02", "Early May bank holiday"}, {"1996-05-06", "Early May bank holiday"}}},
        {"the last weekday of a month",
         "last Monday of May: Memorial Day",
         {2021, 2022},
         {{"2021-05-31", "Memorial Day"}, {"2022-05-30", "Memorial Day"}}},
        // The fourth Friday of November 2019 is the 22nd, a week before the day after.
        {"counted on from a weekday of a month",
         "fourth Thursday of November + 1: Day after Thanksgiving",
         {2019, 2019},
         {{"2019-11-29", "Day after Thanksgiving"}}},
        {"counted from Easter",
         "Easter - 2: Good Friday\nEaster: Easter Sunday\nEaster + 1: Easter Monday",
         {2024, 2024},
         {{"2024-03-29", "Good Friday"}, {"2024-04-01", "Easter Monday"}}},
        {"a date in its own year only",
         "2012-10-30: Office closed: storm",
         {2011, 2013},
         {{"2012-10-30", "Office closed: storm"}}},
        // Without a move a weekend day gives nothing: December 24, 2022 is a Saturday.
        {"no move", "December 24: Christmas Eve", {2021, 2022}, {{"2021-12-24", "Christmas Eve"}}},
        {"February 29", "February 29: Leap day", {2023, 2024}, {{"2024-02-29", "Leap day"}}},
        // Christmas on a Saturday is kept on the Monday, so Boxing Day (a Sunday) on Tuesday.
        {"next free weekday: Christmas on a Saturday",
         kChristmasAndBoxingDay,
         {2021, 2021},
         {{"2021-12-27", "Christmas Day (substitute day)"},
          {"2021-12-28", "Boxing Day (substitute day)"}}},
        // The moves go by the holidays' dates, not by the order of the rules.
        {"next free weekday: the rules in the other order",
         "December 26, weekend to next free weekday (substitute day): Boxing Day\n"
         "December 25, weekend to next free weekday (substitute day): Christmas Day\n",
         {2021, 2021},
         {{"2021-12-27", "Christmas Day (substitute day)"},
          {"2021-12-28", "Boxing Day (substitute day)"}}},
        // Boxing Day is the Monday itself, so Christmas (a Sunday) is kept on Tuesday.
        {"next free weekday: Christmas on a Sunday",
         kChristmasAndBoxingDay,
         {2022, 2022},
         {{"2022-12-26", "Boxing Day"}, {"2022-12-27", "Christmas Day (substitute day)"}}},
        {"next free weekday: Boxing Day on a Saturday",
         kChristmasAndBoxingDay,
         {2020, 2020},
         {{"2020-12-25", "Christmas Day"}, {"2020-12-28", "Boxing Day (substitute day)"}}},
        // Saturday, December 31, 2022 is kept on Monday in the next year; the Sunday after it
        // on the Tuesday.
        {"next free weekday into the next year",
         "December 31, weekend to next free weekday: Old Year's Day\n"
         "January 1, weekend to next free weekday: New Year's Day\n",
         {2023, 2023},
         {{"2023-01-02", "Old Year's Day (observed)"},
          {"2023-01-03", "New Year's Day (observed)"}}},
        {"a date two rules give: the first names it",
         "December 25, weekend to nearest weekday: Christmas Day\nDecember 24: Christmas Eve",
         {2021, 2021},
         {{"2021-12-24", "Christmas Day (observed)"}}},
        {"a date two rules give, the other way round",
         "December 24: Christmas Eve\nDecember 25, weekend to nearest weekday: Christmas Day",
         {2021, 2021},
         {{"2021-12-24", "Christmas Eve"}}},
    };
    for (const RuleCase& c : cases) {
        // Names the case in every failure, including one raised inside daysOf, which does not know
        // which case it serves.
        SCOPED_TRACE(c.name);
        // The whole lists are compared, so a surplus row, a missing row or a wrong order fails as
        // well as a wrong date.
        EXPECT_EQ(daysOf(c.rules, c.years), c.days);
    }
}

// The year is the one the rule is asked for. The expected day may lie in another: December 31 + 1
// asked for 2024 is January 1, 2025.
struct FormCase {
    const char* rule;
    std::chrono::year year;
    std::chrono::year_month_day day;
};

// A rule reads as a person writes it: in any case, with abbreviations, blanks or none.
TEST(HolidayRules, EachWayOfWritingADayGivesThatDay) {
    // Easter 2024 is March 31, so - 2 gives March 29 and + 49 gives May 19. The fourth Thursday of
    // November is the 28th, and + 1 makes the 29th. September 2024 begins on a Sunday, so its
    // first Sunday is the 1st itself and not a week later.
    const std::vector<FormCase> cases{
        {"December 25", 2024y, 2024y / 12 / 25},
        {"25 December", 2024y, 2024y / 12 / 25},
        {"dec 25", 2024y, 2024y / 12 / 25},
        {"Sept 2", 2024y, 2024y / 9 / 2},
        {"last Monday of May", 2024y, 2024y / 5 / 27},
        {"LAST mon in may", 2024y, 2024y / 5 / 27},
        {"2nd Tuesday of March", 2024y, 2024y / 3 / 12},
        {"first Sunday of September", 2024y, 2024y / 9 / 1},
        {"Easter-2", 2024y, 2024y / 3 / 29},
        {"Easter - 2 days", 2024y, 2024y / 3 / 29},
        {"easter +49", 2024y, 2024y / 5 / 19},
        {"4th Thursday of Nov + 1 day", 2024y, 2024y / 11 / 29},
        {"December 31 + 1", 2024y, 2025y / 1 / 1},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Only the day part is under test, but a rule without a colon and a name is refused, so
        // both are added here.
        const HolidayRules rules = readHolidayRules(std::string(c.rule) + ": A day");
        ASSERT_TRUE(rules.problems.empty()) << rules.problems.front().text;
        // Stops the test before rules[0] is read from an empty list.
        ASSERT_EQ(rules.rules.size(), 1u);
        // dayOfRule gives the day itself, before weekends are considered. The first Sunday of
        // September comes back as September 1, though a rule without a move gives no day off on a
        // weekend.
        EXPECT_EQ(dayOfRule(rules.rules[0], c.year), std::optional<std::chrono::sys_days>(c.day));
    }
}

TEST(HolidayRules, EveryBadLineIsNamedWithItsWrongWord) {
    // A byte-order mark before the first line is no part of it.
    const HolidayRules rules = readHolidayRules(
        "\xEF\xBB\xBF# Holidays\r\n"
        "\r\n"
        "December 25: Christmas Day\r\n"
        "Decmber 25: Christmas\r\n"
        "third Mondy of January: Martin Luther King Jr. Day\r\n"
        "fifth Monday of May: Memorial Day\n"
        "February 30: No such day\n"
        "Easter + two: Whatever\n"
        "July 4, weekend to closest weekday: Independence Day\n"
        "July 4, from 85: Independence Day\n"
        "July 4, from 2000 to 1990: Independence Day\n"
        "July 4, weekly: Independence Day\n"
        "July 4\n"
        "July 4:\n"
        "2012-10-30, from 2012: Office closed\n"
        "2012-10-30 + 1: Office closed\n"
        "July 4, weekend to nearest weekday (): Independence Day\n"
        "July 4, from 1990, from 1991: Independence Day\n"
        "last Monday May: Memorial Day\n"
        "July 4,, from 1990: Independence Day\n"
        "July 4 extra: Independence Day\n"
        "July 4: Independence\tDay\n"
        "July 4: Ind\xE9pendance\n"
        "  # an indented comment\n");
    // Line and text are copied into pairs, so a single comparison also checks the order and that
    // nothing else was reported.
    Problems problems;
    for (const LineProblem& p : rules.problems) {
        problems.emplace_back(p.line, p.text);
    }
    EXPECT_EQ(problems,
              (Problems{
                  {4,
                   "\"Decmber\": a day is a month and a day (December 25), a weekday of a "
                   "month (last Monday of May), Easter, or a date (2012-10-30)"},
                  {5, "\"Mondy\": no weekday is named so (Monday to Sunday)"},
                  {6,
                   "\"fifth\": a weekday of a month is its first, second, third, fourth or "
                   "last"},
                  {7, "\"30\": February has no day 30"},
                  {8, "\"two\": after + comes a number of days"},
                  {9,
                   "\"closest\": a weekend day moves to the nearest weekday or to the next "
                   "free weekday"},
                  {10, "\"85\": a year has four digits (1000 to 9999)"},
                  {11, "\"1990\": the last year comes before the first (2000)"},
                  {12,
                   "\"weekly\": no such option; the options are from YEAR, to YEAR, except "
                   "YEAR, weekend to nearest weekday, and weekend to next free weekday"},
                  {13,
                   "no colon: write the day, a colon and its name, as in \"December 25: "
                   "Christmas Day\""},
                  {14, "the day has no name after the colon"},
                  {15,
                   "\"2012-10-30\": a date holds in its own year only, so it takes no from, "
                   "to or except"},
                  {16, "\"+\": a date stands alone: write the date of the day itself"},
                  {17, "\"()\": the parentheses hold no words"},
                  {18, "\"from\": this year is given twice"},
                  {19, "\"May\": \"of\" and a month come after the weekday"},
                  {20, "\",\": nothing stands between two commas, or after the last"},
                  {21, "\"extra\": nothing more belongs to the day here"},
                  {22,
                   "the name \"Independence\\tDay\" holds a control character (a tab or the "
                   "like)"},
                  {23, "the line is not UTF-8 text"},
              }));
    // Bad lines are left out without spoiling the good one. The ASSERT protects the two reads of
    // rules[0] below.
    ASSERT_EQ(rules.rules.size(), 1u);
    // A rule keeps the number of its line in the text, not its place among the good rules.
    EXPECT_EQ(rules.rules[0].line, 3u);
    EXPECT_EQ(rules.rules[0].name, "Christmas Day");
}

// A year and the Easter Sunday expected in it.
struct EasterCase {
    std::chrono::year year;
    std::chrono::year_month_day easter;
};

// Published Easter dates, with the earliest and latest possible, and the years in which the
// moon's table takes its full moon a day earlier (1954, 1981, 2049, 2076).
TEST(WesternEaster, FallsOnThePublishedSunday) {
    // March 22 (2285) and April 25 (2038) are the two ends. Without the earlier full moon, 1981
    // and 2076 would come out as April 26, past the latest possible day, and 1954 and 2049 as
    // April 25; in each case the right Sunday is a week before.
    const std::vector<EasterCase> cases{
        {1954y, 1954y / 4 / 18}, {1961y, 1961y / 4 / 2},  {1981y, 1981y / 4 / 19},
        {2000y, 2000y / 4 / 23}, {2008y, 2008y / 3 / 23}, {2011y, 2011y / 4 / 24},
        {2019y, 2019y / 4 / 21}, {2024y, 2024y / 3 / 31}, {2025y, 2025y / 4 / 20},
        {2038y, 2038y / 4 / 25}, {2049y, 2049y / 4 / 18}, {2076y, 2076y / 4 / 19},
        {2285y, 2285y / 3 / 22},
    };
    for (const EasterCase& c : cases) {
        // The year is turned into a plain number so that a failure names the year it belongs to.
        SCOPED_TRACE(static_cast<int>(c.year));
        EXPECT_EQ(westernEaster(c.year), c.easter);
    }
}

}  // namespace
}  // namespace trellium::days_off
