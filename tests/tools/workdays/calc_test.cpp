// workdays calc: the calculation form's own procedure, printed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "days_off_fixture.h"
#include "workdays_runner.h"
#include "worked_examples.h"

namespace trellium::testing {
namespace {

using Json = nlohmann::json;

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

class WorkdaysCalcTest : public ::testing::Test {
  protected:
    void SetUp() override { dir.writeTable(kExampleRows); }
    WorkingDirectory dir;
};

TEST_F(WorkdaysCalcTest, WorkedExamplesThroughJson) {
    for (const WorkedExample& e : kWorkedExamples) {
        SCOPED_TRACE(e.name);
        std::vector<std::string> args{"calc", "--json", e.date};
        if (*e.number != '\0') {
            args.emplace_back(e.number);
        }
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(run.outLines().size(), 1u) << run.out;
        EXPECT_EQ(Json::parse(run.out), expectedJson(e));
    }
}

TEST_F(WorkdaysCalcTest, TextShowsTheFormsLabelsInTheFormsOrder) {
    const ProgramRun run = runWorkdays({"calc", "5/8/1995", "1"});
    EXPECT_EQ(run.exitCode, 0);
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
    EXPECT_EQ(lines[6], "This work day's date..............................:");
}

TEST_F(WorkdaysCalcTest, MissingTableEndsTheRunWithTheLibrarysBox) {
    std::filesystem::remove(dir.tablePath());
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json);
        const ProgramRun run =
            json ? runWorkdays({"calc", "--json", "5/8/1995"}) : runWorkdays({"calc", "5/8/1995"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Oops...: Failed to open the Days-Off table.\n");
    }
}

}  // namespace
}  // namespace trellium::testing
