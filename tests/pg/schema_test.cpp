// The extension's schema is its own: a schema named trellium that another role made first, with a
// function of the extension's name in it, is refused by CREATE EXTENSION, which installs nothing;
// an empty one of the installing role is taken. And a calendar stored out of line answers each
// row with its own days, however often the same call site sees it.
#include <gtest/gtest.h>

#include <string>

#include "tests/pg/pg_session.h"

namespace trellium::testing {
namespace {

constexpr const char* kDatabase = "trellium_schema";

class PgSchema : public ::testing::Test {
  protected:
    void SetUp() override {
        cleanUp();
        server_.run("CREATE DATABASE " + std::string(kDatabase));
        server_.run("CREATE ROLE trellium_mallory");
        server_.run("GRANT CREATE ON DATABASE " + std::string(kDatabase) + " TO trellium_mallory");
    }
    void TearDown() override { cleanUp(); }
    void cleanUp() {
        server_.run("DROP DATABASE IF EXISTS " + std::string(kDatabase) + " WITH (FORCE)");
        server_.run("DROP ROLE IF EXISTS trellium_mallory");
    }
    PgSession server_;
};

TEST_F(PgSchema, ASchemaThatAnotherRoleMadeIsRefused) {
    PgSession owner(Server::kCoordinator, kDatabase);
    // The other role, as it would be in its own session.
    owner.run(
        "SET ROLE trellium_mallory;"
        "CREATE SCHEMA trellium;"
        "CREATE FUNCTION trellium.workday_diff(text, text) RETURNS integer"
        " AS 'SELECT 999' LANGUAGE sql;"
        "RESET ROLE");
    const PgError refused = owner.error("CREATE EXTENSION trellium");
    EXPECT_EQ(refused.state, "42501");
    EXPECT_NE(refused.message.find("the schema trellium belongs to the role trellium_mallory"),
              std::string::npos)
        << refused.message;
    EXPECT_EQ(owner.value("SELECT count(*) FROM pg_extension WHERE extname = 'trellium'"), "0");
    EXPECT_EQ(owner.value("SELECT trellium.workday_diff('1995-05-01', '1995-05-31')"), "999");

    // The same schema given to the installing role still holds a function: refused too.
    owner.run("ALTER SCHEMA trellium OWNER TO CURRENT_USER");
    const PgError held = owner.error("CREATE EXTENSION trellium");
    EXPECT_NE(held.message.find("the schema trellium holds 1 objects already"), std::string::npos)
        << held.message;

    // Emptied, it is the extension's, as pg_dump's restore makes it first.
    owner.run("DROP FUNCTION trellium.workday_diff(text, text)");
    owner.run("CREATE EXTENSION trellium");
    EXPECT_EQ(owner.value("SELECT trellium.workday_diff('1995-05-01', '1995-05-31')"), "22");
}

// Three large calendars, stored out of line uncompressed, each listing 7/4/1995 as its own: one
// call site over their rows gives each its own kind, and the same stored value handed to every row
// of a query answers as the table form does.
TEST_F(PgSchema, ACalendarStoredOutOfLineAnswersEachRowWithItsOwnDays) {
    PgSession sql(Server::kCoordinator, kDatabase);
    sql.run("CREATE EXTENSION trellium");
    sql.run(
        "CREATE TABLE cals (id integer, c trellium.calendar);"
        "ALTER TABLE cals ALTER COLUMN c SET STORAGE external;");
    for (const char* kind : {"First", "Second", "Third"}) {
        // Every Monday of 1900 to 2099 but 7/4/1995's week, and that day with the row's kind.
        sql.run(
            std::string("INSERT INTO cals SELECT count(*) OVER () + (SELECT count(*) FROM cals),"
                        " ('{' || string_agg(d::text || ' \"closed\"', ', ') ||"
                        " ', 1995-07-04 \"") +
            kind +
            "\"}')::trellium.calendar FROM (SELECT d::date FROM generate_series('1900-01-01',"
            " '2099-12-31', interval '7 days') AS d WHERE d::date NOT BETWEEN '1995-07-01'"
            " AND '1995-07-07') AS days");
    }
    EXPECT_EQ(sql.value("SELECT pg_column_size(c) > 2000 FROM cals LIMIT 1"), "t");
    const ResultRows kinds = sql.rows(
        "SELECT trellium.day_off_kind('1995-07-04', c), trellium.workday_diff('1995-07-01',"
        " '1995-07-31', c) FROM cals ORDER BY id");
    EXPECT_EQ(kinds, (ResultRows{{"First", "16"}, {"Second", "16"}, {"Third", "16"}}));
    // One stored value for every row of a query.
    sql.run(
        "CREATE TABLE dates AS SELECT d::date AS d FROM generate_series('1995-07-01',"
        " '1995-07-31', interval '1 day') AS d");
    EXPECT_EQ(
        sql.value("SELECT string_agg(coalesce(trellium.day_off_kind(d, (SELECT c FROM cals"
                  " WHERE id = 2)), '-'), ',' ORDER BY d) FROM dates WHERE d <= '1995-07-04'"),
        "Saturday,Sunday,-,Second");
}

}  // namespace
}  // namespace trellium::testing
