// Running the real workdays program, as a script would, and reading what it did.
#pragma once

#include <string>
#include <vector>

namespace trellium::testing {

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;

    // The lines of standard output or standard error, without their line ends.
    std::vector<std::string> outLines() const;
    std::vector<std::string> errLines() const;
};

// Where a run's streams go, and which program runs, where the defaults will not do.
struct RunOptions {
    std::string program;     // "" for the workdays of this build
    std::string stdoutPath;  // when set, standard output goes to this file (/dev/full)
    std::string stdinPath;   // when set, standard input comes from this file
};

// Runs workdays with the arguments in the current working directory, with `input` as its whole
// standard input.
ProgramRun runWorkdays(const std::vector<std::string>& args, const std::string& input = "",
                       const RunOptions& options = {});

// Runs workdays as runWorkdays does, but started without the given descriptors (0 to 2) open, as
// a shell's "<&-" starts it.
ProgramRun runWorkdaysClosing(const std::vector<std::string>& args, const std::vector<int>& closed);

// Runs workdays with standard input read from a file that holds `input`, made in the current
// working directory for the run and removed after it. All of the input is there from the start,
// so a batch long enough to be shared out among the processors is always shared out, and a batch
// too short for that never is.
ProgramRun runWorkdaysFromFile(const std::vector<std::string>& args, const std::string& input);

}  // namespace trellium::testing
