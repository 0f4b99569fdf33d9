// workdays calc: the calculation form's own procedure, printed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "days_off_fixture.h"
#include "workdays_runner.h"

namespace trellium::testing {
namespace {

using Json = nlohmann::json;

constexpr const char* kOpening =
    "Calculations are made with respect to the specified work day that occurs in the month and "
    "year of the specified date.";
constexpr const char* kFewer = " NOTE: The previous month has fewer working days then this month.";
constexpr const char* kDateWording = "This date work-day number..................";
constexpr const char* kNumberWording = "This work-day number..........................";

struct Example {
    const char* name;
    std::vector<std::string> args;
    // The eight fields: the four numbers, then ThisWorkDay, PrevWorkDay (date), PrevMonth,
    // PrevYear.
    std::array<const char*, 8> fields;
    std::string notes;
    bool notesShown;
    const char* label;
};

// The worked examples, on the table that lists only Monday 5/29/1995 and Tuesday 7/4/1995.
const std::vector<Example> kExamples{
    {"A",
     {"5/8/1995"},
     {"6", "5", "22", "20", "5/8/1995", "5/5/1995", "4/10/1995", "5/9/1994"},
     kFewer,
     true,
     kDateWording},
    {"B",
     {"5/8/1995", "1"},
     {"1", "20", "22", "20", "5/1/1995", "4/28/1995", "4/3/1995", "5/2/1994"},
     std::string(kOpening) + kFewer,
     true,
     kNumberWording},
    {"C",
     {"5/8/1995", "23"},
     {"User Error!", "User Error!", "User Error!", "User Error!", "User Error!", "", "", ""},
     std::string(kOpening) + " The month 5/1995 has only 22 work days." +
         " No work day has the number 23 in the month of the date specified above." +
         "You have entered an invalid value!" + kFewer,
     true,
     kNumberWording},
    {"D",
     {"7/1/1995"},
     {"Saturday", "22", "20", "22", "", "6/30/1995", "", ""},
     "",
     false,
     kDateWording},
    {"E",
     {"7/1/1995", "3"},
     {"Saturday", "2", "20", "22", "7/6/1995", "7/5/1995", "6/5/1995", "7/5/1994"},
     kOpening,
     true,
     kNumberWording},
    {"F",
     {"5/29/1995"},
     {"Memorial Day", "20", "22", "20", "", "5/26/1995", "", ""},
     kFewer,
     true,
     kDateWording},
};

Json expectedJson(const Example& e) {
    const std::array<const char*, 8> paths{
        "CalcWorkDayNumBox.ThisDateField",
        "CalcWorkDayNumBox.PrevWorkDayField",
        "CalcWorkDayNumBox.TotalWorkDaysInThisMonthField",
        "CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField",
        "CalcDateBox.ThisWorkDayField",
        "CalcDateBox.PrevWorkDayField",
        "CalcDateBox.PrevMonthWorkDayField",
        "CalcDateBox.PrevYearWorkDayField",
    };
    Json object;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        object[paths[i]] = e.fields[i];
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
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.name);
        std::vector<std::string> args{"calc", "--json"};
        args.insert(args.end(), e.args.begin(), e.args.end());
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
                  std::string(kOpening) + kFewer + "\n");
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
