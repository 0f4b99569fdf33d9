// The calculation procedure without a widget: the entries as typed, the library opened by name as
// the programs open it, the days-off table written by the test, the boxes recorded.
#include "trellium/calculation/calculation_procedure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/library_fixture.h"
#include "tests/support/worked_examples.h"

namespace trellium::testing {
namespace {

using calculation::CalculationDisplay;
using calculation::CalculationInput;

class CalculationProcedureTest : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        dir.writeTable(kExampleRows);
    }
};

void expectShows(const std::optional<CalculationDisplay>& display, const WorkedExample& expected) {
    ASSERT_TRUE(display.has_value()) << expected.name;
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
        EXPECT_EQ(display->fields[i], expected.fields[i])
            << expected.name << ": " << kResultFields[i];
    }
    EXPECT_EQ(display->notes, expected.notes) << expected.name;
    EXPECT_EQ(display->notesShown, expected.notesShown) << expected.name;
    EXPECT_EQ(display->label, expected.label) << expected.name;
}

// A display's fields are the form's result fields, in the order that the examples give them.
TEST(CalculationFields, AreTheResultFieldsInTheirOrder) {
    ASSERT_EQ(calculation::kResultFields.size(), kResultFields.size());
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
        EXPECT_STREQ(calculation::kResultFields[i].path, kResultFields[i]) << i;
    }
}

// Every worked example, field for field with its notes and label, whichever library the run is
// given: one it opens itself, one the caller holds open, or a snapshot. The examples follow one
// another, so the notes of one run never carry over into the next.
TEST_F(CalculationProcedureTest, TheWorkedExamplesFieldForField) {
    const std::unique_ptr<Library> snapshot = lib().takeSnapshot();
    const std::vector<
        std::pair<const char*, std::function<std::optional<CalculationDisplay>(CalculationInput)>>>
        roads{
            {"opening the library by name",
             [&](const CalculationInput& input) { return calculation::calculate(input, host); }},
            {"on the library held open",
             [&](const CalculationInput& input) {
                 return calculation::calculateWith(lib(), input, host);
             }},
            {"on a snapshot",
             [&](const CalculationInput& input) {
                 return calculation::calculateWith(*snapshot, input, host);
             }},
        };
    for (const auto& [road, run] : roads) {
        SCOPED_TRACE(road);
        for (const WorkedExample& example : kWorkedExamples) {
            expectShows(run({example.date, example.number}), example);
        }
    }
    EXPECT_TRUE(host.boxes.empty());
}

// A run that ends early shows its one box and nothing else: no figure, no notes, no label.
TEST_F(CalculationProcedureTest, ARunThatEndsEarlyShowsOneBoxAndNoFigures) {
    struct EarlyEnd {
        const char* what;
        CalculationInput input;
        bool tableThere;
        LibraryLocation location;
        Box box;
    };
    const LibraryLocation kMissing{"NoSuchLibrary", std::nullopt};
    const std::vector<EarlyEnd> cases{
        {"no library",
         {"5/8/1995", ""},
         true,
         kMissing,
         {"stop", "Oops...", "Failed to open the library Trellium."}},
        {"no days-off table", {"5/8/1995", "3"}, false, {}, kTableStopBox},
        {"a date that names no day",
         {"2/30/1995", ""},
         true,
         {},
         {"stop", "Oops...", "2/30/1995 is not a date of the calendar."}},
        {"a leap day of a common year",
         {"2/29/1995", "1"},
         true,
         {},
         {"stop", "Oops...", "2/29/1995 is not a date of the calendar."}},
        {"a number above 23",
         {"5/8/1995", "24"},
         true,
         {},
         {"stop", "Oops...", "24 is not a work-day number."}},
        // The entries are read before the table: a refused one is the only box.
        {"a date that names no day and no table",
         {"4/31/1995", ""},
         false,
         {},
         {"stop", "Oops...", "4/31/1995 is not a date of the calendar."}},
    };
    for (const EarlyEnd& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tableThere) {
            dir.writeTable(kExampleRows);
        } else {
            std::filesystem::remove(dir.tablePath());
        }
        host.boxes.clear();
        std::string whyNotOpened;
        EXPECT_EQ(calculation::calculate(c.input, host, c.location, &whyNotOpened), std::nullopt);
        EXPECT_EQ(host.boxes, std::vector<Box>{c.box});
        EXPECT_EQ(whyNotOpened.empty(), c.location.name == kLibraryName) << whyNotOpened;
    }
}

// A run asked for with the date blank has nothing to show, and shows no box: the caller says
// that a date is needed.
TEST_F(CalculationProcedureTest, ABlankDateShowsNothingAndNoBox) {
    for (const char* number : {"", "3"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(calculation::calculate({"", number}, host), std::nullopt);
        EXPECT_EQ(calculation::calculateWith(lib(), {"", number}, host), std::nullopt);
    }
    EXPECT_TRUE(host.boxes.empty());
}

// The days of February and March 1995 on which a company is closed: February with only five
// work days (2/20 to 2/24 open), March from the 1st to the 10th (a Friday).
std::vector<Row> closureRows() {
    std::vector<Row> rows;
    const auto closed = [&](int month, int day) {
        rows.push_back(
            {"1995-0" + std::to_string(month) + "-" + (day < 10 ? "0" : "") + std::to_string(day),
             "Closed"});
    };
    for (int day = 1; day <= 28; ++day) {
        if (day < 20 || day > 24) {
            closed(2, day);
        }
    }
    for (int day = 1; day <= 10; ++day) {
        closed(3, day);
    }
    return rows;
}

// Cases at the edges that the worked examples leave out, each on its own table.
TEST_F(CalculationProcedureTest, TheEdgesOfTheRules) {
    struct Edge {
        std::vector<Row> rows;
        WorkedExample shown;
    };
    const std::vector<Edge> cases{
        // The month's last work day by its number is no user error. April has fewer work days,
        // so its same work day is its last.
        {kExampleRows,
         {"the month's last work day by its number",
          "5/8/1995",
          "22",
          {"22", "21", "22", "20", "5/31/1995", "5/30/1995", "4/28/1995", "5/31/1994"},
          std::string(kOpeningNote) + kFewerDaysNote,
          true,
          kNumberWording}},
        // May and June 1995 have 22 work days each: no note at all.
        {kExampleRows,
         {"months of equal counts",
          "6/5/1995",
          "",
          {"3", "2", "22", "22", "6/5/1995", "6/2/1995", "5/3/1995", "6/3/1994"},
          "",
          false,
          kDateWording}},
        // No work day precedes the date in its month, yet the date's day is at least the
        // previous work day's number: the previous work day is the previous month's last, never
        // a day of the date's own month that lies after it.
        {closureRows(),
         {"a late date after a closure",
          "3/10/1995",
          "",
          {"Closed", "5", "15", "5", "", "2/24/1995", "", ""},
          kFewerDaysNote,  // February has 5, March 15
          true,
          kDateWording}},
    };
    for (const Edge& c : cases) {
        SCOPED_TRACE(c.shown.name);
        dir.writeTable(c.rows);
        expectShows(calculation::calculate({c.shown.date, c.shown.number}, host), c.shown);
    }
    EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
}  // namespace trellium::testing
