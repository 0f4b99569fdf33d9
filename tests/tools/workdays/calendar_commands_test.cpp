// workdays days-off import of iCalendar files, export --ics, and generate from holiday rules,
// through the real program: what reaches the table, what the library then answers, and how every
// failure leaves the table and the files as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/days_off_fixture.h"
#include "tests/support/table_files.h"
#include "tests/tools/workdays/workdays_runner.h"

namespace trellium::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The shipped examples, found from this source file.
fs::path example(const std::string& name) {
    // The path climbs three folders from tests/tools/workdays to the top of the tree and then
    // enters examples. The tests read these files while another folder is the working directory,
    // so __FILE__ has to be an absolute path: a relative one would be looked up from that folder.
    return fs::path(__FILE__).parent_path() / "../../../examples" / name;
}

constexpr const char* kYearlyWithoutEnd =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Trellium//test//EN\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:independence\r\n"
    "DTSTART;VALUE=DATE:20200704\r\n"
    "RRULE:FREQ=YEARLY\r\n"
    "SUMMARY:Independence Day\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// DTEND is the first day after the event, so 20241224 to 20241226 gives the 24th and the 25th. In
// the file the comma is written as backslash and comma, iCalendar's escape, and must reach the
// table as a plain comma. The lines end in a bare LF, where kYearlyWithoutEnd has CRLF, so both
// endings are read.
constexpr const char* kTwoDays =
    "BEGIN:VCALENDAR\n"
    "VERSION:2.0\n"
    "BEGIN:VEVENT\n"
    "DTSTART;VALUE=DATE:20241224\n"
    "DTEND;VALUE=DATE:20241226\n"
    "SUMMARY:Christmas\\, at home\n"
    "END:VEVENT\n"
    "END:VCALENDAR\n";

// GoogleTest makes a new fixture for each test, so no table or input file passes from one test to
// the next. The commands get bare file names, which find the files written here only while dir is
// the working directory of the programs run.
class WorkdaysCalendarTest : public ::testing::Test {
  protected:
    // Binary mode keeps CR, LF and bytes that are not UTF-8 just as the test gives them. An
    // existing file of that name is replaced. The stream is a temporary, closed at the end of the
    // statement, so the whole text is in the file before the next program starts.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }
    WorkingDirectory dir;
};

// One import and how it must end. err is compared as a whole, so an empty list asks for a silent
// standard error; the rows expected in the table follow from exitCode alone.
struct ImportCase {
    const char* name;
    const char* file;
    const char* text;
    int exitCode;
    Lines err;
};

// The content tells an iCalendar file, and so does its name; a file named .ics that is none is
// refused at its first line.
TEST_F(WorkdaysCalendarTest, ImportTakesAnICalendarFileByItsContentOrName) {
    // The first two cases hold the same bytes under different names, so the second passes only if
    // the content is recognised. The third has the name alone: it must be refused as a calendar
    // and not quietly read as the CSV it holds.
    const std::vector<ImportCase> cases{
        {"named .ics", "holidays.ics", kTwoDays, 0, {}},
        {"named otherwise", "holidays.txt", kTwoDays, 0, {}},
        {"named .ics, holding CSV",
         "holidays.ics",
         "Day-Off Date,Description\n2024-12-24,Christmas Eve\n",
         1,
         {"line 1: not an iCalendar file: it must begin with BEGIN:VCALENDAR",
          "holidays.ics has bad lines; nothing replaced"}},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is written anew for each case. Otherwise the rows of an earlier successful
        // import would still be there, and a later case could pass or fail because of them.
        dir.writeTable(kExampleRows);
        write(c.file, c.text);
        const ProgramRun run = runWorkdays({"days-off", "import", c.file});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.errLines(), c.err);
        // A successful import replaces the table, so the two rows of 1995 are gone and just the
        // days of the calendar remain. A refused one leaves those two rows as they were.
        const Rows expected =
            c.exitCode == 0
                ? Rows{{"2024-12-24", "Christmas, at home"}, {"2024-12-25", "Christmas, at home"}}
                : Rows{{"1995-05-29", "Memorial Day"}, {"1995-07-04", "Independence Day"}};
        EXPECT_EQ(storedRows(dir.tablePath()), expected);
        fs::remove(dir.path() / c.file);
    }
    // The library reads the new table.
    write("holidays.ics", kTwoDays);
    // The last case of the loop was refused and left the rows of 1995, so the calendar is imported
    // once more. ASSERT stops the test here, since the lookup below means nothing without the new
    // rows.
    ASSERT_EQ(runWorkdays({"days-off", "import", "holidays.ics"}).exitCode, 0);
    EXPECT_EQ(runWorkdays({"call", "IsNonWorkDay", "12/25/2024"}).out, "Christmas, at home\n");
}

