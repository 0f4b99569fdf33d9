// ALTER EXTENSION trellium UPDATE: a database made with the script of the version before (kept in
// pg/extension) keeps answering with this module before it is updated, and once updated holds
// what a database made afresh holds, object for object, with its rows and the calendar values it
// stored, which answer as they did.
#include <gtest/gtest.h>

#include <string>

#include "tests/pg/pg_session.h"

namespace trellium::testing {
namespace {

constexpr const char* kUpdated = "trellium_updated";
constexpr const char* kFresh = "trellium_fresh";

// What the extension is made of, each read the same way in both databases, without the numbers
// (oids) that differ between them.
constexpr const char* kObjects[] = {
    // Its members.
    "SELECT pg_describe_object(classid, objid, objsubid) FROM pg_depend"
    " WHERE refclassid = 'pg_extension'::regclass AND deptype = 'e'"
    " AND refobjid = (SELECT oid FROM pg_extension WHERE extname = 'trellium') ORDER BY 1",
    // Its functions: arguments, result, volatility, parallel safety, strictness, symbol, rights.
    "SELECT p.oid::regprocedure::text, p.prorettype::regtype::text, p.provolatile, p.proparallel,"
    " p.proisstrict, p.prosrc, p.probin, p.proacl::text FROM pg_proc p"
    " WHERE p.pronamespace = 'trellium'::regnamespace ORDER BY 1",
    // Its tables and their columns, and who may read them.
    "SELECT c.relname, c.relkind, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull,"
    " c.relacl::text FROM pg_class c LEFT JOIN pg_attribute a ON a.attrelid = c.oid"
    " AND a.attnum > 0 AND NOT a.attisdropped"
    " WHERE c.relnamespace = 'trellium'::regnamespace ORDER BY 1, 3",
    "SELECT conrelid::regclass::text, conname, pg_get_constraintdef(oid) FROM pg_constraint"
    " WHERE connamespace = 'trellium'::regnamespace ORDER BY 1, 2",
    // Its type.
    "SELECT typname, typlen, typalign, typstorage, typinput::text, typoutput::text FROM pg_type"
    " WHERE typnamespace = 'trellium'::regnamespace ORDER BY 1",
    // The tables that pg_dump keeps the rows of, and the schema's rights.
    "SELECT extversion, extconfig::regclass[]::text, extcondition::text FROM pg_extension"
    " WHERE extname = 'trellium'",
    "SELECT nspacl::text FROM pg_namespace WHERE nspname = 'trellium'",
    // The comments on them.
    "SELECT pg_describe_object(d.classoid, d.objoid, d.objsubid), d.description"
    " FROM pg_description d JOIN pg_depend e ON e.classid = d.classoid AND e.objid = d.objoid"
    " AND e.deptype = 'e' AND e.refobjid = (SELECT oid FROM pg_extension"
    " WHERE extname = 'trellium') ORDER BY 1",
};

class PgUpdate : public ::testing::Test {
  protected:
    void SetUp() override { dropDatabases(); }
    void TearDown() override { dropDatabases(); }
    void dropDatabases() {
        for (const char* database : {kUpdated, kFresh}) {
            server_.run("DROP DATABASE IF EXISTS " + std::string(database) + " WITH (FORCE)");
        }
    }
    PgSession server_;
};

TEST_F(PgUpdate, ADatabaseOfTheVersionBeforeUpdatesToWhatAFreshOneHolds) {
    server_.run("CREATE DATABASE " + std::string(kUpdated));
    server_.run("CREATE DATABASE " + std::string(kFresh));
    PgSession updated(Server::kCoordinator, kUpdated);
    updated.run("CREATE EXTENSION trellium VERSION '0.3.0'");
    updated.run(
        "INSERT INTO trellium.days_off VALUES ('1995-05-29', 'Memorial Day');"
        "CREATE TABLE kept AS SELECT trellium.calendar() AS c");
    // This module answers for the objects of 0.3.0, under the weekend that version had.
    constexpr const char* kAnswers =
        "SELECT trellium.day_off_kind('1995-05-27'), trellium.workday_diff('1995-05-01',"
        " '1995-05-31'), trellium.day_off_kind('1995-05-29', c), c::text FROM kept";
    const ResultRows before{{"Saturday", "21", "Memorial Day", R"({1995-05-29 "Memorial Day"})"}};
    EXPECT_EQ(updated.rows(kAnswers), before);

    updated.run("ALTER EXTENSION trellium UPDATE");

    PgSession fresh(Server::kCoordinator, kFresh);
    fresh.run("CREATE EXTENSION trellium");
    EXPECT_EQ(updated.value("SELECT extversion FROM pg_extension WHERE extname = 'trellium'"),
              "0.4.0");
    for (const char* query : kObjects) {
        const ResultRows objects = fresh.rows(query);
        EXPECT_FALSE(objects.empty()) << query;
        EXPECT_EQ(updated.rows(query), objects) << query;
    }
    // The rows and the stored value answer as before, and the new function and table are there.
    EXPECT_EQ(updated.rows(kAnswers), before);
    EXPECT_EQ(updated.value("SELECT trellium.workday_add('1995-05-26', 1, c) FROM kept"),
              "1995-05-30");
    updated.run("INSERT INTO trellium.weekend VALUES ('Friday'), ('Saturday')");
    EXPECT_EQ(updated.value("SELECT trellium.workday_add('1995-05-25', 1)"), "1995-05-28");
    EXPECT_EQ(updated.value("SELECT trellium.day_off_kind('1995-05-26', c) FROM kept"),
              std::nullopt);
}

}  // namespace
}  // namespace trellium::testing
