// What the PostgreSQL functions make of NULL and of values they cannot answer for: NULL for NULL,
// the SQLite functions' answers on the example table, and for what those refuse an error with
// its SQLSTATE and the same words. The weekend that trellium.weekend names, and one it cannot.
// And the calendar value's text, read and written, and its payload of either format.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/pg/pg_session.h"
#include "trellium/library.h"

namespace trellium::testing {
namespace {

// Sends SQL to a live server and compares the text, NULL or error that comes back with what is
// written here. Fixtures open a session and, where answers depend on the tables, first rewrite
// trellium.days_off and trellium.weekend. Those rows are committed and outlast the session, so a
// test that reads the tables must set them itself and cannot run beside another that rewrites
// them. Parameterized suites run one statement or value per case; the plain tests change the
// tables midway and ask again, to tell answers taken from the tables from answers taken from a
// calendar value.
struct Case {
    std::string query;
    Value expected;  // the answer
    // GoogleTest finds this by argument-dependent lookup and prints the query as the parameter of
    // a failing case, in place of the raw bytes of the struct.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.query; }
};

// Serves plain TEST_F tests as well as parameterized ones. A TEST_F test on it must not call
// GetParam(), since it has no parameter.
class PgInputs : public ::testing::TestWithParam<Case> {
  protected:
    // The member sql_ is connected before this body runs. Leaving out the weekend argument empties
    // trellium.weekend, which means Saturday and Sunday, so a weekend left by an earlier test does
    // not leak in.
    PgInputs() {
        setDaysOff(sql_, {{"1995-05-29", "Memorial Day"}, {"1995-07-04", "Independence Day"}});
    }
    PgSession sql_;
};

// A suite of its own for the parameterized test, so that the cases multiply only that test and the
// TEST_F tests of PgInputs run once each.
class PgAnswersOnTheExampleTable : public PgInputs {};

// An expected nullopt stands for NULL. A failed query also yields nullopt from value(), but it has
// recorded a failure by then, so an error cannot pass for NULL.
TEST_P(PgAnswersOnTheExampleTable, AreTheSqliteFunctionsAnswers) {
    EXPECT_EQ(sql_.value(GetParam().query), GetParam().expected);
}

// Every case in both forms: from the table, and from the calendar value.
std::vector<Case> inBothForms(const std::vector<std::pair<std::string, Value>>& cases) {
    // The calls arrive without their closing parenthesis, so that either ")" or a further argument
    // can follow: "workday_number('1995-07-03'" becomes "workday_number('1995-07-03')" and
    // "workday_number('1995-07-03', trellium.calendar())".
    std::vector<Case> both;
    for (const auto& [call, expected] : cases) {
        both.push_back({"SELECT trellium." + call + ")", expected});
        // trellium.calendar() is built from the same tables the short form reads, so one expected
        // answer serves both.
        both.push_back({"SELECT trellium." + call + ", trellium.calendar())", expected});
    }
    return both;
}

// May 1995 has 23 weekdays, 22 without Memorial Day; the difference from the 1st to the 31st
// leaves out one end, hence 21, and there is no 23rd work day. From Saturday 1995-05-27, one work
// day on is Tuesday the 30th; 'forward' first rolls to the 30th and then steps to the 31st, while
// 'backward' rolls to Friday the 26th and steps to the 30th. 'modifiedfollowing' turns back from
// 1995-09-30 because rolling forward would enter October. NULL wins over a bad roll rule, as the
// last case shows.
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
                             // As workday_add in SQLite (tests/sql/inputs_test.cpp).
                             {"workday_add('1995-05-27', 1", "1995-05-30"},
                             {"workday_add('1995-05-27', 0", "1995-05-27"},
                             {"workday_add('1995-05-27', 1, 'workday'", "1995-05-30"},
                             {"workday_add('1995-05-27', 1, 'forward'", "1995-05-31"},
                             {"workday_add('1995-05-27', 1, 'following'", "1995-05-31"},
                             {"workday_add('1995-05-27', 1, 'backward'", "1995-05-30"},
                             {"workday_add('1995-05-27', 1, 'preceding'", "1995-05-30"},
                             {"workday_add('1995-09-30', 0, 'modifiedfollowing'", "1995-09-29"},
                             {"workday_add('1995-07-01', 0, 'modifiedpreceding'", "1995-07-03"},
                             {"workday_add('1995-07-03', 1, 'raise'", "1995-07-05"},
                             {"workday_add('1995-07-05', -2, 'forward'", "1995-06-30"},
                             {"workday_add('2099-12-30', 1", "2099-12-31"},
                             {"workday_add(NULL, 1", std::nullopt},
                             {"workday_add('1995-05-01', NULL", std::nullopt},
                             {"workday_add('1995-05-01', 1, NULL", std::nullopt},
                             {"workday_add(NULL, 1, 'sideways'", std::nullopt},
                         })));

