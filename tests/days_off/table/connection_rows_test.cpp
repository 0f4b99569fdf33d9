// Reading "DAYS-OFF" through a connection that the caller owns: which table the name means, which
// tables are refused, and what the row rules make of the rows.
#include "trellium/days_off/table/connection_rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/days_off_fixture.h"

namespace trellium::days_off {
namespace {

using Status = ConnectionRows::Status;

// A connection of the test's own, closed at the end.
class Connection {
  public:
    Connection() {
        if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
            throw std::runtime_error("cannot open a connection");
        }
        // As lenient as SQLite allows: a double-quoted name that names no column is a string.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void run(const std::string& sql) const {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        const std::string why = error != nullptr ? error : "";
        sqlite3_free(error);
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << why;
    }
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

std::string table(const std::string& schema = "main") {
    return "CREATE TABLE " + schema + R"(."DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);)";
}

Date iso(const char* text) {
    const auto date = dateFromIsoText(text);
    EXPECT_TRUE(date.has_value()) << text;
    return date.value_or(Date{});
}

// The row rules applied as every reader of the table applies them: rows that name no day and
// weekend rows left out, a day listed twice described by its first row, a NULL description the
// empty kind, FALSE a day off; the listed weekdays in day order.
TEST(ConnectionRows, KeepsTheListedWeekdaysInDayOrderWithTheirKinds) {
    Connection db;
    db.run(table() + R"(INSERT INTO "DAYS-OFF" VALUES
        ('1995-07-05', 'FALSE'),
        ('1995-05-29', 'Memorial Day'),
        (NULL, 'no date'),
        (19950530, 'a number'),
        ('1995-5-31', 'too short'),
        ('1995-06-01 00:00', 'a time added'),
        (CAST('1995-06-02' AS BLOB), 'a blob'),
        ('1995-06-03', 'a Saturday'),
        ('1995-05-29', 'listed twice'),
        ('1995-07-04', NULL),
        ('1995-02-30', 'no such day');)");

    const ConnectionRows read = readConnectionRows(db.get());

    ASSERT_EQ(read.status, Status::kRead) << read.why;
    const std::vector<DayOff> expected{{iso("1995-05-29"), "Memorial Day"},
                                       {iso("1995-07-04"), ""},
                                       {iso("1995-07-05"), "Day off"}};
    EXPECT_EQ(read.daysOff, expected);
    EXPECT_EQ(read.schema, "main");
}

struct Resolution {
    const char* name;
    std::string setup;
    const char* schema;       // the one that holds the table read
    const char* description;  // of its one row
    friend void PrintTo(const Resolution& r, std::ostream* os) { *os << r.name; }
};

class ConnectionRowsResolution : public ::testing::TestWithParam<Resolution> {};

TEST_P(ConnectionRowsResolution, ReadsTheTableThatTheNameMeansOnTheConnection) {
    Connection db;
    db.run("ATTACH ':memory:' AS first; ATTACH ':memory:' AS second;");
    db.run(GetParam().setup);
    std::string seen;

    const ConnectionRows read =
        readConnectionRows(db.get(), [&seen](std::string_view schema) { seen = schema; });

    ASSERT_EQ(read.status, Status::kRead) << read.why;
    EXPECT_EQ(read.schema, GetParam().schema);
    EXPECT_EQ(seen, GetParam().schema);
    ASSERT_EQ(read.daysOff.size(), 1u);
    EXPECT_EQ(read.daysOff[0].description, GetParam().description);
}

std::string rowIn(const std::string& schema, const std::string& description) {
    return table(schema) + "INSERT INTO " + schema + R"(."DAYS-OFF" VALUES ('1995-05-29', ')" +
           description + "');";
}

