// Where a schema may hold the work-day functions: views and triggers, which a user runs, may use
// them (also with trusted_schema off, as for a database file from someone else); a generated
// column or an index may not, because what they store would go stale when the days-off table
// changes. SQLite lets a CHECK constraint use any function, as PostgreSQL does: it is checked
// against the days off of the moment a row is written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/sql/sql_session.h"
#include "tests/support/days_off_fixture.h"

namespace trellium::testing {
namespace {

constexpr const char* kTickets = R"(
    CREATE TABLE tickets (id INTEGER PRIMARY KEY, opened TEXT, closed TEXT);
    INSERT INTO tickets VALUES (1, '1995-05-01', '1995-05-31'), (2, '1995-07-05', '1995-06-30');
)";

class SqlSchemaUses : public ::testing::Test {
  protected:
    SqlSchemaUses() { dir_.writeTable(kExampleRows); }
    WorkingDirectory dir_;
};

TEST_F(SqlSchemaUses, AViewOfTicketsWithTheirWorkDayAgeFollowsTheTable) {
    Session sql(dir_.tablePath());
    sql.run("PRAGMA trusted_schema = OFF");
    sql.run(kTickets);
    sql.run(
        "CREATE VIEW ticket_ages AS SELECT id, workday_diff(opened, closed) AS age,"
        " day_off_kind('1995-06-01') AS kind FROM tickets");
    EXPECT_EQ(sql.rows("SELECT age, kind FROM ticket_ages ORDER BY id"),
              (ResultRows{{"21", std::nullopt}, {"-2", std::nullopt}}));
    sql.run(R"(INSERT INTO "DAYS-OFF" VALUES ('1995-06-01', 'Added'))");
    EXPECT_EQ(sql.rows("SELECT age, kind FROM ticket_ages ORDER BY id"),
              (ResultRows{{"21", "Added"}, {"-2", "Added"}}));
}

TEST_F(SqlSchemaUses, AViewStoredInTheFileWorksInANewConnection) {
    {
        Session sql(dir_.tablePath());
        sql.run(kTickets);
        sql.run(
            "CREATE VIEW ticket_ages AS SELECT id, workday_diff(opened, closed) AS age FROM "
            "tickets");
    }
    Session sql(dir_.tablePath());
    sql.run("PRAGMA trusted_schema = OFF");
    EXPECT_EQ(sql.rows("SELECT age FROM ticket_ages ORDER BY id"), (ResultRows{{"21"}, {"-2"}}));
}

TEST_F(SqlSchemaUses, ATriggerFillsInTheWorkDayAge) {
    Session sql(dir_.tablePath());
    sql.run("PRAGMA trusted_schema = OFF");
    sql.run(kTickets);
    sql.run(
        "ALTER TABLE tickets ADD COLUMN age INTEGER;"
        "CREATE TRIGGER age_on_close AFTER UPDATE OF closed ON tickets BEGIN"
        "  UPDATE tickets SET age = workday_diff(NEW.opened, NEW.closed) WHERE id = NEW.id;"
        " END");
    sql.run("UPDATE tickets SET closed = '1995-07-07' WHERE id = 2");
    EXPECT_EQ(sql.rows("SELECT id, age FROM tickets ORDER BY id"),
              (ResultRows{{"1", std::nullopt}, {"2", "2"}}));
    // A date the function refuses fails the statement that fired the trigger, and changes nothing.
    EXPECT_NE(sql.error("UPDATE tickets SET closed = '7/7/1995' WHERE id = 2").find("workday_diff"),
              std::string::npos);
    EXPECT_EQ(sql.value("SELECT closed || ' ' || age FROM tickets WHERE id = 2"), "1995-07-07 2");
}

TEST_F(SqlSchemaUses, ACheckConstraintIsCheckedAgainstTheDaysOffOfTheWrite) {
    Session sql(dir_.tablePath());
    sql.run("CREATE TABLE shifts (d TEXT CHECK (workday_number(d) > 0))");
    sql.run("INSERT INTO shifts VALUES ('1995-05-30')");
    EXPECT_NE(sql.error("INSERT INTO shifts VALUES ('1995-05-29')").find("CHECK constraint failed"),
              std::string::npos);
    sql.run(R"(DELETE FROM "DAYS-OFF" WHERE "Day-Off Date" = '1995-05-29')");
    sql.run("INSERT INTO shifts VALUES ('1995-05-29')");
    EXPECT_EQ(sql.value("SELECT count(*) FROM shifts"), "2");
}

struct StoredUse {
    const char* name;
    const char* setup;  // what SQLite takes, if anything, before the use that it refuses
    const char* sql;
    friend void PrintTo(const StoredUse& u, std::ostream* os) { *os << u.name; }
};

class SqlStoredUses : public SqlSchemaUses, public ::testing::WithParamInterface<StoredUse> {};

TEST_P(SqlStoredUses, AreRefused) {
    Session sql(dir_.tablePath());
    sql.run(kTickets);
    sql.run(GetParam().setup);
    const std::string error = sql.error(GetParam().sql);
    EXPECT_NE(error.find("non-deterministic"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, SqlStoredUses,
    ::testing::Values(
        StoredUse{"GeneratedColumn", "",
                  "CREATE TABLE t (a TEXT, b TEXT, age AS (workday_diff(a, b)))"},
        StoredUse{"StoredGeneratedColumn", "",
                  "CREATE TABLE t (a TEXT, b TEXT, age INTEGER AS (workday_diff(a, b)) STORED)"},
        StoredUse{"Index", "", "CREATE INDEX by_age ON tickets (workday_diff(opened, closed))"},
        StoredUse{
            "PartialIndex", "",
            "CREATE INDEX open_on_work_days ON tickets (id) WHERE workday_number(opened) > 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trellium::testing
