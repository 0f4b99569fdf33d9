// The rule files shipped in examples/rules: the company's file makes examples/days-off.csv, and
// the public holidays of each country fall on the dates its government published.
#include <gtest/gtest.h>

#include "tests/support/table_files.h"
#include "trellium/days_off/csv/csv.h"
#include "trellium/days_off/rules/holiday_rules.h"

namespace trellium::days_off {
namespace {

std::string example(const std::string& name) {
    return testing::fileBytes(std::filesystem::path(EXAMPLES) / name);
}

std::vector<DayOff> generated(const std::string& rulesFile, Years years) {
    const HolidayRules rules = readHolidayRules(example("rules/" + rulesFile));
    EXPECT_TRUE(rules.problems.empty()) << rulesFile << " line " << rules.problems.front().line
                                        << ": " << rules.problems.front().text;
    return daysOffOf(rules.rules, years, Weekend{});
}

std::vector<std::string> datesOf(const std::vector<DayOff>& daysOff) {
    std::vector<std::string> dates;
    for (const DayOff& d : daysOff) {
        dates.push_back(d.date.isoText());
    }
    return dates;
}

TEST(ShippedRules, TheCompanyRulesMakeTheExampleTable) {
    const CsvDaysOff csv = readDaysOffCsv(example("days-off.csv"));
    ASSERT_TRUE(csv.problems.empty());
    EXPECT_EQ(generated("company.rules", {1985, 2035}), csv.daysOff);
}

struct PublishedYear {
    SmallInt year;
    std::vector<std::string> dates;
};

// The federal holidays as the Office of Personnel Management published them, with the
// Saturday and Sunday holidays kept on the Friday before or the Monday after; 1976 has Veterans
// Day on the fourth Monday of October.
TEST(ShippedRules, UnitedStatesFederalHolidaysFallOnThePublishedDates) {
    const std::vector<PublishedYear> years{
        {1976,
         {"1976-01-01", "1976-02-16", "1976-05-31", "1976-07-05", "1976-09-06", "1976-10-11",
          "1976-10-25", "1976-11-25", "1976-12-24", "1976-12-31"}},
        {2021,
         {"2021-01-01", "2021-01-18", "2021-02-15", "2021-05-31", "2021-06-18", "2021-07-05",
          "2021-09-06", "2021-10-11", "2021-11-11", "2021-11-25", "2021-12-24", "2021-12-31"}},
        {2022,
         {"2022-01-17", "2022-02-21", "2022-05-30", "2022-06-20", "2022-07-04", "2022-09-05",
          "2022-10-10", "2022-11-11", "2022-11-24", "2022-12-26"}},
        {2023,
         {"2023-01-02", "2023-01-16", "2023-02-20", "2023-05-29", "2023-06-19", "2023-07-04",
          "2023-09-04", "2023-10-09", "2023-11-10", "2023-11-23", "2023-12-25"}},
        {2024,
         {"2024-01-01", "2024-01-15", "2024-02-19", "2024-05-27", "2024-06-19", "2024-07-04",
          "2024-09-02", "2024-10-14", "2024-11-11", "2024-11-28", "2024-12-25"}},
    };
    for (const PublishedYear& y : years) {
        SCOPED_TRACE(y.year);
        EXPECT_EQ(datesOf(generated("us-federal.rules", {y.year, y.year})), y.dates);
    }
}

// The bank holidays of England and Wales as the government published them, with their
// substitute days and the one-off changes.
TEST(ShippedRules, EnglandAndWalesBankHolidaysFallOnThePublishedDates) {
    const std::vector<PublishedYear> years{
        {1995,
         {"1995-01-02", "1995-04-14", "1995-04-17", "1995-05-08", "1995-05-29", "1995-08-28",
          "1995-12-25", "1995-12-26"}},
        {1999,
         {"1999-01-01", "1999-04-02", "1999-04-05", "1999-05-03", "1999-05-31", "1999-08-30",
          "1999-12-27", "1999-12-28", "1999-12-31"}},
        {2011,
         {"2011-01-03", "2011-04-22", "2011-04-25", "2011-04-29", "2011-05-02", "2011-05-30",
          "2011-08-29", "2011-12-26", "2011-12-27"}},
        {2012,
         {"2012-01-02", "2012-04-06", "2012-04-09", "2012-05-07", "2012-06-04", "2012-06-05",
          "2012-08-27", "2012-12-25", "2012-12-26"}},
        {2020,
         {"2020-01-01", "2020-04-10", "2020-04-13", "2020-05-08", "2020-05-25", "2020-08-31",
          "2020-12-25", "2020-12-28"}},
        {2021,
         {"2021-01-01", "2021-04-02", "2021-04-05", "2021-05-03", "2021-05-31", "2021-08-30",
          "2021-12-27", "2021-12-28"}},
        {2022,
         {"2022-01-03", "2022-04-15", "2022-04-18", "2022-05-02", "2022-06-02", "2022-06-03",
          "2022-08-29", "2022-09-19", "2022-12-26", "2022-12-27"}},
        {2023,
         {"2023-01-02", "2023-04-07", "2023-04-10", "2023-05-01", "2023-05-08", "2023-05-29",
          "2023-08-28", "2023-12-25", "2023-12-26"}},
        {2024,
         {"2024-01-01", "2024-03-29", "2024-04-01", "2024-05-06", "2024-05-27", "2024-08-26",
          "2024-12-25", "2024-12-26"}},
    };
    for (const PublishedYear& y : years) {
        SCOPED_TRACE(y.year);
        EXPECT_EQ(datesOf(generated("england-and-wales.rules", {y.year, y.year})), y.dates);
    }
}

struct CountryYear {
    const char* rulesFile;
    SmallInt year;
    std::vector<std::string> dates;
};

// The weekdays off of the five countries as their governments published them, in years the
// comparison with python3-holidays does not reach (it checks 2000 to 2019): Japan's Olympic
// moves of 2020 and 2021 and its substitute days of 2024, the Greek Labour Day of 2024 moved to
// the Tuesday after Easter, and the German Day of Repentance and Prayer of 1994.
TEST(ShippedRules, TheFiveCountriesFallOnThePublishedDates) {
    const std::vector<CountryYear> years{
        {"japan.rules",
         2020,
         {"2020-01-01", "2020-01-13", "2020-02-11", "2020-02-24", "2020-03-20", "2020-04-29",
          "2020-05-04", "2020-05-05", "2020-05-06", "2020-07-23", "2020-07-24", "2020-08-10",
          "2020-09-21", "2020-09-22", "2020-11-03", "2020-11-23"}},
        {"japan.rules",
         2021,
         {"2021-01-01", "2021-01-11", "2021-02-11", "2021-02-23", "2021-04-29", "2021-05-03",
          "2021-05-04", "2021-05-05", "2021-07-22", "2021-07-23", "2021-08-09", "2021-09-20",
          "2021-09-23", "2021-11-03", "2021-11-23"}},
        {"japan.rules",
         2024,
         {"2024-01-01", "2024-01-08", "2024-02-12", "2024-02-23", "2024-03-20", "2024-04-29",
          "2024-05-03", "2024-05-06", "2024-07-15", "2024-08-12", "2024-09-16", "2024-09-23",
          "2024-10-14", "2024-11-04"}},
        {"greece.rules",
         2024,
         {"2024-01-01", "2024-03-18", "2024-03-25", "2024-05-03", "2024-05-06", "2024-05-07",
          "2024-06-24", "2024-08-15", "2024-10-28", "2024-12-25", "2024-12-26"}},
        {"sweden.rules",
         2024,
         {"2024-01-01", "2024-03-29", "2024-04-01", "2024-05-01", "2024-05-09", "2024-06-06",
          "2024-06-21", "2024-12-24", "2024-12-25", "2024-12-26", "2024-12-31"}},
        {"germany.rules",
         2024,
         {"2024-01-01", "2024-03-29", "2024-04-01", "2024-05-01", "2024-05-09", "2024-05-20",
          "2024-10-03", "2024-12-25", "2024-12-26"}},
        {"germany.rules",
         1994,
         {"1994-04-01", "1994-04-04", "1994-05-12", "1994-05-23", "1994-10-03", "1994-11-16",
          "1994-12-26"}},
        {"france.rules",
         2024,
         {"2024-01-01", "2024-04-01", "2024-05-01", "2024-05-08", "2024-05-09", "2024-05-20",
          "2024-08-15", "2024-11-01", "2024-11-11", "2024-12-25"}},
    };
    for (const CountryYear& y : years) {
        SCOPED_TRACE(std::string(y.rulesFile) + " " + std::to_string(y.year));
        EXPECT_EQ(datesOf(generated(y.rulesFile, {y.year, y.year})), y.dates);
    }
}

}  // namespace
}  // namespace trellium::days_off