TEST_F(PgInputs, ANullCalendarGivesNull) {
    EXPECT_EQ(sql_.value("SELECT trellium.workday_diff('1995-05-01', '1995-05-31', NULL)"),
              std::nullopt);
    EXPECT_EQ(sql_.value("SELECT trellium.day_off_kind('1995-05-29', NULL)"), std::nullopt);
    // The third argument may be a roll rule or a calendar, so the NULL is cast to say which is
    // meant. A bare NULL would be taken as text, the roll rule.
    EXPECT_EQ(sql_.value("SELECT trellium.workday_add('1995-05-29', 1, NULL::trellium.calendar)"),
              std::nullopt);
    // With the roll rule given, the fourth place can only be the calendar's, and the bare NULL
    // needs no cast.
    EXPECT_EQ(sql_.value("SELECT trellium.workday_add('1995-05-29', 1, 'forward', NULL)"),
              std::nullopt);
}

// The message is a std::string, unlike the other two, because some cases join it from a function
// name and kTooFarApartText. A pointer into such a temporary would dangle.
struct Refusal {
    const char* query;
    const char* state;
    std::string message;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.query; }
};

class PgRefusals : public ::testing::TestWithParam<Refusal> {
  protected:
    // Memorial Day alone is enough here: it supplies the description quoted in the refusal of
    // 'raise' on 1995-05-29, and Sunday comes from the default weekend.
    PgRefusals() { setDaysOff(sql_, {{"1995-05-29", "Memorial Day"}}); }
    PgSession sql_;
};

// The whole primary message must match, not a part of it. If the statement succeeds, error()
// records that and returns empty fields, so the comparisons below fail as well.
TEST_P(PgRefusals, AreErrorsWithTheirStateAndWords) {
    const PgError error = sql_.error(GetParam().query);
    EXPECT_EQ(error.state, GetParam().state) << error.message;
    EXPECT_EQ(error.message, GetParam().message);
}

