// Snapshots: one read of the table, then the same methods answered from memory, with the answers
// and boxes that reading the unchanged table call by call gives.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "tests/support/library_fixture.h"
#include "trellium/calendar/weekend.h"
#include "trellium/days_off/table/writer.h"

namespace trellium::testing {
namespace {

// Everything a library answers about a date: each method's result, its by-reference arguments,
// and the boxes it showed, written out so two libraries can be compared line by line.
std::string answersFor(Library& lib, RecordingHost& host, Date d, SmallInt n) {
    std::ostringstream out;
    auto boxes = [&host] {
        std::string text;
        for (const Box& box : host.boxes) {
            text += " [" + box.kind + " " + box.text + "]";
        }
        host.boxes.clear();
        return text;
    };
    SmallInt number = n;
    std::string type = "unset";
    out << "CalcWorkDayNum " << lib.CalcWorkDayNum(d, number, type) << " " << number << " " << type
        << boxes() << "\n";
    out << "CountNonWorkDays " << lib.CountNonWorkDays(d) << boxes() << "\n";
    out << "CountWorkDaysInMonth " << lib.CountWorkDaysInMonth(d) << boxes() << "\n";
    for (const SmallInt k : {SmallInt{0}, SmallInt{1}, n}) {
        out << "GetPrevWorkDay " << k << " " << lib.GetPrevWorkDay(d, k) << boxes() << "\n";
    }
    out << "CalcPrevWorkDayByDate " << lib.CalcPrevWorkDayByDate(d) << boxes() << "\n";
    out << "CalcLastWorkDayInPrevMonth " << lib.CalcLastWorkDayInPrevMonth(d.month(), d.year())
        << boxes() << "\n";
    std::string msg = "<";
    out << "GetWorkDayDate " << lib.GetWorkDayDate(d, n, msg).text() << " " << msg << boxes()
        << "\n";
    out << "CalcWorkDayCompDate "
        << lib.CalcWorkDayCompDate(toText(d.month()), toText(d.year()), n, msg).text() << boxes()
        << "\n";
    SmallInt same = n;
    out << "GetPrevMonthSameWorkDayDate " << lib.GetPrevMonthSameWorkDayDate(d, same, msg).text()
        << boxes() << "\n";
    out << "GetPrevYearSameWorkDayDate " << lib.GetPrevYearSameWorkDayDate(d, same, msg).text()
        << boxes() << "\n";
    out << "GetPrevWorkDayDate " << lib.GetPrevWorkDayDate(d, 1, n, msg).text() << " " << msg
        << boxes() << "\n";
    TableCursor cursor;
    if (lib.IsOpenDaysOffTable(cursor)) {
        for (LongInt i = 0; i < 7; ++i) {
            out << "IsNonWorkDay " << lib.IsNonWorkDay(cursor, d + i) << "\n";
        }
    }
    cursor.close();
    out << "open" << boxes() << "\n";
    for (const WorkDayRoll roll :
         {WorkDayRoll::kWorkday, WorkDayRoll::kModifiedFollowing, WorkDayRoll::kRaise}) {
        for (const LongInt k : {LongInt{0}, LongInt{n}, LongInt{-3 * n - 1}, LongInt{4000}}) {
            out << "WorkDayOffset " << k << " " << workDayRollName(roll) << " "
                << lib.WorkDayOffset(d, k, roll).text() << boxes() << "\n";
        }
    }
    return out.str();
}

std::string diffOf(Library& lib, RecordingHost& host, Date a, Date b) {
    const auto count = lib.WorkDayDiff(a, b);
    std::string text = count ? toText(*count) : "blank";
    for (const Box& box : host.boxes) {
        text += " [" + box.kind + " " + box.text + "]";
    }
    host.boxes.clear();
    return text;
}

// A table with every kind of row the library reads in its own way, hundreds of random days,
// some of them twice, months far apart and a month closed on every weekday.
std::vector<Row> awkwardRows(std::mt19937& random) {
    std::vector<Row> rows = kAwkwardRows;
    std::uniform_int_distribution<LongInt> day(D("1/1/1899").serial(), D("12/31/2099").serial());
    for (int i = 0; i < 600; ++i) {
        const Date d = Date::fromDays(std::chrono::sys_days{std::chrono::days{day(random)}});
        rows.push_back({d.isoText(), "day " + std::to_string(i)});
        if (i % 7 == 0) {
            rows.push_back({d.isoText(), "again"});
        }
    }
    // Months 4,096 months apart, each with a day listed.
    rows.push_back({"1654-01-14", "far back"});
    rows.push_back({"2336-09-14", "far ahead"});
    // A month with every weekday listed.
    for (Date d = D("2/1/1996"); d.month() == 2; d = d + 1) {
        rows.push_back({d.isoText(), "closed"});
    }
    return rows;
}

class Snapshot : public LibraryTest {
  protected:
    void answersAsReadingTheTableCallByCall(const char* weekend);
};

// Both snapshots, of one calculation and of a batch, on the table as it is written and with an
// index on the date, under the weekend of Saturday and Sunday and under another.
TEST_F(Snapshot, AnswersAsReadingTheTableCallByCall) {
    for (const char* weekend : {"Saturday Sunday", "Friday Saturday"}) {
        SCOPED_TRACE(weekend);
        answersAsReadingTheTableCallByCall(weekend);
    }
}

void Snapshot::answersAsReadingTheTableCallByCall(const char* weekend) {
    std::mt19937 random(17);
    dir.writeTable(awkwardRows(random));
    std::string why;
    ASSERT_TRUE(days_off::replaceWeekend(dir.tablePath(), *Weekend::fromText(weekend, why)).ok());
    std::uniform_int_distribution<LongInt> day(D("1/1/1900").serial(), D("12/31/2099").serial());
    std::vector<Date> dates{D("5/29/1995"), D("5/30/1995"), D("5/31/1995"), D("6/1/1995"),
                            D("6/2/1995"),  D("7/3/1995"),  D("7/5/1995"),  D("2/14/1996"),
                            D("3/1/1996"),  D("1/1/1900"),  D("12/31/2099")};
    // Months 4,096 months apart, asked about in turn.
    for (const char* text : {"1/14/1654", "5/30/1995", "9/14/2336", "1/17/1654", "9/15/2336",
                             "5/29/1995", "1/31/1654", "9/30/2336"}) {
        dates.push_back(D(text));
    }
    for (int i = 0; i < 300; ++i) {
        dates.push_back(Date::fromDays(std::chrono::sys_days{std::chrono::days{day(random)}}));
    }
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "with an index" : "without an index");
        if (indexed) {
            dir.execute(R"(CREATE INDEX "DAYS-OFF by date" ON "DAYS-OFF" ("Day-Off Date"))");
        }
        const std::unique_ptr<Library> calculation = lib().takeSnapshot();
        const std::unique_ptr<Library> batch = lib().takeWholeSnapshot();
        for (const Date d : dates) {
            const auto n = static_cast<SmallInt>(d.serial() % 25);
            const std::string byCall = answersFor(lib(), host, d, n);
            ASSERT_EQ(answersFor(*calculation, host, d, n), byCall) << d.text();
            ASSERT_EQ(answersFor(*batch, host, d, n), byCall) << d.text();
        }
        for (int i = 0; i < 1000; ++i) {
            const Date a = dates[static_cast<std::size_t>(random()) % dates.size()];
            const Date b = i % 3 == 0 ? a + static_cast<LongInt>(random() % 40)
                                      : dates[static_cast<std::size_t>(random()) % dates.size()];
            const std::string byCall = diffOf(lib(), host, a, b);
            ASSERT_EQ(diffOf(*calculation, host, a, b), byCall) << a.text() << " " << b.text();
            ASSERT_EQ(diffOf(*batch, host, a, b), byCall) << a.text() << " " << b.text();
        }
        EXPECT_EQ(openCursors(*calculation), 0);
        EXPECT_EQ(openCursors(*batch), 0);
    }
}