// The readers of days-off files, with libical, are loaded by the commands that read or write
// such files and by no other: a copy of the program without them beside it answers everything
// else, and refuses those commands saying why, leaving the table as it was.
TEST_F(WorkdaysCalendarTest, OnlyTheCommandsOfFilesLoadTheirReaders) {
    // The folder gets the program and libTrellium.so but not libtrellium_calendar_files.so, the
    // library that the expected message names. The copy still runs in the same working directory,
    // so it sees the same table and the same holidays.ics.
    const fs::path elsewhere = dir.path() / "bin";
    fs::create_directory(elsewhere);
    const fs::path built = fs::path(WORKDAYS_PROGRAM).parent_path();
    fs::copy_file(WORKDAYS_PROGRAM, elsewhere / "workdays");
    fs::copy_file(built / "libTrellium.so", elsewhere / "libTrellium.so");
    const RunOptions copy{
        .program = (elsewhere / "workdays").string(), .stdoutPath = "", .stdinPath = ""};
    dir.writeTable(kExampleRows);
    write("holidays.ics", kTwoDays);

    // The count starts after Monday 5/1/1995 and runs through 5/31: 22 weekdays, less Memorial Day
    // on the 29th, give 21. The answer therefore shows that the copy reads the table too, and does
    // not merely start.
    EXPECT_EQ(runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy).out, "21\n");
    EXPECT_EQ(runWorkdays({"days-off", "list", "1995"}, "", copy).exitCode, 0);
    const ProgramRun import = runWorkdays({"days-off", "import", "holidays.ics"}, "", copy);
    EXPECT_EQ(import.exitCode, 1);
    // The first line is indexed just below, so the test must stop here if there is none. Only the
    // start of the message and its ending are checked, which leaves the words between them free.
    ASSERT_EQ(import.errLines().size(), 1u) << import.err;
    EXPECT_TRUE(import.errLines()[0].starts_with(
        "the reader of days-off files: libtrellium_calendar_files.so not found"))
        << import.err;
    EXPECT_NE(import.err.find("; nothing replaced"), std::string::npos);
    const ProgramRun exported = runWorkdays({"days-off", "export", "--ics"}, "", copy);
    EXPECT_EQ(exported.exitCode, 1);
    // The calendar was to go to standard output, so a failed export must not leave even the
    // beginning of one there for a pipe to take.
    EXPECT_EQ(exported.out, "");
    EXPECT_NE(exported.err.find("; nothing exported"), std::string::npos) << exported.err;
    EXPECT_EQ(storedRows(dir.tablePath()),
              (Rows{{"1995-05-29", "Memorial Day"}, {"1995-07-04", "Independence Day"}}));

    // As the loader reports the files it loads: not libical at start, libical for an import.
    ::setenv("LD_DEBUG", "files", 1);
    // LD_DEBUG is set in the test's own process and inherited by the programs it starts. The
    // loader writes its report to standard error, so err is searched here and not compared. The
    // variable is cleared right after the two runs: left set, it would fill the standard error
    // that other tests compare line by line.
    const ProgramRun start = runWorkdays({"diff", "5/1/1995", "5/31/1995"});
    const ProgramRun reading = runWorkdays({"days-off", "import", "holidays.ics"});
    ::unsetenv("LD_DEBUG");
    EXPECT_EQ(start.out, "21\n");
    // This check has weight only together with the last one of the test: the import shows that the
    // report does name libical once it is loaded, so its absence here means that it was not.
    EXPECT_EQ(start.err.find("libical"), std::string::npos);
    EXPECT_EQ(reading.exitCode, 0);
    EXPECT_NE(reading.err.find("libical"), std::string::npos);
}

// The same file is imported twice. Without years the command ends with 2, the code for wrong
// usage, because the remedy lies in the options; with years it succeeds.
TEST_F(WorkdaysCalendarTest, ARuleWithoutEndIsImportedForTheYearsGiven) {
    dir.writeTable(kExampleRows);
    // The bytes of the file are compared and not its rows, so even a rewrite that kept the same
    // rows in a different file would be noticed.
    const std::string before = fileBytes(dir.tablePath());
    write("in.ics", kYearlyWithoutEnd);

    const ProgramRun endless = runWorkdays({"days-off", "import", "in.ics"});
    EXPECT_EQ(endless.exitCode, 2);
    EXPECT_EQ(endless.errLines(),
              Lines{"workdays days-off import: in.ics: the event on line 4 repeats without end; "
                    "give the years to import with --from YEAR --to YEAR"});
    EXPECT_EQ(fileBytes(dir.tablePath()), before);

    // Both years count, so four dates are considered, yet three rows are written: July 4, 2021 was
    // a Sunday, and a day off on a weekend gets no row. 2022 to 2024 give a Monday, a Tuesday and
    // a Thursday.
    const ProgramRun run =
        runWorkdays({"days-off", "import", "in.ics", "--from", "2021", "--to", "2024"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "3 days off written to DAYS-OFF.DB\n");
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"2022-07-04", "Independence Day"},
                                                 {"2023-07-04", "Independence Day"},
                                                 {"2024-07-04", "Independence Day"}}));
}

