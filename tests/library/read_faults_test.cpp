// A table that opens but cannot be read to its end: the method fails with one box and its failure
// value, never an answer in which an unread day passes for a work day.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "tests/support/library_fixture.h"
#include "tests/support/table_pages.h"

namespace trellium::testing {
namespace {

constexpr const char* kReadFailed = "Failed to read the Days-Off table.";

// A table of 30,000 rows, one day off every few days for two centuries, written as it is by a
// program that keeps no index; then six pages in the middle of the file are overwritten, as a
// failing disk or a stray write would leave them.
class DamagedTable : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        std::vector<Row> rows;
        for (Date d = D("1/2/1900"); rows.size() < 30000; d = d + 2) {
            rows.push_back({d.isoText(), "Closure number " + std::to_string(rows.size())});
        }
        dir.writeTable(rows);
        // The sound table answers for every month.
        for (Date month = D("1/1/1990"); month < D("1/1/2000");
             month = month + month.daysInMonth()) {
            months.push_back(month);
            ASSERT_GE(lib().CountWorkDaysInMonth(month), 0) << month.text();
        }
        ASSERT_TRUE(host.boxes.empty());

        const auto size = std::filesystem::file_size(dir.tablePath());
        constexpr std::uintmax_t kPage = 4096;
        std::fstream file(dir.tablePath(), std::ios::in | std::ios::out | std::ios::binary);
        const std::string garbage(6 * kPage, '\xA5');
        file.seekp(static_cast<std::streamoff>(size / kPage / 2 * kPage));
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        ASSERT_TRUE(file.good());
    }

    std::vector<Date> months;
};

TEST_F(DamagedTable, CountsFailWithOneBoxInsteadOfBeingWrong) {
    // Every month's read passes the damaged pages.
    for (const Date month : months) {
        SCOPED_TRACE(month.text());
        EXPECT_EQ(lib().CountWorkDaysInMonth(month), -1);
        EXPECT_EQ(host.boxes, (std::vector<Box>{{"stop", "Oops...", kReadFailed}}));
        host.boxes.clear();
    }
}

TEST_F(DamagedTable, EveryMethodThatReadsFailsWithOneBox) {
    const Date d = D("5/10/1995");
    SmallInt number = 3;
    std::string type = "unset";
    std::string msg = "<";
    const std::vector<std::pair<const char*, std::function<bool()>>> calls{
        {"CalcWorkDayNum", [&] { return lib().CalcWorkDayNum(d, number, type) == -1; }},
        {"CountNonWorkDays", [&] { return lib().CountNonWorkDays(d) == -1; }},
        {"GetPrevWorkDay", [&] { return lib().GetPrevWorkDay(d, 0) == -1; }},
        {"CalcPrevWorkDayByDate", [&] { return lib().CalcPrevWorkDayByDate(d) == -1; }},
        {"CalcLastWorkDayInPrevMonth",
         [&] { return lib().CalcLastWorkDayInPrevMonth(5, 1995) == -1; }},
        {"GetWorkDayDate", [&] { return lib().GetWorkDayDate(d, 3, msg).isBlank(); }},
        {"CalcWorkDayCompDate",
         [&] { return lib().CalcWorkDayCompDate("5", "1995", 3, msg).isBlank(); }},
        {"GetPrevWorkDayDate", [&] { return lib().GetPrevWorkDayDate(d, 1, 3, msg).isBlank(); }},
    };
    for (const auto& [name, failsAsItShould] : calls) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(failsAsItShould());
        EXPECT_EQ(host.boxes, (std::vector<Box>{{"stop", "Oops...", kReadFailed}}));
        host.boxes.clear();
    }
    EXPECT_EQ(number, 3);
    EXPECT_EQ(type, "unset");
    EXPECT_EQ(msg, "<");

    EXPECT_EQ(lib().WorkDayDiff(D("1/1/1990"), D("12/31/1999")), std::nullopt);
    EXPECT_EQ(host.boxes,
              (std::vector<Box>{{"error", "Error", "Failed to read the Days-off table."}}));
}

TEST_F(DamagedTable, ASnapshotFailsOnceWithTheReadBox) {
    const std::unique_ptr<Library> snapshot = lib().takeSnapshot();
    EXPECT_EQ(snapshot->CountWorkDaysInMonth(D("5/1/1995")), -1);
    EXPECT_EQ(snapshot->CountWorkDaysInMonth(D("6/1/1995")), -1);
    EXPECT_EQ(snapshot->WorkDayDiff(D("5/1/1995"), D("6/1/1995")), std::nullopt);
    EXPECT_EQ(host.boxes, (std::vector<Box>{{"stop", "Oops...", kReadFailed}}));
}

