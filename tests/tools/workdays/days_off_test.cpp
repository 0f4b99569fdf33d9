// workdays days-off: making the table from a CSV file without ever losing the old one, listing it
// and checking it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/days_off_fixture.h"
#include "tests/support/table_files.h"
#include "tests/tools/workdays/workdays_runner.h"

namespace trellium::testing {
namespace {

// Drives the import, list and check commands against a table in a directory of the test's own,
// then compares their output and status with what the table holds afterwards. A test usually
// writes a table, the CSV file or both, runs a command, and reads the table back as rows or as raw
// bytes. writeCsv() and import() share the one file name in.csv, given to the tool as a relative
// path, so the CSV must be written before import() is called. Listing the directory afterwards
// shows whether an import left other files behind.
class WorkdaysDaysOffTest : public ::testing::Test {
  protected:
    // Binary mode keeps "\r\n" and odd bytes as given. The unnamed stream closes at the end of the
    // statement, so the file is complete before the tool opens it, and each call replaces the
    // earlier text.
    void writeCsv(const std::string& text) const {
        std::ofstream(dir.path() / "in.csv", std::ios::binary) << text;
    }
    ProgramRun import() const { return runWorkdays({"days-off", "import", "in.csv"}); }
    WorkingDirectory dir;
};

TEST_F(WorkdaysDaysOffTest, ImportTakesBothDateFormsQuotesAndAHeader) {
    ::umask(022);
    // The byte order mark stands in a literal of its own because "\xBF" followed directly by "Da"
    // would be read as one longer hex escape. The last row has no line end, and must be imported
    // all the same.
    writeCsv(
        "\xEF\xBB\xBF"
        "Day-Off Date,Description\r\n"
        "1995-07-04,Independence Day\r\n"
        "\r\n"
        "5/29/1995 , Memorial Day \r\n"
        "\"12/25/1995\",\"Christmas, the day\"\r\n"
        "1995-11-23,\"Thanksgiving \"\"Day\"\"\"\r\n"
        "1995-01-02,\r\n"
        "1995-07-01,\"Saturday, \"\"the 1st\"\"\"");
    const ProgramRun run = import();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The two rows are 1995-01-02, which has no description, and 1995-07-01, a Saturday. They are
    // reported but still written, so the count is 6 and the status 0.
    EXPECT_EQ(run.out,
              "6 days off written to DAYS-OFF.DB\n"
              "2 of the rows need a look: workdays days-off check lists them\n");
    // Rows stay in file order, and both date forms are stored as one: 5/29/1995 becomes
    // 1995-05-29. Blanks around a field go, and a doubled quote inside quotes becomes a single
    // one.
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{
                                               {"1995-07-04", "Independence Day"},
                                               {"1995-05-29", "Memorial Day"},
                                               {"1995-12-25", "Christmas, the day"},
                                               {"1995-11-23", "Thanksgiving \"Day\""},
                                               {"1995-01-02", ""},
                                               {"1995-07-01", "Saturday, \"the 1st\""},
                                           }));
    // 0644 is 0666 less the umask of 022 set above; without that call the result would hang on the
    // umask of whoever runs the test.
    EXPECT_EQ(modeOf(dir.tablePath()), 0644u);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"DAYS-OFF.DB", "in.csv"}));
    // The library reads the new table.
    EXPECT_EQ(runWorkdays({"call", "IsNonWorkDay", "12/25/1995"}).out, "Christmas, the day\n");
}

TEST_F(WorkdaysDaysOffTest, ImportReplacesAGoodTableKeepingItsMode) {
    dir.writeTable(kExampleRows);
    // 0640 differs from the 0644 a new table gets under the usual umask, so the last check can
    // tell a kept mode from a fresh one.
    std::filesystem::permissions(dir.tablePath(), std::filesystem::perms(0640));
    writeCsv("1995-12-25,Christmas Day\n");
    const ProgramRun run = import();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"1995-12-25", "Christmas Day"}}));
    EXPECT_EQ(modeOf(dir.tablePath()), 0640u);
}

// A bad file never costs the old table: every bad line is named, and nothing is replaced.
TEST_F(WorkdaysDaysOffTest, ImportRefusesABadFileAndKeepsTheOldTable) {
    dir.writeTable(kExampleRows);
    // Bytes are compared rather than rows, so even a rewrite that kept the same rows but changed
    // the file would show.
    const std::string before = fileBytes(dir.tablePath());
    writeCsv(
        "Day-Off Date,Description\n"
        "1995-05-29,Memorial Day\n"
        "1995-02-30,No such day\n"
        "1995-07-04,Independence Day, observed\n"
        "\n"
        "5/32/1995,Bad day\n"
        "1995-12-25,Christmas\n"
        ",No date\n"
        "\"1995-11-23,Thanksgiving\n"
        "1995-12-26,Boxing Day\n");
    const ProgramRun run = import();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errLines(),
              (std::vector<std::string>{
                  "line 3: \"1995-02-30\" is not a date of the calendar (M/D/YYYY or YYYY-MM-DD)",
                  "line 4: 3 fields, where a day off is a date and a description (quote a "
                  "description that holds a comma)",
                  "line 6: \"5/32/1995\" is not a date of the calendar (M/D/YYYY or YYYY-MM-DD)",
                  "line 8: the date is missing",
                  "line 9: a quote opened on this line is never closed",
                  "in.csv has bad lines; nothing replaced",
              }));
    EXPECT_EQ(fileBytes(dir.tablePath()), before);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"DAYS-OFF.DB", "in.csv"}));
}