// A whole command line and the single line it must print to standard error.
struct UsageCase {
    std::vector<std::string> args;
    std::string err;
};

// The three input files exist and can be read, and the table is in place before the first run, so
// a refusal can come only from the options. Each case must end with 2, print its one line and
// leave standard output empty.
TEST_F(WorkdaysCalendarTest, MistypedOptionsAreUsageErrors) {
    write("in.ics", kYearlyWithoutEnd);
    write("in.csv", "2024-12-24,Christmas Eve\n");
    write("in.rules", "December 25: Christmas Day\n");
    dir.writeTable(kExampleRows);
    const std::string before = fileBytes(dir.tablePath());
    // Some messages depend on the file as well as the options: --from, --to, --zone and --skip are
    // valid words, refused for in.csv because its kind is known to be CSV. The two of --from and
    // --to are checked as a pair, first for presence and then for order.
    const std::vector<UsageCase> cases{
        {{"days-off", "import", "in.ics", "--from", "2021"},
         "workdays days-off import: --to is missing: --from and --to go together"},
        {{"days-off", "import", "in.ics", "--from", "21", "--to", "2024"},
         "workdays days-off import: --from: \"21\" is not a four-digit year"},
        {{"days-off", "import", "in.ics", "--from", "2024", "--to", "2021"},
         "workdays days-off import: --to 2021 comes before --from 2024"},
        {{"days-off", "import", "in.csv", "--from", "2021", "--to", "2024"},
         "workdays days-off import: --from and --to choose the years of an iCalendar file, "
         "and in.csv is CSV"},
        {{"days-off", "import", "in.csv", "--zone", "Europe/Berlin"},
         "workdays days-off import: --zone chooses the zone of an iCalendar file, and in.csv is "
         "CSV"},
        {{"days-off", "import", "in.csv", "--skip", "eve"},
         "workdays days-off import: --only and --skip choose the events of an iCalendar file, "
         "and in.csv is CSV"},
        {{"days-off", "import", "in.ics", "--zone", "Europe/Berlinn"},
         "workdays days-off import: --zone: \"Europe/Berlinn\" is no zone of the system's "
         "time-zone database (such as Europe/Berlin or America/New_York)"},
        // A name that would lead out of the database is no zone.
        {{"days-off", "import", "in.ics", "--zone", "../../etc/passwd"},
         "workdays days-off import: --zone: \"../../etc/passwd\" is no zone of the system's "
         "time-zone database (such as Europe/Berlin or America/New_York)"},
        {{"days-off", "generate", "in.rules", "--from", "2021"},
         "workdays days-off generate: --to is required (see --help)"},
        {{"days-off", "generate", "in.rules", "--from", "2021", "--to", "2021", "--csv", "--merge"},
         "workdays days-off generate: --csv and --merge do not go together: --csv writes no "
         "table"},
        {{"days-off", "export", "out.ics"},
         "workdays days-off export: --ics is missing: export writes iCalendar (list --csv "
         "writes CSV)"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.err);
        const ProgramRun run = runWorkdays(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errLines(), Lines{c.err});
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(fileBytes(dir.tablePath()), before);
    }
    // The listing shows that no refused command made a file: neither out.ics nor anything
    // temporary. It is compared in order, with the capital letters of DAYS-OFF.DB before the small
    // ones.
    EXPECT_EQ(filesIn(dir.path()),
              (std::vector<std::string>{"DAYS-OFF.DB", "in.csv", "in.ics", "in.rules"}));
}

