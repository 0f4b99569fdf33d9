// Which state of trellium.days_off and trellium.weekend the functions answer from: one state for
// every row of a statement, read once for the statement and not for every row; and every change,
// by this session or another, by the next statement, also between two statements of a PL/pgSQL
// loop and after a subtransaction that is rolled back.
#include <gtest/gtest.h>

#include <string>

#include "tests/pg/pg_session.h"

namespace trellium::testing {
namespace {

constexpr const char* kAsk = "SELECT trellium.day_off_kind('1995-06-01')";
constexpr const char* kAdd = "INSERT INTO trellium.days_off VALUES ('1995-06-01', 'Added')";

class PgTableState : public ::testing::Test {
  protected:
    PgTableState() { setDaysOff(sql_, {{"1995-05-29", "Memorial Day"}}); }
    PgSession sql_;
};

TEST_F(PgTableState, TheNextStatementSeesAChangeOfThisSessionOrAnother) {
    PgSession other;
    EXPECT_EQ(sql_.value(kAsk), std::nullopt);
    other.run(kAdd);
    EXPECT_EQ(sql_.value(kAsk), "Added");
    sql_.run("BEGIN");
    sql_.run("DELETE FROM trellium.days_off WHERE description = 'Added'");
    EXPECT_EQ(sql_.value(kAsk), std::nullopt);
    EXPECT_EQ(sql_.value("SELECT trellium.calendar()::text"), R"({1995-05-29 "Memorial Day"})");
    sql_.run("ROLLBACK");
    EXPECT_EQ(sql_.value(kAsk), "Added");
}

TEST_F(PgTableState, TheNextStatementSeesAChangeOfTheWeekend) {
    PgSession other;
    constexpr const char* kFriday = "SELECT trellium.day_off_kind('1995-06-02')";
    EXPECT_EQ(sql_.value(kFriday), std::nullopt);
    other.run("INSERT INTO trellium.weekend VALUES ('Friday')");
    EXPECT_EQ(sql_.value(kFriday), "Friday");
    // Within a statement, the weekend it began with.
    EXPECT_EQ(sql_.rows("WITH removed AS (DELETE FROM trellium.weekend RETURNING weekday)"
                        " SELECT trellium.day_off_kind('1995-06-02'), count(*) FROM removed"),
              (ResultRows{{"Friday", "1"}}));
    EXPECT_EQ(sql_.value(kFriday), std::nullopt);
}

TEST_F(PgTableState, EveryRowOfAStatementSeesTheStateItBeganWith) {
    // The insert is part of the statement, which does not see its own change.
    EXPECT_EQ(sql_.rows("WITH added AS (" + std::string(kAdd) +
                        " RETURNING day) SELECT trellium.day_off_kind(day),"
                        " trellium.day_off_kind(day, (SELECT trellium.calendar())) FROM added"),
              (ResultRows{{std::nullopt, std::nullopt}}));
    EXPECT_EQ(sql_.value(kAsk), "Added");
}

// In PL/pgSQL an expression such as an assignment keeps its state from one run to the next within
// a transaction: the days read for one run must not answer the next when the table has changed.
TEST_F(PgTableState, APlpgsqlLoopSeesTheChangeOfTheIterationBefore) {
    sql_.run("CREATE TEMP TABLE seen (at integer, kind text)");
    sql_.run(R"(
        DO $$
        DECLARE
            kind text;
        BEGIN
            FOR i IN 1..3 LOOP
                kind := trellium.day_off_kind('1995-06-01');
                INSERT INTO seen VALUES (i, kind);
                INSERT INTO trellium.days_off VALUES ('1995-06-01', 'Added ' || i)
                    ON CONFLICT (day) DO UPDATE SET description = EXCLUDED.description;
            END LOOP;
        END $$)");
    EXPECT_EQ(sql_.rows("SELECT at, kind FROM seen ORDER BY at"),
              (ResultRows{{"1", std::nullopt}, {"2", "Added 1"}, {"3", "Added 2"}}));
}

TEST_F(PgTableState, ARolledBackSubtransactionTakesItsChangeAlong) {
    sql_.run("CREATE TEMP TABLE seen (at integer, kind text)");
    sql_.run(R"(
        DO $$
        DECLARE
            kind text;
        BEGIN
            FOR i IN 1..2 LOOP
                BEGIN
                    IF i = 1 THEN
                        INSERT INTO trellium.days_off VALUES ('1995-06-01', 'Added');
                    END IF;
                    kind := trellium.day_off_kind('1995-06-01');
                    IF i = 1 THEN
                        RAISE EXCEPTION 'undo, having seen %', kind;
                    END IF;
                    INSERT INTO seen VALUES (i, kind);
                EXCEPTION WHEN raise_exception THEN
                    INSERT INTO seen VALUES (i, SQLERRM);
                END;
            END LOOP;
        END $$)");
    EXPECT_EQ(sql_.rows("SELECT at, kind FROM seen ORDER BY at"),
              (ResultRows{{"1", "undo, having seen Added"}, {"2", std::nullopt}}));
}

TEST_F(PgTableState, AStatementReadsTheTableOnce) {
    sql_.run("SET max_parallel_workers_per_gather = 0");
    sql_.run("BEGIN");
    const auto scans = [&] {
        return std::stoi(sql_.value("SELECT seq_scan + coalesce(idx_scan, 0)"
                                    " FROM pg_stat_xact_user_tables"
                                    " WHERE relid = 'trellium.days_off'::regclass")
                             .value_or("-1"));
    };
    const int before = scans();
    // Three calls of three functions on each of 365 rows.
    EXPECT_EQ(sql_.rows("SELECT count(trellium.day_off_kind(d)), sum(trellium.workday_number(d)),"
                        " count(trellium.workday_diff(d, d + 1, (SELECT trellium.calendar())))"
                        " FROM (SELECT date '1995-01-01' + i AS d"
                        " FROM generate_series(0, 364) AS i) AS days"),
              (ResultRows{{"106", "2930", "365"}}));
    EXPECT_EQ(scans(), before + 1);
    sql_.run("ROLLBACK");
}

}  // namespace
}  // namespace trellium::testing