// The snapshot of one calculation holds one read transaction: a change that another program
// commits meanwhile (to a table in WAL mode, which lets it) is not seen, in months read before
// it or after.
TEST_F(Snapshot, OfOneCalculationHoldsOneStateOfTheTable) {
    dir.writeTable(kExampleRows);
    dir.execute("PRAGMA journal_mode=WAL");
    const std::unique_ptr<Library> calculation = lib().takeSnapshot();
    EXPECT_EQ(calculation->CountWorkDaysInMonth(D("7/1/1995")), 20);
    dir.execute(R"(INSERT INTO "DAYS-OFF" VALUES ('1995-05-30', 'Closure'), ('1995-07-05', 'x'))");
    EXPECT_EQ(calculation->CountWorkDaysInMonth(D("5/1/1995")), 22);
    EXPECT_EQ(calculation->CountWorkDaysInMonth(D("7/1/1995")), 20);
    EXPECT_EQ(lib().CountWorkDaysInMonth(D("5/1/1995")), 21);
    EXPECT_TRUE(host.boxes.empty());
}

// A snapshot keeps the table as it was when it was taken.
TEST_F(Snapshot, KeepsTheTableAsItWasRead) {
    dir.writeTable(kExampleRows);
    const std::unique_ptr<Library> snapshot = lib().takeSnapshot();
    dir.writeTable({{"1995-05-30", "Closure"}});
    std::filesystem::remove(dir.tablePath());
    EXPECT_EQ(snapshot->CountWorkDaysInMonth(D("5/1/1995")), 22);
    EXPECT_EQ(snapshot->WorkDayDiff(D("5/1/1995"), D("5/31/1995")), SmallInt{21});
    EXPECT_TRUE(host.boxes.empty());
    // A snapshot of the snapshot holds the same days.
    EXPECT_EQ(snapshot->takeSnapshot()->CountWorkDaysInMonth(D("7/1/1995")), 20);
    EXPECT_EQ(lib().CountWorkDaysInMonth(D("5/1/1995")), -1);
}

