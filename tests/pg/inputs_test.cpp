// What the PostgreSQL functions make of NULL and of values they cannot answer for: NULL for NULL,
// the SQLite functions' answers on the example table, and for what those refuse an error with
// its SQLSTATE and the same words. And the calendar value's text, read and written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/pg/pg_session.h"
#include "trellium/library.h"

namespace trellium::testing {
namespace {

// Sends SQL to a PostgreSQL session and compares the returned text, NULL or error with what is
// expected. Fixtures that depend on trellium.days_off fill it in their constructors, so the rows
// are in place before a test body asks anything. Function calls are tried both against that table
// and with a calendar value passed as the last argument. The calendar type is then tested by
// itself: how its text is read and written back, how bad text is reported, and how a stored value
// outlives the rows it came from.
struct Case {
    std::string query;
    // std::nullopt stands for NULL; other answers are compared as text, numbers and dates
    // included.
    Value expected;  // the answer
    // GoogleTest finds this by argument-dependent lookup and prints the query as the parameter in
    // its reports.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.query; }
};

// Serves both the parameterised suite derived from it and the plain TEST_F tests below. The latter
// have no parameter, so they must not call GetParam.
class PgInputs : public ::testing::TestWithParam<Case> {
  protected:
    // Members are constructed before this body runs, so sql_ is ready for use here.
    PgInputs() {
        setDaysOff(sql_, {{"1995-05-29", "Memorial Day"}, {"1995-07-04", "Independence Day"}});
    }
    PgSession sql_;
};

// Gives the parameterised cases a suite of their own, apart from the TEST_F tests on PgInputs.
class PgAnswersOnTheExampleTable : public PgInputs {};

TEST_P(PgAnswersOnTheExampleTable, AreTheSqliteFunctionsAnswers) {
    EXPECT_EQ(sql_.value(GetParam().query), GetParam().expected);
}

// Every case in both forms: from the table, and from the calendar value.
std::vector<Case> inBothForms(const std::vector<std::pair<std::string, Value>>& cases) {
    // Each call arrives without its closing parenthesis, so that a last argument can still be
    // added: "prev_work_day(NULL" becomes "prev_work_day(NULL)" and "prev_work_day(NULL,
    // trellium.calendar())".
    std::vector<Case> both;
    for (const auto& [call, expected] : cases) {
        both.push_back({"SELECT trellium." + call + ")", expected});
        both.push_back({"SELECT trellium." + call + ", trellium.calendar())", expected});
    }
    return both;
}

// May 1995 has 23 weekdays, less Memorial Day 22, so work day 22 is May 31 and work day 23 is
// NULL; the date passed to workday_date just picks the month. July has 21 weekdays, less the 4th
// 20. Going back from Tuesday May 30 passes the holiday and the weekend to reach Friday May 26.
// Before 1000-01-01 there is no date in range to return, so prev_work_day gives NULL there, not an
// error.
INSTANTIATE_TEST_SUITE_P(Functions, PgAnswersOnTheExampleTable,
                         ::testing::ValuesIn(inBothForms({
                             {"workday_diff('1995-05-01', '1995-05-31'", "21"},
                             {"workday_diff('1995-07-05', '1995-06-30'", "-2"},
                             {"workday_number('1995-07-03'", "1"},
                             {"workday_number('1995-05-29'", "0"},
                             {"day_off_kind('1995-05-29'", "Memorial Day"},
                             {"day_off_kind('1995-05-27'", "Saturday"},
                             {"day_off_kind('1995-05-28'", "Sunday"},
                             {"day_off_kind('1995-05-30'", std::nullopt},
                             {"workday_date('1995-05-08', 1", "1995-05-01"},
                             {"workday_date('1995-05-08', 22", "1995-05-31"},
                             {"workday_date('1995-05-08', 23", std::nullopt},
                             {"workday_date('1995-05-08', 99999", std::nullopt},
                             {"workday_date('1995-05-08', 0", std::nullopt},
                             {"workday_date('1995-05-08', -1", std::nullopt},
                             {"prev_work_day('1995-07-05'", "1995-07-03"},
                             {"prev_work_day('1995-05-30'", "1995-05-26"},
                             {"prev_work_day('1000-01-01'", std::nullopt},
                             {"work_days_in_month('1995-07-31'", "20"},
                             {"workday_diff(NULL, '1995-05-31'", std::nullopt},
                             {"workday_diff('1995-05-01', NULL", std::nullopt},
                             {"workday_number(NULL", std::nullopt},
                             {"day_off_kind(NULL", std::nullopt},
                             {"workday_date(NULL, 3", std::nullopt},
                             {"workday_date('1995-05-01', NULL", std::nullopt},
                             {"prev_work_day(NULL", std::nullopt},
                             {"work_days_in_month(NULL", std::nullopt},
                         })));

// May 29 is in the table, so the NULL answer for it shows that a NULL calendar does not fall back
// to the table's rows.
TEST_F(PgInputs, ANullCalendarGivesNull) {
    EXPECT_EQ(sql_.value("SELECT trellium.workday_diff('1995-05-01', '1995-05-31', NULL)"),
              std::nullopt);
    EXPECT_EQ(sql_.value("SELECT trellium.day_off_kind('1995-05-29', NULL)"), std::nullopt);
}

// The message is a std::string because some cases build it from the function's name and the
// library's shared text.
struct Refusal {
    const char* query;
    const char* state;
    std::string message;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.query; }
};

class PgRefusals : public ::testing::TestWithParam<Refusal> {
  protected:
    // One day off is far too few to bring the 1901 to 2099 span, with more than 51,000 weekdays,
    // within the limit of 32767.
    PgRefusals() { setDaysOff(sql_, {{"1995-05-29", "Memorial Day"}}); }
    PgSession sql_;
};

TEST_P(PgRefusals, AreErrorsWithTheirStateAndWords) {
    const PgError error = sql_.error(GetParam().query);
    EXPECT_EQ(error.state, GetParam().state) << error.message;
    // The whole message must match, including the function's name in front and the date as
    // PostgreSQL writes it.
    EXPECT_EQ(error.message, GetParam().message);
}

// The dates are the nearest ones outside the accepted range, plus the two infinities, which
// PostgreSQL's date type can hold. They give 22008, datetime field overflow, while a count too
// large for the answer gives 22003, numeric value out of range.
INSTANTIATE_TEST_SUITE_P(
    Values, PgRefusals,
    ::testing::Values(
        Refusal{"SELECT trellium.workday_number('0999-12-31')", "22008",
                "workday_number: the date 0999-12-31 is not a date from 1000-01-01 to 9999-12-31"},
        Refusal{"SELECT trellium.workday_diff('1995-05-01', 'infinity')", "22008",
                "workday_diff: the end date infinity is not a date from 1000-01-01 to 9999-12-31"},
        Refusal{"SELECT trellium.day_off_kind('10000-01-01', trellium.calendar())", "22008",
                "day_off_kind: the date 10000-01-01 is not a date from 1000-01-01 to 9999-12-31"},
        Refusal{"SELECT trellium.prev_work_day('-infinity')", "22008",
                "prev_work_day: the date -infinity is not a date from 1000-01-01 to 9999-12-31"},
        Refusal{"SELECT trellium.workday_diff('1901-01-01', '2099-12-31')", "22003",
                std::string("workday_diff: ") + kTooFarApartText},
        Refusal{"SELECT trellium.workday_diff('1901-01-01', '2099-12-31', trellium.calendar())",
                "22003", std::string("workday_diff: ") + kTooFarApartText}));

// The two texts differ where reading drops, reorders or rewords something; otherwise the value
// comes back as it was given.
struct CalendarText {
    const char* text;
    const char* shown;  // as the value is written back
    friend void PrintTo(const CalendarText& c, std::ostream* os) { *os << c.text; }
};

// Leaves the days-off table alone, since these values carry their own days.
class PgCalendarTexts : public ::testing::TestWithParam<CalendarText> {
  protected:
    PgSession sql_;
};

TEST_P(PgCalendarTexts, AreReadByTheTablesRules) {
    // The parentheses keep the cast together as one operand for the second cast, to text.
    const std::string value = "(" + quoted(GetParam().text) + "::trellium.calendar)";
    EXPECT_EQ(sql_.value("SELECT " + value + "::text"), GetParam().shown);
    // What is written back reads back as the same value.
    EXPECT_EQ(sql_.value("SELECT (" + quoted(GetParam().shown) + "::trellium.calendar)::text"),
              GetParam().shown);
}

// Days are written in date order with a comma and a space between them, whatever the order and
// spacing of the input. Inside double quotes, commas and braces are ordinary characters and do not
// end an entry.
INSTANTIATE_TEST_SUITE_P(
    Texts, PgCalendarTexts,
    ::testing::Values(CalendarText{"{}", "{}"}, CalendarText{" { } ", "{}"},
                      CalendarText{R"({1995-07-04 "Independence Day",1995-05-29 "Memorial Day"})",
                                   R"({1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"})"},
                      // A Saturday changes nothing; the first of a day listed twice describes it;
                      // the word FALSE reads as "Day off".
                      CalendarText{
                          R"({1995-06-03 "Saturday", 1995-05-29 "first", 1995-05-29 "second"})",
                          R"({1995-05-29 "first"})"},
                      CalendarText{R"({1995-05-29 "FALSE", 1995-05-30 ""})",
                                   R"({1995-05-29 "Day off", 1995-05-30 ""})"},
                      CalendarText{R"({1995-05-29 "a \"quoted\" \\ kind, {with} braces"})",
                                   R"({1995-05-29 "a \"quoted\" \\ kind, {with} braces"})"}));

