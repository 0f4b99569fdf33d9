// Work days between two dates, through the library opened by name.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "tests/support/library_fixture.h"

namespace trellium::testing {
namespace {

using WorkDayDiff = LibraryTest;

// Checks the signed count of work days between two dates, as WorkDayDiff returns it, against fixed
// tables, against the limits of a 16-bit answer and against an independent day-by-day count. A
// test writes its days-off rows through dir before it asks lib(), then compares the answer and the
// message boxes gathered in host. The earlier date is left out of the count and the later one is
// included, and swapping the dates flips the sign. A refused question gives std::nullopt and adds
// a box, so the tests check the two together.
const Box kBlankDateBox{"stop", "Oops...", "One of the dates is blank."};
const Box kTableErrorBox{"error", "Error", "Failed to open the Days-off table."};

// Dates are month/day/year text, and expected is negative when start is the later date.
struct DiffCase {
    const char* start;
    const char* end;
    int expected;
};

void expectCounts(Library& lib, const std::vector<DiffCase>& cases) {
    for (const auto& c : cases) {
        // Wrapping the expected number in an optional makes a blank answer a plain mismatch, so
        // nothing is read from an empty value.
        EXPECT_EQ(lib.WorkDayDiff(D(c.start), D(c.end)), std::optional<SmallInt>(c.expected))
            << c.start << " to " << c.end;
    }
}

// From Friday 6/30/1995 to Wednesday 7/5 the days looked at are 7/1 to 7/5: the weekend and July 4
// drop out, leaving 7/3 and 7/5, so 2. The reversed pair covers the same days and gives -2. A span
// that ends on a day off, such as 7/3 to 7/4, gives 0.
TEST_F(WorkDayDiff, CountsTheWorkDaysAfterTheEarlierDateUpToTheLater) {
    dir.writeTable(kExampleRows);
    expectCounts(lib(), {
                            {"6/30/1995", "7/5/1995", 2},
                            {"7/5/1995", "6/30/1995", -2},
                            {"7/1/1995", "7/10/1995", 5},
                            {"5/1/1995", "5/31/1995", 21},
                            {"12/30/1994", "1/3/1995", 2},
                            {"1/3/1995", "12/30/1994", -2},
                            {"5/8/1995", "5/8/1995", 0},
                            {"6/30/1995", "7/1/1995", 0},
                            {"6/30/1995", "7/3/1995", 1},
                            {"7/3/1995", "7/4/1995", 0},
                            {"7/4/1995", "7/5/1995", 1},
                            {"7/4/1995", "7/4/1995", 0},
                            {"5/28/1995", "5/29/1995", 0},
                            {"5/26/1995", "5/30/1995", 1},
                        });
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(WorkDayDiff, WeekendRowsDuplicatesAndUnreadableRowsChangeNothing) {
    // The base answer of 2 rests on 7/3 and 7/5 being work days. Subtracting the Saturday row or
    // the repeated July 4 would make it smaller, and so would accepting one of the misspelt forms
    // of 7/3.
    std::vector<Row> rows = kExampleRows;
    rows.push_back({"1995-07-01", "a Saturday row"});
    rows.push_back({"1995-07-04", "Independence Day, listed again"});
    rows.push_back({std::nullopt, "no date"});
    rows.push_back({"7/3/1995", "US-style date"});
    rows.push_back({"1995-07-03 ", "trailing blank"});
    rows.push_back({"1995-07-03x", "trailing letter"});
    rows.push_back({"1995-02-30", "no such day"});
    dir.writeTable(rows);
    expectCounts(lib(), {{"6/30/1995", "7/5/1995", 2}, {"7/5/1995", "6/30/1995", -2}});
}

TEST_F(WorkDayDiff, LongSpansUpToTheSmallIntegerLimit) {
    // With no days off listed, a count of weekdays is the count of work days, which the loop below
    // relies on.
    dir.writeTable({});
    // 32,767 days: within what a 16-bit day difference could hold.
    expectCounts(lib(), {{"1/1/1900", "9/18/1989", 23405}, {"9/18/1989", "1/1/1900", -23405}});
    // The last day whose count still fits, and the day after it.
    Date start = D("1/1/1900");
    Date end = start;
    for (int count = 0; count < 32767;) {
        end = end + 1;
        // dowOrd runs from 1 for Sunday to 7 for Saturday, so 2 to 6 are the weekdays. The loop
        // stops on the very day that brings the count to 32767.
        count += end.dowOrd() >= 2 && end.dowOrd() <= 6 ? 1 : 0;
    }
    EXPECT_EQ(lib().WorkDayDiff(start, end), std::optional<SmallInt>(32767)) << end.text();
    EXPECT_EQ(lib().WorkDayDiff(end, start), std::optional<SmallInt>(-32767));
    EXPECT_TRUE(host.boxes.empty());
    Date next = end + 1;
    // Weekend days would leave the count at 32767, so they are skipped to reach the weekday that
    // makes it 32768.
    while (next.dowOrd() == 1 || next.dowOrd() == 7) {
        next = next + 1;
    }
    EXPECT_EQ(lib().WorkDayDiff(start, next), std::nullopt) << next.text();
    // The two answers at the limit added no box, so this one belongs to the refusal. The assertion
    // also guards the indexing below.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, "error");
    EXPECT_NE(host.boxes[0].text.find("too far apart"), std::string::npos);
}

TEST_F(WorkDayDiff, TheWholeRangeIsTooLongBothWays) {
    dir.writeTable(kExampleRows);
    EXPECT_EQ(lib().WorkDayDiff(D("1/1/1900"), D("12/31/2099")), std::nullopt);
    EXPECT_EQ(lib().WorkDayDiff(D("12/31/2099"), D("1/1/1900")), std::nullopt);
    ASSERT_EQ(host.boxes.size(), 2u);
    // The box has the same wording whichever date comes first.
    EXPECT_EQ(host.boxes[0], host.boxes[1]);
    EXPECT_EQ(host.boxes[0].kind, "error");
}

TEST_F(WorkDayDiff, ListedDaysBringALongSpanBackWithinTheLimit) {
    // After 1/1/1900 up to 12/31/2099 lie 52,178 weekdays; list enough of them and the count fits.
    std::vector<Row> rows;
    // Starts at 1/2/1900 because the start date itself is not counted: listing 1/1/1900 would use
    // up a row without lowering the answer, and the result would be 32001.
    Date day = D("1/2/1900");
    for (int listed = 0; listed < 52178 - 32000; day = day + 1) {
        if (day.dowOrd() >= 2 && day.dowOrd() <= 6) {
            rows.push_back({day.isoText(), "closed"});
            ++listed;
        }
    }
    dir.writeTable(rows);
    expectCounts(lib(), {{"1/1/1900", "12/31/2099", 32000}, {"12/31/2099", "1/1/1900", -32000}});
}

TEST_F(WorkDayDiff, BlankDatesAreRefusedWithOneBoxAndNoTable) {
    dir.writeTable(kExampleRows);
    const std::vector<std::pair<Date, Date>> cases{
        {Date{}, D("5/8/1995")}, {D("5/8/1995"), Date{}}, {Date{}, Date{}}};
    for (const auto& [start, end] : cases) {
        // Emptied for each pair, so that exactly one box per refusal can be checked.
        host.boxes.clear();
        EXPECT_EQ(lib().WorkDayDiff(start, end), std::nullopt);
        EXPECT_EQ(host.boxes, std::vector<Box>{kBlankDateBox});
    }
    EXPECT_EQ(peakCursors(*handle), 0);
}

TEST_F(WorkDayDiff, MissingTableShowsTheErrorBox) {
    EXPECT_EQ(lib().WorkDayDiff(D("6/30/1995"), D("7/5/1995")), std::nullopt);
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableErrorBox});
    // A file that exists but is no database must fail like a missing one.
    dir.writeBytes("not a database at all, just some text");
    EXPECT_EQ(lib().WorkDayDiff(D("6/30/1995"), D("7/5/1995")), std::nullopt);
    EXPECT_EQ(host.boxes.size(), 2u);
    // SQLite names its rollback journal after the database file, so this checks that the failed
    // open left none behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DAYS-OFF.DB-journal"));
}

// The count equals, for every pair, the number of days in the span that IsNonWorkDay calls work
// days, negated for reversed dates; blank exactly where that number does not fit.
TEST_F(WorkDayDiff, AgreesWithADayByDayCountOnRandomTables) {
    // The fixed seed gives the same rows and pairs on each run, so a failure can be repeated.
    std::mt19937 random(20261222);
    const Date first = D("12/31/1898");
    const Date last = D("12/31/2099");
    // Both end days are included, hence the 1; this is also the size of the running-count table.
    const int days = last.serial() - first.serial() + 1;
    auto randomDay = [&] { return first + static_cast<LongInt>(random() % days); };

    std::vector<Row> rows;
    for (int i = 0; i < 400; ++i) {
        rows.push_back({randomDay().isoText(), "holiday " + std::to_string(i)});
    }
    for (int i = 0; i < 40; ++i) {
        rows.push_back(rows[random() % rows.size()]);  // listed twice
    }
    // The description is the same word that IsNonWorkDay returns for a work day, so the two ways
    // of counting must agree on this date too.
    rows.push_back({"1995-07-04", "FALSE"});
    rows.push_back({std::nullopt, "no date"});
    dir.writeTable(rows);

    // workDaysUpTo[i]: work days from the first day up to and including first + i.
    std::vector<int> workDaysUpTo(days);
    {
        TableCursor cursor;
        ASSERT_TRUE(lib().IsOpenDaysOffTable(cursor));
        int count = 0;
        for (int i = 0; i < days; ++i) {
            count += lib().IsNonWorkDay(cursor, first + i) == "FALSE" ? 1 : 0;
            workDaysUpTo[i] = count;
        }
    }
    for (int pair = 0; pair < 4000; ++pair) {
        const Date a = randomDay();
        // Half the pairs short, to reach the table's rows near both ends of a span.
        const Date b = pair % 2 == 0 ? randomDay() : a + static_cast<LongInt>(random() % 40) - 20;
        // An offset of -20 to 19 days can step outside the range, where the running counts have no
        // entry to index.
        if (b.isBlank() || b < first || b > last) {
            continue;
        }
        // Subtracting the running counts leaves the days after a up to b. With 100 at a and 104 at
        // b the result is 4, and with the dates swapped it is -4.
        const int expected =
            workDaysUpTo[b.serial() - first.serial()] - workDaysUpTo[a.serial() - first.serial()];
        const auto answer = lib().WorkDayDiff(a, b);
        const auto reverse = lib().WorkDayDiff(b, a);
        // The limits are symmetric: -32768 would fit a 16-bit integer, but is refused because its
        // reverse, 32768, does not.
        if (expected > 32767 || expected < -32767) {
            EXPECT_EQ(answer, std::nullopt) << a.text() << " to " << b.text();
            EXPECT_EQ(reverse, std::nullopt);
        } else {
            ASSERT_EQ(answer, std::optional<SmallInt>(expected)) << a.text() << " to " << b.text();
            ASSERT_EQ(reverse, std::optional<SmallInt>(-expected));
        }
    }
    // Refused pairs are expected among the random ones, so boxes may be present, but each must be
    // about the length of the span.
    for (const auto& box : host.boxes) {
        EXPECT_NE(box.text.find("too far apart"), std::string::npos) << box.text;
    }
}

}  // namespace
}  // namespace trellium::testing