TEST_F(WorkdaysCalendarTest, ABrokenCalendarIsNamedLineByLineAndReplacesNothing) {
    dir.writeTable(kExampleRows);
    const std::string before = fileBytes(dir.tablePath());
    write("in.ics",
          "BEGIN:VCALENDAR\n"
          "BEGIN:VEVENT\n"
          "SUMMARY:No date\n"
          "END:VEVENT\n"
          "BEGIN:VEVENT\n"
          "DTSTART;VALUE=DATE:20241225\n"
          "SUMMARY:Bell\ahere\n"
          "END:VEVENT\n"
          "BEGIN:VEVENT\n"
          "DTSTART;VALUE=DATE:20241226\n"
          "SUMMARY:Good\n"
          "END:VEVENT\n"
          "NO LINE AT ALL\n"
          "END:VCALENDAR\n");
    const ProgramRun run = runWorkdays({"days-off", "import", "in.ics"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // The reader goes on after a bad line, so one run reports every fault, in the order of the
    // file, and the summary comes last.
    EXPECT_EQ(run.errLines(),
              (Lines{"line 2: the event that begins here has no date (DTSTART)",
                     "line 5: the SUMMARY of the event that begins here, \"Bell\\x07here\", holds "
                     "a control character (an escape or the like)",
                     "line 13: \"NO LINE AT ALL\" cannot be read as a line of iCalendar",
                     "in.ics has bad lines; nothing replaced"}));
    EXPECT_EQ(fileBytes(dir.tablePath()), before);
}

// What export writes, import reads back into the same table.
TEST_F(WorkdaysCalendarTest, AnExportedTableImportsBackAsItWas) {
    // Each row tries something the format makes hard: comma, semicolon and backslash need escapes,
    // one description is empty, and the last has characters of several bytes and is longer than
    // the 75 bytes at which iCalendar folds a line. The dates are all weekdays, since import
    // writes no row for a weekend and the tables would then differ.
    const std::vector<Row> table{
        {"1995-05-29", "Memorial Day"},
        {"1995-07-04", "Independence Day, \"the Fourth\"; fireworks \\ parade"},
        {"1995-11-23", ""},
        {"1995-12-25",
         "No\xC3\xABl \xE2\x80\x94 a description long enough to be folded over "
         "more than one line of an iCalendar file"},
    };
    dir.writeTable(table);
    const ProgramRun exported = runWorkdays({"days-off", "export", "--ics", "out.ics"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "4 days off exported to out.ics\n");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"DAYS-OFF.DB", "out.ics"}));

    // Without a file name the calendar goes to standard output. That output is stored as it is and
    // imported below, so any other line printed among it would spoil piped.ics.
    const ProgramRun toStandardOutput = runWorkdays({"days-off", "export", "--ics"});
    EXPECT_EQ(toStandardOutput.exitCode, 0) << toStandardOutput.err;
    write("piped.ics", toStandardOutput.out);

    for (const char* file : {"out.ics", "piped.ics"}) {
        SCOPED_TRACE(file);
        // With the old table gone, the rows compared below can come only from the import, which
        // has to make the table itself.
        fs::remove(dir.tablePath());
        const ProgramRun imported = runWorkdays({"days-off", "import", file});
        EXPECT_EQ(imported.exitCode, 0) << imported.err;
        Rows expected;
        // Date and description are dereferenced without a check, which holds because each row of
        // the table above gives both.
        for (const Row& row : table) {
            expected.emplace_back(*row.date, *row.description);
        }
        EXPECT_EQ(storedRows(dir.tablePath()), expected);
    }
}

// Four exports fail in turn, each for its own reason, and the old file and the folder are checked
// once after them. The last run then succeeds on that same old file.
TEST_F(WorkdaysCalendarTest, AnExportThatCannotBeWrittenFailsAndLeavesTheOldFile) {
    dir.writeTable(kExampleRows);
    write("old.ics", "the old calendar\n");
    // Mode 0640 is not what a new file gets under the common umask of 022, which would be 0644.
    // The check at the end can thus tell a kept mode from a default one.
    fs::permissions(dir.path() / "old.ics", fs::perms(0640));
    fs::create_directory(dir.path() / "folder");

    // On Linux /dev/full accepts being opened and fails each write for lack of space. An error
    // that shows only while writing must therefore still reach the exit code.
    const ProgramRun full = runWorkdays({"days-off", "export", "--ics", "/dev/full"});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.errLines(),
              Lines{"cannot write /dev/full: No space left on device; nothing exported"});
    EXPECT_EQ(full.out, "");

    // Here the device is the program's standard output and not a file it was asked to write, so
    // the message is the general one about output and names no path.
    const ProgramRun fullOutput =
        runWorkdays({"days-off", "export", "--ics"}, "",
                    {.program = "", .stdoutPath = "/dev/full", .stdinPath = ""});
    EXPECT_EQ(fullOutput.exitCode, 1);
    EXPECT_EQ(fullOutput.errLines(),
              Lines{"workdays: cannot write the output: No space left on device"});

    const ProgramRun aFolder = runWorkdays({"days-off", "export", "--ics", "folder"});
    EXPECT_EQ(aFolder.exitCode, 1);
    EXPECT_EQ(aFolder.errLines(), Lines{"folder is a folder; nothing exported"});

    const ProgramRun noFolder = runWorkdays({"days-off", "export", "--ics", "missing/out.ics"});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_EQ(noFolder.errLines(),
              Lines{"cannot make a file in missing: No such file or directory; nothing "
                    "exported"});

    EXPECT_EQ(fileBytes(dir.path() / "old.ics"), "the old calendar\n");
    // None of the four failures may leave a part-written or temporary file beside the others.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"DAYS-OFF.DB", "folder", "old.ics"}));

    // Replaced, the file keeps its permissions.
    const ProgramRun replaced = runWorkdays({"days-off", "export", "--ics", "old.ics"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    // The 15 characters of BEGIN:VCALENDAR and CRLF make 17. This shows both that the old text was
    // replaced and that export ends its lines with CRLF, as iCalendar asks.
    EXPECT_EQ(fileBytes(dir.path() / "old.ics").substr(0, 17), "BEGIN:VCALENDAR\r\n");
    EXPECT_EQ(modeOf(dir.path() / "old.ics"), 0640u);
}

// A row that import would refuse, or a date libical cannot write, is named and left out; the
// rest is exported and the command fails.
TEST_F(WorkdaysCalendarTest, ARowThatCannotBeExportedIsNamed) {
    // One row can be exported and three cannot, each for a different reason: a line break in the
    // description, a year after 3000, and a date not written as year, month and day.
    dir.writeTable({{"1995-05-29", "Memorial Day"},
                    {"1995-07-04", "Two\nlines"},
                    {"3001-01-02", "Far ahead"},
                    {"5/29/1995", "Not ISO"}});
    const ProgramRun run = runWorkdays({"days-off", "export", "--ics", "out.ics"});
    EXPECT_EQ(run.exitCode, 1);
    // Rows 2 and 3 are named by their place in the table, with the line break shown as \n so that
    // the message stays on one line. The row whose date cannot be read is only counted, and the
    // message points to the command that shows it.
    EXPECT_EQ(run.errLines(),
              (Lines{"row 2: the description of 1995-07-04 (Two\\nlines) holds a control "
                     "character or is not UTF-8 text; left out",
                     "row 3: 3001-01-02 lies after 3000, the last year libical writes; left out",
                     "1 rows have no date the library reads and are not exported; workdays "
                     "days-off check shows them"}));
    EXPECT_EQ(run.out, "1 days off exported to out.ics\n");
    // Import replaces the table, bad rows included, so what is stored afterwards is exactly what
    // out.ics held: the one good row, written although the command ended with 1.
    ASSERT_EQ(runWorkdays({"days-off", "import", "out.ics"}).exitCode, 0);
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"1995-05-29", "Memorial Day"}}));
}