// A snapshot of a table that cannot be read shows the box of that failure once, at the first
// method that needs the table, and every method after gives its failure value.
TEST_F(Snapshot, OfAMissingTableFailsOnce) {
    const std::unique_ptr<Library> snapshot = lib().takeSnapshot();
    EXPECT_EQ(snapshot->GetDaysInMonth(D("5/8/1995")), 31);
    EXPECT_TRUE(host.boxes.empty());
    SmallInt number = 7;
    std::string type = "unset";
    EXPECT_EQ(snapshot->CalcWorkDayNum(D("5/8/1995"), number, type), -1);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(type, "unset");
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
    std::string msg;
    EXPECT_EQ(snapshot->CountWorkDaysInMonth(D("5/8/1995")), -1);
    EXPECT_TRUE(snapshot->GetWorkDayDate(D("5/8/1995"), 3, msg).isBlank());
    EXPECT_EQ(snapshot->WorkDayDiff(D("5/1/1995"), D("5/31/1995")), std::nullopt);
    EXPECT_EQ(host.boxes.size(), 1u);
    // WorkDayDiff refuses a blank date in its own words, table or not.
    EXPECT_EQ(snapshot->WorkDayDiff(Date{}, D("5/31/1995")), std::nullopt);
    EXPECT_EQ(host.boxes.back(), (Box{"stop", "Oops...", "One of the dates is blank."}));
}

TEST_F(Snapshot, OfAMissingTableFailsOnceWithWorkDayDiffsOwnBox) {
    const std::unique_ptr<Library> snapshot = lib().takeSnapshot();
    EXPECT_EQ(snapshot->WorkDayDiff(D("5/1/1995"), D("5/31/1995")), std::nullopt);
    EXPECT_EQ(snapshot->CountWorkDaysInMonth(D("5/8/1995")), -1);
    EXPECT_EQ(host.boxes,
              (std::vector<Box>{{"error", "Error", "Failed to open the Days-off table."}}));
}

// A snapshot of rows given by the caller reads them as a table would.
TEST_F(Snapshot, OfGivenRowsFollowsTheRulesOfTheTable) {
    const std::unique_ptr<Library> snapshot = lib().snapshotOf(
        {
            {D("7/4/1995"), "Independence Day"},
            {D("7/4/1995"), "listed twice"},
            {D("7/1/1995"), "a Saturday"},
            {D("5/31/1995"), "FALSE"},
            {D("5/29/1995"), ""},
            {Date{}, "no date"},
        },
        Weekend{});
    TableCursor cursor;
    ASSERT_TRUE(snapshot->IsOpenDaysOffTable(cursor));
    EXPECT_EQ(snapshot->IsNonWorkDay(cursor, D("7/4/1995")), "Independence Day");
    EXPECT_EQ(snapshot->IsNonWorkDay(cursor, D("7/1/1995")), "Saturday");
    EXPECT_EQ(snapshot->IsNonWorkDay(cursor, D("5/31/1995")), "Day off");
    EXPECT_EQ(snapshot->IsNonWorkDay(cursor, D("5/29/1995")), "");
    EXPECT_EQ(snapshot->IsNonWorkDay(cursor, D("5/30/1995")), "FALSE");
    cursor.close();
    EXPECT_EQ(snapshot->CountWorkDaysInMonth(D("7/1/1995")), 20);
    EXPECT_EQ(snapshot->CountWorkDaysInMonth(D("5/1/1995")), 21);
    EXPECT_EQ(snapshot->WorkDayDiff(D("6/30/1995"), D("7/5/1995")), SmallInt{2});
    EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
}  // namespace trellium::testing
