// The PostgreSQL functions give the library's own answers: on a few thousand random dates and
// pairs, over a days-off table with rows of every kind it can hold, under the weekend of Saturday
// and Sunday and under others that trellium.weekend names, each function, in both its forms (from
// the tables, and from the calendar value), is checked against the work-day library opened by
// name, answering from the same rows and weekend.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/pg/pg_session.h"
#include "tests/support/recording_host.h"
#include "tests/support/work_day_probes.h"
#include "trellium/library_handle.h"

namespace trellium::testing {
namespace {

// The weekend that trellium.weekend names, a row a day; none for Saturday and Sunday.
class PgAnswers : public ::testing::TestWithParam<std::vector<std::string>> {
  protected:
    void SetUp() override {
        std::vector<std::pair<std::string, std::string>> rows{
            {"1995-05-29", "Memorial Day"},
            {"1995-06-03", "a Saturday changes nothing"},
            {"1995-07-04", ""},
            {"1995-07-05", "FALSE"},
            {"1995-07-06", "it's \"quoted\", with a \\ backslash"},
        };
        for (int i = 0; i < 400; ++i) {
            const Date day = random_.between(first_, last_);
            if (day > isoDate("1995-07-06") || day < isoDate("1995-05-29")) {
                rows.emplace_back(day.isoText(), "day off " + std::to_string(i));
            }
        }
        // One row a day, as the table's key wants.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   rows.end());
        std::vector<DayOff> daysOff;
        for (const auto& [day, description] : rows) {
            daysOff.push_back({isoDate(day), description});
        }
        setDaysOff(sql_, rows, GetParam());
        std::string days;
        for (const std::string& day : GetParam()) {
            days += day + " ";
        }
        std::string why;
        weekend_ = GetParam().empty() ? Weekend{} : Weekend::fromText(days, why).value();
        ASSERT_TRUE(handle_.open(kLibraryName, host_)) << handle_.error();
        expected_ = handle_->snapshotOf(daysOff, weekend_);
    }

    Library& expected() { return *expected_; }

    // The days off cluster in these years; the dates asked about reach a little beyond.
    const Date first_ = isoDate("1990-01-01");
    const Date last_ = isoDate("2010-12-31");
    RandomDays random_{1995};
    Weekend weekend_;
    PgSession sql_;
    RecordingHost host_;
    LibraryHandle handle_;
    std::unique_ptr<Library> expected_;
};

// The five functions of one date, in the form that reads trellium.days_off and in the one that
// takes the calendar value.
constexpr const char* kDateQuery =
    "SELECT trellium.workday_number(d), trellium.day_off_kind(d), trellium.prev_work_day(d),"
    " trellium.work_days_in_month(d), trellium.workday_date(d, n),"
    " trellium.workday_number(d, c), trellium.day_off_kind(d, c), trellium.prev_work_day(d, c),"
    " trellium.work_days_in_month(d, c), trellium.workday_date(d, n, c)"
    " FROM probe, (SELECT trellium.calendar() AS c) AS calendar ORDER BY i";

TEST_P(PgAnswers, DatesGetTheLibrarysAnswers) {
    std::vector<std::pair<Date, int>> probes =
        random_.datesWithNumbers(3000, first_ - 60, last_ + 60);
    // The days after the rows above: the walk back passes the days off of an empty kind and
    // of the one named FALSE.
    for (const char* day : {"1995-05-30", "1995-07-06", "1995-07-07"}) {
        probes.emplace_back(isoDate(day), 1);
    }
    std::string insert =
        "CREATE TEMP TABLE probe (i integer, d date, n integer);"
        "INSERT INTO probe VALUES ";
    for (std::size_t i = 0; i < probes.size(); ++i) {
        insert += "(" + std::to_string(i) + ", '" + probes[i].first.isoText() + "', " +
                  std::to_string(probes[i].second) + "),";
    }
    insert.back() = ';';
    sql_.run(insert);

    const ResultRows rows = sql_.rows(kDateQuery);

    ASSERT_EQ(rows.size(), probes.size());
    int daysOff = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [date, n] = probes[i];
        SCOPED_TRACE(date.isoText() + ", work day " + std::to_string(n));
        const std::vector<Value> answers = libraryAnswers(expected(), date, n);
        std::vector<Value> inBothForms = answers;
        inBothForms.insert(inBothForms.end(), answers.begin(), answers.end());
        EXPECT_EQ(rows[i], inBothForms);
        daysOff += rows[i][0] == "0" && !weekend_.holds(date) ? 1 : 0;
    }
    // The table's days off were among the dates asked about.
    EXPECT_GT(daysOff, 20);
    EXPECT_EQ(host_.boxes, std::vector<Box>{});
}

TEST_P(PgAnswers, PairsGetTheLibrarysCounts) {
    const std::vector<std::pair<Date, Date>> pairs = random_.pairs(3000, first_, last_);
    std::string insert =
        "CREATE TEMP TABLE pairs (i integer, a date, b date);"
        "INSERT INTO pairs VALUES ";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        insert += "(" + std::to_string(i) + ", '" + pairs[i].first.isoText() + "', '" +
                  pairs[i].second.isoText() + "'),";
    }
    insert.back() = ';';
    sql_.run(insert);