// Damage that SQLite's quick check passes: an index that no longer agrees with its table. Whatever
// the table then answers, it answers the same to every way of asking: the methods called one by
// one, a snapshot of one calculation, and the snapshot of a batch.
class DamagedIndex : public LibraryTest {
  protected:
    // The table to damage; the date of its middle row.
    std::string writeTable() { return testing::writeIndexedTable(dir); }

    // Everything the three ways of asking say of each month of the table's years, as text.
    std::string answers(Library& lib) {
        std::string text;
        for (Date month = D("1/1/1995"); month < D("1/1/2030");
             month = month + month.daysInMonth()) {
            const Date last = month + (month.daysInMonth() - 1);
            text += month.text() + " " + toText(lib.CountWorkDaysInMonth(month)) + " " +
                    toText(lib.WorkDayDiff(month - 1, last).value_or(-1)) + " ";
            TableCursor cursor;
            if (lib.IsOpenDaysOffTable(cursor)) {
                for (Date d = month; d <= last; d = d + 1) {
                    text += lib.IsNonWorkDay(cursor, d).substr(0, 1);
                }
            }
            text += "\n";
        }
        text += toText(lib.WorkDayDiff(D("1/1/1995"), D("12/31/2029")).value_or(-1));
        return text;
    }

    // The answers of the file, of a snapshot for one calculation and of a batch's, which must be
    // the same; and nothing shown.
    std::string sameAnswersEveryWay() {
        const std::string byCall = answers(lib());
        EXPECT_EQ(answers(*lib().takeSnapshot()), byCall);
        EXPECT_EQ(answers(*lib().takeWholeSnapshot()), byCall);
        EXPECT_TRUE(host.boxes.empty());
        return byCall;
    }
};

TEST_F(DamagedIndex, OnePageOfTheIndexCopiedOverAnother) {
    writeTable();
    const std::string sound = sameAnswersEveryWay();
    const std::vector<long> leaves = leafPages(dir.tablePath(), "DAYS-OFF by date");
    ASSERT_GE(leaves.size(), 8u);
    writePage(dir.tablePath(), leaves[5], readPage(dir.tablePath(), leaves[3]));
    // The damage shows: some months lose their days off.
    EXPECT_NE(sameAnswersEveryWay(), sound);
}

// A date changed in the table but not in its index ("2000-01-1x"): the index, through which every
// way of asking reads the months, still lists the day.
TEST_F(DamagedIndex, ADateChangedInTheTableAlone) {
    const std::string date = writeTable();
    const std::string sound = sameAnswersEveryWay();
    ASSERT_TRUE(replaceOnPages(dir.tablePath(), leafPages(dir.tablePath(), "DAYS-OFF"), date,
                               date.substr(0, 9) + "x"));
    EXPECT_EQ(sameAnswersEveryWay(), sound);
}

// One calculation reads only the months it needs: rows that cannot be read in other years do not
// keep it from its answer, where a batch, which reads every month, fails with one box.
TEST_F(DamagedIndex, ACalculationReadsOnlyItsMonths) {
    writeTable();
    const SmallInt july = lib().CountWorkDaysInMonth(D("7/1/1995"));
    ASSERT_GT(july, 0);
    const std::vector<long> rows = leafPages(dir.tablePath(), "DAYS-OFF");
    ASSERT_GE(rows.size(), 4u);
    writePage(dir.tablePath(), rows.back(), std::string(kPageSize, '\xA5'));
    const std::unique_ptr<Library> calculation = lib().takeSnapshot();
    EXPECT_EQ(calculation->CountWorkDaysInMonth(D("7/1/1995")), july);
    EXPECT_TRUE(host.boxes.empty());
    const std::unique_ptr<Library> batch = lib().takeWholeSnapshot();
    EXPECT_EQ(batch->CountWorkDaysInMonth(D("7/1/1995")), -1);
    EXPECT_EQ(batch->CountWorkDaysInMonth(D("8/1/1995")), -1);
    EXPECT_EQ(host.boxes, (std::vector<Box>{{"stop", "Oops...", kReadFailed}}));
}

}  // namespace
}  // namespace trellium::testing