// Made from its rules, the example table is the example CSV, byte for byte.
TEST_F(WorkdaysCalendarTest, TheCompanyRulesGenerateTheExampleCsv) {
    // Rules and CSV are two forms of the same table for 1985 to 2035. The whole output is
    // compared, header and line ends included, so a change to one of the two files needs the
    // matching change in the other.
    const ProgramRun run =
        runWorkdays({"days-off", "generate", example("rules/company.rules").string(), "--from",
                     "1985", "--to", "2035", "--csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, fileBytes(example("days-off.csv")));
    // With --csv the days are only printed. The test writes no table beforehand, so one found here
    // could come only from the command.
    EXPECT_FALSE(fs::exists(dir.tablePath()));
}

// A shipped rules file is taken by its bare name, and gives what the file itself gives; the help
// lists the shipped names.
TEST_F(WorkdaysCalendarTest, ShippedRulesAreTakenByTheirBareNames) {
    for (const char* name : {"us-federal", "england-and-wales", "company"}) {
        SCOPED_TRACE(name);
        // The working directory holds no file of this name, so the name can be met only by the
        // shipped rules.
        const ProgramRun byName =
            runWorkdays({"days-off", "generate", name, "--from", "2024", "--to", "2026", "--csv"});
        EXPECT_EQ(byName.exitCode, 0) << byName.err;
        const ProgramRun byPath = runWorkdays(
            {"days-off", "generate", example(std::string("rules/") + name + ".rules").string(),
             "--from", "2024", "--to", "2026", "--csv"});
        EXPECT_EQ(byName.out, byPath.out);
        // Two empty outputs would be equal as well; asking for more than ten lines makes the
        // comparison above mean something.
        EXPECT_GT(byName.outLines().size(), 10u);
    }
    const ProgramRun help = runWorkdays({"days-off", "generate", "--help"});
    // Only the start of the list is checked, so a shipped name that sorts after england-and-wales
    // can be added freely, while one that sorts before it changes this text.
    EXPECT_NE(help.out.find("shipped one: company, england-and-wales, "), std::string::npos)
        << help.out;
    EXPECT_FALSE(fs::exists(dir.tablePath()));
}

// What the user names in the working directory is what is read, before a shipped file of the
// same name.
TEST_F(WorkdaysCalendarTest, AFileOfTheWorkingDirectoryComesBeforeShippedRules) {
    // The file has the bare name of a shipped one and a single dated rule, for a Monday. One row
    // instead of a year of federal holidays shows which of the two was read.
    write("us-federal", "2026-03-02: Office closed\n");
    const ProgramRun run =
        runWorkdays({"days-off", "generate", "us-federal", "--from", "2026", "--to", "2026"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1 days off written to DAYS-OFF.DB\n");
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"2026-03-02", "Office closed"}}));
}

