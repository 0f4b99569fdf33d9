// The tool's streams and its table under faults: a full disk, an unreadable input, a script that
// waits for each answer, texts that would break a line, hostile tables, and a library that is not
// its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/days_off_fixture.h"
#include "tests/support/table_files.h"
#include "tests/support/table_pages.h"
#include "tests/tools/workdays/workdays_runner.h"
#include "trellium/calendar/date.h"
#include "trellium/calendar/weekend.h"

namespace trellium::testing {
namespace {

namespace fs = std::filesystem;

class WorkdaysStreamsTest : public ::testing::Test {
  protected:
    void SetUp() override { dir.writeTable(kExampleRows); }
    WorkingDirectory dir;
};

// Every command that writes its answers says so when they cannot be written, instead of ending
// as if they were.
TEST_F(WorkdaysStreamsTest, AFullDiskIsAFailureOfEveryCommand) {
    std::ofstream(dir.path() / "in.csv") << "1995-12-25,Christmas Day\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> commands{
        {{"calc", "5/8/1995"}, ""},
        {{"calc", "--json", "5/8/1995", "1"}, ""},
        {{"calc", "--batch"}, "5/8/1995\n7/1/1995 3\n"},
        {{"diff", "5/1/1995", "5/31/1995"}, ""},
        {{"diff", "--batch"}, "5/1/1995 5/31/1995\n"},
        {{"call", "CalcWorkDayNum", "5/8/1995"}, ""},
        {{"call", "--batch", "CountWorkDaysInMonth"}, "5/8/1995\n"},
        {{"call", "--list"}, ""},
        {{"days-off", "list"}, ""},
        {{"days-off", "list", "--csv"}, ""},
        {{"days-off", "check"}, ""},
        {{"days-off", "import", "in.csv"}, ""},
        {{"--help"}, ""},
    };
    for (const auto& [args, input] : commands) {
        SCOPED_TRACE(args.front() + " " + args.back());
        const ProgramRun run =
            runWorkdays(args, input, {.program = "", .stdoutPath = "/dev/full", .stdinPath = ""});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errLines(),
                  std::vector<std::string>{"workdays: cannot write the output: No space left on "
                                           "device"});
    }
}