INSTANTIATE_TEST_SUITE_P(
    Names, ConnectionRowsResolution,
    ::testing::Values(
        Resolution{"MainAlone", rowIn("main", "in main"), "main", "in main"},
        Resolution{"AttachedAlone", rowIn("second", "in second"), "second", "in second"},
        Resolution{"MainBeforeAttached", rowIn("second", "in second") + rowIn("main", "in main"),
                   "main", "in main"},
        Resolution{"TempBeforeMain", rowIn("main", "in main") + rowIn("temp", "in temp"), "temp",
                   "in temp"},
        Resolution{"FirstAttachedFirst", rowIn("second", "in second") + rowIn("first", "in first"),
                   "first", "in first"},
        Resolution{"NameInAnotherCase",
                   R"(CREATE TABLE "days-off" ("day-off date", "description");
                      INSERT INTO "days-off" VALUES ('1995-05-29', 'lower case');)",
                   "main", "lower case"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    std::string setup;
    const char* why;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class ConnectionRowsRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ConnectionRowsRefusal, RefusesWhatIsNoTableOfDaysOff) {
    Connection db;
    db.run(GetParam().setup);
    bool called = false;

    const ConnectionRows read =
        readConnectionRows(db.get(), [&called](std::string_view) { called = true; });

    EXPECT_EQ(read.status, Status::kOpenFailed);
    EXPECT_NE(read.why.find(GetParam().why), std::string::npos) << read.why;
    EXPECT_TRUE(read.daysOff.empty());
    EXPECT_FALSE(called);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ConnectionRowsRefusal,
    ::testing::Values(
        Refusal{"NoTable", "CREATE TABLE other (a);", R"(there is no table "DAYS-OFF")"},
        Refusal{"View",
                R"(CREATE VIEW "DAYS-OFF" AS SELECT '1995-05-29' AS "Day-Off Date",
                   'x' AS "Description";)",
                R"("DAYS-OFF" in main is a view, not a table of rows)"},
        Refusal{"TempViewOverTheTable",
                table() + R"(CREATE TEMP VIEW "DAYS-OFF" AS SELECT * FROM main."DAYS-OFF";)",
                "is a view"},
        Refusal{"VirtualTable",
                R"(CREATE VIRTUAL TABLE "DAYS-OFF" USING fts5("Day-Off Date", "Description");)",
                R"("DAYS-OFF" in main is a virtual table, not a table of rows)"},
        Refusal{"NoDescription", R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date");)",
                "no such column: Description"},
        // The test's connection reads a double-quoted name that names no column as a string;
        // the missing column must still be found missing.
        Refusal{"NoDateOnALenientConnection",
                R"(CREATE TABLE "DAYS-OFF" ("Date", "Description");
                   INSERT INTO "DAYS-OFF" VALUES ('1995-05-29', 'x');)",
                "no such column: Day-Off Date"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectionRows, AStepThatFailsIsAReadFailureWithNoRows) {
    testing::WorkingDirectory dir;
    std::vector<testing::Row> rows;
    for (int i = 0; i < 2000; ++i) {
        rows.push_back({"1995-05-29", std::string(100, 'x')});
    }
    dir.writeTable(rows);
    {
        // The last page holds rows; garbage there is found only by reading that far.
        std::fstream file(dir.tablePath(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(-4096, std::ios::end);
        file << std::string(4096, '\xff');
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dir.tablePath().c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);

    const ConnectionRows read = readConnectionRows(db.get());

    EXPECT_EQ(read.status, Status::kReadFailed);
    EXPECT_NE(read.why.find("malformed"), std::string::npos) << read.why;
    EXPECT_TRUE(read.daysOff.empty());
}

// The caller's connection takes rows of any length; the rows are held to the length that this
// module's own connections take, so that every reader reads a table alike.
TEST(ConnectionRows, ARowLongerThanTheTablesReadersTakeIsAReadFailure) {
    testing::WorkingDirectory dir;
    dir.writeTable(
        {{"1995-05-29", "Memorial Day"}, {"1995-07-04", std::string(std::size_t{2} << 20, 'x')}});
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dir.tablePath().c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);

    const ConnectionRows read = readConnectionRows(db.get());

    EXPECT_EQ(read.status, Status::kReadFailed);
    EXPECT_EQ(read.why, "a row of \"DAYS-OFF\" is longer than the 1048576 bytes a row may hold");
    EXPECT_TRUE(read.daysOff.empty());
}

TEST(ConnectionRows, LeavesNoStatementOpenOnTheConnection) {
    for (const std::string& setup :
         {table(), std::string(R"(CREATE VIEW "DAYS-OFF" AS SELECT 1;)")}) {
        Connection db;
        db.run(setup);
        [[maybe_unused]] const ConnectionRows read = readConnectionRows(db.get());
        EXPECT_EQ(sqlite3_next_stmt(db.get(), nullptr), nullptr) << setup;
    }
}

}  // namespace
}  // namespace trellium::days_off