// The generated table answers work-day questions as the holidays are kept: Christmas 2021 (a
// Saturday) on Friday the 24th, New Year's Day 2022 (a Saturday) on Friday the 31st.
TEST_F(WorkdaysCalendarTest, GeneratedHolidaysAnswerWorkDayQuestions) {
    // The table starts with the rows of 1995, and the message says that days were written, not
    // added: without --merge, generate replaces what was there.
    dir.writeTable(kExampleRows);
    const ProgramRun run =
        runWorkdays({"days-off", "generate", example("rules/us-federal.rules").string(), "--from",
                     "2021", "--to", "2022"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Eleven federal holidays a year make 22 for two years. New Year's Day of 2022 is among them,
    // although it is kept on a day of 2021.
    EXPECT_EQ(run.out, "22 days off written to DAYS-OFF.DB\n");
    EXPECT_EQ(runWorkdays({"call", "IsNonWorkDay", "12/24/2021"}).out,
              "Christmas Day (observed)\n");
    EXPECT_EQ(runWorkdays({"call", "IsNonWorkDay", "12/31/2021"}).out,
              "New Year's Day (observed)\n");
    // After Thursday 12/23/2021 up to Monday 1/3/2022: the 27th to the 30th, and the 3rd.
    EXPECT_EQ(runWorkdays({"diff", "12/23/2021", "1/3/2022"}).out, "5\n");
}

TEST_F(WorkdaysCalendarTest, MergingKeepsEveryRowAndAddsEachDateOnce) {
    // The two rows are out of date order on purpose of the check below: it shows that merging
    // neither sorts nor rewrites the rows it finds. The first stands on the date that the
    // Christmas rule will give.
    dir.writeTable({{"2021-12-24", "Company party"}, {"2021-11-26", "Day after Thanksgiving"}});
    write("in.rules",
          "fourth Thursday of November: Thanksgiving Day\n"
          "December 25, weekend to nearest weekday: Christmas Day\n"
          "December 31: New Year's Eve\n");
    const ProgramRun run = runWorkdays(
        {"days-off", "generate", "in.rules", "--from", "2021", "--to", "2021", "--merge"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The rules give three dates for 2021: Thursday, November 25; Friday, December 24, as the 25th
    // is a Saturday; and Friday, December 31. The 24th is taken, so two are added and one is
    // counted as listed. The row found there keeps its own description, Company party, and the new
    // rows follow the old ones.
    EXPECT_EQ(run.out, "2 days off added to DAYS-OFF.DB; 1 of the dates were listed already\n");
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"2021-12-24", "Company party"},
                                                 {"2021-11-26", "Day after Thanksgiving"},
                                                 {"2021-11-25", "Thanksgiving Day"},
                                                 {"2021-12-31", "New Year's Eve"}}));

    // With no table yet, merging makes one.
    fs::remove(dir.tablePath());
    const ProgramRun fresh = runWorkdays(
        {"days-off", "generate", "in.rules", "--from", "2021", "--to", "2021", "--merge"});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    // With no row holding the 24th, the same rules now give that date its own description, marked
    // as observed.
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"2021-11-25", "Thanksgiving Day"},
                                                 {"2021-12-24", "Christmas Day (observed)"},
                                                 {"2021-12-31", "New Year's Eve"}}));
}

TEST_F(WorkdaysCalendarTest, ABadRulesFileIsNamedLineByLineAndWritesNothing) {
    dir.writeTable(kExampleRows);
    const std::string before = fileBytes(dir.tablePath());
    write("bad.rules",
          "# Our days off\n"
          "December 25, weekend to nearest weekday: Christmas Day\n"
          "third Mondy of January: Martin Luther King Jr. Day\n"
          "\n"
          "July 4, from 76: Independence Day\n");
    // The empty mode stands for plain replacement. The three ways of output must refuse the file
    // with the same words, and --csv must not print so much as its header first.
    for (const char* mode : {"", "--merge", "--csv"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> args{"days-off", "generate", "bad.rules", "--from",
                                      "2021",     "--to",     "2021"};
        // An empty string passed on would be an argument of its own for the program, so the plain
        // run leaves it off.
        if (*mode != '\0') {
            args.emplace_back(mode);
        }
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errLines(),
                  (Lines{"line 3: \"Mondy\": no weekday is named so (Monday to Sunday)",
                         "line 5: \"76\": a year has four digits (1000 to 9999)",
                         "bad.rules has bad lines; nothing written"}));
        EXPECT_EQ(fileBytes(dir.tablePath()), before);
    }
}

