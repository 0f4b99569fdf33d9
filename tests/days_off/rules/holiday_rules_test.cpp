// Holiday rules: each kind of rule and each move over the years where it matters, the forms a
// rule may be written in, and the problems of a bad rules file.
#include "trellium/days_off/rules/holiday_rules.h"
#include "trellium/days_off/rules/holiday_formula.h"

#include <gtest/gtest.h>

#include "days_off/rules/easter.h"

namespace trellium::days_off {
namespace {

using Days = std::vector<std::pair<std::string, std::string>>;
using Problems = std::vector<std::pair<std::size_t, std::string>>;
using namespace std::chrono_literals;

// Runs a rules text through both steps, reading and expanding, and flattens each DayOff to an ISO
// date and its description. The pairs compare and print directly in EXPECT_EQ. Their order is
// kept, so the expected lists of the cases have to stand in the order daysOffOf returns, which in
// these cases is by date.
Days daysOf(const std::string& rulesText, Years years) {
    const HolidayRules rules = readHolidayRules(rulesText);
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty list. A failed EXPECT does not leave the function: the rules that could be read are
    // still expanded, and the row comparison of the caller reports as well.
    EXPECT_TRUE(rules.problems.empty()) << rules.problems.front().text;
    Days days;
    // The years select by the date of the finished row, not by the year a rule is worked out for.
    // That is why a New Year's Day moved back to December 31 is found when the year before is
    // asked for. The default Weekend is Saturday and Sunday.
    for (const DayOff& d : daysOffOf(rules.rules, years, Weekend{})) {
        days.emplace_back(d.date.isoText(), d.description);
    }
    return days;
}

// One rules text, the years to expand it for and the rows it must give. Both ends of the years
// count, so {2021, 2021} is the single year 2021. Empty days mean that no row at all may appear.
// The cases fill the fields by position, so a new field belongs at the end or in each case.
struct RuleCase {
    const char* name;
    const char* rules;
    Years years;
    Days days;
};

// With this move a Saturday goes back to the Friday and a Sunday on to the Monday: December 25
// gives December 24 in 2021 and December 26 in 2022. The rule names no words in parentheses, so a
// moved row is marked "(observed)".
constexpr const char* kChristmasNearest = "December 25, weekend to nearest weekday: Christmas Day";
// January 1 is the date whose backward move leaves its year, so the same rule shows both a year
// with two rows (2021) and a year with none (2022).
constexpr const char* kNewYearNearest = "January 1, weekend to nearest weekday: New Year's Day";
// The two literals join into one text of two lines, so each needs its own \n. The words in
// parentheses replace "observed" in the description of a moved row; a row that stays on its date
// carries the bare name, as Boxing Day does on Monday, December 26, 2022.
constexpr const char* kChristmasAndBoxingDay =
    "December 25, weekend to next free weekday (substitute day): Christmas Day\n"
    "December 26, weekend to next free weekday (substitute day): Boxing Day\n";

// Covers the fixed dates, weekdays of a month, Easter offsets, year limits and the two weekend
// moves. Each case is chosen for a year in which a wrong reading of the rule would give a
// different row.
TEST(HolidayRules, EachRuleGivesItsRowsInTheYearsWhereItMatters) {
    // Some expected lists are shorter than their rules on purpose. Easter 2024 is Sunday, March
    // 31, and its rule has no move, so of the three Easter rules two give rows. In "Office closed:
    // storm" the first colon ends the day and the second is part of the name. The limits after
    // "from" and "to" include the year named: 1986 and 1977 both have their row.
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
    // The cases do not depend on each other, and a failed comparison lets the loop go on, so one
    // run shows each case that is wrong.
    for (const RuleCase& c : cases) {
        // Adds the case's name to failures inside this pass of the loop, including those raised
        // within daysOf, which by themselves would not tell which rules text was read.
        SCOPED_TRACE(c.name);
        // Compares whole lists: a missing row, an extra one, a wrong description or a different
        // order fails the case.
        EXPECT_EQ(daysOf(c.rules, c.years), c.days);
    }
}

// The last rule depends on what the others give in the same year. In 2006 May 3 is a Wednesday and
// May 5 a Friday, and the rule for May 4 starts in 2007, so May 4 stands between two holidays and
// gets the name. The moves are for Sundays alone: May 3, 2008 is a Saturday and gives no row.
constexpr const char* kGoldenWeek =
    "May 3, Sunday to next free weekday (substitute holiday): Constitution Day\n"
    "May 4, from 2007, Sunday to next free weekday (substitute holiday): Greenery Day\n"
    "May 5, Sunday to next free weekday (substitute holiday): Children's Day\n"
    "day between two holidays: Citizens' Holiday\n";
// The formula gives a day of September with its fraction dropped. For 2009 it is 23.2488 +
// 0.242194 * 29 - 7 = 23.27, so the 23rd; for 2010 it is 23.51, still the 23rd and not the 24th.
// The third Monday is September 21 in 2009, which leaves one day between, but September 20 in
// 2010, which leaves two, and then neither of them is a holiday.
constexpr const char* kSilverWeek =
    "third Monday of September: Respect for the Aged Day\n"
    "September (23.2488 + 0.242194 * (year - 1980) - floor((year - 1980) / 4)), from 1980 to "
    "2099: Autumnal Equinox Day\n"
    "day between two holidays: Citizens' Holiday\n";

// The forms a country's law needs, each in a year where it decides the day.
TEST(HolidayRules, EachFormOfTheGrammarGivesItsDaysWhereItMatters) {
    // Several lists turn on days left out. A span without a move skips its weekend days: December
    // 25 and 26, 2021 are missing from the year-end closing, March 30 and 31, 2024 from the Easter
    // one. July 4, 2021 is a Sunday, which "Saturday to nearest weekday" does not move. The vernal
    // formula gives 21.26 for 2023 and 20.49 for 2024, hence March 21 and 20. In the list after
    // "except", a comma followed by a year goes on with the exceptions, while "from" begins the
    // next option.
    const std::vector<RuleCase> cases{
        {"Sunday only: a Sunday is kept on the Monday",
         "May 5, Sunday to next free weekday (substitute holiday): Children's Day",
         {2019, 2019},
         {{"2019-05-06", "Children's Day (substitute holiday)"}}},
        {"Sunday only: a Saturday is not moved",
         "May 5, Sunday to next free weekday (substitute holiday): Children's Day",
         {2018, 2018},
         {}},
        {"Saturday only: a Saturday is kept on the Friday",
         "July 4, Saturday to nearest weekday: Independence Day",
         {2020, 2021},
         {{"2020-07-03", "Independence Day (observed)"}}},
        // May 4, 2008 is a Sunday: Children's Day on the Monday is no free day, so Tuesday.
        {"Sunday to the next day that is no holiday",
         kGoldenWeek,
         {2008, 2008},
         {{"2008-05-05", "Children's Day"}, {"2008-05-06", "Greenery Day (substitute holiday)"}}},
        {"a day between two holidays",
         kGoldenWeek,
         {2006, 2006},
         {{"2006-05-03", "Constitution Day"},
          {"2006-05-04", "Citizens' Holiday"},
          {"2006-05-05", "Children's Day"}}},
        // May 3, 1998 is a Sunday: May 4 is its substitute, not a day between two holidays.
        {"a substitute day is no day between two holidays",
         kGoldenWeek,
         {1998, 1998},
         {{"1998-05-04", "Constitution Day (substitute holiday)"},
          {"1998-05-05", "Children's Day"}}},
        {"between a weekday of a month and a day by a formula",
         kSilverWeek,
         {2009, 2010},
         {{"2009-09-21", "Respect for the Aged Day"},
          {"2009-09-22", "Citizens' Holiday"},
          {"2009-09-23", "Autumnal Equinox Day"},
          {"2010-09-20", "Respect for the Aged Day"},
          {"2010-09-23", "Autumnal Equinox Day"}}},
        {"a day by a formula of the year",
         "March (20.8431 + 0.242194 * (year - 1980) - floor((year - 1980) / 4)), from 1980 to "
         "2099: Vernal Equinox Day",
         {2023, 2024},
         {{"2023-03-21", "Vernal Equinox Day"}, {"2024-03-20", "Vernal Equinox Day"}}},
        // June 19, 2020 is a Friday; June 19, 2021 a Saturday.
        {"a weekday on or after a day",
         "Friday on or after June 19: Midsummer Eve",
         {2020, 2021},
         {{"2020-06-19", "Midsummer Eve"}, {"2021-06-25", "Midsummer Eve"}}},
        // May 25, 2020 is a Monday, which is not before itself.
        {"a weekday before a day",
         "Monday before May 25: Victoria Day",
         {2020, 2021},
         {{"2020-05-18", "Victoria Day"}, {"2021-05-24", "Victoria Day"}}},
        {"a weekday on or before a day",
         "Monday on or before May 25: A Monday",
         {2020, 2020},
         {{"2020-05-25", "A Monday"}}},
        // November 23, 2022 is a Wednesday.
        {"a weekday after a day",
         "Wednesday after November 23: A Wednesday",
         {2022, 2022},
         {{"2022-11-30", "A Wednesday"}}},
        {"Orthodox Easter",
         "Orthodox Easter - 2: Good Friday\nOrthodox Easter + 1: Easter Monday",
         {2024, 2024},
         {{"2024-05-03", "Good Friday"}, {"2024-05-06", "Easter Monday"}}},
        {"a span of days",
         "December 24 to December 31: Year-end closing",
         {2021, 2021},
         {{"2021-12-24", "Year-end closing"},
          {"2021-12-27", "Year-end closing"},
          {"2021-12-28", "Year-end closing"},
          {"2021-12-29", "Year-end closing"},
          {"2021-12-30", "Year-end closing"},
          {"2021-12-31", "Year-end closing"}}},
        // The span of 2020 ends in 2021, and the span of 2021 in 2022.
        {"a span into the next year",
         "December 30 to January 2: Closing",
         {2021, 2021},
         {{"2021-01-01", "Closing"}, {"2021-12-30", "Closing"}, {"2021-12-31", "Closing"}}},
        {"a span counted from Easter",
         "Easter - 3 to Easter + 1: Easter closing",
         {2024, 2024},
         {{"2024-03-28", "Easter closing"},
          {"2024-03-29", "Easter closing"},
          {"2024-04-01", "Easter closing"}}},
        {"a span of dates",
         "2012-10-29 to 2012-10-31: Storm",
         {2011, 2013},
         {{"2012-10-29", "Storm"}, {"2012-10-30", "Storm"}, {"2012-10-31", "Storm"}}},
        // January 1, 2001 + 800 days: the rule of a year two years before.
        {"an offset of more than a year",
         "January 1 + 800: Far ahead",
         {2003, 2003},
         {{"2003-03-12", "Far ahead"}}},
        {"a comment after a rule, and a # of the name",
         "July 4: Independence Day # the Fourth\nJuly 5: Number \\#1 # and a comment\n",
         {2024, 2024},
         {{"2024-07-04", "Independence Day"}, {"2024-07-05", "Number #1"}}},
        {"except with commas",
         "first Monday of May, except 1995, 2020 and 2021, from 1990: Early May bank holiday",
         {2019, 2022},
         {{"2019-05-06", "Early May bank holiday"}, {"2022-05-02", "Early May bank holiday"}}},
    };
    // Same check as for the basic rules: the full list of rows has to match, and a failing case
    // does not keep the later ones from running.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(daysOf(c.rules, c.years), c.days);
    }
}

// The rule is written without its name, which the test appends. The year is the one the rule is
// worked out for; the expected day may lie in another, as December 31 + 1 worked out for 2024 is
// January 1, 2025.
struct FormCase {
    const char* rule;
    std::chrono::year year;
    std::chrono::year_month_day day;
};

// A rule reads as a person writes it: in any case, with abbreviations, blanks or none.
TEST(HolidayRules, EachWayOfWritingADayGivesThatDay) {
    // The slashes between chrono values build a date and do not divide. Offsets count from the
    // Easter of the year: March 31, 2024 + 49 is May 19, and Orthodox Easter, May 5, + 50 is June
    // 24. The last formula combines signs, a division, floor and a decimal number: 20.24 - 20 + 1
    // + 3 = 4.24, so March 4.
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
        {"friday ON OR AFTER 19 june", 2024y, 2024y / 6 / 21},
        {"Mon before May 25", 2024y, 2024y / 5 / 20},
        {"orthodox easter+50", 2024y, 2024y / 6 / 24},
        {"Sep (year - 2000), from 2024 to 2024", 2024y, 2024y / 9 / 24},
        {"March(-(-year) / 100 - floor(year / 100) * 1 + 0.5 * 2 + 3)", 2024y, 2024y / 3 / 4},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // A line needs a colon and a name to be a rule. Since the name is added here, the case
        // texts hold just the day and, in one case, its options.
        const HolidayRules rules = readHolidayRules(std::string(c.rule) + ": A day");
        // ASSERT rather than EXPECT, because rules[0] is read below and would be out of range if
        // the line had been refused. It ends the whole test, so cases after a failing one are not
        // tried.
        ASSERT_TRUE(rules.problems.empty()) << rules.problems.front().text;
        ASSERT_EQ(rules.rules.size(), 1u);
        // Calls daysOfRule directly, without daysOffOf, so neither the weekend nor a range of
        // years takes anything away. September 1, 2024 and May 19, 2024 are Sundays and are still
        // expected. The vector of one element also checks that the rule gives no second day.
        EXPECT_EQ(daysOfRule(rules.rules[0], c.year),
                  std::vector<std::chrono::sys_days>{std::chrono::sys_days{c.day}});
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
    // Copies the line and text of each problem into pairs, so that the whole report can be
    // compared at once and a failure prints both lists.
    Problems problems;
    for (const text::LineProblem& p : rules.problems) {
        problems.emplace_back(p.line, p.text);
    }
    EXPECT_EQ(problems,
              (Problems{
                  {4,
                   "\"Decmber\": a day is a month and a day (December 25), a weekday of a "
                   "month (last Monday of May), a weekday near a day (Friday on or after June "
                   "19), Easter, Orthodox Easter, a month and a formula (March (20 + year / 4)), "
                   "a date (2012-10-30), or \"day between two holidays\""},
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
                   "YEAR, and a move for the weekend such as weekend to nearest weekday, weekend "
                   "to next free weekday or Sunday to next free weekday"},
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
    // The one good line survives among the bad ones. The check has to stop the test on failure,
    // since rules[0] is read next.
    ASSERT_EQ(rules.rules.size(), 1u);
    // The line number is that of the text as a whole, counted from 1 with comments and blank lines
    // included, not the position among the rules.
    EXPECT_EQ(rules.rules[0].line, 3u);
    // Neither the blank after the colon nor the \r at the end of that line may become part of the
    // name.
    EXPECT_EQ(rules.rules[0].name, "Christmas Day");
}

// A rule without its name and the exact problem it must give. The problem is a std::string because
// some cases put it together from two parts.
struct BadRuleCase {
    const char* rule;
    std::string problem;
};

// Each rule has one mistake, and the message has to quote the word or formula where it lies. The
// rules cover weekdays near a day, Orthodox Easter, formulas, spans, days between two holidays and
// options that clash with them.
TEST(HolidayRules, AWrongFormOfTheNewerGrammarNamesItsWord) {
    // Closing words shared by the messages for a formula that cannot be parsed; the cases put the
    // particular mistake in front.
    constexpr const char* kWhatAFormulaHolds =
        "a formula holds numbers, year, + - * /, parentheses and floor( )";
    // Two formulas parse but fail for a year, and the message names the first such year. year /
    // (year - 2000) fails in 2000, the start of its range. The equinox formula has no range: in
    // 4524 it is 20.8431 + 0.242194 * 2544 - 636 = 0.98, which drops to day 0. In "except 1995,
    // 20" the last part has no four digits, so it is taken as a new option and refused as one.
    const std::vector<BadRuleCase> cases{
        {"Friday on June 19", "\"June\": write on or after, or on or before"},
        {"Friday near June 19",
         "\"near\": a weekday is found on or after, on or before, after or before a day (Friday "
         "on or after June 19)"},
        {"Friday after Juni 19", "\"Juni\": a month and a day come here (June 19)"},
        {"Orthodox Pascha", "\"Pascha\": Orthodox Easter is written so"},
        {"March (20 + )",
         std::string("the formula \"(20 + )\": the formula ends too soon: ") + kWhatAFormulaHolds},
        {"March (20 + month)",
         std::string("the formula \"(20 + month)\": \"month\": ") + kWhatAFormulaHolds},
        {"March (20 + year", "\"(20 + year\": the parenthesis is never closed"},
        {"March (year / (year - 2000)), from 2000 to 2001",
         "\"(year / (year - 2000))\": the formula divides by zero in 2000"},
        // The equinox formula drifts from the sun: it needs the years it holds for.
        {"March (20.8431 + 0.242194 * (year - 1980) - floor((year - 1980) / 4))",
         "\"(20.8431 + 0.242194 * (year - 1980) - floor((year - 1980) / 4))\": the formula gives "
         "March 0 in 4524, which is no day of the month; \"from\" and \"to\" give the years the "
         "formula holds for"},
        {"December 24 to December 31, weekend to nearest weekday",
         "\"December\": a span of days takes no move for the weekend"},
        {"day between two holidays, Sunday to next free weekday",
         "\"day\": a day between two holidays takes no move for the weekend"},
        {"day between two holidays + 1",
         "\"+\": nothing more belongs to the day between two holidays"},
        {"2024-12-24 to 2024-12-31, from 2024",
         "\"2024-12-24\": a date holds in its own year only, so it takes no from, to or except"},
        {"to December 31",
         "\"to\": a span of days is written DAY to DAY: December 24 to December 31"},
        {"May 5, Sunday to next free weekday, weekend to nearest weekday",
         "\"weekend\": the move for this weekend day is given twice"},
        {"May 5, except 1995, 20",
         "\"20\": no such option; the options are from YEAR, to YEAR, "
         "except YEAR, and a move for the weekend such as weekend to "
         "nearest weekday, weekend to next free weekday or Sunday to "
         "next free weekday"},
    };
    // Each rule is read as a text of its own, so a mistake in one cannot change what is reported
    // for the next.
    for (const BadRuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        const HolidayRules rules = readHolidayRules(std::string(c.rule) + ": A day\n");
        // Exactly one problem: a mistake may not cause further complaints about the rest of its
        // line. The test stops here on failure, because front() below needs an element.
        ASSERT_EQ(rules.problems.size(), 1u);
        EXPECT_EQ(rules.problems.front().line, 1u);
        EXPECT_EQ(rules.problems.front().text, c.problem);
        // A refused line leaves no rule behind, not even one with the wrong option dropped.
        EXPECT_TRUE(rules.rules.empty());
    }
}

// A formula is a line: one that nests without end or runs to thousands of terms is refused, naming
// its line, before it could take the stack or the machine's time; up to the bounds it is read.
TEST(HolidayRules, AFormulaIsBoundedInDepthAndLength) {
    // Has kDeepestFormula - 1 pairs of parentheses; the case adds the outer pair that every
    // formula has, which makes kDeepestFormula pairs in all, the most that is read. The value,
    // year / 100, lies between 20 and 20.3 for the years 2000 to 2030, so it is a day of March and
    // nothing but the depth can decide the case.
    const std::string deepest = std::string(kDeepestFormula - 1, '(') + "year / 100" +
                                std::string(kDeepestFormula - 1, ')');
    // One more pair than the bound allows, so this and the text before it pin the limit from both
    // sides.
    const std::string tooDeep = "(" + deepest + ")";
    // The formula is what the outer parentheses hold.
    const std::string longest = "(" + std::string(kLongestFormula - 1, ' ') + "1)";
    // The formula includes its outer parentheses. The problem is a part of the expected message,
    // not the whole of it.
    struct Case {
        std::string formula;
        std::string problem;  // "" when it is read
    };
    // Signs count towards the depth like parentheses: a hundred minus signs are refused although
    // the text is short. The formula of 30000 pairs breaks both bounds and must be reported for
    // its length, 30000 + 1 + 30000 = 60001, so the length is looked at before the nesting. Blanks
    // count too: 999 blanks and a digit are read, 1000 and a digit are not.
    const std::vector<Case> cases{
        {"(" + deepest + ")", ""},
        {"(" + tooDeep + ")", "the formula nests deeper than " + std::to_string(kDeepestFormula) +
                                  " parentheses and signs"},
        {"(" + std::string(100, '-') + "1)", "the formula nests deeper than " +
                                                 std::to_string(kDeepestFormula) +
                                                 " parentheses and signs"},
        {"(" + std::string(30000, '(') + "1" + std::string(30000, ')') + ")",
         "is 60001 characters long, more than the 1000 a formula may be"},
        {longest, ""},
        {"(" + std::string(kLongestFormula, ' ') + "1)",
         "is 1001 characters long, more than the 1000 a formula may be"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters, since the longest formula here would fill a failure report with
        // some 60000 parentheses.
        SCOPED_TRACE(c.formula.substr(0, 80));
        const HolidayRules rules =
            readHolidayRules("# deep\nMarch " + c.formula + ", from 2000 to 2030: A day\n");
        if (c.problem.empty()) {
            EXPECT_TRUE(rules.problems.empty()) << rules.problems.front().text;
        } else {
            ASSERT_EQ(rules.problems.size(), 1u);
            EXPECT_EQ(rules.problems[0].line, 2u);
            // Searches for the expected part, so the quoted formula or other words around it are
            // free to change.
            EXPECT_NE(rules.problems[0].text.find(c.problem), std::string::npos)
                << rules.problems[0].text;
        }
    }
}

// A formula is checked for the years asked for: one that fails only outside them is read, and
// one that fails within them is refused, naming the year.
TEST(HolidayRules, AFormulaIsCheckedForTheYearsAskedFor) {
    // Written without "from" and "to", so the years passed to readHolidayRules are what decides
    // whether the rule is accepted.
    const std::string equinox =
        "March (20.8431 + 0.242194 * (year - 1980) - floor((year - 1980) / 4)): Vernal Equinox\n";
    // Without years given, the check reaches 4524, where the day comes out as 0, and the rule is
    // refused.
    EXPECT_EQ(readHolidayRules(equinox).problems.size(), 1u);
    EXPECT_TRUE(readHolidayRules(equinox, Years{1900, 2099}).problems.empty());
    // The range starts before the failing year: in 4500 the formula still gives 1.17, March 1. The
    // message therefore has to name 4524, the year that fails, and not the first year asked for.
    const HolidayRules refused = readHolidayRules(equinox, Years{4500, 4600});
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_NE(refused.problems[0].text.find("March 0 in 4524"), std::string::npos);
}

// Many rules that cover the same days make each day once, named by the first rule that gives it.
TEST(HolidayRules, OverlappingSpansGiveEachDayOnceByTheFirstRule) {
    // Comes first in the text, so it must win July 4 over all the spans that follow.
    std::string text = "July 4: Independence Day\n";
    // Each span covers the full year, so each working day is given by 200 rules, and July 4 by
    // 201.
    for (int i = 0; i < 200; ++i) {
        text += "January 1 to December 31: Span " + std::to_string(i) + "\n";
    }
    const HolidayRules rules = readHolidayRules(text);
    ASSERT_TRUE(rules.problems.empty());
    // The result must not grow with the number of rules: two years hold 522 days from Monday to
    // Friday, 260 in 1995 and 262 in 1996.
    const std::vector<DayOff> days = daysOffOf(rules.rules, Years{1995, 1996}, Weekend{});
    // Every Monday to Friday of the two years, once.
    const Years years{1995, 1996};
    // The expected number comes from the weekend's own count over day numbers since the epoch. The
    // start is the day before January 1, 1995, and the end is December 31, 1996, a Tuesday that
    // has to be counted. The cast makes both sides signed.
    EXPECT_EQ(static_cast<std::int64_t>(days.size()),
              Weekend{}.workWeekDaysBetween(
                  (years.firstDay() - std::chrono::days{1}).time_since_epoch().count(),
                  years.lastDay().time_since_epoch().count()));
    // July 4 is a Tuesday in 1995 and a Thursday in 1996, so it has a row in both years. Every
    // other row must bear the name of the first span, "Span 0".
    for (const DayOff& day : days) {
        const bool fourth = day.date.month() == 7 && day.date.day() == 4;
        // Stops at the first wrong name; otherwise one mistake in the order of the rules could
        // print hundreds of failures.
        ASSERT_EQ(day.description, fourth ? "Independence Day" : "Span 0") << day.date.text();
    }
}

// Used for both churches. The date is a Gregorian one in either table, so the two functions can be
// compared day by day.
struct EasterCase {
    std::chrono::year year;
    std::chrono::year_month_day easter;
};

// Published Easter dates, with the earliest and latest possible, and the years in which the
// moon's table takes its full moon a day earlier (1954, 1981, 2049, 2076).
TEST(WesternEaster, FallsOnThePublishedSunday) {
    // March 22, 2285 and April 25, 2038 are the two ends of the possible range. March 31, 2024 is
    // also the Sunday from which the 2024 cases of the rule tests count, so an error here shows up
    // there as well.
    const std::vector<EasterCase> cases{
        {1954y, 1954y / 4 / 18}, {1961y, 1961y / 4 / 2},  {1981y, 1981y / 4 / 19},
        {2000y, 2000y / 4 / 23}, {2008y, 2008y / 3 / 23}, {2011y, 2011y / 4 / 24},
        {2019y, 2019y / 4 / 21}, {2024y, 2024y / 3 / 31}, {2025y, 2025y / 4 / 20},
        {2038y, 2038y / 4 / 25}, {2049y, 2049y / 4 / 18}, {2076y, 2076y / 4 / 19},
        {2285y, 2285y / 3 / 22},
    };
    for (const EasterCase& c : cases) {
        // A chrono year turns into an int just by an explicit cast; the trace then prints the
        // plain number.
        SCOPED_TRACE(static_cast<int>(c.year));
        EXPECT_EQ(westernEaster(c.year), c.easter);
    }
}

// Published Orthodox Easter dates, with a year in which both churches keep the same Sunday
// (2025), the earliest and the latest Sundays from 1900 to 2099 (April 4, May 8), and century
// years that the Gregorian calendar does not make leap (1900, 2100).
TEST(OrthodoxEaster, FallsOnThePublishedSunday) {
    // Orthodox Easter is reckoned in the Julian calendar but expected here as a Gregorian date.
    // The distance between the calendars is 13 days at Easter 1900 and 14 at Easter 2100, so a
    // fixed shift of 13 days would pass up to 2099 and miss May 2, 2100 by a day.
    const std::vector<EasterCase> cases{
        {1900y, 1900y / 4 / 22}, {1983y, 1983y / 5 / 8},  {2000y, 2000y / 4 / 30},
        {2005y, 2005y / 5 / 1},  {2010y, 2010y / 4 / 4},  {2013y, 2013y / 5 / 5},
        {2016y, 2016y / 5 / 1},  {2019y, 2019y / 4 / 28}, {2024y, 2024y / 5 / 5},
        {2025y, 2025y / 4 / 20}, {2099y, 2099y / 4 / 12}, {2100y, 2100y / 5 / 2},
    };
    for (const EasterCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.year));
        // Compares year, month and day together, so a shift that carried the date into the wrong
        // month would fail too.
        EXPECT_EQ(orthodoxEaster(c.year), c.easter);
    }
}

}  // namespace
}  // namespace trellium::days_off
