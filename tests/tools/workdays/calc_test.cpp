// workdays calc: the calculation form's own procedure, printed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/days_off_fixture.h"
#include "tests/support/worked_examples.h"
#include "tests/tools/workdays/workdays_runner.h"

namespace trellium::testing {
namespace {

using Json = nlohmann::json;

// The paths in kResultFields go in as whole key strings, dots included, so
// "CalcDateBox.ThisWorkDayField" is one flat key and not an object inside another. Json keeps its
// keys sorted, so the order of the assignments matters neither to a comparison nor to dump().
Json expectedJson(const WorkedExample& e) {
    Json object;
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
        object[kResultFields[i]] = e.fields[i];
    }
    object["label"] = e.label;
    object["notes"] = e.notes;
    object["notesShown"] = e.notesShown;
    return object;
}

// The batch line of every worked example, and its answer: the eight fields and the notes,
// tab-separated.
void addWorkedExamples(std::string& input, std::string& expected) {
    // Both strings are only appended to, so a caller can call this repeatedly to build a longer
    // batch, with input and answers staying in step. Example B adds "5/8/1995 1" to the input;
    // example A, whose number is blank, adds the date with no space after it.
    for (const WorkedExample& e : kWorkedExamples) {
        input +=
            std::string(e.date) + (*e.number != '\0' ? std::string(" ") + e.number : "") + "\n";
        // A tab follows every field, the last one too, so a line always holds eight tabs and the
        // notes are its ninth column, even when fields or notes are empty.
        for (const char* field : e.fields) {
            expected += std::string(field) + "\t";
        }
        expected += (e.notesShown ? e.notes : std::string()) + "\n";
    }
}

class WorkdaysCalcTest : public ::testing::Test {
  protected:
    void SetUp() override { dir.writeTable(kExampleRows); }
    WorkingDirectory dir;
};

TEST_F(WorkdaysCalcTest, WorkedExamplesThroughJson) {
    for (const WorkedExample& e : kWorkedExamples) {
        SCOPED_TRACE(e.name);
        std::vector<std::string> args{"calc", "--json", e.date};
        // A blank number is left off the command line altogether, not passed as an empty argument.
        if (*e.number != '\0') {
            args.emplace_back(e.number);
        }
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // The assertion ends the test before Json::parse, which throws on text that is not JSON,
        // and prints what came out instead.
        ASSERT_EQ(run.outLines().size(), 1u) << run.out;
        EXPECT_EQ(Json::parse(run.out), expectedJson(e));
    }
}

TEST_F(WorkdaysCalcTest, TextShowsTheFormsLabelsInTheFormsOrder) {
    const ProgramRun run = runWorkdays({"calc", "5/8/1995", "1"});
    EXPECT_EQ(run.exitCode, 0);
    // These are the fields and notes of example B, so a change to its answers in kWorkedExamples
    // has to be made here as well.
    EXPECT_EQ(run.out,
              "Work-Day Information\n"
              "This work-day number..........................: 1\n"
              "The work-day number of the Previous work day"
              "..............................................: 20\n"
              "Total number of work days in this month"
              "...................................................: 22\n"
              "Total number of work days in the previous month"
              "....................................: 20\n"
              "Date Information\n"
              "This work day's date..............................: 5/1/1995\n"
              "Previous work day's date.......................: 4/28/1995\n"
              "The date of the same work day in the previous month"
              "......................................: 4/3/1995\n"
              "The date of the same work day in the same month of the previous year"
              "..........: 5/2/1994\n"
              "Calculation Notes\n" +
                  std::string(kOpeningNote) + kFewerDaysNote + "\n");
}

TEST_F(WorkdaysCalcTest, HiddenNotesAndEmptyFieldsPrintNoValue) {
    const ProgramRun run = runWorkdays({"calc", "7/1/1995"});
    EXPECT_EQ(run.exitCode, 0);
    const auto lines = run.outLines();
    ASSERT_EQ(lines.size(), 10u) << run.out;  // two headings, eight fields, no notes
    EXPECT_EQ(lines[1], std::string(kDateWording) + ": Saturday");
    // An empty field keeps its label and colon, but the space that comes before a value is gone.
    EXPECT_EQ(lines[6], "This work day's date..............................:");
}

TEST_F(WorkdaysCalcTest, MissingTableEndsTheRunWithTheLibrarysBox) {
    std::filesystem::remove(dir.tablePath());
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json);
        const ProgramRun run =
            json ? runWorkdays({"calc", "--json", "5/8/1995"}) : runWorkdays({"calc", "5/8/1995"});
        // Either format leaves standard output empty, so a reader of the JSON never gets half an
        // object; the box goes to the error output as title, colon and text.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Oops...: Failed to open the Days-Off table.\n");
    }
}

