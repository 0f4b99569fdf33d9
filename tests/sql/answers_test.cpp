// The SQL functions give the library's own answers: on a few thousand random dates and pairs,
// over a table with rows of every awkward kind, each function is checked against the library
// opened by name on the same file, which reads the table its own way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sql/sql_session.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_host.h"
#include "tests/support/work_day_probes.h"
#include "trellium/library_handle.h"

namespace trellium::testing {
namespace {

class SqlAnswers : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<Row> rows{
            {"1995-05-29", "Memorial Day"},
            {"1995-05-29", "listed twice: the first row describes the day"},
            {"1995-06-03", "a Saturday changes nothing"},
            {"1995-07-04", std::nullopt},
            {"1995-07-05", "FALSE"},
            {"1995-7-6", "not a date as YYYY-MM-DD"},
            {std::nullopt, "no date"},
            {"1995-07-07 00:00", "a time added"},
        };
        for (int i = 0; i < 400; ++i) {
            rows.push_back({randomDay(first_, last_).isoText(), "day off " + std::to_string(i)});
        }
        dir_.writeTable(rows);
        dir_.execute(R"(INSERT INTO "DAYS-OFF" VALUES (19950710, 'a number'), (NULL, NULL))");
        ASSERT_TRUE(handle_.open(kLibraryName, host_)) << handle_.error();
        // The library's answers, read from the file by the library itself, once.
        expected_ = handle_->takeSnapshot();
    }

    Date randomDay(Date from, Date to) { return random_.between(from, to); }

    Library& expected() { return *expected_; }

    // The days off cluster in these years; the dates asked about reach a little beyond.
    const Date first_ = isoDate("1990-01-01");
    const Date last_ = isoDate("2010-12-31");
    RandomDays random_{1995};
    WorkingDirectory dir_;
    RecordingHost host_;
    LibraryHandle handle_;
    std::unique_ptr<Library> expected_;
};

TEST_F(SqlAnswers, DatesGetTheLibrarysAnswers) {
    Session sql(dir_.tablePath());
    sql.run("CREATE TEMP TABLE probe (d TEXT, n INTEGER)");
    std::vector<std::pair<Date, int>> probes =
        random_.datesWithNumbers(3000, first_ - 60, last_ + 60);
    // The days after the rows above: the walk back to the previous work day passes the day off of
    // an empty kind (a NULL description) and the one named FALSE.
    for (const char* day : {"1995-05-30", "1995-07-05", "1995-07-06"}) {
        probes.emplace_back(isoDate(day), 1);
    }
    std::string insert = "INSERT INTO probe VALUES ";
    for (const auto& [date, n] : probes) {
        insert += "('" + date.isoText() + "', " + std::to_string(n) + "),";
    }
    insert.back() = ';';
    sql.run(insert);

    const ResultRows rows = sql.rows(
        "SELECT workday_number(d), day_off_kind(d), prev_work_day(d), work_days_in_month(d),"
        " workday_date(d, n) FROM probe ORDER BY rowid");

    ASSERT_EQ(rows.size(), probes.size());
    int daysOff = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [date, n] = probes[i];
        SCOPED_TRACE(date.isoText() + ", work day " + std::to_string(n));
        EXPECT_EQ(rows[i], libraryAnswers(expected(), date, n));
        daysOff += rows[i][0] == "0" && !Weekend{}.holds(date) ? 1 : 0;
    }
    // The table's days off were among the dates asked about.
    EXPECT_GT(daysOff, 20);
    EXPECT_EQ(host_.boxes, std::vector<Box>{});
}

TEST_F(SqlAnswers, PairsGetTheLibrarysCounts) {
    Session sql(dir_.tablePath());
    sql.run("CREATE TEMP TABLE pairs (a TEXT, b TEXT)");
    const std::vector<std::pair<Date, Date>> pairs = random_.pairs(3000, first_, last_);
    std::string insert = "INSERT INTO pairs VALUES ";
    for (const auto& [a, b] : pairs) {
        insert += "('" + a.isoText() + "', '" + b.isoText() + "'),";
    }
    insert.back() = ';';
    sql.run(insert);

    const ResultRows rows = sql.rows("SELECT workday_diff(a, b) FROM pairs ORDER BY rowid");

    ASSERT_EQ(rows.size(), pairs.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [a, b] = pairs[i];
        const auto count = expected().WorkDayDiff(a, b);
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(rows[i][0], std::to_string(*count)) << a.isoText() << " to " << b.isoText();
    }
}

}  // namespace
}  // namespace trellium::testing
