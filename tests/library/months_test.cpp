// The month methods, through the library opened by name. None of them reads the days-off table:
// the working directory of these tests holds none.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/library_fixture.h"

namespace trellium::testing {
namespace {

using MonthMethods = LibraryTest;

TEST_F(MonthMethods, LastDateOfPreviousMonth) {
    // Taking the day of the month from the date gives the answer: 5/10/1995 less 10 days is
    // 4/30/1995. The January rows cross a year, and March leads to the 29th in 1996 but the 28th
    // in 1900, which is no leap year.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"5/10/1995", "4/30/1995"},   {"5/1/1995", "4/30/1995"},  {"1/31/1995", "12/31/1994"},
        {"1/20/1995", "12/31/1994"},  {"3/1/1996", "2/29/1996"},  {"3/15/1996", "2/29/1996"},
        {"3/1/1900", "2/28/1900"},    {"1/1/1900", "12/31/1899"}, {"1/1/1899", "12/31/1898"},
        {"12/31/2099", "11/30/2099"},
    };
    for (const auto& [date, expected] : cases) {
        EXPECT_EQ(lib().GetlastDateOfPrevMonth(D(date)).text(), expected) << date;
    }
}

TEST_F(MonthMethods, FirstDateOfMonth) {
    // A first of the month is its own answer, and the dates lie on both sides of 1900.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"5/10/1995", "5/1/1995"}, {"5/31/1995", "5/1/1995"},   {"1/1/1900", "1/1/1900"},
        {"2/29/2000", "2/1/2000"}, {"12/31/1898", "12/1/1898"}, {"12/31/2099", "12/1/2099"},
    };
    for (const auto& [date, expected] : cases) {
        EXPECT_EQ(lib().GetFirstDateOfMonth(D(date)).text(), expected) << date;
    }
}

TEST_F(MonthMethods, DaysInMonth) {
    // First, middle and last days of a month appear, since the day must not affect the length.
    const std::vector<std::pair<const char*, int>> cases{
        {"2/1/1995", 28},  {"2/28/1995", 28}, {"2/15/1996", 29},
        {"2/29/1996", 29}, {"2/1/1900", 28},  {"2/29/2000", 29},
        {"4/30/1995", 30}, {"5/1/1995", 31},  {"12/31/1898", 31},
    };
    for (const auto& [date, expected] : cases) {
        EXPECT_EQ(lib().GetDaysInMonth(D(date)), expected) << date;
    }
}

TEST_F(MonthMethods, NeedNoTableAndShowNothing) {
    // Without this check, the lack of a box below would prove little, because a table that is
    // present opens silently.
    ASSERT_FALSE(std::filesystem::exists(dir.tablePath()));
    lib().GetDaysInMonth(D("5/10/1995"));
    lib().GetFirstDateOfMonth(D("5/10/1995"));
    lib().GetlastDateOfPrevMonth(D("5/10/1995"));
    EXPECT_TRUE(host.boxes.empty());
    // The peak is tested because a cursor opened and closed again would leave the open count at
    // zero.
    EXPECT_EQ(peakCursors(*handle), 0);
}

TEST_F(MonthMethods, BlankDateGivesBlankAndZero) {
    const Date blank;
    EXPECT_TRUE(lib().GetlastDateOfPrevMonth(blank).isBlank());
    EXPECT_TRUE(lib().GetFirstDateOfMonth(blank).isBlank());
    // Zero is the length of no real month, so it can stand for a blank date.
    EXPECT_EQ(lib().GetDaysInMonth(blank), 0);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(MonthMethods, ConstantDateArgumentIsUnchanged) {
    const Date given = D("3/15/1996");
    // The copy is not const, so a method taking its argument by reference could change it, and the
    // comparison would show that.
    Date copy = given;
    lib().GetlastDateOfPrevMonth(copy);
    lib().GetFirstDateOfMonth(copy);
    EXPECT_EQ(copy, given);
}

}  // namespace
}  // namespace trellium::testing
