// The number of the previous work day: GetPrevWorkDay, CalcLastWorkDayInPrevMonth and
// CalcPrevWorkDayByDate.
#include <gtest/gtest.h>

#include <vector>

#include "tests/library/failing_open.h"
#include "tests/support/library_fixture.h"

namespace trellium::testing {
namespace {

struct PrevCase {
    const char* date;
    SmallInt number;
    SmallInt expected;
    bool readsTable;  // false: the number is only lowered by one
};

// In the worked example's table; month counts: December 1994 22, April 1995 20, June 1995 22.
const std::vector<PrevCase> kPrevCases{
    {"5/10/1995", 8, 7, false},
    {"5/10/1995", 30, 29, false},
    {"5/10/1995", -1, -2, false},
    {"5/10/1995", 2, 1, false},
    // The smallest small integer has none below it.
    {"5/10/1995", -32768, -32768, false},
    {"5/1/1995", 1, 20, true},
    {"1/2/1995", 1, 22, true},
    {"5/6/1995", 0, 5, true},
    {"5/29/1995", 0, 20, true},
    {"7/4/1995", 0, 1, true},
    {"7/2/1995", 0, 22, true},
    {"7/1/1995", 0, 22, true},
    {"1/1/1995", 0, 22, true},
    // Back from January 1900 into December 1899, and into the leap and non-leap Februaries.
    {"1/2/1900", 1, 21, true},
    {"1/1/1900", 0, 21, true},
    {"3/1/2000", 0, 21, true},
    {"3/1/2000", 1, 21, true},
    {"3/1/1900", 0, 20, true},
    {"3/1/1900", 1, 20, true},
};

using PrevWorkDay = LibraryTest;

TEST_F(PrevWorkDay, GetPrevWorkDayCases) {
    dir.writeTable(kExampleRows);
    for (const auto& c : kPrevCases) {
        EXPECT_EQ(lib().GetPrevWorkDay(D(c.date), c.number), c.expected)
            << c.date << ", " << c.number;
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(PrevWorkDay, MissingTableFailsEveryCaseThatReadsIt) {
    for (const auto& c : kPrevCases) {
        host.boxes.clear();
        const SmallInt answer = lib().GetPrevWorkDay(D(c.date), c.number);
        if (c.readsTable) {
            EXPECT_EQ(answer, -1) << c.date << ", " << c.number;
            EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox}) << c.date << ", " << c.number;
        } else {
            EXPECT_EQ(answer, c.expected) << c.date << ", " << c.number;
            EXPECT_TRUE(host.boxes.empty()) << c.date << ", " << c.number;
        }
    }
}

TEST_F(PrevWorkDay, CalcPrevWorkDayByDateCases) {
    dir.writeTable(kExampleRows);
    const std::vector<std::pair<const char*, SmallInt>> cases{
        // The date's own number (8) plays no part.
        {"5/10/1995", 7},
        // A first of the month is never looked at in its own month.
        {"5/1/1995", 20},
        {"1/1/1995", 22},
        // Back over the listed Monday and the weekend before it.
        {"5/30/1995", 20},
        {"5/31/1995", 21},
        {"7/5/1995", 1},
        // No earlier day of July is a work day.
        {"7/2/1995", 22},
        {"7/3/1995", 22},
        {"1/2/1900", 1},
        {"1/1/1900", 21},
        {"2/29/2000", 20},
        {"3/1/2000", 21},
        {"3/1/1900", 20},
        {"12/31/2099", 22},
    };
    for (const auto& [date, expected] : cases) {
        EXPECT_EQ(lib().CalcPrevWorkDayByDate(D(date)), expected) << date;
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(PrevWorkDay, CalcLastWorkDayInPrevMonthCases) {
    dir.writeTable(kExampleRows);
    struct Case {
        SmallInt month, year, expected;
    };
    const std::vector<Case> cases{
        {5, 1995, 20}, {1, 1995, 22}, {6, 1995, 22}, {8, 1995, 20}, {1, 1900, 21},
        {3, 2000, 21}, {3, 1900, 20}, {3, 1996, 21}, {1, 1899, 22},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lib().CalcLastWorkDayInPrevMonth(c.month, c.year), c.expected)
            << c.month << "/" << c.year;
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(PrevWorkDay, MonthThatNamesNoMonthGivesMinusOneWithoutTheTable) {
    dir.writeTable(kExampleRows);
    const std::vector<std::pair<SmallInt, SmallInt>> cases{
        {0, 1995}, {13, 1995}, {-1, 1995}, {32767, 1995}, {-32768, 1995},
        {5, 0},    {5, -1},    {1, 1000},  {5, 10000},    {1, -32768},
    };
    for (const auto& [month, year] : cases) {
        EXPECT_EQ(lib().CalcLastWorkDayInPrevMonth(month, year), -1) << month << "/" << year;
    }
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(peakCursors(*handle), 0);
}

TEST_F(PrevWorkDay, MissingTableGivesMinusOneAfterOneStopBox) {
    for (const char* date : {"5/10/1995", "5/1/1995", "7/2/1995"}) {
        host.boxes.clear();
        EXPECT_EQ(lib().CalcPrevWorkDayByDate(D(date)), -1) << date;
        EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox}) << date;
    }
    host.boxes.clear();
    EXPECT_EQ(lib().CalcLastWorkDayInPrevMonth(5, 1995), -1);
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
}

TEST_F(PrevWorkDay, WalkKeepsItsCursorOpenWhileCounting) {
    dir.writeTable(kExampleRows);
    ASSERT_EQ(lib().CalcPrevWorkDayByDate(D("5/10/1995")), 7);
    EXPECT_EQ(peakCursors(*handle), 2);
}

TEST_F(PrevWorkDay, PreviousMonthIsCountedWithTheWalksCursorClosed) {
    dir.writeTable(kExampleRows);
    ASSERT_EQ(lib().CalcPrevWorkDayByDate(D("7/2/1995")), 22);
    EXPECT_EQ(peakCursors(*handle), 1);
}

TEST_F(PrevWorkDay, BlankDate) {
    for (bool withTable : {false, true}) {
        if (withTable) {
            dir.writeTable(kExampleRows);
        }
        EXPECT_EQ(lib().CalcPrevWorkDayByDate(Date{}), -1);
        EXPECT_EQ(lib().GetPrevWorkDay(Date{}, 0), -1);
        EXPECT_EQ(lib().GetPrevWorkDay(Date{}, 1), -1);
        // Other numbers never look at the date.
        EXPECT_EQ(lib().GetPrevWorkDay(Date{}, 8), 7);
        EXPECT_EQ(lib().GetPrevWorkDay(Date{}, -1), -2);
    }
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(peakCursors(*handle), 0);
}

// The walk's open succeeds and a later open fails.
using PrevWorkDayWhenTheTableGoes = FailingOpenTest;

TEST_F(PrevWorkDayWhenTheTableGoes, CountBehindTheWalkFails) {
    dir.writeTable(kExampleRows);
    failFromOpen(2);
    EXPECT_EQ(lib.GetPrevWorkDay(D("5/10/1995"), 0), -1);
    EXPECT_EQ(opens(), 2);
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
}

TEST_F(PrevWorkDayWhenTheTableGoes, PreviousMonthsCountAfterAFruitlessWalkFails) {
    dir.writeTable(kExampleRows);
    failFromOpen(2);
    EXPECT_EQ(lib.CalcPrevWorkDayByDate(D("7/2/1995")), -1);
    EXPECT_EQ(opens(), 2);
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
}

// A first of the month goes straight to the month before: the only open is that month's count.
TEST_F(PrevWorkDayWhenTheTableGoes, FirstOfTheMonthOpensTheTableOnlyForThePreviousMonth) {
    dir.writeTable(kExampleRows);
    EXPECT_EQ(lib.CalcPrevWorkDayByDate(D("5/1/1995")), 20);
    EXPECT_EQ(opens(), 1);
    EXPECT_EQ(lib.GetPrevWorkDay(D("7/1/1995"), 0), 22);
    EXPECT_EQ(opens(), 2);
}

}  // namespace
}  // namespace trellium::testing