// Two ranges are at work: dates outside the years 1000 to 9999 are refused outright, while
// workday_add also needs its start and result within 1900 to 2099, even for 0 days. From Sunday
// 2099-12-20 only 9 work days remain, so 12 are too many. The start date is checked before the
// roll rule, as infinity with 'sideways' shows. The newline in 'Forward\n' is neither trimmed nor
// echoed, but shown as "?". The count -2147483648 must be reported as 2147483648, which a 32-bit
// signed integer cannot hold.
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
                "22003", std::string("workday_diff: ") + kTooFarApartText},
        Refusal{"SELECT trellium.workday_add('0999-12-31', 1)", "22008",
                "workday_add: the start date 0999-12-31 is not a date from 1000-01-01 to "
                "9999-12-31"},
        Refusal{"SELECT trellium.workday_add('infinity', 1, 'sideways', trellium.calendar())",
                "22008",
                "workday_add: the start date infinity is not a date from 1000-01-01 to 9999-12-31"},
        Refusal{"SELECT trellium.workday_add('1995-05-01', 1, 'sideways')", "22023",
                "workday_add: the roll rule 'sideways' is not one of workday, forward "
                "(following), backward (preceding), modifiedfollowing, modifiedpreceding, raise"},
        Refusal{"SELECT trellium.workday_add('1995-05-01', 1, E'Forward\\n', trellium.calendar())",
                "22023",
                "workday_add: the roll rule 'Forward?' is not one of workday, forward "
                "(following), backward (preceding), modifiedfollowing, modifiedpreceding, raise"},
        Refusal{"SELECT trellium.workday_add('1995-05-29', 1, 'raise')", "22023",
                "workday_add: 5/29/1995 is no work day (Memorial Day), and the roll rule raise "
                "takes only a work day."},
        Refusal{"SELECT trellium.workday_add('1995-05-28', 0, 'raise', trellium.calendar())",
                "22023",
                "workday_add: 5/28/1995 is no work day (Sunday), and the roll rule raise takes "
                "only a work day."},
        Refusal{"SELECT trellium.workday_add('2099-12-20', 12)", "22008",
                "workday_add: 12 work days after 12/20/2099 reach beyond the days the days-off "
                "table is kept for, 1/1/1900 to 12/31/2099."},
        Refusal{"SELECT trellium.workday_add('1899-12-29', 0, trellium.calendar())", "22008",
                "workday_add: 0 work days after 12/29/1899 reach beyond the days the days-off "
                "table is kept for, 1/1/1900 to 12/31/2099."},
        Refusal{"SELECT trellium.workday_add('1995-05-01', -2147483648, 'raise')", "22008",
                "workday_add: 2147483648 work days before 5/1/1995 reach beyond the days the "
                "days-off table is kept for, 1/1/1900 to 12/31/2099."},
        Refusal{"SELECT trellium.workday_add('1995-05-01', 2147483647, trellium.calendar())",
                "22008",
                "workday_add: 2147483647 work days after 5/1/1995 reach beyond the days the "
                "days-off table is kept for, 1/1/1900 to 12/31/2099."}));

// A calendar literal as someone might type it, paired with the one form the server writes for it.
// The two differ wherever reading sorts, drops or renames something.
struct CalendarText {
    const char* text;
    const char* shown;  // as the value is written back
    friend void PrintTo(const CalendarText& c, std::ostream* os) { *os << c.text; }
};

// Sets no days off, since a calendar read from text takes its days and its weekend from that text
// and not from the tables.
class PgCalendarTexts : public ::testing::TestWithParam<CalendarText> {
  protected:
    PgSession sql_;
};

// The input goes through the type's reader and writer once, then the written form goes through
// both again. For " { } " the first pass gives "{}" and the second must leave "{}" alone.
TEST_P(PgCalendarTexts, AreReadByTheTablesRules) {
    const std::string value = "(" + quoted(GetParam().text) + "::trellium.calendar)";
    EXPECT_EQ(sql_.value("SELECT " + value + "::text"), GetParam().shown);
    // What is written back reads back as the same value.
    EXPECT_EQ(sql_.value("SELECT (" + quoted(GetParam().shown) + "::trellium.calendar)::text"),
              GetParam().shown);
}

