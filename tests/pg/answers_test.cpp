// The PostgreSQL functions give the library's own answers: on a few thousand random dates and
// pairs, over a days-off table with rows of every kind it can hold, each function, in both its
// forms (from trellium.days_off, and from the calendar value), is checked against the work-day
// library opened by name, answering from the same rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/pg/pg_session.h"
#include "tests/support/recording_host.h"
#include "tests/support/work_day_probes.h"
#include "trellium/library_handle.h"

namespace trellium::testing {
namespace {

class PgAnswers : public ::testing::Test {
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
        setDaysOff(sql_, rows);
        ASSERT_TRUE(handle_.open(kLibraryName, host_)) << handle_.error();
        expected_ = handle_->snapshotOf(daysOff, Weekend{});
    }

    Library& expected() { return *expected_; }

    // The days off cluster in these years; the dates asked about reach a little beyond.
    const Date first_ = isoDate("1990-01-01");
    const Date last_ = isoDate("2010-12-31");
    RandomDays random_{1995};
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

TEST_F(PgAnswers, DatesGetTheLibrarysAnswers) {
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
        daysOff += rows[i][0] == "0" && !Weekend{}.holds(date) ? 1 : 0;
    }
    // The table's days off were among the dates asked about.
    EXPECT_GT(daysOff, 20);
    EXPECT_EQ(host_.boxes, std::vector<Box>{});
}

TEST_F(PgAnswers, PairsGetTheLibrarysCounts) {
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

}  // namespace
}  // namespace trellium::testing
