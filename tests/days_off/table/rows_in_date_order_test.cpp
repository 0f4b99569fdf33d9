// The rows of a table read in date order a span at a time stand exactly as the same rows held
// whole and put in date order, whatever the bound on what is held: months held together, a month
// held a span of its days at a time, a day handed over as it is read.
#include "trellium/days_off/table/rows_in_date_order.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "tests/support/days_off_fixture.h"

namespace trellium::days_off {
namespace {

using testing::Row;
using testing::WorkingDirectory;

Date iso(const char* text) {
    return dateFromIsoText(text).value();
}

using Listed = std::vector<std::pair<std::size_t, DayOff>>;

// A table of rows over three years in random order: one month that holds many of them, one day
// that holds more still (weekend rows and days listed twice among them), and rows that name no
// day between them.
class RowsInDateOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::mt19937 random(26);
        std::uniform_int_distribution<int> spread(0, 3 * 365);
        std::uniform_int_distribution<int> inMonth(0, 29);
        std::vector<Row> rows;
        for (int i = 0; i < 1200; ++i) {
            Date day = iso("1994-01-01") + spread(random);
            if (i % 3 == 0) {
                day = iso("1995-06-01") + inMonth(random);
            } else if (i % 5 == 0) {
                day = iso("1995-06-13");
            }
            const std::string description = i % 7 == 0 ? "" : "row " + std::to_string(i);
            rows.push_back(
                {day.isoText(), i % 11 == 0 ? std::nullopt : std::optional(description)});
            if (i % 50 == 0) {
                rows.push_back({std::nullopt, "no date"});
                rows.push_back({"1995-6-13", "not ISO"});
                rows.push_back({"1995-06-31", "no such day"});
            }
        }
        dir_.writeTable(rows);
        dir_.execute(R"(INSERT INTO "DAYS-OFF" VALUES (19950613, 'a number'), (x'00', 'bytes'))");
    }

    // The rows held whole, in date order, from first to last; and how many name no day.
    std::pair<Listed, std::size_t> heldWhole(Date first, Date last) {
        std::string why;
        const auto table = readStoredRows({}, why);
        EXPECT_TRUE(table) << why;
        const DatedRows dated = datedRows(table ? table->rows : std::vector<StoredRow>{});
        Listed listed;
        for (const DatedRow& row : dated.rows) {
            if (row.dayOff.date >= first && row.dayOff.date <= last) {
                listed.emplace_back(row.position, row.dayOff);
            }
        }
        return {listed, dated.undated};
    }

    WorkingDirectory dir_;
};

TEST_F(RowsInDateOrder, StandAsTheRowsHeldWholeWhateverIsHeld) {
    const std::vector<std::pair<Date, Date>> spans{
        {Date::earliest(), Date::latest()},
        {iso("1995-01-01"), iso("1995-12-31")},
        {iso("1995-06-10"), iso("1995-06-20")},
    };
    // Enough for every row at once; for a few months; for a few days; for a few rows.
    const std::vector<std::size_t> bounds{kRowsHeldBytes, 4000 * sizeof(DatedRow),
                                          60 * sizeof(DatedRow), 3 * sizeof(DatedRow)};
    for (const auto& [first, last] : spans) {
        const auto [expected, undated] = heldWhole(first, last);
        ASSERT_GT(expected.size(), 40u);
        for (const std::size_t bound : bounds) {
            SCOPED_TRACE(first.isoText() + " to " + last.isoText() + ", " + std::to_string(bound) +
                         " bytes held");
            Listed listed;
            const DateOrderRead read = eachRowInDateOrder(
                {}, first, last,
                [&listed](const DatedRow& row) { listed.emplace_back(row.position, row.dayOff); },
                bound);
            ASSERT_TRUE(read.read) << read.why;
            EXPECT_EQ(listed, expected);
            EXPECT_EQ(read.undated, undated);
        }
    }
}

TEST(RowsInDateOrderFailure, ATableThatCannotBeReadHandsOverNothing) {
    WorkingDirectory dir;
    dir.writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT))");
    bool handed = false;
    const DateOrderRead read = eachRowInDateOrder({}, Date::earliest(), Date::latest(),
                                                  [&handed](const DatedRow&) { handed = true; });
    EXPECT_FALSE(read.read);
    EXPECT_NE(read.why.find("Description"), std::string::npos) << read.why;
    EXPECT_FALSE(handed);
}

}  // namespace
}  // namespace trellium::days_off