// Days come out in date order whatever order they were given in. Which days are dropped depends on
// the value's own weekend: 1995-06-04, a Sunday, is kept under Friday and Saturday, while
// 1995-06-02, a Friday, goes. In the seven-digit form the last digit is Sunday. An empty
// description stays empty; it is not turned into "Day off".
INSTANTIATE_TEST_SUITE_P(
    Texts, PgCalendarTexts,
    ::testing::Values(
        CalendarText{"{}", "{}"}, CalendarText{" { } ", "{}"},
        CalendarText{R"({1995-07-04 "Independence Day",1995-05-29 "Memorial Day"})",
                     R"({1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"})"},
        // A Saturday changes nothing; the first of a day listed twice describes it;
        // the word FALSE reads as "Day off".
        CalendarText{R"({1995-06-03 "Saturday", 1995-05-29 "first", 1995-05-29 "second"})",
                     R"({1995-05-29 "first"})"},
        CalendarText{R"({1995-05-29 "FALSE", 1995-05-30 ""})",
                     R"({1995-05-29 "Day off", 1995-05-30 ""})"},
        CalendarText{R"({1995-05-29 "a \"quoted\" \\ kind, {with} braces"})",
                     R"({1995-05-29 "a \"quoted\" \\ kind, {with} braces"})"},
        // A weekend day changes nothing; the weekend of Saturday and Sunday is
        // written as the text was before it could be named.
        CalendarText{R"({weekend: fri, SAT; 1995-06-02 "a Friday", 1995-06-04 "a Sunday"})",
                     R"({weekend: Friday Saturday; 1995-06-04 "a Sunday"})"},
        CalendarText{"{weekend: 0000001}", "{weekend: Sunday}"},
        CalendarText{R"({weekend: Saturday Sunday; 1995-05-29 "x"})", R"({1995-05-29 "x"})"}));

TEST_F(PgInputs, ACalendarTextThatIsNoneIsAnErrorThatSaysWhere) {
    // The detail is a fragment that the server's detail must contain. Positions count from 1, so
    // in {1995-05-29 x} the brace is 1, the date 2 to 11, the space 12 and the x 13. A text that
    // ends too early is reported one past its end: 16 for the 15 characters of the unclosed case.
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
        {"{weekend: Fridy}",
         "the weekend named at character 11: \"Fridy\" is no day of the week (Monday to Sunday)"},
        {"{weekend: Mon Tue Wed Thu Fri Sat Sun}",
         "the weekend named at character 11: a weekend of all seven days leaves no work day"},
    };
    // One test runs all the texts, so each check names its text on failure; otherwise the output
    // would not tell which one went wrong.
    for (const auto& c : cases) {
        const PgError error = sql_.error("SELECT " + quoted(c.text) + "::trellium.calendar");
        EXPECT_EQ(error.state, "22P02") << c.text;
        EXPECT_EQ(error.message, "invalid input syntax for type trellium.calendar: \"" +
                                     std::string(c.text) + "\"");
        EXPECT_NE(error.detail.find(c.detail), std::string::npos) << c.text << ": " << error.detail;
    }
}

// One session asks again after each change of the tables, so a calendar remembered from an earlier
// call would fail here. In the last step 1995-06-01 is left out because Thursday has become a
// weekend day.
TEST_F(PgInputs, TheCalendarOfTheTableIsItsDaysOff) {
    EXPECT_EQ(sql_.value("SELECT trellium.calendar()::text"),
              R"({1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"})");
    setDaysOff(sql_, {});
    EXPECT_EQ(sql_.value("SELECT trellium.calendar()::text"), "{}");
    // With the weekend of trellium.weekend, whose days the days off leave out.
    setDaysOff(sql_, {{"1995-05-29", "Memorial Day"}, {"1995-06-01", "a Thursday"}},
               {"Thursday", "Friday"});
    EXPECT_EQ(sql_.value("SELECT trellium.calendar()::text"),
              R"({weekend: Thursday Friday; 1995-05-29 "Memorial Day"})");
}

