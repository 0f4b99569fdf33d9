// workdays add, next and previous, one date or a batch: the date some work days on under each roll
// rule, the boxes of the answers there are none of, and the refusals of what is typed wrongly.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_host.h"
#include "tests/tools/workdays/workdays_runner.h"
#include "trellium/calendar/date.h"
#include "trellium/library_handle.h"

namespace trellium::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kRaiseBox =
    "Oops...: 7/4/1995 is no work day (Independence Day), and the roll rule raise takes only a "
    "work day.";

struct Answer {
    Lines args;
    const char* out;  // the date, or "" for none
    const char* box;  // the box on standard error, or ""
};

// On the table that lists only Monday 5/29/1995 and Tuesday 7/4/1995; 7/1/1995 and 9/30/1995
// are Saturdays.
const std::vector<Answer> kAnswers{
    // The spreadsheet's rule: the start is not counted, whatever day it is; 0 gives it back.
    {{"add", "5/26/1995", "1"}, "5/30/1995", ""},
    {{"add", "5/30/1995", "-1"}, "5/26/1995", ""},
    {{"add", "7/1/1995", "0"}, "7/1/1995", ""},
    {{"add", "7/1/1995", "1"}, "7/3/1995", ""},
    {{"add", "7/1/1995", "-1"}, "6/30/1995", ""},
    {{"add", "12/29/1995", "1"}, "1/1/1996", ""},
    {{"add", "1/1/1996", "-1"}, "12/29/1995", ""},
    {{"next", "7/3/1995"}, "7/5/1995", ""},
    {{"next", "7/1/1995"}, "7/3/1995", ""},
    {{"previous", "7/5/1995"}, "7/3/1995", ""},
    {{"previous", "7/1/1995"}, "6/30/1995", ""},
    // numpy's rules: the start rolled to a work day first, then counted from.
    {{"add", "7/1/1995", "1", "--roll", "forward"}, "7/5/1995", ""},
    {{"add", "7/1/1995", "1", "--roll", "following"}, "7/5/1995", ""},
    {{"add", "7/1/1995", "-1", "--roll", "backward"}, "6/29/1995", ""},
    {{"add", "7/1/1995", "0", "--roll", "preceding"}, "6/30/1995", ""},
    {{"add", "7/1/1995", "0", "--roll", "modifiedpreceding"}, "7/3/1995", ""},
    {{"add", "9/30/1995", "0", "--roll", "modifiedfollowing"}, "9/29/1995", ""},
    {{"add", "9/30/1995", "0", "--roll", "forward"}, "10/2/1995", ""},
    {{"add", "7/5/1995", "2", "--roll", "raise"}, "7/7/1995", ""},
    {{"add", "7/4/1995", "1", "--roll", "raise"}, "", kRaiseBox},
    {{"add", "7/1/1995", "0", "--roll=workday"}, "7/1/1995", ""},
    // Answers beyond the table's days.
    {{"add", "12/30/2099", "1"}, "12/31/2099", ""},
    {{"add", "12/30/2099", "5"},
     "",
     "Oops...: 5 work days after 12/30/2099 reach beyond the days the days-off table is kept for, "
     "1/1/1900 to 12/31/2099."},
    {{"previous", "1/1/1900"},
     "",
     "Oops...: 1 work day before 1/1/1900 reaches beyond the days the days-off table is kept for, "
     "1/1/1900 to 12/31/2099."},
    {{"add", "5/8/1995", "-2147483648", "--roll", "backward"},
     "",
     "Oops...: 2147483648 work days before 5/8/1995 reach beyond the days the days-off table is "
     "kept for, 1/1/1900 to 12/31/2099."},
};

class WorkdaysAddTest : public ::testing::Test {
  protected:
    void SetUp() override { dir.writeTable(kExampleRows); }
    WorkingDirectory dir;
};

// An answer is one line; no answer is an empty line, with the box that says why, and status 1.
TEST_F(WorkdaysAddTest, EachRuleGivesItsDate) {
    for (const Answer& a : kAnswers) {
        SCOPED_TRACE(::testing::PrintToString(a.args));
        const ProgramRun run = runWorkdays(a.args);
        EXPECT_EQ(run.out, std::string(a.out) + "\n");
        EXPECT_EQ(run.err, *a.box == '\0' ? "" : std::string(a.box) + "\n");
        EXPECT_EQ(run.exitCode, *a.box == '\0' ? 0 : 1);
    }
}