    const ResultRows rows = sql_.rows(
        "SELECT trellium.workday_diff(a, b), trellium.workday_diff(a, b, c)"
        " FROM pairs, (SELECT trellium.calendar() AS c) AS calendar ORDER BY i");

    ASSERT_EQ(rows.size(), pairs.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [a, b] = pairs[i];
        const auto count = expected().WorkDayDiff(a, b);
        ASSERT_TRUE(count.has_value());
        const std::vector<Value> both{std::to_string(*count), std::to_string(*count)};
        EXPECT_EQ(rows[i], both) << a.isoText() << " to " << b.isoText();
    }
}

// workday_add under every roll rule, by each of its names, and in its forms without one, from the
// tables and from the calendar value: the library's date, or the error in the words of the
// library's box, with its SQLSTATE. Numbers reach past the ends of the table's years from starts
// near them, and raise meets days off.
TEST_P(PgAnswers, WorkdayAddGivesTheLibrarysDates) {
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> small(-60, 60);
    std::uniform_int_distribution<int> large(-60000, 60000);
    std::uniform_int_distribution<std::size_t> anyRoll(0, kWorkDayRollNames.size());
    int answered = 0;
    int refused = 0;
    for (int i = 0; i < 600; ++i) {
        const bool nearAnEnd = i % 10 == 0;
        const bool before = i % 20 == 0;
        const Date start = nearAnEnd
                               ? random_.between(isoDate(before ? "1899-12-01" : "2099-11-01"),
                                                 isoDate(before ? "1900-02-01" : "2100-01-31"))
                               : random_.between(first_, last_);
        const int n = i % 7 == 0 ? large(random) : small(random);
        // One past the names: the forms without a roll, which is workday.
        const std::size_t pick = anyRoll(random);
        const bool named = pick < kWorkDayRollNames.size();
        const WorkDayRoll roll = named ? kWorkDayRollNames[pick].roll : WorkDayRoll::kWorkday;
        const std::string arguments =
            "'" + start.isoText() + "', " + std::to_string(n) +
            (named ? ", '" + std::string(kWorkDayRollNames[pick].name) + "'" : std::string());
        host_.boxes.clear();
        const Date date = expected().WorkDayOffset(start, n, roll);
        for (const std::string& call :
             {"SELECT trellium.workday_add(" + arguments + ")",
              "SELECT trellium.workday_add(" + arguments + ", trellium.calendar())"}) {
            SCOPED_TRACE(call);
            if (date.isBlank()) {
                ASSERT_EQ(host_.boxes.size(), 1u);
                const PgError error = sql_.error(call);
                EXPECT_EQ(error.message, "workday_add: " + host_.boxes[0].text);
                const bool raised = roll == WorkDayRoll::kRaise &&
                                    error.message.find(" is no work day (") != std::string::npos;
                EXPECT_EQ(error.state, raised ? "22023" : "22008");
                ++refused;
            } else {
                EXPECT_EQ(sql_.value(call), date.isoText());
                ++answered;
            }
        }
    }
    // Both kinds of answer were among them.
    EXPECT_GT(answered, 800);
    EXPECT_GT(refused, 50);
}

INSTANTIATE_TEST_SUITE_P(Weekends, PgAnswers,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"Friday", "Saturday"},
                                           std::vector<std::string>{"Sunday"}),
                         [](const auto& info) {
                             std::string name;
                             for (const std::string& day : info.param) {
                                 name += day;
                             }
                             return name.empty() ? std::string("NoWeekendRows") : name;
                         });

}  // namespace
}  // namespace trellium::testing
