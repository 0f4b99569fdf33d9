// The weekend kept beside the days off: how every reader reads it, what it refuses, and how the
// writer writes it without touching the rows, and the rows without touching it.
#include "trellium/days_off/table/weekend_table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "tests/support/days_off_fixture.h"
#include "trellium/days_off/table/connection_rows.h"
#include "trellium/days_off/table/cursor.h"
#include "trellium/days_off/table/snapshot.h"
#include "trellium/days_off/table/stored_rows.h"
#include "trellium/days_off/table/writer.h"

namespace trellium::days_off {
namespace {

using testing::WorkingDirectory;

constexpr const char* kTable =
    R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);
       INSERT INTO "DAYS-OFF" VALUES ('1995-07-07', 'a Friday'), ('1995-07-09', 'a Sunday');)";

Weekend weekendOf(const char* text) {
    std::string why;
    const auto weekend = Weekend::fromText(text, why);
    EXPECT_TRUE(weekend) << why;
    return weekend.value_or(Weekend{});
}

// The rows of the weekend table as stored, in their order.
std::string weekendRows() {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(kFileName, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, R"(SELECT "Weekday" FROM "DAYS-OFF WEEKEND" ORDER BY rowid)",
                                 -1, &rows, nullptr),
              SQLITE_OK);
    std::string days;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        days += (days.empty() ? "" : " ") +
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return days;
}

// The number a query of the file counts.
int countOf(const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(kFileName, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &count, nullptr), SQLITE_OK);
    const int n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return n;
}

// Every reader: the row report, the live cursor and the snapshot. Each gives the weekend, or the
// same refusal.
struct Read {
    std::optional<Weekend> weekend;
    std::string why;
};

Read byEveryReader() {
    std::string why;
    const auto rows = readStoredRows({}, why);
    std::string cursorWhy;
    const auto cursor = LiveCursor::open({}, cursorWhy);
    const SnapshotRead snapshot = readSnapshot({});
    EXPECT_EQ(rows.has_value(), cursor != nullptr);
    EXPECT_EQ(rows.has_value(), snapshot.status == SnapshotRead::Status::kRead);
    if (!rows) {
        EXPECT_EQ(cursorWhy, why);
        EXPECT_EQ(snapshot.why, why);
        return {std::nullopt, why};
    }
    EXPECT_EQ(cursor->weekend(), rows->weekend);
    EXPECT_EQ(snapshot.days.weekend(), rows->weekend);
    return {rows->weekend, {}};
}

