// The SQL functions give the library's own answers: on a few thousand random dates and pairs,
// over a table with rows of every awkward kind, under the weekend of Saturday and Sunday and under
// others that "DAYS-OFF WEEKEND" names, each function is checked against the library opened by
// name on the same file, which reads the table its own way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/sql/sql_session.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_host.h"
#include "tests/support/work_day_probes.h"
#include "trellium/library_handle.h"

namespace trellium::testing {
namespace {

// The weekend the table names in "DAYS-OFF WEEKEND", one row a day; nullptr for a table without
// it (Saturday and Sunday).
class SqlAnswers : public ::testing::TestWithParam<const char*> {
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
        if (const char* days = GetParam()) {
            std::string why;
            weekend_ = Weekend::fromText(days, why).value();
            dir_.execute(R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday" TEXT))");
            for (const std::string_view day :
                 {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
                if (std::string_view(days).find(day) != std::string_view::npos) {
                    dir_.execute(R"(INSERT INTO "DAYS-OFF WEEKEND" VALUES (')" + std::string(day) +
                                 "')");
                }
            }
        }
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
    Weekend weekend_;
    WorkingDirectory dir_;
    RecordingHost host_;
    LibraryHandle handle_;
    std::unique_ptr<Library> expected_;
};

TEST_P(SqlAnswers, DatesGetTheLibrarysAnswers) {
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
        daysOff += rows[i][0] == "0" && !weekend_.holds(date) ? 1 : 0;
    }
    // The table's days off were among the dates asked about.
    EXPECT_GT(daysOff, 20);
    EXPECT_EQ(host_.boxes, std::vector<Box>{});
}

TEST_P(SqlAnswers, PairsGetTheLibrarysCounts) {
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

// workday_add under every roll rule, by each of its names, and in its form of two arguments:
// the library's date, or the SQL error in the words of the library's box. Numbers reach past the
// ends of the table's years from starts near them, and raise meets days off.
TEST_P(SqlAnswers, WorkdayAddGivesTheLibrarysDates) {
    Session sql(dir_.tablePath());
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> small(-60, 60);
    std::uniform_int_distribution<int> large(-60000, 60000);
    std::uniform_int_distribution<std::size_t> anyRoll(0, kWorkDayRollNames.size());
    int answered = 0;
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        const bool nearAnEnd = i % 10 == 0;
        const Date start =
            nearAnEnd ? randomDay(i % 20 == 0 ? isoDate("1899-12-01") : isoDate("2099-11-01"),
                                  i % 20 == 0 ? isoDate("1900-02-01") : isoDate("2100-01-31"))
                      : randomDay(first_, last_);
        const int n = i % 7 == 0 ? large(random) : small(random);
        // One past the names: the form of two arguments, which is workday.
        const std::size_t pick = anyRoll(random);
        const WorkDayRoll roll =
            pick < kWorkDayRollNames.size() ? kWorkDayRollNames[pick].roll : WorkDayRoll::kWorkday;
        const std::string call = "SELECT workday_add('" + start.isoText() + "', " +
                                 std::to_string(n) +
                                 (pick < kWorkDayRollNames.size()
                                      ? ", '" + std::string(kWorkDayRollNames[pick].name) + "')"
                                      : std::string(")"));
        SCOPED_TRACE(call);
        host_.boxes.clear();
        const Date date = expected().WorkDayOffset(start, n, roll);
        if (date.isBlank()) {
            ASSERT_EQ(host_.boxes.size(), 1u);
            EXPECT_EQ(sql.error(call), "workday_add: " + host_.boxes[0].text);
            ++refused;
        } else {
            EXPECT_EQ(sql.value(call), date.isoText());
            ++answered;
        }
    }
    // Both kinds of answer were among them.
    EXPECT_GT(answered, 1000);
    EXPECT_GT(refused, 50);
}

INSTANTIATE_TEST_SUITE_P(Weekends, SqlAnswers,
                         ::testing::Values(nullptr, "Friday Saturday", "Sunday"),
                         [](const auto& info) {
                             std::string name = info.param ? info.param : "NoWeekendTable";
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace trellium::testing
