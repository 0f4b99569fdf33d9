// A table that opens but cannot be read to its end: the method fails with one box and its failure
// value, never an answer in which an unread day passes for a work day.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "tests/support/library_fixture.h"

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

}  // namespace
}  // namespace trellium::testing
