// A table whose index no longer agrees with its rows, damage that SQLite's quick check passes:
// the SQL functions read the months by the same query as the library does, so they give the
// library's answers, whichever those are, and not the answers of a read of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/sql/sql_session.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_host.h"
#include "tests/support/table_pages.h"
#include "tests/support/work_day_probes.h"
#include "trellium/library_handle.h"

namespace trellium::testing {
namespace {

enum class Damage { kIndexPageCopiedOverAnother, kDateChangedInTheTableAlone };

class SqlOnADamagedIndex : public ::testing::TestWithParam<Damage> {
  protected:
    // The table to damage; the date of its middle row.
    std::string writeTable() { return writeIndexedTable(dir_); }

    void damage(Damage how, const std::string& middleDate) {
        const auto path = dir_.tablePath();
        if (how == Damage::kIndexPageCopiedOverAnother) {
            const std::vector<long> leaves = leafPages(path, "DAYS-OFF by date");
            ASSERT_GE(leaves.size(), 8u);
            writePage(path, leaves[5], readPage(path, leaves[3]));
        } else {
            ASSERT_TRUE(replaceOnPages(path, leafPages(path, "DAYS-OFF"), middleDate,
                                       middleDate.substr(0, 9) + "x"));
        }
    }

    // Every day of the table's years with the five functions of a date, and each month's count
    // from the day before it to its last day: from the SQL functions.
    ResultRows sqlAnswers() {
        Session sql(dir_.tablePath());
        sql.run(R"(CREATE TEMP TABLE probe AS WITH RECURSIVE d(day) AS (
                     SELECT '1995-01-01' UNION ALL SELECT date(day, '+1 day') FROM d
                     WHERE day < '2016-12-31') SELECT day FROM d)");
        ResultRows rows = sql.rows(
            "SELECT workday_number(day), day_off_kind(day), prev_work_day(day),"
            " work_days_in_month(day), workday_date(day, 3),"
            " CASE WHEN substr(day, 9) = '01' THEN workday_diff(date(day, '-1 day'),"
            " date(day, '+1 month', '-1 day')) END FROM temp.probe ORDER BY day");
        return rows;
    }

    // The same from the library, opened by name on the file.
    ResultRows libraryAnswersOfEveryDay() {
        RecordingHost host;
        LibraryHandle handle;
        EXPECT_TRUE(handle.open(kLibraryName, host)) << handle.error();
        const std::unique_ptr<Library> library = handle->takeSnapshot();
        ResultRows rows;
        for (Date d = isoDate("1995-01-01"); d <= isoDate("2016-12-31"); d = d + 1) {
            std::vector<Value> row = libraryAnswers(*library, d, 3);
            if (d.day() == 1) {
                const auto count = library->WorkDayDiff(d - 1, d + (d.daysInMonth() - 1));
                row.push_back(count ? Value(std::to_string(*count)) : std::nullopt);
            } else {
                row.push_back(std::nullopt);
            }
            rows.push_back(std::move(row));
        }
        EXPECT_EQ(host.boxes, std::vector<Box>{});
        return rows;
    }

    WorkingDirectory dir_;
};

TEST_P(SqlOnADamagedIndex, GivesTheLibrarysAnswers) {
    const std::string middle = writeTable();
    const ResultRows sound = sqlAnswers();
    ASSERT_EQ(sound, libraryAnswersOfEveryDay());

    damage(GetParam(), middle);
    const ResultRows damaged = sqlAnswers();
    EXPECT_EQ(damaged, libraryAnswersOfEveryDay());
    if (GetParam() == Damage::kIndexPageCopiedOverAnother) {
        // The damage shows: some months lose their days off.
        EXPECT_NE(damaged, sound);
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, SqlOnADamagedIndex,
                         ::testing::Values(Damage::kIndexPageCopiedOverAnother,
                                           Damage::kDateChangedInTheTableAlone),
                         [](const auto& info) {
                             return info.param == Damage::kIndexPageCopiedOverAnother
                                        ? std::string("IndexPageCopiedOverAnother")
                                        : std::string("DateChangedInTheTableAlone");
                         });

}  // namespace
}  // namespace trellium::testing