TEST(WeekendTable, IsReadByEveryReaderOrRefusedWithTheTable) {
    struct Case {
        std::string sql;      // run after making "DAYS-OFF"
        const char* weekend;  // its text, or nullptr where the table is refused
        std::string why;      // for a refusal
    };
    const std::string kMade = R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday" TEXT);)";
    const std::vector<Case> cases{
        {"", "Saturday Sunday", ""},
        {kMade + R"(INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Friday'), ('Saturday');)",
         "Friday Saturday", ""},
        {kMade + R"(INSERT INTO "DAYS-OFF WEEKEND" VALUES ('sat'), ('FRI'), ('Friday');)",
         "Friday Saturday", ""},
        // Another column beside it, and another case of its name, are no matter.
        {R"(CREATE TABLE "days-off weekend" ("n" INTEGER, "WEEKDAY" TEXT);
            INSERT INTO "days-off weekend" VALUES (1, 'Sunday');)",
         "Sunday", ""},
        {kMade + R"(INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Friday'), ('Fridy');)", nullptr,
         R"("DAYS-OFF WEEKEND" holds "Fridy", which names no day of the week (Monday to Sunday))"},
        {kMade + R"(INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Friday'), (NULL);)", nullptr,
         R"("DAYS-OFF WEEKEND" holds a row, which names no day of the week (Monday to Sunday))"},
        // A number in a column of text is text ("5"); where the column takes any value, it stays
        // a number, which names no day either.
        {kMade + R"(INSERT INTO "DAYS-OFF WEEKEND" VALUES (5);)", nullptr,
         R"("DAYS-OFF WEEKEND" holds "5", which names no day of the week (Monday to Sunday))"},
        {R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday"); INSERT INTO "DAYS-OFF WEEKEND" VALUES (5);)",
         nullptr,
         R"("DAYS-OFF WEEKEND" holds a row, which names no day of the week (Monday to Sunday))"},
        {kMade, nullptr,
         R"("DAYS-OFF WEEKEND" names no day: a weekend is one to six days of the week)"},
        {kMade + R"(INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Mon'), ('Tue'), ('Wed'), ('Thu'),
                      ('Fri'), ('Sat'), ('Sun');)",
         nullptr,
         R"("DAYS-OFF WEEKEND" names all seven days of the week, which leaves no work day)"},
        {R"(CREATE VIEW "DAYS-OFF WEEKEND" AS SELECT 'Friday' AS "Weekday";)", nullptr,
         R"("DAYS-OFF WEEKEND" is not a table of rows (a view or a virtual table))"},
        {R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Day" TEXT);)", nullptr,
         R"(the table "DAYS-OFF WEEKEND" lacks a column "Weekday")"},
        {R"(CREATE TABLE "DAYS-OFF WEEKEND" ("n" TEXT,
                "Weekday" TEXT GENERATED ALWAYS AS ('Friday') VIRTUAL);)",
         nullptr,
         R"(the column "Weekday" of "DAYS-OFF WEEKEND" is computed (a generated column), not )"
         "stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        WorkingDirectory dir;
        dir.writeDatabase(std::string(kTable) + c.sql);
        const Read read = byEveryReader();
        if (c.weekend != nullptr) {
            ASSERT_TRUE(read.weekend) << read.why;
            EXPECT_EQ(read.weekend->text(), c.weekend);
        } else {
            EXPECT_FALSE(read.weekend);
            EXPECT_NE(read.why.find(c.why), std::string::npos) << read.why;
        }
    }
}

// A table's rows go by its weekend: a Friday row changes nothing where Friday is a weekend day,
// and says so; a Sunday row lists a day off where Sunday is not.
TEST(WeekendTable, TheRowsGoByIt) {
    WorkingDirectory dir;
    dir.writeDatabase(std::string(kTable) +
                      R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday" TEXT);
                         INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Friday'), ('Saturday');)");
    const SnapshotRead snapshot = readSnapshot({});
    ASSERT_EQ(snapshot.status, SnapshotRead::Status::kRead);
    EXPECT_EQ(snapshot.days.kindOf(*dateFromIsoText("1995-07-07")), nullptr);
    ASSERT_NE(snapshot.days.kindOf(*dateFromIsoText("1995-07-09")), nullptr);
    EXPECT_EQ(*snapshot.days.kindOf(*dateFromIsoText("1995-07-09")), "a Sunday");

    std::string why;
    const auto rows = readStoredRows({}, why);
    ASSERT_TRUE(rows) << why;
    const std::vector<Finding> findings = findingsOf(rows->rows, rows->weekend);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].row, 1u);
    EXPECT_EQ(findings[0].text,
              "1995-07-07 is a Friday; weekends are days off anyway, so the row changes nothing");
}

// The writer writes the weekend, Monday first, or the rows, or both, each leaving the other as it
// was; where it cannot vouch for the weekend table it writes nothing.
TEST(WeekendTable, IsWrittenApartFromTheRows) {
    WorkingDirectory dir;
    dir.writeDatabase(kTable);
    ASSERT_TRUE(replaceWeekend(kFileName, weekendOf("Saturday Friday")).ok());
    EXPECT_EQ(weekendRows(), "Friday Saturday");
    std::string why;
    auto rows = readStoredRows({}, why);
    ASSERT_TRUE(rows) << why;
    EXPECT_EQ(rows->weekend, weekendOf("Friday Saturday"));
    EXPECT_EQ(rows->rows.size(), 2u);

    ASSERT_TRUE(replaceRows(kFileName, rowsOf({{*dateFromIsoText("1995-07-10"), "x"}})).ok());
    rows = readStoredRows({}, why);
    EXPECT_EQ(rows->weekend, weekendOf("Friday Saturday"));
    EXPECT_EQ(rows->rows.size(), 1u);

    ASSERT_TRUE(replaceTable(kFileName, {}, weekendOf("Sunday")).ok());
    EXPECT_EQ(weekendRows(), "Sunday");
    rows = readStoredRows({}, why);
    EXPECT_EQ(rows->weekend, weekendOf("Sunday"));
    EXPECT_TRUE(rows->rows.empty());

    // A missing file is made with both.
    WorkingDirectory fresh;
    ASSERT_TRUE(replaceTable(kFileName, rowsOf({{*dateFromIsoText("1995-07-10"), "x"}}),
                             weekendOf("0000110"))
                    .ok());
    rows = readStoredRows({}, why);
    ASSERT_TRUE(rows) << why;
    EXPECT_EQ(rows->weekend, weekendOf("Friday Saturday"));
}