// The weekend of trellium.weekend in the functions that read it, and that of a calendar value in
// those that take one, whatever the table says: Friday and Saturday here.
TEST_F(PgInputs, TheWeekendIsTheTablesOrTheCalendarsOwn) {
    // One row asks eight functions at once. Each %1 marks where a calendar argument goes, or
    // nothing for the form that reads the tables.
    constexpr const char* kAsk =
        "SELECT trellium.day_off_kind('1995-06-02'%1), trellium.day_off_kind('1995-06-04'%1),"
        " trellium.workday_add('1995-06-01', 1%1), trellium.workday_diff('1995-06-01',"
        " '1995-06-03'%1), trellium.work_days_in_month('1995-06-01'%1),"
        " trellium.workday_number('1995-06-04'%1), trellium.workday_date('1995-06-01', 2%1),"
        " trellium.prev_work_day('1995-06-04'%1)";
    const auto ask = [&](const std::string& calendar) {
        std::string query = kAsk;
        // Searches from the start after every replacement, so it ends only if the calendar text
        // itself contains no %1.
        for (std::size_t at; (at = query.find("%1")) != std::string::npos;) {
            query.replace(at, 2, calendar);
        }
        return sql_.rows(query);
    };
    // June 1995 starts on a Thursday and has five Fridays and four Saturdays, so 30 - 9 = 21 work
    // days. Friday the 2nd and Saturday the 3rd are off, which makes Sunday the 4th the second
    // work day, the day after Thursday the 1st in work days, and puts 0 work days between the 1st
    // and the 3rd.
    const ResultRows fridaySaturday{
        {"Friday", std::nullopt, "1995-06-04", "0", "21", "2", "1995-06-04", "1995-06-01"}};
    // The same dates with four Saturdays and four Sundays off give 30 - 8 = 22. Every column
    // differs from the row above, so no function can use the wrong weekend unnoticed. The
    // fixture's days off lie in May and July and do not touch these counts.
    const ResultRows saturdaySunday{
        {std::nullopt, "Sunday", "1995-06-02", "1", "22", "0", "1995-06-02", "1995-06-02"}};
    EXPECT_EQ(ask(""), saturdaySunday);
    // A text after the number of work days is a roll rule: a calendar written out is cast.
    EXPECT_EQ(ask(", '{weekend: Friday Saturday}'::trellium.calendar"), fridaySaturday);
    setDaysOff(sql_, {}, {"Friday", "Saturday"});
    EXPECT_EQ(ask(""), fridaySaturday);
    // The calendar made from the tables carries their weekend along with their days off.
    EXPECT_EQ(ask(", trellium.calendar()"), fridaySaturday);
    // A calendar that names no weekend means Saturday and Sunday, not whatever trellium.weekend
    // holds at the moment.
    EXPECT_EQ(ask(", '{}'::trellium.calendar"), saturdaySunday);
}

