// Work-day numbering within a month: CountNonWorkDays, CountWorkDaysInMonth and CalcWorkDayNum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/library/failing_open.h"
#include "tests/support/library_fixture.h"

namespace trellium::testing {
namespace {

// What a caller holds in the by-reference arguments before the call.
constexpr SmallInt kNumberBefore = 99;
// Together with the 99 above, a value no case expects as an answer, so an argument the call left
// alone can be told from one it wrote.
const std::string kTypeBefore = "as before";

// The worked example, and the same rows with weekend rows and a repeated row added: a day is
// counted once, as a weekend day, however the table lists it.
struct Table {
    const char* name;
    std::vector<Row> rows;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the parameter by its
// name; otherwise a failure would dump the struct's bytes.
void PrintTo(const Table& table, std::ostream* out) {
    *out << table.name;
}

// Each added date is already a day off: three Saturdays or Sundays of May and July, one more
// Sunday in July, and a second Memorial Day row. A count that summed rows and weekend days would
// give May 12 days off instead of 9.
std::vector<Row> withWeekendRows() {
    std::vector<Row> rows = kExampleRows;
    rows.push_back({"1995-05-06", "a Saturday row"});
    rows.push_back({"1995-05-28", "a Sunday row"});
    rows.push_back({"1995-07-01", "a Saturday row"});
    rows.push_back({"1995-07-02", "a Sunday row"});
    rows.push_back({"1995-05-29", "Memorial Day, listed again"});
    return rows;
}

class WorkedExample : public LibraryTest, public ::testing::WithParamInterface<Table> {
  protected:
    // This override replaces the base fixture's SetUp, so that one has to be called by name. The
    // table is then written afresh for each test from its parameter.
    void SetUp() override {
        LibraryTest::SetUp();
        dir.writeTable(GetParam().rows);
    }
};

TEST_P(WorkedExample, NumbersAndKindsOfDays) {
    struct Case {
        const char* date;
        // Days off from the first of the month through the date, the date itself included.
        int nonWorkDays;
        // What CalcWorkDayNum returns: 1 for a work day, 0 for a day off.
        int result;
        int number;  // for a work day
        const char* type;
    };
    // A work day's number is its day of the month less the days off so far. May 1995 starts on a
    // Monday and has eight weekend days and Memorial Day, so 5/31 gives 31 - 9 = 22. July has ten
    // weekend days and the 4th, so 7/31 gives 31 - 11 = 20.
    const std::vector<Case> cases{
        {"5/1/1995", 0, 1, 1, "FALSE"},
        {"5/6/1995", 1, 0, 0, "Saturday"},
        {"5/7/1995", 2, 0, 0, "Sunday"},
        {"5/10/1995", 2, 1, 8, "FALSE"},
        {"5/29/1995", 9, 0, 0, "Memorial Day"},
        {"5/30/1995", 9, 1, 21, "FALSE"},
        {"5/31/1995", 9, 1, 22, "FALSE"},
        {"7/1/1995", 1, 0, 0, "Saturday"},
        {"7/2/1995", 2, 0, 0, "Sunday"},
        {"7/3/1995", 2, 1, 1, "FALSE"},
        {"7/4/1995", 3, 0, 0, "Independence Day"},
        {"7/5/1995", 3, 1, 2, "FALSE"},
        {"7/31/1995", 11, 1, 20, "FALSE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lib().CountNonWorkDays(D(c.date)), c.nonWorkDays) << c.date;
        SmallInt number = kNumberBefore;
        std::string type = kTypeBefore;
        EXPECT_EQ(lib().CalcWorkDayNum(D(c.date), number, type), c.result) << c.date;
        // A day off leaves the number as the caller set it.
        EXPECT_EQ(number, c.result == 1 ? c.number : kNumberBefore) << c.date;
        // Unlike the number, the type is written for work days and days off alike.
        EXPECT_EQ(type, c.type) << c.date;
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_P(WorkedExample, EveryDayOfAMonthGivesItsCount) {
    struct Case {
        int month, year, workDays;
    };
    // February 1900 has 28 days and February 2000 has 29, the extra one a Tuesday, hence 20
    // against 21.
    const std::vector<Case> cases{
        {5, 1995, 22}, {7, 1995, 20},  {6, 1995, 22}, {4, 1995, 20},  {12, 1994, 22},
        {5, 1994, 22}, {2, 1995, 20},  {2, 1996, 21}, {2, 1900, 20},  {2, 2000, 21},
        {1, 1900, 23}, {12, 1899, 21}, {1, 1899, 22}, {12, 1898, 22}, {12, 2099, 23},
    };
    for (const auto& c : cases) {
        const Date first = Date::fromParts(c.month, 1, c.year);
        for (Date day = first; day.month() == c.month; day = day + 1) {
            // Any day must give the whole month's count, weekends included. The assertion ends the
            // test at the first wrong day rather than reporting up to 31 of them.
            ASSERT_EQ(lib().CountWorkDaysInMonth(day), c.workDays) << day.text();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedExample,
                         ::testing::Values(Table{"ExampleRows", kExampleRows},
                                           Table{"WithWeekendRows", withWeekendRows()}),
                         [](const auto& info) { return std::string(info.param.name); });

using Numbering = LibraryTest;

TEST_F(Numbering, MonthWhoseEveryWeekdayIsListed) {
    std::vector<Row> rows;
    for (Date day = D("3/1/1995"); day.month() == 3; day = day + 1) {
        // dowOrd runs from 1 for Sunday to 7 for Saturday, so 2 to 6 are the weekdays; weekends
        // stay unlisted.
        if (day.dowOrd() >= 2 && day.dowOrd() <= 6) {
            rows.push_back({day.isoText(), "Shutdown"});
        }
    }
    dir.writeTable(rows);
    for (Date day = D("3/1/1995"); day.month() == 3; day = day + 1) {
        EXPECT_EQ(lib().CountWorkDaysInMonth(day), 0) << day.text();
        // With no work day in the month, the running count equals the day of the month.
        EXPECT_EQ(lib().CountNonWorkDays(day), day.day()) << day.text();
        SmallInt number = kNumberBefore;
        std::string type = kTypeBefore;
        EXPECT_EQ(lib().CalcWorkDayNum(day, number, type), 0) << day.text();
        EXPECT_EQ(number, kNumberBefore);
        const char* expected = day.dowOrd() == 7   ? "Saturday"
                               : day.dowOrd() == 1 ? "Sunday"
                                                   : "Shutdown";
        EXPECT_EQ(type, expected) << day.text();
    }
    // The months around it keep their work days.
    EXPECT_EQ(lib().CountWorkDaysInMonth(D("2/28/1995")), 20);
    // The date asked about is a Saturday; April's 30 days less five Saturdays and five Sundays
    // leave 20.
    EXPECT_EQ(lib().CountWorkDaysInMonth(D("4/1/1995")), 20);
}

// The same library object answers before and after the rewrite, so a count kept from an earlier
// call would show. The added Tuesday makes ten days off in May: 31 - 10 = 21, for both the month
// and the number of 5/31.
TEST_F(Numbering, EachCountReadsTheTableAsItIsNow) {
    dir.writeTable(kExampleRows);
    EXPECT_EQ(lib().CountWorkDaysInMonth(D("5/10/1995")), 22);
    std::vector<Row> rows = kExampleRows;
    rows.push_back({"1995-05-30", "Closure"});
    dir.writeTable(rows);
    EXPECT_EQ(lib().CountWorkDaysInMonth(D("5/10/1995")), 21);
    SmallInt number = kNumberBefore;
    std::string type = kTypeBefore;
    EXPECT_EQ(lib().CalcWorkDayNum(D("5/31/1995"), number, type), 1);
    EXPECT_EQ(number, 21);
}

TEST_F(Numbering, CalcWorkDayNumClosesItsCursorBeforeCounting) {
    dir.writeTable(kExampleRows);
    SmallInt number = kNumberBefore;
    std::string type = kTypeBefore;
    ASSERT_EQ(lib().CalcWorkDayNum(D("5/31/1995"), number, type), 1);
    // A peak of 2 would mean the classifying cursor was still open when the count opened its own.
    EXPECT_EQ(peakCursors(*handle), 1);
}

TEST_F(Numbering, MissingTableGivesMinusOneAfterOneStopBox) {
    // A work day, a Saturday, a listed holiday and a first of the month: even a weekend date needs
    // the table. Boxes are cleared before each call so that exactly one is charged to it.
    for (const char* date : {"5/10/1995", "5/6/1995", "5/29/1995", "5/1/1995"}) {
        host.boxes.clear();
        EXPECT_EQ(lib().CountNonWorkDays(D(date)), -1) << date;
        EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});

        host.boxes.clear();
        EXPECT_EQ(lib().CountWorkDaysInMonth(D(date)), -1) << date;
        EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});

        host.boxes.clear();
        SmallInt number = kNumberBefore;
        std::string type = kTypeBefore;
        EXPECT_EQ(lib().CalcWorkDayNum(D(date), number, type), -1) << date;
        EXPECT_EQ(number, kNumberBefore);
        EXPECT_EQ(type, kTypeBefore);
        EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
    }
}

TEST_F(Numbering, BlankDateAnswersMinusOneWithoutTheTable) {
    // Once with no table, where any open would show a box, and once with one.
    for (bool withTable : {false, true}) {
        if (withTable) {
            dir.writeTable(kExampleRows);
        }
        EXPECT_EQ(lib().CountNonWorkDays(Date{}), -1);
        EXPECT_EQ(lib().CountWorkDaysInMonth(Date{}), -1);
        SmallInt number = kNumberBefore;
        std::string type = kTypeBefore;
        EXPECT_EQ(lib().CalcWorkDayNum(Date{}, number, type), -1);
        EXPECT_EQ(number, kNumberBefore);
        EXPECT_EQ(type, kTypeBefore);
    }
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(peakCursors(*handle), 0);
}

// The table opens for the classification and is gone for the count.
using NumberingWhenTheTableGoes = FailingOpenTest;

TEST_F(NumberingWhenTheTableGoes, WorkDayWhoseCountFailsKeepsItsNumberAndIsTypedFalse) {
    dir.writeTable(kExampleRows);
    // Open 1 classifies 5/10 as a work day and sets the type; open 2, for the count, meets the
    // missing file. The result is -1 although the type has already changed.
    failFromOpen(2);
    SmallInt number = kNumberBefore;
    std::string type = kTypeBefore;
    EXPECT_EQ(lib.CalcWorkDayNum(D("5/10/1995"), number, type), -1);
    EXPECT_EQ(opens(), 2);
    EXPECT_EQ(number, kNumberBefore);
    EXPECT_EQ(type, "FALSE");
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
}

TEST_F(NumberingWhenTheTableGoes, DayOffIsAnsweredFromTheFirstOpenAlone) {
    dir.writeTable(kExampleRows);
    for (const auto& [date, kind] : std::vector<std::pair<const char*, const char*>>{
             {"5/6/1995", "Saturday"}, {"5/29/1995", "Memorial Day"}}) {
        const int opensBefore = opens();
        // Opens add up over the loop, so the failing one is set relative to them: open 2 for the
        // first date, open 3 for the second. Neither is reached, which also leaves the table in
        // place for the next date.
        failFromOpen(opensBefore + 2);
        SmallInt number = kNumberBefore;
        std::string type = kTypeBefore;
        EXPECT_EQ(lib.CalcWorkDayNum(D(date), number, type), 0) << date;
        EXPECT_EQ(opens(), opensBefore + 1) << date;
        EXPECT_EQ(type, kind);
        EXPECT_EQ(number, kNumberBefore);
    }
    EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
}  // namespace trellium::testing