TEST(WeekendTable, TheWriterRefusesAWeekendTableItCannotVouchFor) {
    struct Case {
        const char* sql;
        const char* why;
    };
    const std::vector<Case> cases{
        {R"(CREATE VIEW "DAYS-OFF WEEKEND" AS SELECT 'Friday' AS "Weekday";)",
         "is not a table of rows"},
        {R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday" TEXT);
            CREATE TABLE "log" ("x");
            CREATE TRIGGER "keep" AFTER INSERT ON "DAYS-OFF WEEKEND"
                BEGIN INSERT INTO "log" VALUES (1); END;)",
         R"(its table "DAYS-OFF WEEKEND" has a trigger, "keep")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        WorkingDirectory dir;
        dir.writeDatabase(std::string(kTable) + c.sql);
        const WriteOutcome written = replaceWeekend(kFileName, weekendOf("Friday Saturday"));
        EXPECT_EQ(written.status, WriteOutcome::Status::kFailed);
        EXPECT_NE(written.why.find(c.why), std::string::npos) << written.why;
        // Nothing written.
        EXPECT_EQ(countOf(R"(SELECT count(*) FROM "DAYS-OFF")"), 2);
        EXPECT_EQ(countOf(R"(SELECT count(*) FROM "DAYS-OFF WEEKEND")"),
                  std::string(c.sql).find("VIEW") == std::string::npos ? 0 : 1);
    }
}

// Another program that changes only the weekend has changed the table: a write over what was read
// is refused.
TEST(WeekendTable, IsPartOfWhatAWriteOverTheRowsReadComparesWith) {
    WorkingDirectory dir;
    dir.writeDatabase(kTable);
    std::string why;
    const auto read = readStoredRows({}, why);
    ASSERT_TRUE(read) << why;
    ASSERT_TRUE(replaceWeekend(kFileName, weekendOf("Sunday")).ok());
    EXPECT_EQ(replaceRows(kFileName, read->rows, {.expected = read->fingerprint}).status,
              WriteOutcome::Status::kChanged);
    const auto reread = readStoredRows({}, why);
    EXPECT_NE(reread->fingerprint, read->fingerprint);
    EXPECT_TRUE(replaceRows(kFileName, read->rows, {.expected = reread->fingerprint}).ok());
}

// A connection that another program set up reads the weekend of the schema that holds its table.
TEST(WeekendTable, AConnectionsRowsCarryTheirSchemasWeekend) {
    WorkingDirectory dir;
    dir.writeDatabase(std::string(kTable) +
                      R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday" TEXT);
                         INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Friday'), ('Saturday');)");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const std::string attach = "ATTACH '" + dir.tablePath().string() + "' AS de";
    ASSERT_EQ(sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    const ConnectionRows read = readConnectionRows(db);
    sqlite3_close(db);
    ASSERT_EQ(read.status, ConnectionRows::Status::kRead) << read.why;
    EXPECT_EQ(read.schema, "de");
    EXPECT_EQ(read.weekend, weekendOf("Friday Saturday"));
    ASSERT_EQ(read.daysOff.size(), 1u);
    EXPECT_EQ(read.daysOff[0].description, "a Sunday");
}

}  // namespace
}  // namespace trellium::days_off
