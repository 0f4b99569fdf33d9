// The weekend that the SQL functions answer under is the one kept beside the "DAYS-OFF" table
// they read: "DAYS-OFF WEEKEND" of the same schema, whichever schema the connection resolves the
// table in (temp, main, or a DAYS-OFF.DB attached), and never a weekend table of another schema;
// Saturday and Sunday where that schema has none. A change of it shows in the next statement.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/sql/sql_session.h"
#include "tests/support/days_off_fixture.h"

namespace trellium::testing {
namespace {

// What every schema's weekend shows in: the kinds of Friday 6/2/1995, Saturday 6/3/1995 and
// Sunday 6/4/1995, and the work days from Thursday 6/1/1995 on.
constexpr const char* kAsk =
    "SELECT day_off_kind('1995-06-02'), day_off_kind('1995-06-03'), day_off_kind('1995-06-04'),"
    " workday_add('1995-06-01', 1)";
const std::vector<Value> kFridaySaturday{"Friday", "Saturday", std::nullopt, "1995-06-04"};
const std::vector<Value> kSaturdaySunday{std::nullopt, "Saturday", "Sunday", "1995-06-02"};
const std::vector<Value> kSunday{std::nullopt, std::nullopt, "Sunday", "1995-06-02"};

struct Schemas {
    const char* name;
    const char* file;  // what DAYS-OFF.DB holds, attached as days_off
    const char* main;  // what the connection's own database holds, and its temp schema
    std::vector<Value> expected;
    friend void PrintTo(const Schemas& s, std::ostream* os) { *os << s.name; }
};

class SqlWeekendOfTheSchema : public ::testing::TestWithParam<Schemas> {};

TEST_P(SqlWeekendOfTheSchema, IsTheOneBesideTheTableRead) {
    WorkingDirectory dir;
    dir.writeDatabase(GetParam().file);
    Session sql;
    sql.run("ATTACH '" + dir.tablePath().string() + "' AS days_off");
    sql.run(GetParam().main);
    EXPECT_EQ(sql.rows(kAsk), ResultRows{GetParam().expected});
}

// A day may be named in any case, or by its first three letters, and more than once.
constexpr const char* kFileWithFridaySaturday = R"(
    CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);
    CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday" TEXT);
    INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Friday'), ('saturday'), ('Fri'))";
constexpr const char* kFileWithoutWeekend =
    R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT))";

INSTANTIATE_TEST_SUITE_P(
    Schemas, SqlWeekendOfTheSchema,
    ::testing::Values(
        Schemas{"AttachedWithItsWeekend", kFileWithFridaySaturday, "SELECT 1", kFridaySaturday},
        // The weekend table of main is no weekend of the attached table.
        Schemas{"AttachedWithoutWeekend", kFileWithoutWeekend,
                R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday");
                   INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Sunday'))",
                kSaturdaySunday},
        // main comes first: its table, and its weekend (none), not the attached one's.
        Schemas{"MainBeforeTheAttached", kFileWithFridaySaturday,
                R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description"))", kSaturdaySunday},
        Schemas{"MainWithItsWeekend", kFileWithFridaySaturday,
                R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description");
                   CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday");
                   INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Sunday'))",
                kSunday},
        // temp comes before them all, with its own weekend.
        Schemas{"TempWithItsWeekend", kFileWithFridaySaturday,
                R"(CREATE TEMP TABLE "DAYS-OFF" ("Day-Off Date", "Description");
                   CREATE TEMP TABLE "DAYS-OFF WEEKEND" ("Weekday");
                   INSERT INTO temp."DAYS-OFF WEEKEND" VALUES ('Sun'))",
                kSunday},
        Schemas{"TempWithoutWeekend", kFileWithFridaySaturday,
                R"(CREATE TEMP TABLE "DAYS-OFF" ("Day-Off Date", "Description"))",
                kSaturdaySunday}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlWeekend, AChangeShowsInTheNextStatement) {
    WorkingDirectory dir;
    dir.writeDatabase(kFileWithoutWeekend);
    Session sql(dir.tablePath());
    Session other(dir.tablePath());
    EXPECT_EQ(sql.rows(kAsk), ResultRows{kSaturdaySunday});
    // Another connection's change, then this one's own.
    other.run(R"(CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday" TEXT);
                 INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Friday'), ('Saturday'))");
    EXPECT_EQ(sql.rows(kAsk), ResultRows{kFridaySaturday});
    sql.run(R"(DELETE FROM "DAYS-OFF WEEKEND" WHERE "Weekday" != 'Sunday';
               INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Sunday'))");
    EXPECT_EQ(sql.rows(kAsk), ResultRows{kSunday});
    other.run(R"(DROP TABLE "DAYS-OFF WEEKEND")");
    EXPECT_EQ(sql.rows(kAsk), ResultRows{kSaturdaySunday});
}

}  // namespace
}  // namespace trellium::testing