// firstError is the start of a line that must appear somewhere among the errors, not necessarily
// at their head; name only labels the case.
struct BadFile {
    const char* name;
    const char* csv;
    const char* firstError;
};

TEST_F(WorkdaysDaysOffTest, EachKindOfBadLineIsFoundWhereItIs) {
    const std::vector<BadFile> files{
        // A mistyped first date is reported, not taken for a header.
        {"first line", "1995-13-01,Foo\n1995-05-29,Memorial Day\n", "line 1: \"1995-13-01\""},
        {"ISO without zeros", "1995-5-29,Memorial Day\n", "line 1: \"1995-5-29\""},
        {"two-digit year", "5/29/95,Memorial Day\n", "line 1: \"5/29/95\""},
        {"text after a quote", "1995-05-29,\"Memorial\" Day\n",
         "line 1: a closing quote must end its field"},
        {"not UTF-8", "1995-05-29,M\xe9morial Day\n", "line 1: the description is not UTF-8"},
        {"a line end in a description", "1995-05-29,\"two\nlines\"\n1995-02-30,x\n",
         "line 1: the description \"two\\nlines\" holds a control character"},
        {"after a quoted line end", "1995-05-29,\"two\nlines\"\n1995-02-30,x\n",
         "line 3: \"1995-02-30\""},
        {"a tab in a description", "1995-05-29,Memorial\tDay\n",
         "line 1: the description \"Memorial\\tDay\" holds a control character"},
        {"an escape in a description", "1995-05-29,\x1b[31mred\n",
         "line 1: the description \"\\x1b[31mred\" holds a control character"},
        {"CRLF line numbers", "a,b\r\n1995-05-29,x\r\n\r\nxx,y\r\n", "line 4: \"xx\""},
        {"header only", "Day-Off Date,Description\n", "in.csv lists no days off"},
        {"empty file", "", "in.csv lists no days off"},
    };
    dir.writeTable(kExampleRows);
    // One copy serves every case, since no import in the loop may change the table.
    const std::string before = fileBytes(dir.tablePath());
    for (const BadFile& f : files) {
        SCOPED_TRACE(f.name);
        writeCsv(f.csv);
        const ProgramRun run = import();
        EXPECT_EQ(run.exitCode, 1);
        ASSERT_FALSE(run.errLines().empty());
        const auto lines = run.errLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&f](const std::string& line) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test.
            return line.rfind(f.firstError, 0) == 0;
        })) << run.err;
        EXPECT_EQ(fileBytes(dir.tablePath()), before);
    }
}

// A writer killed halfway leaves its journal beside a half-written table. SQLite's own recovery
// brings the old rows back: readers see them, and the next import starts from them.
TEST_F(WorkdaysDaysOffTest, AWriterKilledHalfwayLeavesTheOldTable) {
    dir.writeTable(kExampleRows);
    dir.leaveHotJournal();
    EXPECT_EQ(runWorkdays({"call", "IsNonWorkDay", "5/29/1995"}).out, "Memorial Day\n");
    EXPECT_EQ(storedRows(dir.tablePath()),
              (Rows{{"1995-05-29", "Memorial Day"}, {"1995-07-04", "Independence Day"}}));

    // The reads above have already rolled the first journal back, so the import needs a new one to
    // meet.
    dir.leaveHotJournal();
    writeCsv("1995-12-25,Christmas Day\n");
    const ProgramRun run = import();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"1995-12-25", "Christmas Day"}}));
    // The journal must be gone as well: SQLite could take one left beside the new table for that
    // table's own and roll old pages into it.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"DAYS-OFF.DB", "in.csv"}));
}

// Out of date order on purpose, with a date lacking its zero, a date given twice, a description
// with a comma and an empty one.
const std::vector<Row> kUnorderedRows{
    {"1996-01-01", "New Year's Day"}, {"1995-12-25", "Christmas, the day"},
    {"1995-5-29", "unreadable"},      {"1995-07-04", "Independence Day"},
    {"1995-07-04", "again"},          {"1995-11-23", ""},
};