// Replacing the table with no day off at all would only lose it.
TEST_F(WorkdaysCalendarTest, RulesThatGiveNoDayForTheYearsReplaceNothing) {
    dir.writeTable(kExampleRows);
    const std::string before = fileBytes(dir.tablePath());
    // The rules file is sound and the years are well formed, yet no day results, so the command
    // ends with 1 and not with the 2 of a usage error.
    const ProgramRun run =
        runWorkdays({"days-off", "generate", example("rules/us-federal.rules").string(), "--from",
                     "1960", "--to", "1965"});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.errLines().size(), 1u);
    // The message includes the path of the rules file as it was given, which differs between
    // machines, so it is searched for its fixed part.
    EXPECT_NE(run.err.find("us-federal.rules gives no weekday off from 1960 to 1965; nothing "
                           "written"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(fileBytes(dir.tablePath()), before);
}

// A closure from midnight to midnight in New York, as Outlook writes it, and a day kept in
// Berlin that a program wrote in UTC.
constexpr const char* kFromPrograms =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "X-WR-TIMEZONE:Europe/Berlin\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:closure\r\n"
    "DTSTART;TZID=America/New_York:20241125T000000\r\n"
    "DTEND;TZID=America/New_York:20241130T000000\r\n"
    "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE\r\n"
    "SUMMARY:Thanksgiving week\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:eve\r\n"
    "DTSTART:20241230T230000Z\r\n"
    "DTEND:20241231T230000Z\r\n"
    "SUMMARY:New Year's Eve\r\n"
    "CATEGORIES:Observance\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// The closure ends at midnight on Saturday the 30th, which is not part of it, so it gives Monday
// the 25th to Friday the 29th. The other event runs from 23:00 UTC on December 30 to 23:00 on the
// 31st; Berlin is an hour ahead in winter, so it is exactly December 31 there. Five days and one
// make the six.
TEST_F(WorkdaysCalendarTest, ImportCountsEachTimeInItsZoneAndSaysWhichZone) {
    write("in.ics", kFromPrograms);
    const ProgramRun run = runWorkdays({"days-off", "import", "in.ics"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The zone decides which days are stored, so the user is told of it, but on standard output:
    // it is a note and not a fault, and standard error stays empty.
    EXPECT_EQ(run.outLines(),
              (Lines{"in.ics: times in UTC are counted in Europe/Berlin, the calendar's zone "
                     "(X-WR-TIMEZONE)",
                     "6 days off written to DAYS-OFF.DB"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(storedRows(dir.tablePath()), (Rows{{"2024-11-25", "Thanksgiving week"},
                                                 {"2024-11-26", "Thanksgiving week"},
                                                 {"2024-11-27", "Thanksgiving week"},
                                                 {"2024-11-28", "Thanksgiving week"},
                                                 {"2024-11-29", "Thanksgiving week"},
                                                 {"2024-12-31", "New Year's Eve"}}));

    // In Los Angeles the day written in UTC runs from the afternoon before to the afternoon of
    // that day, so it covers both.
    const ProgramRun west =
        runWorkdays({"days-off", "import", "in.ics", "--zone", "America/Los_Angeles"});
    EXPECT_EQ(west.exitCode, 0) << west.err;
    EXPECT_EQ(west.outLines().front(),
              "in.ics: times in UTC are counted in America/Los_Angeles, the zone given");
    const Rows rows = storedRows(dir.tablePath());
    // Only the last two rows are compared, those of the event written in UTC; it now touches two
    // days and gets a row for each.
    EXPECT_EQ(Rows(rows.end() - 2, rows.end()),
              (Rows{{"2024-12-30", "New Year's Eve"}, {"2024-12-31", "New Year's Eve"}}));
}

// The options added to one import, with all the lines it prints and the whole table it leaves.
struct FilterRun {
    std::vector<std::string> options;
    Lines out;
    Rows rows;
};

TEST_F(WorkdaysCalendarTest, OnlyAndSkipChooseTheEventsOfACalendar) {
    write("in.ics", kFromPrograms);
    const std::string note =
        "in.ics: times in UTC are counted in Europe/Berlin, the calendar's zone (X-WR-TIMEZONE)";
    // OBSERVANCE is found in the CATEGORIES of the second event, so categories are searched as
    // well as summaries, and letter case does not count. In the second run "year" matches a part
    // of New Year's Eve while "christmas" matches nothing: one matching --only is enough to keep
    // an event.
    const std::vector<FilterRun> runs{
        {{"--skip", "OBSERVANCE"},
         {note, "in.ics: 1 of its 2 events are left out by --only and --skip",
          "5 days off written to DAYS-OFF.DB"},
         {{"2024-11-25", "Thanksgiving week"},
          {"2024-11-26", "Thanksgiving week"},
          {"2024-11-27", "Thanksgiving week"},
          {"2024-11-28", "Thanksgiving week"},
          {"2024-11-29", "Thanksgiving week"}}},
        {{"--only", "year", "--only", "christmas"},
         {note, "in.ics: 1 of its 2 events are left out by --only and --skip",
          "1 days off written to DAYS-OFF.DB"},
         {{"2024-12-31", "New Year's Eve"}}},
    };
    for (const FilterRun& r : runs) {
        // The trace names the first two options, so each run in the list needs at least two.
        SCOPED_TRACE(r.options.front() + " " + r.options[1]);
        std::vector<std::string> args{"days-off", "import", "in.ics"};
        args.insert(args.end(), r.options.begin(), r.options.end());
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.outLines(), r.out);
        EXPECT_EQ(storedRows(dir.tablePath()), r.rows);
    }

    // Filters that leave nothing replace nothing.
    const std::string before = fileBytes(dir.tablePath());
    // The table now holds the one row of the last run above. An import that ends with no day must
    // leave even that in place.
    const ProgramRun none = runWorkdays({"days-off", "import", "in.ics", "--only", "easter"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.errLines(), Lines{"in.ics gives no weekday off; nothing replaced"});
    EXPECT_EQ(fileBytes(dir.tablePath()), before);
}

// A file of 4 KB whose repeats would take minutes to follow is refused at once, and the table
// is left as it was.
TEST_F(WorkdaysCalendarTest, ACalendarWhoseRepeatsWouldTakeLongIsRefusedAtOnce) {
    std::string calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    // The 40 events ask for 999,999 hourly instances each, about 40 million together, from some 4
    // KB of text. Each has its own UID, because iCalendar takes entries with the same UID as
    // belonging to one event.
    for (int i = 0; i < 40; ++i) {
        calendar += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) +
                    "\r\nDTSTART:20240101T000000Z\r\nRRULE:FREQ=HOURLY;COUNT=999999\r\n"
                    "SUMMARY:Hourly\r\nEND:VEVENT\r\n";
    }
    write("in.ics", calendar + "END:VCALENDAR\r\n");
    dir.writeTable(kExampleRows);
    const std::string before = fileBytes(dir.tablePath());
    const auto began = std::chrono::steady_clock::now();
    const ProgramRun run = runWorkdays({"days-off", "import", "in.ics", "--zone", "UTC"});
    // A steady clock is not moved when the system time is set. The five seconds include starting
    // the program, and are far from the minutes that following the repeats would need.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errLines(),
              (Lines{"line 3: following the repeats of the events up to the one that begins here "
                     "would look at more than 200000 instances, far more than a calendar of days "
                     "off needs, so the file is not read (fewer years would need fewer)",
                     "in.ics has bad lines; nothing replaced"}));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(fileBytes(dir.tablePath()), before);
}

// What the reader notes goes before the count: a code page, and a rule cut at the last day
// libical follows.
TEST_F(WorkdaysCalendarTest, ImportSaysHowTheCalendarWasRead) {
    write("in.ics",
          "BEGIN:VCALENDAR\r\n"
          "BEGIN:VEVENT\r\n"
          "DTSTART;VALUE=DATE:25800103\r\n"
          "RRULE:FREQ=YEARLY;COUNT=10\r\n"
          "SUMMARY:Jour f\xE9ri\xE9\r\n"
          "END:VEVENT\r\n"
          "END:VCALENDAR\r\n");
    const ProgramRun run = runWorkdays({"days-off", "import", "in.ics"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Of the ten dates, those of 2580, 2581 and 2582 lie before the cut, and all three are
    // weekdays, hence three rows. The summary is printed as UTF-8, whatever the encoding of the
    // file. The import still succeeds, so these lines are notes on standard output.
    EXPECT_EQ(run.outLines(),
              (Lines{"in.ics: the file is not UTF-8 text (line 5 is the first line that is not); "
                     "it was read as Windows-1252",
                     "in.ics: line 2: the repeats of \"Jour f\xC3\xA9ri\xC3\xA9\" are followed to "
                     "12/31/2582 only, as far as libical follows a rule; its later days are left "
                     "out",
                     "3 days off written to DAYS-OFF.DB"}));
}

// A formula is checked for the years generate asks for: the equinox formula, which drifts from
// the sun in 4524, gives its days for 2024, and is refused with its line for the years it fails.
TEST_F(WorkdaysCalendarTest, GenerateChecksAFormulaForTheYearsAskedFor) {
    // For 2024 the formula gives 20.8431 + 0.242194 * 44 - 11, about 20.4996, and the fraction is
    // dropped: March 20. For 4524 it gives 20.8431 + 0.242194 * 2544 - 636, about 0.98, which
    // becomes day 0, and March has no such day.
    write("equinox.rules",
          "# Japan\n"
          "March (20.8431 + 0.242194 * (year - 1980) - floor((year - 1980) / 4)): Vernal "
          "Equinox Day\n");
    const ProgramRun asked = runWorkdays(
        {"days-off", "generate", "equinox.rules", "--from", "2024", "--to", "2024", "--csv"});
    EXPECT_EQ(asked.exitCode, 0) << asked.err;
    EXPECT_EQ(asked.out, "Day-Off Date,Description\n2024-03-20,Vernal Equinox Day\n");
    // The same file is refused as soon as the years asked for include 4524. The message must give
    // both the line of the rule, the second after the comment, and the year in which it fails.
    const ProgramRun far = runWorkdays(
        {"days-off", "generate", "equinox.rules", "--from", "4500", "--to", "4600", "--csv"});
    EXPECT_EQ(far.exitCode, 1);
    EXPECT_NE(far.err.find("line 2: "), std::string::npos) << far.err;
    EXPECT_NE(far.err.find("March 0 in 4524"), std::string::npos) << far.err;
}

}  // namespace
}  // namespace trellium::testing
