// workdays days-off weekend: the table's weekend shown and set, what list, check and the work-day
// commands then make of it, the weekends refused, and the weekend a rules file declares.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/days_off_fixture.h"
#include "tests/support/table_files.h"
#include "tests/tools/workdays/workdays_runner.h"

namespace trellium::testing {
namespace {

using Lines = std::vector<std::string>;

// The example table with a Friday and a Sunday of the same week: Friday 7/7/1995 and Sunday
// 7/9/1995.
const std::vector<Row> kRows{{"1995-05-29", "Memorial Day"},
                             {"1995-07-04", "Independence Day"},
                             {"1995-07-07", "Company day"},
                             {"1995-07-09", "Sunday picnic"}};

class WorkdaysWeekendTest : public ::testing::Test {
  protected:
    void SetUp() override { dir.writeTable(kRows); }
    std::string shown() const { return runWorkdays({"days-off", "weekend"}).out; }
    WorkingDirectory dir;
};

// Each way of typing a weekend sets it, and the table then shows it; the rows stay, and those on
// the new weekend's days are named as rows that change nothing.
TEST_F(WorkdaysWeekendTest, SettingTheWeekendKeepsTheRows) {
    EXPECT_EQ(shown(), "Saturday Sunday\n");
    const Lines rowsBefore = runWorkdays({"days-off", "list", "--csv"}).outLines();
    struct Case {
        Lines days;
        std::string weekend;
        std::string onTheWeekend;  // the rows on its days: the line that says how many, or ""
    };
    const std::string oneRow = "1 of the rows need a look: workdays days-off check lists them\n";
    const std::vector<Case> cases{
        {{"Friday", "Saturday"}, "Friday Saturday", oneRow},
        {{"sat,", "FRI"}, "Friday Saturday", oneRow},
        {{"0000001"}, "Sunday", oneRow},
        {{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri"},
         "Monday Tuesday Wednesday Thursday Friday Sunday",
         "4 of the rows need a look: workdays days-off check lists them\n"},
        {{"0000011"}, "Saturday Sunday", oneRow},
        {{"1000000"}, "Monday", oneRow},
        {{"0010100"}, "Wednesday Friday", oneRow},
    };
    for (const auto& [days, weekend, onTheWeekend] : cases) {
        SCOPED_TRACE(weekend);
        Lines args{"days-off", "weekend"};
        args.insert(args.end(), days.begin(), days.end());
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "weekend " + weekend + " written to DAYS-OFF.DB\n" + onTheWeekend);
        EXPECT_EQ(shown(), weekend + "\n");
        EXPECT_EQ(runWorkdays({"days-off", "list", "--csv"}).outLines(), rowsBefore);
    }
}

// Under Friday and Saturday, Sunday is a work day, the Sunday row a day off, and the Friday row
// changes nothing; list and check say the weekend first, as they do for no other weekend than
// Saturday and Sunday.
TEST_F(WorkdaysWeekendTest, TheCommandsCountTheNewWeekend) {
    ASSERT_EQ(runWorkdays({"days-off", "weekend", "Friday", "Saturday"}).exitCode, 0);
    EXPECT_EQ(runWorkdays({"next", "7/6/1995"}).out, "7/10/1995\n");       // Thursday to Monday
    EXPECT_EQ(runWorkdays({"next", "7/5/1995"}).out, "7/6/1995\n");        // Wednesday to Thursday
    EXPECT_EQ(runWorkdays({"add", "7/13/1995", "1"}).out, "7/16/1995\n");  // to Sunday
    EXPECT_EQ(runWorkdays({"diff", "7/6/1995", "7/13/1995"}).out, "4\n");  // Mon to Thu
    EXPECT_EQ(runWorkdays({"call", "IsNonWorkDay", "7/9/1995"}).out, "Sunday picnic\n");
    EXPECT_EQ(runWorkdays({"call", "IsNonWorkDay", "7/7/1995"}).out, "Friday\n");
    EXPECT_EQ(runWorkdays({"days-off", "list", "1995"}).outLines(),
              (Lines{"weekend: Friday Saturday", "5/29/1995   Mon  Memorial Day",
                     "7/4/1995    Tue  Independence Day", "7/7/1995    Fri  Company day",
                     "7/9/1995    Sun  Sunday picnic"}));
    EXPECT_EQ(runWorkdays({"days-off", "check"}).outLines(),
              (Lines{"weekend: Friday Saturday",
                     "row 3: 1995-07-07 is a Friday; weekends are days off anyway, so the row "
                     "changes nothing",
                     "4 rows, 1 to look at"}));

    ASSERT_EQ(runWorkdays({"days-off", "weekend", "Saturday", "Sunday"}).exitCode, 0);
    EXPECT_EQ(runWorkdays({"days-off", "list", "1995"}).outLines().front(),
              "5/29/1995   Mon  Memorial Day");
    EXPECT_EQ(runWorkdays({"days-off", "check"}).outLines().front(),
              "row 4: 1995-07-09 is a Sunday; weekends are days off anyway, so the row changes "
              "nothing");
}

// A weekend of every day or of none is refused with the reason, as a day that does not exist is;
// so is a table that cannot be written. Nothing is written then.
TEST_F(WorkdaysWeekendTest, RefusalsWriteNothing) {
    const std::string before = fileBytes(dir.tablePath());
    const std::vector<std::pair<Lines, std::string>> typedWrongly{
        {{"1111111"}, "a weekend of all seven days leaves no work day"},
        {{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
         "a weekend of all seven days leaves no work day"},
        {{"0000000"}, "a weekend is one to six days of the week, and none is named"},
        {{""}, "a weekend is one to six days of the week, and none is named"},
        {{"Friday", "Fridy"}, "\"Fridy\" is no day of the week (Monday to Sunday)"},
        {{"000011"}, "\"000011\" is no day of the week (Monday to Sunday)"},
    };
    for (const auto& [days, why] : typedWrongly) {
        SCOPED_TRACE(why);
        Lines args{"days-off", "weekend"};
        args.insert(args.end(), days.begin(), days.end());
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "workdays days-off weekend: " + why + "\n");
        EXPECT_EQ(fileBytes(dir.tablePath()), before);
    }

    dir.execute(R"(CREATE TRIGGER h AFTER INSERT ON "DAYS-OFF" BEGIN SELECT 1; END)");
    const std::string withTrigger = fileBytes(dir.tablePath());
    const ProgramRun refused = runWorkdays({"days-off", "weekend", "Friday", "Saturday"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(
        refused.err,
        "DAYS-OFF.DB: its table \"DAYS-OFF\" has a trigger, \"h\", which would run with every "
        "row written; nothing is written into a table with triggers; nothing written\n");
    EXPECT_EQ(fileBytes(dir.tablePath()), withTrigger);
    EXPECT_EQ(shown(), "Saturday Sunday\n");
}

// Without a table there is no weekend to show; setting one makes the table, which import then
// fills under it.
TEST_F(WorkdaysWeekendTest, WithoutATableSettingMakesOne) {
    std::filesystem::remove(dir.tablePath());
    const ProgramRun show = runWorkdays({"days-off", "weekend"});
    EXPECT_EQ(show.exitCode, 1);
    EXPECT_EQ(show.out, "");
    EXPECT_EQ(show.err, "cannot read the days-off table DAYS-OFF.DB: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir.tablePath()));

    EXPECT_EQ(runWorkdays({"days-off", "weekend", "Sunday"}).out,
              "weekend Sunday written to DAYS-OFF.DB\n");
    std::ofstream(dir.path() / "in.csv") << "1995-07-08,A Saturday off\n";
    EXPECT_EQ(runWorkdays({"days-off", "import", "in.csv"}).out,
              "1 days off written to DAYS-OFF.DB\n");
    EXPECT_EQ(shown(), "Sunday\n");
    EXPECT_EQ(runWorkdays({"next", "7/7/1995"}).out, "7/10/1995\n");
}

// A rules file that declares Friday and Saturday its weekend lists a holiday on a Sunday, which is
// a work day there, and leaves out one on a Friday; generate makes that the table's weekend.
TEST_F(WorkdaysWeekendTest, GenerateTakesTheWeekendOfTheRules) {
    std::ofstream(dir.path() / "office.rules") << "weekend: Friday Saturday\n"
                                                  "December 25: Christmas Day\n"
                                                  "July 7: Founders' Day\n";
    const ProgramRun run =
        runWorkdays({"days-off", "generate", "office.rules", "--from", "1995", "--to", "1995"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1 days off written to DAYS-OFF.DB\n");
    EXPECT_EQ(shown(), "Friday Saturday\n");
    // 12/25/1995 is a Monday; 7/7/1995 a Friday, off anyway. In 2022 Christmas is a Sunday.
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"1995-12-25", "Christmas Day"}}));
    ASSERT_EQ(
        runWorkdays({"days-off", "generate", "office.rules", "--from", "2022", "--to", "2022"})
            .exitCode,
        0);
    EXPECT_EQ(storedRows(dir.tablePath()),
              (Rows{{"2022-07-07", "Founders' Day"}, {"2022-12-25", "Christmas Day"}}));
    EXPECT_EQ(runWorkdays({"next", "12/22/2022"}).out, "12/26/2022\n");
}

}  // namespace
}  // namespace trellium::testing
