// The command line itself: help for every command, and usage errors as one line with status 2.
#include <gtest/gtest.h>

#include "tests/support/days_off_fixture.h"
#include "tests/tools/workdays/workdays_runner.h"

namespace trellium::testing {
namespace {

// Runs the tool with lists of arguments and checks the exit status, standard output and standard
// error of each run. The text joined() makes from a list labels a failing case and, in the help
// test, is also the usage line looked for, so it has to begin with the program's own name. Each
// test makes its WorkingDirectory before the first run. Help and version must succeed with nothing
// on standard error; mistakes must fail with nothing on standard output.
std::string joined(const std::vector<std::string>& args) {
    std::string text = "workdays";
    for (const auto& a : args) {
        text += " " + a;
    }
    return text;
}

TEST(WorkdaysCommandLineTest, EveryCommandHasHelp) {
    WorkingDirectory dir;
    const std::vector<std::vector<std::string>> commands{
        {},
        {"calc"},
        {"diff"},
        {"call"},
        {"days-off"},
        {"days-off", "import"},
        {"days-off", "export"},
        {"days-off", "generate"},
        {"days-off", "list"},
        {"days-off", "check"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(joined(command));
        // The copy keeps --help out of command, which is joined again below: {"days-off", "list"}
        // must give "Usage: workdays days-off list", and the empty list just "Usage: workdays".
        auto args = command;
        args.push_back("--help");
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Usage: " + joined(command)), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(WorkdaysCommandLineTest, VersionNamesTheProgramAndItsVersion) {
    WorkingDirectory dir;
    const ProgramRun run = runWorkdays({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string("workdays ") + TRELLIUM_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

// A short message such as "FILE" or "--jsn" asks only that the error names the argument at fault
// and leaves the rest of the wording free.
struct Mistake {
    std::vector<std::string> args;
    const char* message;  // part of the one line on standard error
};

TEST(WorkdaysCommandLineTest, MistakesAreOneLineUsageErrors) {
    WorkingDirectory dir;
    // With a table in place, no case can fail merely for want of one.
    dir.writeTable(kExampleRows);
    // Several values sit just past a limit: --jobs takes 1 to 64, so 0 and 65 are tried. Others
    // have the right shape but no meaning, as 2/30/1995 does, or a good start and a bad end, as 5x
    // does.
    const std::vector<Mistake> mistakes{
        {{}, "A subcommand is required"},
        {{"frobnicate"}, "no command is named \"frobnicate\""},
        {{"days-off", "frob"}, "no command is named \"frob\""},
        {{"calc"}, "DATE"},
        {{"calc", "2/30/1995"}, "DATE: \"2/30/1995\" is not a date"},
        {{"calc", "1/1/2100"}, "DATE: \"1/1/2100\" is not a date"},
        {{"calc", "12/31/1899"}, "DATE: \"12/31/1899\" is not a date"},
        {{"calc", "blank"}, "DATE: \"blank\" is not a date"},
        {{"calc", "5/8/1995", "0"}, "NUMBER: \"0\" is not a work-day number"},
        {{"calc", "5/8/1995", "24"}, "NUMBER: \"24\" is not a work-day number"},
        {{"calc", "5/8/1995", "5x"}, "NUMBER: \"5x\" is not a work-day number"},
        {{"calc", "--jsn", "5/8/1995"}, "--jsn"},
        {{"diff", "5/8/1995"}, "END is missing"},
        {{"diff", "x", "5/8/1995"}, "START: \"x\" is not a date"},
        {{"diff", "5/8/1995", "5/8/95"}, "END: \"5/8/95\" is not a date"},
        {{"diff", "--batch", "5/8/1995"}, "--batch"},
        {{"call"}, "METHOD is missing"},
        {{"call", "--batch", "GetDaysInMonth", "5/8/1995"}, "--batch"},
        {{"calc", "--batch", "--jobs", "0"}, "--jobs: \"0\" is not a number of jobs (1 to 64)"},
        {{"diff", "--batch", "--jobs", "65"}, "--jobs: \"65\" is not a number of jobs (1 to 64)"},
        {{"call", "--batch", "--jobs", "2x", "GetDaysInMonth"}, "--jobs: \"2x\" is not a number"},
        {{"calc", "--batch", "--jobs", "-3"}, "--jobs: \"-3\" is not a number"},
        {{"calc", "--batch", "--jobs"}, "--jobs"},
        {{"calc", "5/8/1995", "--jobs", "2"}, "--jobs goes with --batch"},
        {{"days-off"}, "A subcommand is required"},
        {{"days-off", "import"}, "FILE"},
        {{"days-off", "import", "missing.csv"}, "missing.csv"},
        {{"days-off", "list", "95"}, "YEAR: \"95\" is not a four-digit year"},
        {{"days-off", "generate", "nowhere", "--from", "2026", "--to", "2026"},
         "RULES: no file is named \"nowhere\", nor any shipped rules (shipped: company, "
         "england-and-wales, "},
        {{"days-off", "generate", "examples/rules/us-federal", "--from", "2026", "--to", "2026"},
         "RULES: no file is named \"examples/rules/us-federal\""},
    };
    for (const Mistake& m : mistakes) {
        SCOPED_TRACE(joined(m.args));
        const ProgramRun run = runWorkdays(m.args);
        // Status 2 also covers an import file that does not exist; a file that is found but holds
        // bad lines ends with 1 instead.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // ASSERT leaves the whole test, so a wrong line count in one case keeps the later cases
        // from running.
        ASSERT_EQ(run.errLines().size(), 1u) << run.err;
        EXPECT_NE(run.err.find(m.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace trellium::testing