// A batch gives every worked example its line: the eight fields and the notes, tab-separated, or
// the object of a single calc.
TEST_F(WorkdaysCalcTest, BatchAnswersTheWorkedExamplesOneALine) {
    std::string input;
    std::string expected;
    addWorkedExamples(input, expected);
    std::string expectedJsonLines;
    for (const WorkedExample& e : kWorkedExamples) {
        expectedJsonLines += expectedJson(e).dump() + "\n";
    }
    const ProgramRun tabbed = runWorkdays({"calc", "--batch"}, input);
    EXPECT_EQ(tabbed.exitCode, 0);
    EXPECT_EQ(tabbed.err, "");
    EXPECT_EQ(tabbed.out, expected);
    const ProgramRun json = runWorkdays({"calc", "--batch", "--json"}, input);
    EXPECT_EQ(json.exitCode, 0);
    // Parsing and dumping each line again evens out spacing and key order, so the comparison holds
    // the tool to the content and order of the lines, not to its JSON formatting.
    std::string reparsed;
    for (const std::string& line : json.outLines()) {
        reparsed += Json::parse(line).dump() + "\n";
    }
    EXPECT_EQ(reparsed, expectedJsonLines);
}

// A long batch is shared out among the processors, whether it comes from a file, all there at
// once, or through a pipe, a piece at a time, and however many processors answer it; the answers
// and the messages keep their order and their line numbers.
TEST_F(WorkdaysCalcTest, ALongBatchKeepsItsOrder) {
    std::string input;
    std::string expected;
    std::string expectedErr;
    std::size_t number = 0;
    for (int round = 0; round < 4500; ++round) {
        addWorkedExamples(input, expected);
        number += kWorkedExamples.size();
        if (round % 500 == 7) {
            input += "2/30/1995\n";
            expected += "\n";
            expectedErr += "line " + std::to_string(++number) +
                           ": DATE: \"2/30/1995\" is not a date (M/D/YYYY from 1/1/1900 to "
                           "12/31/2099)\n";
        }
    }
    // Guards the length this test depends on: a round adds 62 bytes, so 4500 rounds give about
    // 279,000 against the 262,144 required. Cutting the rounds to 4200 would fail here.
    ASSERT_GT(input.size(), 256u * 1024);
    // The empty entry leaves --jobs out, so the tool's own default is tested too.
    for (const char* jobs : {"", "1", "3"}) {
        SCOPED_TRACE(jobs);
        std::vector<std::string> args{"calc", "--batch"};
        if (*jobs != '\0') {
            args.insert(args.end(), {"--jobs", jobs});
        }
        for (const ProgramRun& run : {runWorkdaysFromFile(args, input), runWorkdays(args, input)}) {
            EXPECT_EQ(run.exitCode, 2);
            // Compared as a plain truth value, because EXPECT_EQ would print both long texts and
            // their difference on a failure.
            EXPECT_TRUE(run.out == expected) << "the answers differ";
            EXPECT_EQ(run.err, expectedErr);
        }
    }
}

TEST_F(WorkdaysCalcTest, BatchNamesItsBadLinesAndGoesOn) {
    const ProgramRun run = runWorkdays({"calc", "--batch"},
                                       "2/30/1995\n"
                                       "5/8/1995 24\n"
                                       "\n"
                                       "5/8/1995 1 2\n"
                                       "7/1/1995\n");
    // One bad line is enough for exit code 2, though the good lines are still answered.
    EXPECT_EQ(run.exitCode, 2);
    // Each bad line leaves an empty line in the output, so answer n still belongs to input line n.
    // The number 24 is refused outright, while 23 is accepted even for a month with 22 work days,
    // as example C shows.
    EXPECT_EQ(run.outLines(), (std::vector<std::string>{
                                  "", "", "", "", "Saturday\t22\t20\t22\t\t6/30/1995\t\t\t"}));
    EXPECT_EQ(run.errLines(),
              (std::vector<std::string>{
                  "line 1: DATE: \"2/30/1995\" is not a date (M/D/YYYY from 1/1/1900 to "
                  "12/31/2099)",
                  "line 2: NUMBER: \"24\" is not a work-day number (1 to 23)",
                  "line 3: expected a date and maybe a work-day number: DATE [NUMBER]",
                  "line 4: expected a date and maybe a work-day number: DATE [NUMBER]",
              }));
}

// A batch reads the table once: a missing one is reported once, and every date is then blank.
TEST_F(WorkdaysCalcTest, BatchWithoutATableSaysSoOnce) {
    std::filesystem::remove(dir.tablePath());
    const ProgramRun run = runWorkdays({"calc", "--batch"}, "5/8/1995\n7/1/1995\n");
    // The missing table gives 1, as in a single calc, and not the 2 of bad input lines; here the
    // message also carries the number of the line that first met it.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "\n\n");
    EXPECT_EQ(run.err, "line 1: Oops...: Failed to open the Days-Off table.\n");
}

}  // namespace
}  // namespace trellium::testing
