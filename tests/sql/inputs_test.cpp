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

// One query with its outcome, shared by the three suites below. The suite that a case is listed
// under decides how its second member is read.
struct Case {
    const char* query;
    // NullInputs never looks at this member, and its cases leave it empty. For Answers an empty
    // value means that the query must give NULL. A BadInputs case must hold text, since that test
    // dereferences it without checking.
    Value expected;  // the answer; for the failures, a part of the message
    // GoogleTest finds this overload through the argument's type and names a failing case by its
    // query. Without it the struct would be printed as raw bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.query; }
};

// An INSTANTIATE_TEST_SUITE_P list belongs to one suite name, so each kind of expectation gets its
// own derived class. A case placed in one list is then not run against the test body of another.
class SqlInputs : public ::testing::TestWithParam<Case> {
  protected:
    // GoogleTest builds a new fixture for every case, so each query meets a freshly written table,
    // and no case depends on the order of the others.
    SqlInputs() { dir_.writeTable(kExampleRows); }
    WorkingDirectory dir_;
};

class NullInputs : public SqlInputs {};

// The same query runs in two sessions, one on the example table and one that has no days-off table
// at all. TableFaults shows that reading a missing table is an error, so a NULL from the second
// session proves that the arguments were looked at before the table.
TEST_P(NullInputs, GiveNullWithoutReadingTheTable) {
    Session withTable(dir_.tablePath());
    Session withoutTable;
    EXPECT_EQ(withTable.value(GetParam().query), std::nullopt);
    EXPECT_EQ(withoutTable.value(GetParam().query), std::nullopt);
}

// Several cases pair a NULL with a value that is an error by itself, such as '5/1/1995' or 'x',
// and there the NULL stands to the right of it. They pass only if all arguments are checked for
// NULL before the first one is parsed. A function that parsed from left to right would report the
// bad date instead.
INSTANTIATE_TEST_SUITE_P(Functions, NullInputs,
                         ::testing::Values(Case{"SELECT workday_diff(NULL, '1995-05-31')", {}},
                                           Case{"SELECT workday_diff('1995-05-01', NULL)", {}},
                                           Case{"SELECT workday_number(NULL)", {}},
                                           Case{"SELECT day_off_kind(NULL)", {}},
                                           Case{"SELECT workday_date(NULL, 3)", {}},
                                           Case{"SELECT workday_date('1995-05-01', NULL)", {}},
                                           Case{"SELECT workday_date('5/1/1995', NULL)", {}},
                                           Case{"SELECT prev_work_day(NULL)", {}},
                                           Case{"SELECT work_days_in_month(NULL)", {}},
                                           Case{"SELECT workday_add(NULL, 1)", {}},
                                           Case{"SELECT workday_add('1995-05-01', NULL)", {}},
                                           Case{"SELECT workday_add(NULL, 1, 'forward')", {}},
                                           Case{"SELECT workday_add('1995-05-01', 1, NULL)", {}},
                                           Case{"SELECT workday_add('5/1/1995', 1, NULL)", {}},
                                           Case{"SELECT workday_add('1995-05-01', 'x', NULL)",
                                                {}}));

class Answers : public SqlInputs {};

// The session hands back every value as text, so "21" would match an integer and a string alike.
// The typeof cases in the list are there to pin down the SQL type.
TEST_P(Answers, AreTheseOnTheExampleTable) {
    Session sql(dir_.tablePath());
    EXPECT_EQ(sql.value(GetParam().query), GetParam().expected);
}

