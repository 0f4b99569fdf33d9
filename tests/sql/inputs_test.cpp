// What the SQL functions make of NULL, of values that name no date or number, and of tables they
// cannot read: NULL for NULL, and otherwise an SQL error that says what was wrong, never a value
// that could pass for an answer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/sql/sql_session.h"
#include "tests/support/days_off_fixture.h"
#include "trellium/library.h"

namespace trellium::testing {
namespace {

// Each suite pairs queries with the text expected of them, and one test body runs once for each
// pair. Where the example table is needed, the fixture writes it to a working directory before the
// test body opens a Session on that file. The table faults do without the fixture: they start from
// a Session given no file and build their own schema in it. Answers are compared whole, errors by
// a part of their message.
struct Case {
    const char* query;
    Value expected;  // the answer; for the failures, a part of the message
    // GoogleTest finds this by argument-dependent lookup and names a failing case by its query.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.query; }
};

// The table is written in the constructor, so it exists before a test opens its Session, and each
// test gets a fresh one. The empty classes derived from this give each TEST_P a suite name, and so
// a list of cases, of its own.
class SqlInputs : public ::testing::TestWithParam<Case> {
  protected:
    SqlInputs() { dir_.writeTable(kExampleRows); }
    WorkingDirectory dir_;
};

class NullInputs : public SqlInputs {};

// The second session has no days-off table, which is an error for a call with valid arguments, as
// TableFaults shows. NULL from it therefore means that the arguments were looked at before the
// table.
TEST_P(NullInputs, GiveNullWithoutReadingTheTable) {
    Session withTable(dir_.tablePath());
    Session withoutTable;
    EXPECT_EQ(withTable.value(GetParam().query), std::nullopt);
    EXPECT_EQ(withoutTable.value(GetParam().query), std::nullopt);
}

// The expected value stays empty, as the test compares with NULL itself. The case with '5/1/1995'
// fixes the precedence: a NULL in one argument wins over a malformed date in the other.
INSTANTIATE_TEST_SUITE_P(Functions, NullInputs,
                         ::testing::Values(Case{"SELECT workday_diff(NULL, '1995-05-31')", {}},
                                           Case{"SELECT workday_diff('1995-05-01', NULL)", {}},
                                           Case{"SELECT workday_number(NULL)", {}},
                                           Case{"SELECT day_off_kind(NULL)", {}},
                                           Case{"SELECT workday_date(NULL, 3)", {}},
                                           Case{"SELECT workday_date('1995-05-01', NULL)", {}},
                                           Case{"SELECT workday_date('5/1/1995', NULL)", {}},
                                           Case{"SELECT prev_work_day(NULL)", {}},
                                           Case{"SELECT work_days_in_month(NULL)", {}}));

class Answers : public SqlInputs {};

TEST_P(Answers, AreTheseOnTheExampleTable) {
    Session sql(dir_.tablePath());
    EXPECT_EQ(sql.value(GetParam().query), GetParam().expected);
}

// May 1995 has 23 weekdays, less Memorial Day 22: work day 22 is the 31st and 23 gives NULL. The
// difference from the 1st to the 31st is 21, since the first day is not counted. A later start
// counts negatively: from July 5 back over July 3 to June 30 is -2, the 4th being off. The day
// before 1000-01-01 is outside the accepted dates, hence NULL.
INSTANTIATE_TEST_SUITE_P(
    Functions, Answers,
    ::testing::Values(Case{"SELECT workday_diff('1995-05-01', '1995-05-31')", "21"},
                      Case{"SELECT workday_diff('1995-07-05', '1995-06-30')", "-2"},
                      Case{"SELECT typeof(workday_diff('1995-05-01', '1995-05-01'))", "integer"},
                      Case{"SELECT workday_number('1995-07-03')", "1"},
                      Case{"SELECT workday_number('1995-05-29')", "0"},
                      Case{"SELECT day_off_kind('1995-05-29')", "Memorial Day"},
                      Case{"SELECT day_off_kind('1995-05-27')", "Saturday"},
                      Case{"SELECT day_off_kind('1995-05-28')", "Sunday"},
                      Case{"SELECT day_off_kind('1995-05-30')", std::nullopt},
                      Case{"SELECT workday_date('1995-05-08', 1)", "1995-05-01"},
                      Case{"SELECT workday_date('1995-05-08', 22)", "1995-05-31"},
                      Case{"SELECT workday_date('1995-05-08', 23)", std::nullopt},
                      Case{"SELECT workday_date('1995-05-08', 99999)", std::nullopt},
                      Case{"SELECT workday_date('1995-05-08', 0)", std::nullopt},
                      Case{"SELECT workday_date('1995-05-08', -1)", std::nullopt},
                      Case{"SELECT workday_date('1995-05-08', '3')", "1995-05-03"},
                      Case{"SELECT workday_date('1995-05-08', 3.0)", "1995-05-03"},
                      Case{"SELECT prev_work_day('1995-07-05')", "1995-07-03"},
                      Case{"SELECT prev_work_day('1995-05-30')", "1995-05-26"},
                      Case{"SELECT prev_work_day('1000-01-01')", std::nullopt},
                      Case{"SELECT work_days_in_month('1995-07-31')", "20"}));

class BadInputs : public SqlInputs {};

// The expected text is dereferenced unchecked, so each case here must have one.
TEST_P(BadInputs, AreErrorsThatNameTheValue) {
    Session sql(dir_.tablePath());
    const std::string error = sql.error(GetParam().query);
    EXPECT_NE(error.find(*GetParam().expected), std::string::npos) << error;
}

// A value must have the right type as well as the right look: the blob spells a valid date in its
// 10 bytes and is still refused. 1995-02-30 has the right form but is no day of the calendar. In
// the last case both dates are valid and only their distance is refused.
INSTANTIATE_TEST_SUITE_P(
    Values, BadInputs,
    ::testing::Values(
        Case{"SELECT workday_diff('5/1/1995', '1995-05-31')",
             "workday_diff: the start date '5/1/1995' is not a date as YYYY-MM-DD"},
        Case{"SELECT workday_diff('1995-05-01', '1995-5-31')",
             "workday_diff: the end date '1995-5-31' is not a date"},
        Case{"SELECT workday_number('1995-02-30')", "workday_number: the date '1995-02-30' is"},
        Case{"SELECT workday_number('')", "the date '' is not a date"},
        Case{"SELECT day_off_kind(19950529)", "day_off_kind: the date 19950529 is not a date"},
        Case{"SELECT day_off_kind(julianday('1995-05-29'))", "is not a date"},
        Case{"SELECT prev_work_day('1995-05-30 10:00:00')", "'1995-05-30 10:00:00' is not"},
        Case{"SELECT work_days_in_month(CAST('1995-05-01' AS BLOB))", "a blob of 10 bytes"},
        Case{"SELECT workday_date('0999-12-31', 1)", "'0999-12-31' is not a date"},
        Case{"SELECT workday_date('1995-05-01', 'two')",
             "workday_date: the work-day number 'two' is not a whole number"},
        Case{"SELECT workday_date('1995-05-01', 2.5)", "2.5 is not a whole number"},
        Case{"SELECT workday_diff('1901-01-01', '2099-12-31')", kTooFarApartText}));

// The name also becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TableFault {
    const char* name;
    const char* setup;
    const char* message;
    friend void PrintTo(const TableFault& f, std::ostream* os) { *os << f.name; }
};

class TableFaults : public ::testing::TestWithParam<TableFault> {};

TEST_P(TableFaults, AreErrorsOfEveryFunction) {
    Session sql;
    sql.run(GetParam().setup);
    // Every argument here is valid, so an error can come only from the table.
    for (const char* query :
         {"SELECT workday_diff('1995-05-01', '1995-05-31')", "SELECT workday_number('1995-05-01')",
          "SELECT day_off_kind('1995-05-01')", "SELECT workday_date('1995-05-01', 1)",
          "SELECT prev_work_day('1995-05-01')", "SELECT work_days_in_month('1995-05-01')"}) {
        const std::string error = sql.error(query);
        EXPECT_NE(error.find(GetParam().message), std::string::npos) << query << ": " << error;
    }
}

// The view offers both columns under their right names, so it is refused for being a view.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableFaults,
    ::testing::Values(
        TableFault{"None", "CREATE TABLE other (a)",
                   R"(Failed to open the Days-Off table. There is no table "DAYS-OFF".)"},
        TableFault{"View",
                   R"(CREATE VIEW "DAYS-OFF" AS SELECT '1995-05-29' AS "Day-Off Date",
                      'x' AS "Description")",
                   R"(Failed to open the Days-Off table. "DAYS-OFF" in main is a view)"},
        TableFault{"NoDescription", R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date"))",
                   "no such column: Description"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trellium::testing
