// Dates of numbered work days: GetWorkDayDate, CalcWorkDayCompDate, GetPrevMonthSameWorkDayDate,
// GetPrevYearSameWorkDayDate and GetPrevWorkDayDate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/library/failing_open.h"
#include "tests/support/library_fixture.h"

namespace trellium::testing {
namespace {

// What the accumulator holds before a call: empty, or a sentence of the caller's own.
const std::vector<std::string> kAccumulatorsBefore{"", "Entered 5/8/1995."};

// A date's text, "" for blank.
std::string textOf(Date date) {
    // Gives the word "blank" for a blank date, so that the case tables can name a refusal in the
    // same column as a date.
    return date.isBlank() ? std::string("blank") : date.text();
}

// One call of GetWorkDayDate: the date picks the month, and each expected date lies in that month.
// The note is compared exactly, leading space included; an empty note means the accumulator stays
// as it was.
struct DateCase {
    const char* date;
    SmallInt number;
    const char* expected;  // "blank" when refused
    const char* note;      // what a refusal appends
};

// In the worked example's table; month counts: April 1995 20, May 1995 22, July 1995 20.
const std::vector<DateCase> kWorkDayDateCases{
    {"5/10/1995", 1, "5/1/1995", ""},
    {"5/10/1995", 20, "5/26/1995", ""},
    // The listed 5/29 is passed over.
    {"5/10/1995", 21, "5/30/1995", ""},
    {"5/10/1995", 22, "5/31/1995", ""},
    {"5/10/1995", 23, "blank", " The month 5/1995 has only 22 work days."},
    {"5/10/1995", 31, "blank", " The month 5/1995 has only 22 work days."},
    {"5/10/1995", 32, "blank", "5/1995 has only 31 days."},
    {"4/10/1995", 31, "blank", "4/1995 has only 30 days."},
    {"2/10/1995", 29, "blank", "2/1995 has only 28 days."},
    {"7/10/1995", 3, "7/6/1995", ""},
    {"7/10/1995", 20, "7/31/1995", ""},
    {"7/10/1995", 21, "blank", " The month 7/1995 has only 20 work days."},
    // Number 0: the first of the month when that day is no work day, else the last day.
    {"7/2/1995", 0, "7/1/1995", ""},
    {"5/6/1995", 0, "5/31/1995", ""},
    {"5/10/1995", -1, "5/31/1995", ""},
    // February 1900 has 28 days, February 2000 and 1996 have 29.
    {"2/10/1900", 20, "2/28/1900", ""},
    {"2/10/1900", 21, "blank", " The month 2/1900 has only 20 work days."},
    {"2/10/1900", 29, "blank", "2/1900 has only 28 days."},
    {"2/10/2000", 21, "2/29/2000", ""},
    {"2/10/2000", 29, "blank", " The month 2/2000 has only 21 work days."},
    {"2/10/2000", 30, "blank", "2/2000 has only 29 days."},
    {"2/10/1996", 30, "blank", "2/1996 has only 29 days."},
    {"1/1/1900", 1, "1/1/1900", ""},
    {"12/31/1898", 22, "12/30/1898", ""},
    {"12/31/2099", 23, "12/31/2099", ""},
};

// The number that GetWorkDayDate refuses without reading the table.
bool beyondTheMonthsDays(const DateCase& c) {
    // May 1995 has 31 days, so 32 is refused by the calendar alone, while 31 passes here and is
    // refused only after the table gives the count of 22. Zero and negative numbers are never
    // beyond the month.
    return c.number > D(c.date).daysInMonth();
}

using WorkDayDates = LibraryTest;

TEST_F(WorkDayDates, GetWorkDayDateCases) {
    dir.writeTable(kExampleRows);
    // Starting both empty and filled shows that a note is added to the caller's text and does not
    // replace it.
    for (const auto& before : kAccumulatorsBefore) {
        for (const auto& c : kWorkDayDateCases) {
            std::string msg = before;
            EXPECT_EQ(textOf(lib().GetWorkDayDate(D(c.date), c.number, msg)), c.expected)
                << c.date << ", " << c.number;
            // A days-in-month note runs straight on; a work-days note brings its own space.
            EXPECT_EQ(msg, before + c.note) << c.date << ", " << c.number;
        }
    }
    // A refusal speaks through the accumulator alone and shows no box.
    EXPECT_TRUE(host.boxes.empty());
}

// The three refusals alternate in kind: 23 of 22 work days, 29 of 28 days, 21 of 20 work days.
// That covers both joins, a calendar note after a work-days note and the reverse. The returned
// dates are ignored, as GetWorkDayDateCases checks them.
TEST_F(WorkDayDates, NotesPileUpInTheOrderOfTheRefusals) {
    dir.writeTable(kExampleRows);
    std::string msg = "Entered 5/8/1995.";
    lib().GetWorkDayDate(D("5/10/1995"), 23, msg);
    lib().GetWorkDayDate(D("2/10/1995"), 29, msg);
    lib().GetWorkDayDate(D("7/10/1995"), 21, msg);
    EXPECT_EQ(msg,
              "Entered 5/8/1995. The month 5/1995 has only 22 work days.2/1995 has only 28 days. "
              "The month 7/1995 has only 20 work days.");
}

TEST_F(WorkDayDates, GetPrevWorkDayDateCases) {
    dir.writeTable(kExampleRows);
    struct Case {
        // The date whose previous work day is wanted, its own number, and the number of that
        // previous day in whichever month holds it.
        const char* date;
        SmallInt current, previous;
        const char* expected;
        const char* note;
    };
    // The current number picks the month and the previous number is then looked up there. For
    // 5/10/1995 with 8 and 7, the search stays in May: 5/1 to 5/5 are numbers 1 to 5, 5/8 is 6 and
    // 5/9 is 7. A current number of 0 also stays in the date's own month.
    const std::vector<Case> cases{
        // A current number of 1 searches the month before, through its last day.
        {"5/1/1995", 1, 20, "4/28/1995", ""},
        {"1/2/1995", 1, 22, "12/30/1994", ""},
        {"1/2/1900", 1, 21, "12/29/1899", ""},
        {"3/1/2000", 1, 21, "2/29/2000", ""},
        {"3/1/1900", 1, 20, "2/28/1900", ""},
        {"5/10/1995", 8, 7, "5/9/1995", ""},
        {"7/5/1995", 2, 1, "7/3/1995", ""},
        {"5/10/1995", 0, 7, "5/9/1995", ""},
        // Refusals name the month searched.
        {"5/1/1995", 1, 21, "blank", " The month 4/1995 has only 20 work days."},
        {"5/1/1995", 1, 31, "blank", "4/1995 has only 30 days."},
        {"3/1/1900", 1, 29, "blank", "2/1900 has only 28 days."},
    };
    for (const auto& before : kAccumulatorsBefore) {
        for (const auto& c : cases) {
            std::string msg = before;
            EXPECT_EQ(textOf(lib().GetPrevWorkDayDate(D(c.date), c.current, c.previous, msg)),
                      c.expected)
                << c.date << ", " << c.current << ", " << c.previous;
            EXPECT_EQ(msg, before + c.note) << c.date << ", " << c.current << ", " << c.previous;
        }
    }
}

// Unlike GetWorkDayDate, this method does not refuse a number that is too large. April 1995 has 20
// work days, so 20, 22 and even 40, more than its days, all give 4/28/1995 and leave the message
// untouched.
TEST_F(WorkDayDates, CalcWorkDayCompDateLowersTheNumberSilently) {
    dir.writeTable(kExampleRows);
    struct Case {
        const char* month;
        const char* year;
        SmallInt number;
        const char* expected;
    };
    // For 0, July 1995 gives 7/1, a Saturday on which the count is still 0. In May the count is
    // already 1 on the 1st, no day matches, and the answer is the last day. Number 2 in July is
    // 7/5, because the listed 7/4 is passed over.
    const std::vector<Case> cases{
        {"5", "1995", 1, "5/1/1995"},     {"4", "1995", 20, "4/28/1995"},
        {"4", "1995", 22, "4/28/1995"},   {"4", "1995", 40, "4/28/1995"},
        {"7", "1995", 0, "7/1/1995"},     {"5", "1995", 0, "5/31/1995"},
        {"5", "1995", -5, "5/31/1995"},   {"7", "1995", 2, "7/5/1995"},
        {"12", "1899", 21, "12/29/1899"}, {"12", "1899", 23, "12/29/1899"},
        {"2", "1900", 25, "2/28/1900"},   {"2", "2000", 29, "2/29/2000"},
        {"1", "1900", 1, "1/1/1900"},     {"12", "1898", 1, "12/1/1898"},
    };
    for (const auto& c : cases) {
        std::string msg = "kept";
        EXPECT_EQ(textOf(lib().CalcWorkDayCompDate(c.month, c.year, c.number, msg)), c.expected)
            << c.month << "/" << c.year << ", " << c.number;
        EXPECT_EQ(msg, "kept");
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(WorkDayDates, CalcWorkDayCompDateOfTextsThatNameNoMonthIsBlank) {
    dir.writeTable(kExampleRows);
    // Covers months outside 1 to 12, texts that are not numbers, empty texts and a two-digit year:
    // "95" is not taken for 1995.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"13", "1995"}, {"0", "1995"}, {"-1", "1995"}, {"abc", "1995"}, {"", "1995"},
        {"5", ""},      {"5", "95"},   {"5", "abcd"},  {"5/1", "1995"}, {"", ""},
    };
    for (const auto& [month, year] : cases) {
        std::string msg = "kept";
        EXPECT_TRUE(lib().CalcWorkDayCompDate(month, year, 5, msg).isBlank())
            << '"' << month << "\", \"" << year << '"';
        EXPECT_EQ(msg, "kept");
    }
    EXPECT_TRUE(host.boxes.empty());
    // No cursor was ever opened, so these texts are turned away before the table is touched.
    EXPECT_EQ(peakCursors(*handle), 0);
}

TEST_F(WorkDayDates, ComparisonDatesLeaveTheirArgumentsAlone) {
    dir.writeTable(kExampleRows);
    struct Case {
        const char* date;
        SmallInt number;
        const char* prevMonth;
        const char* prevYear;
    };
    // Both answers follow the rule for numbers that are too large or 0. For 5/31/1995 with 22,
    // April has only 20 work days and gives 4/28, while May 1994 has 22 and gives 5/31. With 0,
    // 8/1/1995 gives 7/1/1995, a Saturday, but 8/31/1994, since 8/1/1994 is a work day.
    const std::vector<Case> cases{
        {"5/31/1995", 22, "4/28/1995", "5/31/1994"},  {"5/31/1995", 40, "4/28/1995", "5/31/1994"},
        {"1/17/1995", 12, "12/16/1994", "1/18/1994"}, {"8/1/1995", 0, "7/1/1995", "8/31/1994"},
        {"6/1/1995", 0, "5/31/1995", "6/30/1994"},    {"7/4/1996", 3, "6/5/1996", "7/6/1995"},
        {"1/15/1900", 5, "12/7/1899", "1/6/1899"},    {"1/15/1900", 23, "12/29/1899", "1/31/1899"},
        {"1/1/1900", 0, "12/31/1899", "1/1/1899"},    {"3/31/2000", 21, "2/29/2000", "3/29/1999"},
        {"3/31/1900", 21, "2/28/1900", "3/29/1899"},  {"2/29/2000", 21, "1/31/2000", "2/26/1999"},
        {"2/29/1996", 21, "1/29/1996", "2/28/1995"},
    };
    for (const auto& c : cases) {
        SmallInt number = c.number;
        std::string msg = "kept";
        EXPECT_EQ(textOf(lib().GetPrevMonthSameWorkDayDate(D(c.date), number, msg)), c.prevMonth)
            << c.date << ", " << c.number;
        // Lowering 22 to 20 inside the method must not be written back to the caller's variable;
        // the second call below relies on the same number.
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(msg, "kept");
        EXPECT_EQ(textOf(lib().GetPrevYearSameWorkDayDate(D(c.date), number, msg)), c.prevYear)
            << c.date << ", " << c.number;
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(msg, "kept");
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(WorkDayDates, MonthWhoseEveryWeekdayIsListed) {
    std::vector<Row> rows;
    for (Date day = D("3/1/1995"); day.month() == 3; day = day + 1) {
        // Only Monday to Friday are listed, 23 rows; the weekends are days off without a row.
        if (day.dowOrd() >= 2 && day.dowOrd() <= 6) {
            rows.push_back({day.isoText(), "Shutdown"});
        }
    }
    dir.writeTable(rows);
    std::string msg;
    EXPECT_TRUE(lib().GetWorkDayDate(D("3/10/1995"), 1, msg).isBlank());
    EXPECT_EQ(msg, " The month 3/1995 has only 0 work days.");
    // With no work day to reach, the walk stops on day 1, where the count is still 0.
    EXPECT_EQ(textOf(lib().GetWorkDayDate(D("3/10/1995"), 0, msg)), "3/1/1995");
    SmallInt number = 5;
    // The 5 is lowered to the month's count of 0, which then ends on day 1 just as asking for 0
    // does.
    EXPECT_EQ(textOf(lib().GetPrevMonthSameWorkDayDate(D("4/10/1995"), number, msg)), "3/1/1995");
    // The accumulator is shared by all three calls, so this text is still the first call's note
    // and the later two added nothing.
    EXPECT_EQ(msg, " The month 3/1995 has only 0 work days.");
}

// Each of these calls needs the table twice, once to count the month and once to walk to the day.
// A peak of 1 shows that the first cursor is closed before the second is opened.
TEST_F(WorkDayDates, OneCursorAtATime) {
    dir.writeTable(kExampleRows);
    std::string msg;
    SmallInt number = 22;
    ASSERT_EQ(textOf(lib().GetWorkDayDate(D("5/10/1995"), 22, msg)), "5/31/1995");
    ASSERT_EQ(textOf(lib().GetPrevMonthSameWorkDayDate(D("5/31/1995"), number, msg)), "4/28/1995");
    ASSERT_EQ(textOf(lib().GetPrevWorkDayDate(D("5/1/1995"), 1, 20, msg)), "4/28/1995");
    EXPECT_EQ(peakCursors(*handle), 1);
}

// No table is written here, so a method that gets as far as opening it fails. The days-in-month
// check comes before that, and its refusal therefore keeps its note and shows no box.
TEST_F(WorkDayDates, MissingTableGivesBlankAfterOneStopBoxAndNoNote) {
    for (const auto& c : kWorkDayDateCases) {
        host.boxes.clear();
        std::string msg = "kept";
        EXPECT_TRUE(lib().GetWorkDayDate(D(c.date), c.number, msg).isBlank())
            << c.date << ", " << c.number;
        if (beyondTheMonthsDays(c)) {
            // Refused before the table is needed.
            EXPECT_EQ(msg, std::string("kept") + c.note);
            EXPECT_TRUE(host.boxes.empty()) << c.date << ", " << c.number;
        } else {
            EXPECT_EQ(msg, "kept");
            EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox}) << c.date << ", " << c.number;
        }
    }
    // The message is taken by reference, so the lambda sees it as the finished call left it,
    // whatever order the arguments are evaluated in. Clearing the boxes at the end lets each call
    // be held to exactly one.
    const auto oneBoxNoNote = [this](Date answer, const std::string& msg) {
        EXPECT_TRUE(answer.isBlank());
        EXPECT_EQ(msg, "kept");
        EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
        host.boxes.clear();
    };
    // Drops the box left by the last case of the loop above.
    host.boxes.clear();
    std::string msg = "kept";
    SmallInt number = 22;
    // 40 is more than May's 31 days, but this method has no calendar refusal, so it goes on to the
    // table and fails there.
    oneBoxNoNote(lib().CalcWorkDayCompDate("5", "1995", 40, msg), msg);
    oneBoxNoNote(lib().GetPrevMonthSameWorkDayDate(D("5/31/1995"), number, msg), msg);
    oneBoxNoNote(lib().GetPrevYearSameWorkDayDate(D("5/31/1995"), number, msg), msg);
    oneBoxNoNote(lib().GetPrevWorkDayDate(D("5/1/1995"), 1, 20, msg), msg);
    EXPECT_EQ(number, 22);
}

TEST_F(WorkDayDates, BlankDateGivesBlankWithNoNote) {
    // Without a table, any attempt to open it would show a box; with one, a cursor would be
    // counted. Both are checked after the loop.
    for (bool withTable : {false, true}) {
        if (withTable) {
            dir.writeTable(kExampleRows);
        }
        // Numbers that a real month would refuse with a note, and ones it would answer.
        for (SmallInt n : {SmallInt{-1}, SmallInt{0}, SmallInt{1}, SmallInt{22}, SmallInt{40}}) {
            std::string msg = "kept";
            SmallInt number = n;
            EXPECT_TRUE(lib().GetWorkDayDate(Date{}, n, msg).isBlank()) << n;
            // Current numbers 1 and 8 take the two paths, the month before and the date's own
            // month.
            EXPECT_TRUE(lib().GetPrevWorkDayDate(Date{}, 1, n, msg).isBlank()) << n;
            EXPECT_TRUE(lib().GetPrevWorkDayDate(Date{}, 8, n, msg).isBlank()) << n;
            EXPECT_TRUE(lib().GetPrevMonthSameWorkDayDate(Date{}, number, msg).isBlank()) << n;
            EXPECT_TRUE(lib().GetPrevYearSameWorkDayDate(Date{}, number, msg).isBlank()) << n;
            EXPECT_EQ(number, n);
            EXPECT_EQ(msg, "kept");
        }
    }
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(peakCursors(*handle), 0);
}

// The month's count opens the table; it is gone for the walk.
using WorkDayDatesWhenTheTableGoes = FailingOpenTest;

TEST_F(WorkDayDatesWhenTheTableGoes, WalkAfterTheCountFails) {
    dir.writeTable(kExampleRows);
    const auto failsAtTheWalk = [this](auto call) {
        // The number of opens runs on from call to call, so each call measures from its own start.
        // Open + 1 is the month's count, which succeeds, and open + 2 is the walk, which fails.
        const int opensBefore = opens();
        failFromOpen(opensBefore + 2);
        std::string msg = "kept";
        EXPECT_TRUE(call(msg).isBlank());
        // Exactly two opens: the method gives up at the first failure and does not try again.
        EXPECT_EQ(opens(), opensBefore + 2);
        EXPECT_EQ(msg, "kept");
        EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
        host.boxes.clear();
        // Writes the table again so that the next call's count can succeed.
        dir.writeTable(kExampleRows);
    };
    SmallInt number = 8;
    failsAtTheWalk([&](std::string& msg) { return lib.GetWorkDayDate(D("5/10/1995"), 8, msg); });
    // 40 is first lowered to May's count of 22, so the count's read has succeeded before the walk
    // fails.
    failsAtTheWalk([&](std::string& msg) { return lib.CalcWorkDayCompDate("5", "1995", 40, msg); });
    failsAtTheWalk([&](std::string& msg) {
        return lib.GetPrevMonthSameWorkDayDate(D("5/10/1995"), number, msg);
    });
    failsAtTheWalk([&](std::string& msg) {
        return lib.GetPrevYearSameWorkDayDate(D("5/10/1995"), number, msg);
    });
    failsAtTheWalk(
        [&](std::string& msg) { return lib.GetPrevWorkDayDate(D("5/10/1995"), 8, 7, msg); });
}

TEST_F(WorkDayDatesWhenTheTableGoes, RefusalsOpenTheTableOnlyAsFarAsNeeded) {
    dir.writeTable(kExampleRows);
    std::string msg;
    EXPECT_TRUE(lib.GetWorkDayDate(D("5/10/1995"), 32, msg).isBlank());
    // 32 is more than the 31 days of May, which needs no table.
    EXPECT_EQ(opens(), 0);
    EXPECT_TRUE(lib.GetWorkDayDate(D("5/10/1995"), 23, msg).isBlank());
    // 23 fits the calendar, so one open is spent on the count of 22 that refuses it.
    EXPECT_EQ(opens(), 1);
    EXPECT_EQ(textOf(lib.GetWorkDayDate(D("5/10/1995"), 22, msg)), "5/31/1995");
    // An answered call adds two opens, the count and the walk, which brings the total from 1 to 3.
    EXPECT_EQ(opens(), 3);
}

}  // namespace
}  // namespace trellium::testing