// A count leaves out its start and takes in its end. May 1995 has 23 weekdays, less Memorial Day
// 22, so from 5/1 to 5/31 it is 21. From 7/5 back to 6/30 it is -2, for 7/3 and 7/5 with 7/4 off.
// Work day 22 of May is therefore 5/31, and 23 gives NULL: a whole number that the month does not
// reach is no error. The strings '2' and '3' and the reals 2.0 and 3.0 pass as whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Functions, Answers,
    ::testing::Values(
        Case{"SELECT workday_diff('1995-05-01', '1995-05-31')", "21"},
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
        Case{"SELECT work_days_in_month('1995-07-31')", "20"},
        // Saturday 5/27/1995, before Memorial Day: workday does not count the start,
        // the others roll it to a work day first; modified rolls stay in its month
        // (Saturday 9/30/1995, Saturday 7/1/1995 before Independence Day).
        Case{"SELECT workday_add('1995-05-27', 1)", "1995-05-30"},
        Case{"SELECT workday_add('1995-05-27', 0)", "1995-05-27"},
        Case{"SELECT workday_add('1995-05-27', 1, 'workday')", "1995-05-30"},
        Case{"SELECT workday_add('1995-05-27', 1, 'forward')", "1995-05-31"},
        Case{"SELECT workday_add('1995-05-27', 1, 'following')", "1995-05-31"},
        Case{"SELECT workday_add('1995-05-27', 1, 'backward')", "1995-05-30"},
        Case{"SELECT workday_add('1995-05-27', 1, 'preceding')", "1995-05-30"},
        Case{"SELECT workday_add('1995-05-27', 0, 'forward')", "1995-05-30"},
        Case{"SELECT workday_add('1995-05-27', 0, 'backward')", "1995-05-26"},
        Case{"SELECT workday_add('1995-09-30', 0, 'forward')", "1995-10-02"},
        Case{"SELECT workday_add('1995-09-30', 0, 'modifiedfollowing')", "1995-09-29"},
        Case{"SELECT workday_add('1995-05-27', 0, 'modifiedfollowing')", "1995-05-30"},
        Case{"SELECT workday_add('1995-07-01', 0, 'backward')", "1995-06-30"},
        Case{"SELECT workday_add('1995-07-01', 0, 'modifiedpreceding')", "1995-07-03"},
        Case{"SELECT workday_add('1995-07-01', 1, 'modifiedpreceding')", "1995-07-05"},
        Case{"SELECT workday_add('1995-07-03', 1, 'raise')", "1995-07-05"},
        Case{"SELECT workday_add('1995-07-05', -1)", "1995-07-03"},
        Case{"SELECT workday_add('1995-07-05', -2, 'forward')", "1995-06-30"},
        Case{"SELECT workday_add('1995-05-01', 22)", "1995-06-01"},
        Case{"SELECT workday_add('1995-05-01', '2')", "1995-05-03"},
        Case{"SELECT workday_add('1995-05-01', 2.0)", "1995-05-03"},
        Case{"SELECT typeof(workday_add('1995-05-01', 2))", "text"},
        Case{"SELECT workday_add('2099-12-30', 1)", "2099-12-31"},
        Case{"SELECT workday_add('1900-01-02', -1)", "1900-01-01"}));

// When several arguments are bad, the error names the first in the order start date, number, roll
// rule. The cases with 'sideways' fix this order by adding a bad date or a bad number before it.
// Roll names must match in case, and a blob is refused even when its bytes spell a valid date or
// rule.
class BadInputs : public SqlInputs {};

TEST_P(BadInputs, AreErrorsThatNameTheValue) {
    Session sql(dir_.tablePath());
    const std::string error = sql.error(GetParam().query);
    // Only a part of the message has to match, so most cases can quote just the words that matter
    // to them. Those that begin with the function's name also check that the error says which
    // function failed.
    EXPECT_NE(error.find(*GetParam().expected), std::string::npos) << error;
}