TEST_F(WorkdaysDaysOffTest, ListShowsTheReadableRowsInDateOrder) {
    dir.writeTable(kUnorderedRows);
    const ProgramRun all = runWorkdays({"days-off", "list"});
    EXPECT_EQ(all.exitCode, 0);
    // Order goes by date, not by the text shown, where "11/23/1995" would come before "7/4/1995".
    // Rows of the same date keep their table order, and an empty description leaves no blanks
    // after the weekday.
    EXPECT_EQ(all.out,
              "7/4/1995    Tue  Independence Day\n"
              "7/4/1995    Tue  again\n"
              "11/23/1995  Thu\n"
              "12/25/1995  Mon  Christmas, the day\n"
              "1/1/1996    Mon  New Year's Day\n");
    // The note goes to standard error, so standard output holds nothing but the list, and the
    // status stays 0.
    EXPECT_EQ(all.err,
              "1 rows have no date the library reads and are not listed; workdays days-off check "
              "shows them\n");
    EXPECT_EQ(runWorkdays({"days-off", "list", "1996"}).out, "1/1/1996    Mon  New Year's Day\n");
}

TEST_F(WorkdaysDaysOffTest, ListAsCsvImportsBackToTheSameRows) {
    dir.writeTable(kUnorderedRows);
    const ProgramRun listed = runWorkdays({"days-off", "list", "--csv"});
    EXPECT_EQ(listed.out,
              "Day-Off Date,Description\n"
              "1995-07-04,Independence Day\n"
              "1995-07-04,again\n"
              "1995-11-23,\n"
              "1995-12-25,\"Christmas, the day\"\n"
              "1996-01-01,New Year's Day\n");
    writeCsv(listed.out);
    // This has to stop the test: after a failed import the old table would still be there, its
    // listing would equal the first one, and the last check would pass without proving anything.
    ASSERT_EQ(import().exitCode, 0);
    EXPECT_EQ(runWorkdays({"days-off", "list", "--csv"}).out, listed.out);
}

TEST_F(WorkdaysDaysOffTest, CheckNamesEveryRowTheLibraryPassesOverOrTreatsSpecially) {
    // Rows are numbered from 1 in table order, and the blob added below becomes row 10. Rows 1 and
    // 9 are good, which leaves 8 of 10. Row 8 is both a Sunday and without a description, yet gets
    // a single message, the one about the weekend.
    dir.writeTable({
        {"1995-07-04", "Independence Day"},
        {"1995-07-01", "a Saturday"},
        {"1995-07-04", "again"},
        {"1995-5-29", "Memorial Day"},
        {std::nullopt, "no date"},
        {"1995-05-29", std::nullopt},
        {"1995-12-25", "FALSE"},
        {"1995-07-02", ""},
        {"1995-11-23", "Thanksgiving"},
    });
    // A blob that spells a date is still no text; the library never reads a date from it.
    dir.execute(R"(INSERT INTO "DAYS-OFF" VALUES (CAST('1995-11-24' AS BLOB), 'a blob'))");
    const ProgramRun run = runWorkdays({"days-off", "check"});
    // Findings are a report, not a failure, so the status is 0 even with rows to look at.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.outLines(),
              (std::vector<std::string>{
                  "row 2: 1995-07-01 is a Saturday; weekends are days off anyway, so the row "
                  "changes nothing",
                  "row 3: 1995-07-04 is listed already in row 1; it counts once, as row 1 "
                  "describes it",
                  "row 4: \"1995-5-29\" is not a date as YYYY-MM-DD; the row is passed over",
                  "row 5: no date; the row is passed over",
                  "row 6: 1995-05-29 has no description; the day off shows an empty kind",
                  "row 7: 1995-12-25 is described as FALSE, which would read as a work day; it "
                  "shows as \"Day off\"",
                  "row 8: 1995-07-02 is a Sunday; weekends are days off anyway, so the row "
                  "changes nothing",
                  "row 10: the date 1995-11-24 is not stored as text YYYY-MM-DD; the row is "
                  "passed over",
                  "10 rows, 8 to look at",
              }));
}

TEST_F(WorkdaysDaysOffTest, CheckOfAGoodTableFindsNothing) {
    dir.writeTable(kExampleRows);
    const ProgramRun run = runWorkdays({"days-off", "check"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "2 rows, nothing to look at\n");
}

TEST_F(WorkdaysDaysOffTest, ListAndCheckFailWithoutATable) {
    for (const char* command : {"list", "check"}) {
        SCOPED_TRACE(command);
        const ProgramRun run = runWorkdays({"days-off", command});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errLines().size(), 1u);
        // SQLite by default creates a database that is missing when it is opened, so a command
        // that only reads must be shown not to leave an empty table behind.
        EXPECT_FALSE(std::filesystem::exists(dir.tablePath()));
    }
}

}  // namespace
}  // namespace trellium::testing