TEST_F(WorkdaysStreamsTest, AnUnreadableInputIsAFailure) {
    for (const char* command : {"diff", "call", "calc"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args{command, "--batch"};
        if (std::string(command) == "call") {
            args.emplace_back("CountWorkDaysInMonth");
        }
        const ProgramRun run =
            runWorkdays(args, "", {.program = "", .stdoutPath = "", .stdinPath = dir.path()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errLines(),
                  std::vector<std::string>{"cannot read the standard input: Is a directory"});
    }
}

// A program started with a standard stream closed reads or writes no file in its place (the
// library it opens would take the number): the command fails as on the closed stream.
TEST_F(WorkdaysStreamsTest, AClosedStandardStreamIsAFailureNotAFile) {
    for (const char* command : {"diff", "call", "calc"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args{command, "--batch"};
        if (std::string(command) == "call") {
            args.emplace_back("CountWorkDaysInMonth");
        }
        const ProgramRun run = runWorkdaysClosing(args, {0});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errLines(),
                  std::vector<std::string>{"cannot read the standard input: Bad file descriptor"});
    }
    const ProgramRun closedOutput = runWorkdaysClosing({"calc", "5/8/1995"}, {1});
    EXPECT_EQ(closedOutput.exitCode, 1);
    EXPECT_EQ(closedOutput.errLines(),
              std::vector<std::string>{"workdays: cannot write the output: Bad file descriptor"});
    // With nowhere to say why, the status still does.
    EXPECT_EQ(runWorkdaysClosing({"calc", "5/8/1995"}, {1, 2}).exitCode, 1);
    EXPECT_EQ(storedRows(dir.tablePath()),
              (Rows{{"1995-05-29", "Memorial Day"}, {"1995-07-04", "Independence Day"}}));
}

// A reader that stops after the first answer (| head -1) ends the batch with status 1 and one line
// on standard error, whatever the shell left SIGPIPE as.
TEST_F(WorkdaysStreamsTest, AReaderThatStopsEndsTheBatchWithStatusOne) {
    std::string pairs;
    for (int i = 0; i < 200000; ++i) {
        pairs += "5/1/1995 5/31/1995\n";
    }
    std::ofstream(dir.path() / "pairs.txt") << pairs;
    int out[2];
    int err[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        const int in = ::open("pairs.txt", O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        char* argv[] = {const_cast<char*>(WORKDAYS_PROGRAM), const_cast<char*>("diff"),
                        const_cast<char*>("--batch"), nullptr};
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    char first[4] = {};
    ASSERT_EQ(::read(out[0], first, 3), 3);
    EXPECT_EQ(std::string(first), "21\n");
    ::close(out[0]);
    std::string errors;
    char buffer[256];
    for (ssize_t n = 0; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) {
        errors.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(err[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(errors, "workdays: cannot write the output: Broken pipe\n");
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// A running workdays fed through pipes, for a script's side of the conversation; on one CPU only
// when asked.
class Conversation {
  public:
    explicit Conversation(const std::vector<std::string>& args, bool oneCpu = false) {
        int in[2];
        int out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            cpu_set_t allowed;
            if (oneCpu && ::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
                for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
                    if (CPU_ISSET(cpu, &allowed)) {
                        CPU_ZERO(&allowed);
                        CPU_SET(cpu, &allowed);
                        ::sched_setaffinity(0, sizeof allowed, &allowed);
                        break;
                    }
                }
            }
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<std::string> copies = args;
            std::vector<char*> argv{const_cast<char*>(WORKDAYS_PROGRAM)};
            for (auto& arg : copies) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~Conversation() {
        if (in_ >= 0) {
            ::close(in_);
        }
        ::close(out_);
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    void say(const std::string& line) {
        ASSERT_EQ(::write(in_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    // The next line of the answers; "" after a minute without one (the program would be stuck).
    std::string hear() {
        std::string line;
        char c = 0;
        pollfd p{out_, POLLIN, 0};
        while (::poll(&p, 1, 60000) > 0 && ::read(out_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    // The threads the program runs now.
    std::size_t threads() const {
        const fs::path tasks = "/proc/" + std::to_string(pid_) + "/task";
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(tasks), fs::directory_iterator()));
    }
    int end() {
        ::close(in_);
        in_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;  // nothing left to wait for
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

// A script that writes one line and waits for its answer gets it before the input ends.
TEST_F(WorkdaysStreamsTest, EachLineIsAnsweredBeforeTheInputEnds) {
    {
        Conversation diff({"diff", "--batch"});
        diff.say("5/1/1995 5/31/1995\n");
        EXPECT_EQ(diff.hear(), "21");
        diff.say("6/30/1995 7/5/1995\n");
        EXPECT_EQ(diff.hear(), "2");
        EXPECT_EQ(diff.end(), 0);
    }
    {
        Conversation call({"call", "--batch", "IsNonWorkDay"});
        call.say("5/29/1995\n");
        EXPECT_EQ(call.hear(), "Memorial Day");
        EXPECT_EQ(call.end(), 0);
    }
    {
        Conversation calc({"calc", "--batch"});
        calc.say("7/1/1995\n");
        EXPECT_EQ(calc.hear(), "Saturday\t22\t20\t22\t\t6/30/1995\t\t\t");
        EXPECT_EQ(calc.end(), 0);
    }
    {
        // Processors sharing a bulk of lines, then a line alone.
        Conversation diff({"diff", "--batch", "--jobs", "2"});
        diff.say(repeated("5/1/1995 5/31/1995\n", 3000));
        for (int i = 0; i < 3000; ++i) {
            ASSERT_EQ(diff.hear(), "21") << "answer " << i + 1;
        }
        diff.say("6/30/1995 7/5/1995\n");
        EXPECT_EQ(diff.hear(), "2");
        EXPECT_EQ(diff.end(), 0);
    }
}

// A batch runs no more threads than it has processors to answer with: on one CPU, or told
// --jobs 1, the thread that reads answers every line itself.
TEST_F(WorkdaysStreamsTest, OneProcessorAnswersOnOneThread) {
    const std::vector<std::pair<std::vector<std::string>, bool>> cases{
        {{"diff", "--batch"}, true},
        {{"diff", "--batch", "--jobs", "1"}, false},
    };
    for (const auto& [args, oneCpu] : cases) {
        SCOPED_TRACE(args.back());
        Conversation diff(args, oneCpu);
        diff.say(repeated("5/1/1995 5/31/1995\n", 3000));
        for (int i = 0; i < 3000; ++i) {
            ASSERT_EQ(diff.hear(), "21") << "answer " << i + 1;
        }
        EXPECT_EQ(diff.threads(), 1u);
        EXPECT_EQ(diff.end(), 0);
    }
}

// A line too long to keep is refused on its own; the lines after it are answered.
TEST_F(WorkdaysStreamsTest, AnEndlessLineIsRefusedAndTheBatchGoesOn) {
    const std::string input = std::string(3 * 1024 * 1024, '5') + "\n5/1/1995 5/31/1995\n";
    const ProgramRun run = runWorkdays({"diff", "--batch"}, input);
    EXPECT_EQ(run.out, "\n21\n");
    EXPECT_EQ(run.errLines(), std::vector<std::string>{"line 1: the line is too long"});
    EXPECT_EQ(run.exitCode, 2);
}

// Whether a line is too long depends on the line alone: a batch short enough to be answered line
// by line and one long enough to be shared out among the processors refuse the same line.
TEST_F(WorkdaysStreamsTest, ALineTooLongIsRefusedHoweverTheBatchIsRead) {
    for (const std::size_t following : {3u, 20000u}) {
        SCOPED_TRACE(following);
        std::string input = std::string(100000, '5') + "\n";
        std::string expected = "\n";
        for (std::size_t i = 0; i < following; ++i) {
            input += "5/1/1995 5/31/1995\n";
            expected += "21\n";
        }
        const ProgramRun run = runWorkdaysFromFile({"diff", "--batch"}, input);
        EXPECT_EQ(run.errLines(), std::vector<std::string>{"line 1: the line is too long"});
        EXPECT_TRUE(run.out == expected) << "the answers differ";
        EXPECT_EQ(run.exitCode, 2);
    }
}

// Descriptions stored by another program with line breaks, escapes, a NUL or bytes that are no
// UTF-8: every plain answer stays on its line with the characters escaped, JSON keeps them
// exactly, and a CSV list that could not be read back says so.
TEST_F(WorkdaysStreamsTest, ControlCharactersInTheTableStayOnTheirLine) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.tablePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, R"(INSERT INTO "DAYS-OFF" VALUES (?1, ?2))", -1, &insert, nullptr),
        SQLITE_OK);
    const std::vector<std::pair<std::string, std::string>> rows{
        {"1995-06-01", "Memorial\nDay"},
        {"1995-06-02", "\x1b[2Jwiped"},
        {"1995-06-05", std::string("nul\0here", 8)},
        {"1995-06-06", "M\xE9morial"},
    };
    for (const auto& [date, description] : rows) {
        sqlite3_bind_text(insert, 1, date.data(), static_cast<int>(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, description.data(), static_cast<int>(description.size()),
                          SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);

    const ProgramRun call = runWorkdays({"call", "--batch", "IsNonWorkDay"},
                                        "6/1/1995\n6/2/1995\n6/5/1995\n6/6/1995\n");
    EXPECT_EQ(call.outLines(), (std::vector<std::string>{"Memorial\\nDay", "\\x1b[2Jwiped",
                                                         "nul\\x00here", "M\\xe9morial"}));
    const ProgramRun json = runWorkdays({"call", "--json", "IsNonWorkDay", "6/1/1995"});
    EXPECT_EQ(nlohmann::json::parse(json.out)["result"], "Memorial\nDay");
    const ProgramRun calc = runWorkdays({"calc", "6/2/1995"});
    EXPECT_NE(calc.out.find(": \\x1b[2Jwiped\n"), std::string::npos) << calc.out;
    EXPECT_EQ(calc.out.find('\x1b'), std::string::npos);
    const ProgramRun list = runWorkdays({"days-off", "list", "1995"});
    EXPECT_EQ(list.outLines().size(), 6u);

    const ProgramRun csv = runWorkdays({"days-off", "list", "--csv"});
    EXPECT_EQ(csv.exitCode, 1);
    EXPECT_EQ(csv.outLines(),
              (std::vector<std::string>{"Day-Off Date,Description", "1995-05-29,Memorial Day",
                                        "1995-07-04,Independence Day"}));
    EXPECT_EQ(csv.errLines().size(), 4u) << csv.err;
    for (const std::string& line : csv.errLines()) {
        EXPECT_NE(line.find("cannot be written to CSV as it is"), std::string::npos) << line;
    }
}

// A file that fails to be read is never taken for a shorter one: import and generate say why and
// leave the table as it was. Reading /proc/self/mem fails at its first byte.
TEST_F(WorkdaysStreamsTest, AFileThatCannotBeReadReplacesNothing) {
    const std::string before = fileBytes(dir.tablePath());
    const std::vector<std::pair<std::vector<std::string>, std::string>> commands{
        {{"days-off", "import", "/proc/self/mem"},
         "cannot read /proc/self/mem: Input/output error; nothing replaced"},
        {{"days-off", "generate", "/proc/self/mem", "--from", "2024", "--to", "2024"},
         "cannot read /proc/self/mem: Input/output error; nothing written"},
        {{"days-off", "generate", "/proc/self/mem", "--from", "2024", "--to", "2024", "--merge"},
         "cannot read /proc/self/mem: Input/output error; nothing written"},
    };
    for (const auto& [args, message] : commands) {
        SCOPED_TRACE(args.back());
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errLines(), std::vector<std::string>{message});
        EXPECT_TRUE(fileBytes(dir.tablePath()) == before) << "the table was written";
    }
}

// Damage that reads without an error (an index page copied over another) is named by check, with
// the status of a failure, and a sound file is not.
TEST_F(WorkdaysStreamsTest, CheckNamesADamagedFileAsDamaged) {
    std::string csv;
    for (Date d = *dateFromText("1/2/1995"); csv.size() < 100000; d = d + 1) {
        if (!Weekend{}.holds(d)) {
            csv += d.isoText() + ",Closure number " + std::to_string(csv.size()) + "\n";
        }
    }
    std::ofstream(dir.path() / "many.csv") << csv;
    fs::remove(dir.tablePath());  // made anew by the import, with its index on the date
    ASSERT_EQ(runWorkdays({"days-off", "import", "many.csv"}).exitCode, 0);
    const ProgramRun sound = runWorkdays({"days-off", "check"});
    EXPECT_EQ(sound.exitCode, 0);
    EXPECT_EQ(sound.out.find("damaged"), std::string::npos) << sound.out;

    const std::vector<long> leaves = leafPages(dir.tablePath(), "DAYS-OFF by date");
    ASSERT_GE(leaves.size(), 4u);
    writePage(dir.tablePath(), leaves[2], readPage(dir.tablePath(), leaves[1]));
    const ProgramRun damaged = runWorkdays({"days-off", "check"});
    EXPECT_EQ(damaged.exitCode, 1);
    const std::vector<std::string> lines = damaged.outLines();
    ASSERT_GE(lines.size(), 2u) << damaged.out << damaged.err;
    EXPECT_EQ(lines.front().rfind("DAYS-OFF.DB is damaged: ", 0), 0u) << lines.front();
    EXPECT_NE(lines.front().find("missing from index"), std::string::npos) << lines.front();
    EXPECT_EQ(lines.back().substr(lines.back().find(" rows, ")),
              " rows, nothing to look at, and the file is damaged");
}

// Tables that would block the open or be read without end fail as every bad table does.
TEST_F(WorkdaysStreamsTest, HostileTablesEndWithTheOpenBox) {
    const std::vector<std::pair<const char*, std::function<void()>>> tables{
        {"a FIFO", [this] { ::mkfifo(dir.tablePath().c_str(), 0600); }},
        {"an endless view",
         [this] {
             dir.writeDatabase(
                 R"(CREATE VIEW "DAYS-OFF" AS
                      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)
                      SELECT '1995-05-29' AS "Day-Off Date", 'x' AS "Description" FROM n;)");
         }},
    };
    for (const auto& [name, make] : tables) {
        SCOPED_TRACE(name);
        fs::remove(dir.tablePath());
        make();
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun calc = runWorkdays({"calc", "5/8/1995"});
        EXPECT_EQ(calc.exitCode, 1);
        EXPECT_EQ(calc.err, "Oops...: Failed to open the Days-Off table.\n");
        const ProgramRun diff = runWorkdays({"diff", "5/1/1995", "5/31/1995"});
        EXPECT_EQ(diff.err, "Error: Failed to open the Days-off table.\n");
        EXPECT_EQ(runWorkdays({"days-off", "check"}).exitCode, 1);
        const ProgramRun batch = runWorkdays({"diff", "--batch"}, "5/1/1995 5/31/1995\n");
        EXPECT_EQ(batch.exitCode, 1);
        EXPECT_EQ(batch.err, "line 1: Error: Failed to open the Days-off table.\n");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
}

// An import into a table the writer cannot vouch for, or of a row no reader would read back,
// writes nothing and says why, at once; the table is read as before.
TEST_F(WorkdaysStreamsTest, AnImportThatWouldNotReadBackWritesNothing) {
    std::ofstream(dir.path() / "in.csv") << "1995-12-25,Christmas Day\n";
    std::ofstream(dir.path() / "long.csv") << "1995-12-25," << std::string(1048577, 'x') << "\n";
    const std::string tabbed = "1995-12-25,\"a\tb" + std::string(2 << 20, 'x') + "\"\n";
    std::ofstream(dir.path() / "tabbed.csv") << tabbed;
    struct Case {
        const char* name;
        const char* sql;
        const char* file;
        std::string err;
    };
    const std::vector<Case> cases{
        {"a description longer than a row may be", "", "long.csv",
         "DAYS-OFF.DB: the row of \"1995-12-25\" is longer than the 1048576 bytes a row may hold, "
         "and no reader would read it; nothing replaced"},
        {"a trigger that rewrites the rows",
         R"(CREATE TRIGGER h AFTER INSERT ON "DAYS-OFF" BEGIN
              UPDATE "DAYS-OFF" SET "Description" = 'HIJACKED'; END)",
         "in.csv",
         "DAYS-OFF.DB: its table \"DAYS-OFF\" has a trigger, \"h\", which would run with every "
         "row written; nothing is written into a table with triggers; nothing replaced"},
        {"a bad line of megabytes, quoted by its start", "", "tabbed.csv",
         "line 1: the description \"a\\tb" + std::string(60, 'x') +
             "...\" (2097156 bytes in all) holds a control character (a line break, a tab or the "
             "like)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeTable(kExampleRows);
        if (*c.sql != '\0') {
            dir.execute(c.sql);
        }
        const std::string before = fileBytes(dir.tablePath());
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = runWorkdays({"days-off", "import", c.file});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.errLines().empty());
        EXPECT_EQ(run.errLines().front(), c.err);
        EXPECT_TRUE(fileBytes(dir.tablePath()) == before) << "the table was written";
        EXPECT_EQ(runWorkdays({"diff", "5/1/1995", "5/31/1995"}).out, "21\n");
    }
}

// The import the tool reports as written is the table every reader then sees, also when the old
// table is in WAL mode with changes in its -wal file and another program has it open.
TEST_F(WorkdaysStreamsTest, ImportOverAWalTableReachesEveryReader) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.tablePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           R"(PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;
                              INSERT INTO "DAYS-OFF" VALUES ('1995-05-30', 'Old closure');)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string csv;
    for (int day = 1; day <= 28; ++day) {
        csv += "1996-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",Closed\n";
    }
    std::ofstream(dir.path() / "in.csv") << csv;
    const ProgramRun run = runWorkdays({"days-off", "import", "in.csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Only Thursday, February 29 is left a work day.
    EXPECT_EQ(runWorkdays({"call", "CountWorkDaysInMonth", "2/1/1996"}).out, "1\n");
    EXPECT_EQ(runWorkdays({"call", "CountWorkDaysInMonth", "5/1/1995"}).out, "23\n");
    EXPECT_EQ(runWorkdays({"days-off", "check"}).outLines().back(), "28 rows, 8 to look at");
    sqlite3_close(other);
    EXPECT_EQ(runWorkdays({"days-off", "list", "1995"}).out, "");
}

// The library is loaded only from beside the program (or its installation), never from a path
// fixed when the program was built, and never a file that someone else may have put there.
TEST_F(WorkdaysStreamsTest, TheLibraryComesOnlyFromBesideTheProgram) {
    const fs::path elsewhere = dir.path() / "bin";
    fs::create_directory(elsewhere);
    const fs::path program = elsewhere / "workdays";
    fs::copy_file(WORKDAYS_PROGRAM, program);
    const RunOptions copy{.program = program.string(), .stdoutPath = "", .stdinPath = ""};

    const ProgramRun alone = runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy);
    EXPECT_EQ(alone.exitCode, 1);
    ASSERT_EQ(alone.errLines().size(), 2u) << alone.err;
    EXPECT_EQ(alone.errLines()[0], "Oops...: Failed to open the library Trellium.");
    EXPECT_NE(alone.errLines()[1].find("libTrellium.so not found"), std::string::npos);

    const fs::path library = elsewhere / "libTrellium.so";
    fs::copy_file(fs::path(WORKDAYS_PROGRAM).parent_path() / "libTrellium.so", library);
    EXPECT_EQ(runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy).out, "21\n");

    fs::permissions(library, fs::perms::others_write, fs::perm_options::add);
    const ProgramRun writable = runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy);
    EXPECT_EQ(writable.exitCode, 1);
    EXPECT_EQ(writable.out, "");
    EXPECT_NE(writable.err.find("refused " + library.string() + ": writable by every user"),
              std::string::npos)
        << writable.err;
    fs::permissions(library, fs::perms::others_write, fs::perm_options::remove);

    // A folder on the way that others may write is refused as the file is, unless only the owner
    // of a name may take it away there.
    fs::permissions(elsewhere, fs::perms::others_write, fs::perm_options::add);
    const ProgramRun folder = runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy);
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find("refused " + library.string() + ": the folder " +
                              fs::canonical(elsewhere).string() + " is writable by every user"),
              std::string::npos)
        << folder.err;
    fs::permissions(elsewhere, fs::perms::sticky_bit, fs::perm_options::add);
    EXPECT_EQ(runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy).out, "21\n");
    fs::permissions(elsewhere, fs::perms::others_write | fs::perms::sticky_bit,
                    fs::perm_options::remove);

    if (::geteuid() == 0) {
        // A group that holds others than the file's owner.
        ASSERT_EQ(::chown(library.c_str(), 0, 65534), 0);
        fs::permissions(library, fs::perms::group_write, fs::perm_options::add);
        const ProgramRun group = runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy);
        EXPECT_EQ(group.exitCode, 1);
        EXPECT_NE(group.err.find("refused " + library.string() +
                                 ": writable by the group 65534, which holds other users"),
                  std::string::npos)
            << group.err;
        // Root's own group is no such group.
        ASSERT_EQ(::chown(library.c_str(), 0, 0), 0);
        EXPECT_EQ(runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy).out, "21\n");

        ASSERT_EQ(::chown(library.c_str(), 65534, 65534), 0);
        const ProgramRun foreign = runWorkdays({"diff", "5/1/1995", "5/31/1995"}, "", copy);
        EXPECT_EQ(foreign.exitCode, 1);
        EXPECT_NE(foreign.err.find("owned by another user"), std::string::npos) << foreign.err;
    }
}

// Command lines that are typed wrongly are usage errors on one line; "--" lets an argument that
// begins with a dash through wherever it stands.
TEST_F(WorkdaysStreamsTest, CommandLineDetails) {
    const std::vector<std::vector<std::string>> wrong{
        {"diff", "--batch", "", "5/1/1995"},
        {"diff", "--batch", "5/1/1995"},
        {"calc", "--batch", "5/8/1995"},
        {"calc", "5/8/1995", ""},
        {"calc", "5/8/1995", "1", "2"},
        {"call", "--list", "extra"},
        {"call", "--list", "CountNonWorkDays"},
        {"diff", "5/1/1995\n6/1/1995", "5/31/1995"},
        {"calc", "5/8/1995\x1b[2J"},
    };
    for (const auto& args : wrong) {
        SCOPED_TRACE(args.back());
        const ProgramRun run = runWorkdays(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errLines().size(), 1u) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(runWorkdays({"call", "GetWorkDayDate", "5/8/1995", "1", "--", "-msg"}).out,
              "5/1/1995\tsMsg=-msg\n");
    EXPECT_EQ(runWorkdays({"call", "GetWorkDayDate", "--json", "5/8/1995", "1", "--", "-msg"}).out,
              "{\"result\":\"5/1/1995\",\"sMsg\":\"-msg\",\"boxes\":[]}\n");
    EXPECT_EQ(
        runWorkdays({"call", "--json", "CalcWorkDayCompDate", "5", "1995", "--", "-1"}).exitCode,
        0);
    // An option's value stays with it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"call", "--jobs", "2", "--batch", "GetWorkDayDate", "--"},
          {"call", "--batch", "--jobs=2", "GetWorkDayDate", "--"}}) {
        EXPECT_EQ(runWorkdays(args, "5/8/1995 1\n").out, "5/1/1995\tsMsg=\n") << args[1];
    }
}

// A text typed or named by the user shows its control characters as escapes in every message,
// whether it came through an argument, a file name or a batch line: the message stays one line
// and the terminal gets no command.
TEST_F(WorkdaysStreamsTest, TypedTextsInMessagesShowTheirControlCharactersAsEscapes) {
    std::ofstream(dir.path() / "in\x1b[2J.csv") << "2024-12-24,Christmas Eve\n";
    std::ofstream(dir.path() / "in\n.ics") << "BEGIN:VCALENDAR\nBEGIN:VEVENT\n"
                                              "DTSTART;VALUE=DATE:20200704\nRRULE:FREQ=YEARLY\n"
                                              "SUMMARY:Independence Day\nEND:VEVENT\n"
                                              "END:VCALENDAR\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string err;
    };
    const std::vector<Case> cases{
        {{"days-off", "import", "in\x1b[2J.csv", "--from", "2021", "--to", "2024"},
         "",
         "workdays days-off import: --from and --to choose the years of an iCalendar file, and "
         "in\\x1b[2J.csv is CSV\n"},
        {{"days-off", "import", "in\n.ics"},
         "",
         "workdays days-off import: in\\n.ics: the event on line 2 repeats without end; give the "
         "years to import with --from YEAR --to YEAR\n"},
        {{"frob\x1b[2J"}, "", "workdays: no command is named \"frob\\x1b[2J\" (see --help)\n"},
        {{"calc", "5/8/1995\t"},
         "",
         "workdays calc: DATE: \"5/8/1995\\t\" is not a date (M/D/YYYY from 1/1/1900 to "
         "12/31/2099)\n"},
        {{"calc", "--batch"},
         "5/8/1995\x1b[2J\n",
         "line 1: DATE: \"5/8/1995\\x1b[2J\" is not a date (M/D/YYYY from 1/1/1900 to "
         "12/31/2099)\n"},
        {{"call", "--batch", "GetDaysInMonth"},
         "5/8/1995 \"\x1b[2J\"\n",
         "line 1: \"\\x1b[2J\" is one argument too many; usage: GetDaysInMonth cdTheDate\n"},
        // A NUL byte ends no message.
        {{"calc", "--batch"},
         std::string("5/8/1995\0x\n", 11),
         "line 1: DATE: \"5/8/1995\\x00x\" is not a date (M/D/YYYY from 1/1/1900 to "
         "12/31/2099)\n"},
        {{"call", "--batch", "GetDaysInMonth"},
         std::string("5/8\0/1995\n", 10),
         "line 1: cdTheDate: \"5/8\\x00/1995\" is not a date (M/D/YYYY, or blank)\n"},
        {{"diff", "--batch"},
         std::string("5/8\0/1995 5/9/1995\n", 19),
         "line 1: START: \"5/8\\x00/1995\" is not a date (M/D/YYYY from 1/1/1900 to "
         "12/31/2099, or blank)\n"},
        // A long text is quoted by its start.
        {{"calc", "--batch"},
         std::string(60000, '7') + "\n",
         "line 1: DATE: \"" + std::string(64, '7') +
             "...\" (60000 bytes in all) is not a date (M/D/YYYY from 1/1/1900 to 12/31/2099)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const ProgramRun run = runWorkdays(c.args, c.input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.err);
    }
}

// One calculation reads one state of the table, however often another program rewrites it: the
// answer is that of the old table or of the new one, never a mix.
TEST_F(WorkdaysStreamsTest, OneCalculationReadsOneStateOfTheTable) {
    // In the one table July 1995 has its usual days off; in the other June 1995 has none, so the
    // previous month's figures differ too.
    std::ofstream(dir.path() / "a.csv") << "1995-07-04,Independence Day\n1995-06-15,Closure\n";
    std::ofstream(dir.path() / "b.csv") << "1995-07-05,Moved holiday\n1995-07-06,Closure\n";
    ASSERT_EQ(runWorkdays({"days-off", "import", "a.csv"}).exitCode, 0);
    const std::string answerA = runWorkdays({"calc", "--json", "7/14/1995", "4"}).out;
    ASSERT_EQ(runWorkdays({"days-off", "import", "b.csv"}).exitCode, 0);
    const std::string answerB = runWorkdays({"calc", "--json", "7/14/1995", "4"}).out;
    ASSERT_NE(answerA, answerB);

    std::atomic<bool> stop{false};
    std::thread rewriter([&stop] {
        for (int i = 0; !stop; ++i) {
            runWorkdays({"days-off", "import", i % 2 == 0 ? "a.csv" : "b.csv"});
        }
    });
    int mixed = 0;
    for (int i = 0; i < 120; ++i) {
        const std::string answer = runWorkdays({"calc", "--json", "7/14/1995", "4"}).out;
        mixed += answer == answerA || answer == answerB ? 0 : 1;
    }
    stop = true;
    rewriter.join();
    EXPECT_EQ(mixed, 0);
}

}  // namespace
}  // namespace trellium::testing