// The last cases guard the arithmetic on large numbers. 2147483648 is one more than a 32-bit int
// holds, so narrowing it would turn it negative and walk the wrong way. The lowest 64-bit number
// has no positive counterpart in its own type, yet the message must print 9223372036854775808. The
// start must lie within the table's years as well: 5 work days before 1/4/2100 would, by weekends
// alone, land on 12/28/2099, but the call is refused, as is a step of 0 from 12/29/1899.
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
        Case{"SELECT workday_diff('1901-01-01', '2099-12-31')", kTooFarApartText},
        Case{"SELECT workday_add('5/1/1995', 1)",
             "workday_add: the start date '5/1/1995' is not a date as YYYY-MM-DD"},
        Case{"SELECT workday_add('5/1/1995', 'x', 'sideways')", "the start date '5/1/1995'"},
        Case{"SELECT workday_add('1995-05-01', 1.5)",
             "workday_add: the number of work days 1.5 is not a whole number"},
        Case{"SELECT workday_add('1995-05-01', 'one', 'sideways')",
             "the number of work days 'one' is not a whole number"},
        Case{"SELECT workday_add('1995-05-01', 1, 'sideways')",
             "workday_add: the roll rule 'sideways' is not one of workday, forward (following), "
             "backward (preceding), modifiedfollowing, modifiedpreceding, raise"},
        Case{"SELECT workday_add('1995-05-01', 1, 'Forward')", "the roll rule 'Forward' is not"},
        Case{"SELECT workday_add('1995-05-01', 1, 2)", "the roll rule 2 is not one of"},
        Case{"SELECT workday_add('1995-05-01', 1, CAST('raise' AS BLOB))",
             "the roll rule a blob of 5 bytes is not one of"},
        Case{"SELECT workday_add('1995-05-29', 1, 'raise')",
             "workday_add: 5/29/1995 is no work day (Memorial Day), and the roll rule raise "
             "takes only a work day."},
        Case{"SELECT workday_add('1995-05-28', 0, 'raise')", "(Sunday), and the roll rule raise"},
        Case{"SELECT workday_add('2099-12-20', 12)",
             "workday_add: 12 work days after 12/20/2099 reach beyond the days the days-off "
             "table is kept for, 1/1/1900 to 12/31/2099."},
        Case{"SELECT workday_add('1900-01-01', -1, 'forward')",
             "workday_add: 1 work day before 1/1/1900 reaches beyond"},
        Case{"SELECT workday_add('1899-12-29', 0)", "0 work days after 12/29/1899 reach beyond"},
        Case{"SELECT workday_add('2100-01-04', -5, 'backward')",
             "5 work days before 1/4/2100 reach beyond"},
        Case{"SELECT workday_add('1995-05-01', 9223372036854775807)",
             "workday_add: 9223372036854775807 work days after 5/1/1995 reach beyond"},
        Case{"SELECT workday_add('1995-05-01', -9223372036854775807 - 1, 'raise')",
             "workday_add: 9223372036854775808 work days before 5/1/1995 reach beyond"},
        Case{"SELECT workday_add('1995-05-01', 2147483648)",
             "2147483648 work days after 5/1/1995 reach beyond"},
        Case{"SELECT workday_add('1995-05-01', -2147483648)",
             "2147483648 work days before 5/1/1995 reach beyond"}));

// A schema that the functions must refuse, with a part of the error it has to cause.
struct TableFault {
    // This becomes the last part of the test's name, so it must be unique in the list and hold
    // only letters, digits or underscores.
    const char* name;
    // This may hold several statements, which run in a session that starts without a days-off
    // table.
    const char* setup;
    const char* message;
    friend void PrintTo(const TableFault& f, std::ostream* os) { *os << f.name; }
};

class TableFaults : public ::testing::TestWithParam<TableFault> {};

TEST_P(TableFaults, AreErrorsOfEveryFunction) {
    Session sql;
    sql.run(GetParam().setup);
    // The arguments are all valid here, so an error can come only from the table. The queries
    // share one session, so the fault must be reported again on each call, and a failed read must
    // not leave behind something that a later function answers from.
    for (const char* query :
         {"SELECT workday_diff('1995-05-01', '1995-05-31')", "SELECT workday_number('1995-05-01')",
          "SELECT day_off_kind('1995-05-01')", "SELECT workday_date('1995-05-01', 1)",
          "SELECT prev_work_day('1995-05-01')", "SELECT work_days_in_month('1995-05-01')",
          "SELECT workday_add('1995-05-01', 1)", "SELECT workday_add('1995-05-01', 1, 'raise')"}) {
        const std::string error = sql.error(query);
        EXPECT_NE(error.find(GetParam().message), std::string::npos) << query << ": " << error;
    }
}

// Each fault could pass for a usable table if it were not checked. The view has the right columns.
// SQLite can take a double-quoted name that matches no column for a string literal, so the missing
// column has to surface as an error. 'Friday' beside 'Fridy' must not quietly become a weekend of
// Friday alone. The short names 'Mon' to 'Sun' count as days, and all seven together are refused,
// because a search for the next work day would find none.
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
                   "no such column: Description"},
        TableFault{"WeekendOfNoDay",
                   R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description");
                      CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday");
                      INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Friday'), ('Fridy'))",
                   R"("DAYS-OFF WEEKEND" holds "Fridy", which names no day of the week)"},
        TableFault{"WeekendOfEveryDay",
                   R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description");
                      CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday");
                      INSERT INTO "DAYS-OFF WEEKEND" VALUES ('Mon'), ('Tue'), ('Wed'), ('Thu'),
                          ('Fri'), ('Sat'), ('Sun'))",
                   "names all seven days of the week, which leaves no work day"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trellium::testing