// With --json, one object: the date or null, and the boxes shown.
TEST_F(WorkdaysAddTest, JsonGivesTheResultAndTheBoxes) {
    const std::vector<std::pair<Lines, std::string>> cases{
        {{"add", "--json", "5/26/1995", "1"}, R"({"result":"5/30/1995","boxes":[]})"},
        {{"next", "--json", "7/3/1995"}, R"({"result":"7/5/1995","boxes":[]})"},
        {{"add", "7/4/1995", "1", "--roll", "raise", "--json"},
         R"({"result":null,"boxes":[{"kind":"stop","title":"Oops...","text":"7/4/1995 is no )"
         R"(work day (Independence Day), and the roll rule raise takes only a work day."}]})"},
    };
    for (const auto& [args, json] : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.out, json + "\n");
        EXPECT_EQ(run.exitCode, json.find("null") == std::string::npos ? 0 : 1);
    }
}

TEST_F(WorkdaysAddTest, WhatIsTypedWronglyIsNamed) {
    constexpr const char* kRange = "(M/D/YYYY from 1/1/1900 to 12/31/2099)";
    constexpr const char* kCount =
        "is not a number of work days (a whole number from -2147483648 to 2147483647)";
    const std::vector<std::pair<Lines, std::string>> cases{
        {{"add", "5/26/1995", "x"}, std::string("add: N: \"x\" ") + kCount},
        {{"add", "5/26/1995", "2147483648"}, std::string("add: N: \"2147483648\" ") + kCount},
        {{"add", "5/26/1995", "1.5"}, std::string("add: N: \"1.5\" ") + kCount},
        {{"add", "5/26/1995", "+1"}, std::string("add: N: \"+1\" ") + kCount},
        {{"add", "2/30/1995", "1"},
         std::string("add: DATE: \"2/30/1995\" is not a date ") + kRange},
        {{"add", "blank", "1"}, std::string("add: DATE: \"blank\" is not a date ") + kRange},
        {{"next", "1/1/2100"}, std::string("next: DATE: \"1/1/2100\" is not a date ") + kRange},
        {{"add", "5/26/1995", "1", "--roll", "sideways"},
         "add: --roll: \"sideways\" is no roll rule (workday, forward (following), backward "
         "(preceding), modifiedfollowing, modifiedpreceding, raise)"},
        {{"add", "5/26/1995"}, "add: N is missing"},
        {{"add"}, "add: DATE is missing"},
        {{"previous"}, "previous: DATE is missing"},
        {{"add", "--batch", "5/26/1995", "1"},
         "add: --batch reads its dates and numbers from standard input, not from the command "
         "line"},
        {{"add", "5/26/1995", "1", "--jobs", "2"},
         "add: --jobs goes with --batch: it counts the processors of a batch"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "workdays " + message + "\n");
    }
}

// A batch answers each line as the command alone answers it, line number put before its box; its
// status is the worst of its lines.
TEST_F(WorkdaysAddTest, BatchGivesTheAnswersOfTheCommandAlone) {
    // The lines of add, by the roll rule typed ("" for none).
    std::map<std::string, std::vector<const Answer*>> byRoll;
    for (const Answer& a : kAnswers) {
        if (a.args[0] == "add" && (a.args.size() == 3 || a.args.size() == 5)) {
            byRoll[a.args.size() == 5 ? a.args[4] : ""].push_back(&a);
        }
    }
    for (const auto& [roll, answers] : byRoll) {
        SCOPED_TRACE(roll);
        std::string input;
        std::string out;
        std::string err;
        bool boxed = false;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const ProgramRun alone = runWorkdays(answers[i]->args);
            input += answers[i]->args[1] + " \t" + answers[i]->args[2] + "\r\n";
            out += alone.out;
            for (const std::string& line : alone.errLines()) {
                err += "line " + std::to_string(i + 1) + ": " + line + "\n";
            }
            boxed = boxed || alone.exitCode != 0;
        }
        Lines args{"add", "--batch"};
        if (!roll.empty()) {
            args.insert(args.end(), {"--roll", roll});
        }
        const ProgramRun batch = runWorkdays(args, input);
        EXPECT_EQ(batch.out, out);
        EXPECT_EQ(batch.err, err);
        EXPECT_EQ(batch.exitCode, boxed ? 1 : 0);
    }
}