TEST_F(PgInputs, AWeekendTableThatLeavesNoWorkDayIsRefused) {
    // Six weekend days are still allowed. Only Sundays are left to work, and June 1995 has four:
    // the 4th, 11th, 18th and 25th.
    setDaysOff(sql_, {}, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    EXPECT_EQ(sql_.value("SELECT trellium.work_days_in_month('1995-06-01')"), "4");
    // The insert itself succeeds, as each row is valid alone. The refusal comes when a function
    // reads the table and finds no day left.
    sql_.run("INSERT INTO trellium.weekend VALUES ('Sunday')");
    for (const char* query :
         {"SELECT trellium.work_days_in_month('1995-06-01')",
          "SELECT trellium.workday_add('1995-06-01', 1)", "SELECT trellium.calendar()"}) {
        const PgError error = sql_.error(query);
        EXPECT_EQ(error.state, "22000") << query;
        EXPECT_EQ(error.message,
                  "trellium.weekend names all seven days of the week, which leaves no work day")
            << query;
    }
    // The calendar forms answer from their value.
    EXPECT_EQ(sql_.value("SELECT trellium.work_days_in_month('1995-06-01', '{}')"), "22");
    // Only days of the week, by their names, and each once.
    EXPECT_EQ(sql_.error("INSERT INTO trellium.weekend VALUES ('Fri')").state, "23514");
    // Friday is still in the table from the start of this test, so this is a unique violation,
    // where the abbreviation above fails the check constraint.
    EXPECT_EQ(sql_.error("INSERT INTO trellium.weekend VALUES ('Friday')").state, "23505");
}

// The payload as stored: the weekend of Saturday and Sunday in the bytes of format 1, as values
// stored before a weekend could be chosen hold them, which still read; another weekend in format
// 2. Seen through casts to and from bytea that the test makes for a moment.
TEST_F(PgInputs, APayloadOfEitherFormatReads) {
    // A cast WITHOUT FUNCTION relabels the bytes without converting them, so the test sees and
    // supplies the stored payload itself, past the text reader. The transaction stays open across
    // the following calls, which keeps the casts, and the later change of the tables, from
    // outlasting the test.
    sql_.run(
        "BEGIN;"
        "CREATE CAST (bytea AS trellium.calendar) WITHOUT FUNCTION;"
        "CREATE CAST (trellium.calendar AS bytea) WITHOUT FUNCTION");
    // Memorial Day and Independence Day in the bytes of format 1 (calendar_value_test.cpp lays
    // the format out field by field).
    const std::string formatOne =
        "'\\x0100000002000000cdd334f1128cbed43f240000632400000c000000"
        "1c0000004d656d6f7269616c20446179496e646570656e64656e636520446179'::bytea";
    EXPECT_EQ(sql_.value("SELECT (" + formatOne + "::trellium.calendar)::text"),
              R"({1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"})");
    // Compares every byte: the value built now from the fixture's two days must equal the older
    // payload, not merely read alike.
    EXPECT_EQ(sql_.value("SELECT trellium.calendar()::bytea = " + formatOne), "t");
    // The payload lists only the two holidays, so Saturday has to come from the weekend that
    // format 1 implies.
    EXPECT_EQ(sql_.value("SELECT trellium.day_off_kind('1995-05-27', " + formatOne +
                         "::trellium.calendar)"),
              "Saturday");
    EXPECT_EQ(sql_.value("SELECT substr(trellium.calendar()::bytea, 1, 4)"), "\\x01000000");
    setDaysOff(sql_, {{"1995-05-29", "Memorial Day"}}, {"Friday", "Saturday"});
    // substr counts from 1, so the second piece starts after the first sixteen bytes. The leading
    // four bytes are the format number, low byte first: 01000000 above, 02000000 here.
    EXPECT_EQ(sql_.value("SELECT substr(trellium.calendar()::bytea, 1, 4) ||"
                         " substr(trellium.calendar()::bytea, 17, 4)"),
              "\\x0200000060000000");
    // Takes a format 2 payload out to bytes and back, and then reads it as text.
    EXPECT_EQ(sql_.value("SELECT (trellium.calendar()::bytea::trellium.calendar)::text"),
              R"({weekend: Friday Saturday; 1995-05-29 "Memorial Day"})");
    // A byte changed is refused, not read as other days.
    const PgError damaged = sql_.error(
        "SELECT trellium.day_off_kind('1995-05-29', overlay(trellium.calendar()::bytea"
        " PLACING '\\x01' FROM 17 FOR 1)::trellium.calendar)");
    EXPECT_EQ(damaged.state, "XX001");
    EXPECT_EQ(damaged.message, "the calendar value is damaged");
    // The refused statement has aborted the transaction, and the server would reject further
    // queries until it ends. That is why the damaged value is tried last.
    sql_.run("ROLLBACK");
}

TEST_F(PgInputs, ACalendarStoredInATableAnswersAsTheTableDid) {
    // The copy must be made before the TRUNCATE, or it would hold no days. A temporary table
    // belongs to this session and goes with it, so nothing has to be dropped.
    sql_.run(
        "CREATE TEMP TABLE kept AS SELECT trellium.calendar() AS c;"
        "TRUNCATE trellium.days_off");
    EXPECT_EQ(sql_.value("SELECT trellium.day_off_kind('1995-05-29', c) FROM kept"),
              "Memorial Day");
    // 1995-05-29 is a Monday, a day off only through its row. NULL here proves that the row is
    // gone and that the answer above came from the stored value.
    EXPECT_EQ(sql_.value("SELECT trellium.day_off_kind('1995-05-29')"), std::nullopt);
}

}  // namespace
}  // namespace trellium::testing
