// The days-off table and the non-work-day test, through the library opened by name.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "library/src/library_impl.h"
#include "tests/support/library_fixture.h"

namespace trellium::testing {
namespace {

// The classification of one date with a cursor opened for it.
std::string classify(Library& lib, Date date) {
    // The cursor lives only for this call, so two calls in one test never share a cursor or its
    // position.
    TableCursor cursor;
    // An ASSERT macro returns from the function without a value, which does not compile in one
    // that returns a string. With EXPECT, a failed open is recorded and the classification below
    // still runs.
    EXPECT_TRUE(lib.IsOpenDaysOffTable(cursor));
    return lib.IsNonWorkDay(cursor, date);
}

using NonWorkDay = LibraryTest;

// The weekend test comes before the table. 5/6/1995 has a row of its own yet answers Saturday, and
// 7/4/1993 answers Sunday although it is listed, while the Monday after it, 7/5/1993, answers with
// its row's description.
TEST_F(NonWorkDay, WeekendsListedDaysAndWorkDays) {
    dir.writeTable({{"1995-05-29", "Memorial Day"},
                    {"1995-07-04", "Independence Day"},
                    {"1993-07-04", "Independence Day (never read)"},
                    {"1993-07-05", "Independence Day observed"},
                    {"1995-05-06", "a Saturday row"}});
    const std::vector<std::pair<const char*, const char*>> cases{
        {"5/6/1995", "Saturday"},
        {"5/7/1995", "Sunday"},
        {"5/29/1995", "Memorial Day"},
        {"5/30/1995", "FALSE"},
        {"7/4/1995", "Independence Day"},
        {"7/4/1993", "Sunday"},
        {"7/5/1993", "Independence Day observed"},
        {"5/1/1995", "FALSE"},
        {"1/1/1900", "FALSE"},
    };
    // One cursor serves all the dates, and they are not in order: after 7/4/1995 the list goes
    // back to 1993. A lookup must therefore not depend on where the one before it stopped.
    TableCursor cursor;
    ASSERT_TRUE(lib().IsOpenDaysOffTable(cursor));
    for (const auto& [date, expected] : cases) {
        EXPECT_EQ(lib().IsNonWorkDay(cursor, D(date)), expected) << date;
    }
    cursor.close();
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(NonWorkDay, DescriptionsThatLookOdd) {
    dir.writeTable({{"1995-05-29", ""},
                    {"1995-05-30", std::nullopt},
                    {"1995-05-31", "FALSE"},
                    {"1995-06-01", "<b>Founders' Day</b>"},
                    {"1995-06-02", "false"}});
    // An empty or missing description is still a day off, shown as an empty kind.
    EXPECT_EQ(classify(lib(), D("5/29/1995")), "");
    EXPECT_EQ(classify(lib(), D("5/30/1995")), "");
    // A listed weekday is never a work day, even when its description reads FALSE.
    EXPECT_EQ(classify(lib(), D("5/31/1995")), "Day off");
    // Markup in a description comes back character for character, so a caller that shows it as
    // HTML has to escape it.
    EXPECT_EQ(classify(lib(), D("6/1/1995")), "<b>Founders' Day</b>");
    // Only the exact upper-case text is replaced by "Day off". The lower-case word differs from
    // the work-day answer, so it is returned as it stands.
    EXPECT_EQ(classify(lib(), D("6/2/1995")), "false");
}

TEST_F(NonWorkDay, RowsWithoutAReadableDateArePassedOver) {
    // Three of these rows spell 5/30/1995 in other ways. If one of them were accepted, that
    // Tuesday would answer with its description instead of FALSE. The readable row stands last, so
    // the rows before it must be skipped without ending the search.
    dir.writeTable({{std::nullopt, "no date"},
                    {"5/30/1995", "US-style date"},
                    {"1995-5-30", "no leading zeros"},
                    {"1995-05-30 00:00:00", "with a time"},
                    {"", "empty"},
                    {"1995-05-31", "Listed"}});
    EXPECT_EQ(classify(lib(), D("5/30/1995")), "FALSE");
    EXPECT_EQ(classify(lib(), D("5/31/1995")), "Listed");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(NonWorkDay, DuplicateDateGivesTheFirstRow) {
    dir.writeTable({{"1995-07-04", "Independence Day"}, {"1995-07-04", "Second row"}});
    EXPECT_EQ(classify(lib(), D("7/4/1995")), "Independence Day");
}

TEST_F(NonWorkDay, OtherColumnsAndColumnOrderDoNotMatter) {
    // The columns are found by name: the date is the fourth column here and the description the
    // second. The date column is declared DATE, which gives it numeric affinity in SQLite, but
    // text such as 1995-05-29 is no number and stays text.
    dir.writeDatabase(
        R"(CREATE TABLE "DAYS-OFF" ("Id" INTEGER PRIMARY KEY, "Description" TEXT, "Notes" TEXT,
                                     "Day-Off Date" DATE);
           INSERT INTO "DAYS-OFF" ("Description", "Day-Off Date") VALUES ('Memorial Day', '1995-05-29');)");
    EXPECT_EQ(classify(lib(), D("5/29/1995")), "Memorial Day");
}

TEST_F(NonWorkDay, BlankDateIsNoListedDay) {
    dir.writeTable(kExampleRows);
    // A blank date gets the same answer as a work day, so a caller that must tell them apart has
    // to test for blank first. The counting methods do differ: they answer -1.
    EXPECT_EQ(classify(lib(), Date{}), "FALSE");
}

TEST_F(NonWorkDay, DateArgumentIsUnchangedWhetherPassedAsConstantOrCopy) {
    dir.writeTable(kExampleRows);
    TableCursor cursor;
    ASSERT_TRUE(lib().IsOpenDaysOffTable(cursor));
    const Date constant = D("5/29/1995");
    Date variable = D("5/29/1995");
    EXPECT_EQ(lib().IsNonWorkDay(cursor, constant), lib().IsNonWorkDay(cursor, variable));
    EXPECT_EQ(variable, constant);
}

TEST_F(NonWorkDay, TwoCursorsOpenAtOnce) {
    dir.writeTable(kExampleRows);
    TableCursor first;
    TableCursor second;
    ASSERT_TRUE(lib().IsOpenDaysOffTable(first));
    ASSERT_TRUE(lib().IsOpenDaysOffTable(second));
    // The count covers the whole library object behind the handle, not one cursor.
    EXPECT_EQ(openCursors(*handle), 2);
    EXPECT_EQ(lib().IsNonWorkDay(first, D("5/29/1995")), "Memorial Day");
    EXPECT_EQ(lib().IsNonWorkDay(second, D("7/4/1995")), "Independence Day");
    // The first cursor is used again after the second has searched, which shows that each keeps
    // its own position. Closing the first below must likewise leave the second readable.
    EXPECT_EQ(lib().IsNonWorkDay(first, D("7/4/1995")), "Independence Day");
    first.close();
    EXPECT_EQ(lib().IsNonWorkDay(second, D("5/29/1995")), "Memorial Day");
    second.close();
    EXPECT_EQ(openCursors(*handle), 0);
    // The peak is a high-water mark, so it stays at 2 after both cursors are closed.
    EXPECT_EQ(peakCursors(*handle), 2);
}

TEST_F(NonWorkDay, EachOpenReadsTheTableAsItIsNow) {
    dir.writeTable(kExampleRows);
    EXPECT_EQ(classify(lib(), D("5/30/1995")), "FALSE");
    dir.writeTable({{"1995-05-30", "Closure"}});
    EXPECT_EQ(classify(lib(), D("5/30/1995")), "Closure");
}

// Every kind of bad table is a failed open: one stop box, false, no cursor, no file made.
struct BadTable {
    // This becomes the last part of the test's name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    // A plain function pointer takes only lambdas without captures, so everything a case needs
    // must come through the directory argument.
    void (*make)(const WorkingDirectory&);
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failure message would print
// the parameter as raw bytes.
void PrintTo(const BadTable& table, std::ostream* out) {
    *out << table.name;
}

// WithParamInterface is used because LibraryTest is already a test fixture; TestWithParam would
// bring in a second Test base.
class BadTables : public LibraryTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTables, FailToOpenWithOneStopBox) {
    GetParam().make(dir);
    // Noted before the open, because SQLite by default creates a database file that is missing. In
    // the Missing case the path must still be absent afterwards.
    const bool existed = std::filesystem::exists(dir.tablePath());
    TableCursor cursor;
    EXPECT_FALSE(lib().IsOpenDaysOffTable(cursor));
    EXPECT_FALSE(cursor.isOpen());
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
    EXPECT_EQ(std::filesystem::exists(dir.tablePath()), existed);
    // The directory holds nothing the open left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    // The single entry is the bad table itself. A journal or any other leftover would raise the
    // count.
    EXPECT_EQ(entries, existed ? 1 : 0);
    // A second attempt shows the box a second time.
    EXPECT_FALSE(lib().IsOpenDaysOffTable(cursor));
    EXPECT_EQ(host.boxes.size(), 2u);
}

// The cases fail at different depths. SQLite takes a zero-length file as a valid empty database,
// so EmptyFile fails for want of the table, as NoTable does. The explicit length 16 in
// TruncatedHeader keeps the closing zero byte, which a string built from the bare literal would
// drop.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTables,
    ::testing::Values(
        BadTable{"Missing", [](const WorkingDirectory&) {}},
        BadTable{"EmptyFile", [](const WorkingDirectory& d) { d.writeBytes(""); }},
        BadTable{"NotSqlite",
                 [](const WorkingDirectory& d) {
                     d.writeBytes("Day-Off Date,Description\n1995-05-29,Memorial Day\n");
                 }},
        BadTable{
            "TruncatedHeader",
            [](const WorkingDirectory& d) { d.writeBytes(std::string("SQLite format 3\0", 16)); }},
        BadTable{"NoTable",
                 [](const WorkingDirectory& d) { d.writeDatabase("CREATE TABLE other (x);"); }},
        BadTable{"NoDateColumn",
                 [](const WorkingDirectory& d) {
                     d.writeDatabase(
                         R"(CREATE TABLE "DAYS-OFF" ("Date" TEXT, "Description" TEXT);)");
                 }},
        BadTable{"NoDescriptionColumn",
                 [](const WorkingDirectory& d) {
                     d.writeDatabase(
                         R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Name" TEXT);)");
                 }},
        BadTable{
            "ADirectory",
            [](const WorkingDirectory& d) { std::filesystem::create_directory(d.tablePath()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A writer that holds the file locked beyond the busy timeout: the open fails rather than hang.
TEST(LockedTable, WriterBeyondTheBusyTimeoutIsAFailedOpen) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(dir.tablePath().c_str(), &writer), SQLITE_OK);
    // An exclusive transaction shuts out readers too while the file is in rollback-journal mode,
    // and it lasts until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    RecordingHost host;
    days_off::ReadOptions options;
    // Kept short because the test has to sit through the whole wait.
    options.busyTimeoutMs = 100;
    detail::LibraryImpl lib(host, options);
    TableCursor cursor;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(lib.IsOpenDaysOffTable(cursor));
    // The lower bound shows that the open waited for the lock instead of giving up at once. The
    // steady clock is not moved by changes to the system time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
    EXPECT_EQ(lib.openCursorCount(), 0);

    // Once the writer is done, the table opens again.
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    // The cursor that failed to open is used again, so a failed open must leave it fit for another
    // try.
    EXPECT_TRUE(lib.IsOpenDaysOffTable(cursor));
    EXPECT_EQ(lib.IsNonWorkDay(cursor, D("5/29/1995")), "Memorial Day");
    cursor.close();
    sqlite3_close(writer);
}

// A writer that only reserved the file (an edit in progress) does not stop a calculation.
TEST(LockedTable, PendingEditDoesNotBlockReading) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(dir.tablePath().c_str(), &writer), SQLITE_OK);
    // BEGIN IMMEDIATE takes a reserved lock, which still lets others read. The deletion stays with
    // the writer until it commits, so the reader below still finds Memorial Day.
    ASSERT_EQ(sqlite3_exec(writer, R"(BEGIN IMMEDIATE; DELETE FROM "DAYS-OFF";)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    RecordingHost host;
    days_off::ReadOptions options;
    options.busyTimeoutMs = 100;
    detail::LibraryImpl lib(host, options);
    TableCursor cursor;
    ASSERT_TRUE(lib.IsOpenDaysOffTable(cursor));
    EXPECT_EQ(lib.IsNonWorkDay(cursor, D("5/29/1995")), "Memorial Day");
    cursor.close();
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

}  // namespace
}  // namespace trellium::testing