TEST_F(WorkdaysAddTest, BatchGoesOnPastBadLinesAndNamesThem) {
    const ProgramRun run = runWorkdays({"add", "--batch"},
                                       "5/26/1995 1\n"
                                       "5/26/1995\n"
                                       "\n"
                                       "5/26/1995 1 2\n"
                                       "2/30/1995 1\n"
                                       "5/26/1995 1x\n"
                                       "\"5/30/1995\" \"-1\"\n"
                                       "\"5/26/1995 1\n"
                                       "5/26/1995 \"1\"x\n"
                                       "5/26/1995 -\n"
                                       "12/30/2099 5");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "5/30/1995\n\n\n\n\n\n5/26/1995\n\n\n\n\n");
    EXPECT_EQ(run.errLines(),
              (Lines{
                  "line 2: expected a date and a number of work days: DATE N",
                  "line 3: expected a date and a number of work days: DATE N",
                  "line 4: expected a date and a number of work days: DATE N",
                  "line 5: DATE: \"2/30/1995\" is not a date (M/D/YYYY from 1/1/1900 to "
                  "12/31/2099)",
                  "line 6: N: \"1x\" is not a number of work days (a whole number from "
                  "-2147483648 to 2147483647)",
                  "line 8: a quote is never closed",
                  "line 9: a closing quote must end its word",
                  "line 10: N: \"-\" is not a number of work days (a whole number from "
                  "-2147483648 to 2147483647)",
                  "line 11: Oops...: 5 work days after 12/30/2099 reach beyond the days the "
                  "days-off table is kept for, 1/1/1900 to 12/31/2099.",
              }));
}

// Every day of the table's years is read and written as the commands read and write dates: with
// N = 0 the spreadsheet's rule gives the start itself.
TEST_F(WorkdaysAddTest, BatchReadsAndWritesEveryDayOfTheTable) {
    std::string input;
    std::string expected;
    for (LongInt day = firstTableDate().serial(); day <= lastTableDate().serial(); ++day) {
        const std::string text = Date::fromSerial(day).text();
        input += text + " 0\n";
        expected += text + "\n";
    }
    const ProgramRun run = runWorkdaysFromFile({"add", "--batch"}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << "the answers differ";
}

// A batch line is read as the command alone reads its two words, however it is written: the
// same answer, or the same complaint.
TEST_F(WorkdaysAddTest, BatchLinesReadAsTheCommandsWords) {
    const Lines lines{"2/28/1900 1",          "2/29/1900 1",          "2/29/2000 1",
                      "2/29/2096 -1",         "2/30/1996 1",          "12/31/1899 1",
                      "1/1/2100 -1",          "13/1/1995 1",          "0/1/1995 1",
                      "1/0/1995 1",           "05/08/1995 1",         "5/8/01995 1",
                      "5/8/1995 -0",          "5/8/1995 0000000001",  "5/8/1995 00000000001",
                      "5/8/1995 2147483647",  "5/8/1995 -2147483648", "5/8/1995 2147483648",
                      "5/8/1995 -2147483649", "5/8/1995 1 ",          " 5/8/1995 1",
                      "5/8/1995  -1",         "5/8/1995\t1",          "5/8/1995 1e3",
                      "5/8/1995 0x10"};
    std::string input;
    for (const std::string& line : lines) {
        input += line + "\n";
    }
    const ProgramRun batch = runWorkdays({"add", "--batch"}, input);
    const Lines out = batch.outLines();
    ASSERT_EQ(out.size(), lines.size());
    std::string err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::istringstream words(lines[i]);
        std::string date;
        std::string count;
        words >> date >> count;
        const ProgramRun alone = runWorkdays({"add", date, count});
        // A line refused gets an empty answer, where the command alone writes none.
        EXPECT_EQ(out[i] + "\n", alone.out.empty() ? "\n" : alone.out);
        // "workdays add: why" alone, "line N: why" in the batch; a box is the same either way.
        const std::string prefix = "workdays add: ";
        const std::string why =
            alone.err.starts_with(prefix) ? alone.err.substr(prefix.size()) : alone.err;
        err += why.empty() ? "" : "line " + std::to_string(i + 1) + ": " + why;
    }
    EXPECT_EQ(batch.err, err);
}