// Positions count from 1. In {1995-05-29 x} the brace is character 1, the date takes 2 to 11 and
// the space 12, so the fault is at 13. When the text ends too early, the position is one past its
// end: 16 for a text of 15 characters. A backslash before y is refused, while one before a quote
// or another backslash is an accepted escape.
TEST_F(PgInputs, ACalendarTextThatIsNoneIsAnErrorThatSaysWhere) {
    const struct {
        const char* text;
        const char* detail;
    } cases[] = {
        {"", "a calendar begins with \"{\""},
        {"{1995-5-29 \"x\"}",
         "a date as YYYY-MM-DD from 1000-01-01 to 9999-12-31 is expected at "
         "character 2"},
        {"{1995-05-29 x}", "the kind of day off in double quotes is expected at character 13"},
        {"{1995-05-29 \"x\\y\"}", "the kind of day off in double quotes is expected"},
        {"{1995-05-29 \"x\" 1995-05-30 \"y\"}", "\",\" or \"}\" is expected at character 17"},
        {"{1995-05-29 \"x\"", "\",\" or \"}\" is expected at character 16"},
        {"{} {}", "nothing may follow \"}\", at character 4"},
    };
    for (const auto& c : cases) {
        const PgError error = sql_.error("SELECT " + quoted(c.text) + "::trellium.calendar");
        // 22P02 is PostgreSQL's state for invalid text representation.
        EXPECT_EQ(error.state, "22P02") << c.text;
        EXPECT_EQ(error.message, "invalid input syntax for type trellium.calendar: \"" +
                                     std::string(c.text) + "\"");
        // Looks for a part of the detail, so a case can leave out the position, as the one with
        // the backslash does.
        EXPECT_NE(error.detail.find(c.detail), std::string::npos) << c.text << ": " << error.detail;
    }
}

TEST_F(PgInputs, TheCalendarOfTheTableIsItsDaysOff) {
    EXPECT_EQ(sql_.value("SELECT trellium.calendar()::text"),
              R"({1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"})");
    // An empty table must give an empty calendar, not NULL, since a NULL calendar would turn
    // answers into NULL.
    setDaysOff(sql_, {});
    EXPECT_EQ(sql_.value("SELECT trellium.calendar()::text"), "{}");
}

TEST_F(PgInputs, ACalendarStoredInATableAnswersAsTheTableDid) {
    // The calendar is copied before the table is emptied; in the other order the kept value would
    // hold no days.
    sql_.run(
        "CREATE TEMP TABLE kept AS SELECT trellium.calendar() AS c;"
        "TRUNCATE trellium.days_off");
    EXPECT_EQ(sql_.value("SELECT trellium.day_off_kind('1995-05-29', c) FROM kept"),
              "Memorial Day");
    // With its row gone, Monday May 29 is an ordinary work day to the table form, which proves
    // that the answer above came from the stored value.
    EXPECT_EQ(sql_.value("SELECT trellium.day_off_kind('1995-05-29')"), std::nullopt);
}

}  // namespace
}  // namespace trellium::testing
