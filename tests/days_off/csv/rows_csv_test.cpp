// Rows as a CSV file that import reads back as they are: what cannot be written so is left out
// and named, never written as if it were good.
#include "trellium/days_off/csv/rows_csv.h"

#include <gtest/gtest.h>

#include "trellium/days_off/csv/csv.h"

namespace trellium::days_off {
namespace {

Date iso(const char* text) {
    return dateFromIsoText(text).value();
}

TEST(RowsCsv, WritesTheRowsThatReadBackAndNamesTheOthers) {
    const std::vector<DatedRow> rows{
        {4, {iso("1995-07-04"), "Independence Day"}},
        {2, {iso("1995-05-29"), "Memorial\nDay"}},
        {1, {iso("1995-12-25"), "Christmas, the day"}},
        {3, {iso("1995-11-23"), "Thanksgiving \xE9"}},
        {5, {iso("1995-11-24"), ""}},
    };

    const RowsCsv csv = csvOf(rows);

    EXPECT_EQ(csv.text,
              "Day-Off Date,Description\n"
              "1995-07-04,Independence Day\n"
              "1995-12-25,\"Christmas, the day\"\n"
              "1995-11-24,\n");
    EXPECT_EQ(csv.written, 3u);
    ASSERT_EQ(csv.leftOut.size(), 2u);
    EXPECT_EQ(csv.leftOut[0].position, 2u);
    EXPECT_EQ(csv.leftOut[1].position, 3u);
    EXPECT_EQ(csv.leftOut[1].dayOff.description, "Thanksgiving \xE9");
    const CsvDaysOff back = readDaysOffCsv(csv.text);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.daysOff, (std::vector<DayOff>{rows[0].dayOff, rows[2].dayOff, rows[4].dayOff}));
}

// Days off that are no rows yet are numbered by their place in the list.
TEST(RowsCsv, DaysOffAreNumberedByTheirPlace) {
    const RowsCsv csv = csvOf(
        std::vector<DayOff>{{iso("1995-05-29"), "Memorial Day"}, {iso("1995-07-04"), "Tab\there"}});
    EXPECT_EQ(csv.text, "Day-Off Date,Description\n1995-05-29,Memorial Day\n");
    EXPECT_EQ(csv.written, 1u);
    ASSERT_EQ(csv.leftOut.size(), 1u);
    EXPECT_EQ(csv.leftOut[0].position, 2u);
    EXPECT_EQ(csvOf(std::vector<DayOff>{}).text, "Day-Off Date,Description\n");
}

}  // namespace
}  // namespace trellium::days_off