// With --json a batch writes one object a line; a line that cannot be read still gets an empty
// one, as in call --batch --json.
TEST_F(WorkdaysAddTest, BatchWritesOneObjectALine) {
    const ProgramRun run = runWorkdays({"add", "--batch", "--json", "--roll", "raise"},
                                       "7/5/1995 2\n7/4/1995 1\nx 1\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.outLines(),
              (Lines{R"({"result":"7/7/1995","boxes":[]})",
                     R"({"result":null,"boxes":[{"kind":"stop","title":"Oops...","text":"7/4/1995 )"
                     R"(is no work day (Independence Day), and the roll rule raise takes only a )"
                     R"(work day."}]})",
                     ""}));
    EXPECT_EQ(run.errLines(),
              (Lines{"line 2: " + std::string(kRaiseBox),
                     "line 3: DATE: \"x\" is not a date (M/D/YYYY from 1/1/1900 to 12/31/2099)"}));
}

// The table is read once: without one, the first line says so and every line is blank.
TEST_F(WorkdaysAddTest, BatchWithoutATableSaysSoOnce) {
    std::filesystem::remove(dir.tablePath());
    const ProgramRun run = runWorkdays({"add", "--batch"}, "5/26/1995 1\n7/1/1995 0\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "\n\n");
    EXPECT_EQ(run.err, "line 1: Oops...: Failed to open the Days-Off table.\n");
}

// Many lines, shared out among the processors, on a table of many days under a weekend of one day:
// every answer and every box is the library method's, in input order.
TEST_F(WorkdaysAddTest, BatchEqualsTheLibraryMethodOnRandomLines) {
    std::mt19937 random(19950526);
    const LongInt first = firstTableDate().serial();
    const LongInt last = lastTableDate().serial();
    std::uniform_int_distribution<LongInt> anyDay(first, last);
    std::vector<Row> rows;
    for (int i = 0; i < 500; ++i) {
        rows.push_back({Date::fromSerial(anyDay(random)).isoText(), "day " + std::to_string(i)});
    }
    dir.writeTable(rows);
    ASSERT_EQ(runWorkdays({"days-off", "weekend", "Sunday"}).exitCode, 0);

    std::uniform_int_distribution<LongInt> small(-40, 40);
    std::uniform_int_distribution<LongInt> large(-20000, 20000);
    std::uniform_int_distribution<LongInt> nearAnEnd(0, 30);
    std::vector<std::pair<Date, LongInt>> lines;
    for (int i = 0; i < 12000; ++i) {
        const LongInt start = i % 9 == 0   ? first + nearAnEnd(random)
                              : i % 9 == 1 ? last - nearAnEnd(random)
                                           : anyDay(random);
        lines.emplace_back(Date::fromSerial(start), i % 4 == 0 ? large(random) : small(random));
    }
    std::string input;
    for (const auto& [start, n] : lines) {
        input += start.text() + " " + std::to_string(n) + "\n";
    }
    RecordingHost host;
    LibraryHandle lib;
    ASSERT_TRUE(lib.open("Trellium", host)) << lib.error();
    // The library's answers from the file, read once (a snapshot answers as the file does).
    const std::unique_ptr<Library> table = lib->takeWholeSnapshot();
    for (const WorkDayRoll roll : {WorkDayRoll::kWorkday, WorkDayRoll::kModifiedPreceding}) {
        const std::string name(workDayRollName(roll));
        SCOPED_TRACE(name);
        const ProgramRun run = runWorkdaysFromFile({"add", "--batch", "--roll", name}, input);
        const Lines out = run.outLines();
        ASSERT_EQ(out.size(), lines.size());
        std::string err;
        std::size_t blanks = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Date answer = table->WorkDayOffset(lines[i].first, lines[i].second, roll);
            ASSERT_EQ(out[i], answer.text()) << lines[i].first.text() << " " << lines[i].second;
            for (const Box& box : host.boxes) {
                err += "line " + std::to_string(i + 1) + ": " + box.title + ": " + box.text + "\n";
            }
            host.boxes.clear();
            blanks += answer.isBlank() ? 1 : 0;
        }
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.exitCode, 1);
        // The lines reach both kinds of answer.
        EXPECT_GT(blanks, 100u);
        EXPECT_LT(blanks, lines.size() / 4);
    }
}

}  // namespace
}  // namespace trellium::testing
