// The loop of every batch mode: one line of standard input after another, one answer a line, in
// order, each line answered as soon as it has come. The lines are shared out, a piece of whole
// lines at a time, among as many processors as the process may use, each answering from its own
// copy of the batch's one snapshot; the answers and the lines on standard error still come in
// input order, exactly as one processor would give them.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_input.h"
#include "byte_scans.h"
#include "console_host.h"
#include "exit_status.h"
#include "trellium/library.h"

namespace trellium::workdays {

// Answers the lines of a batch, keeping whatever it needs from line to line.
class LineAnswerer {
  public:
    virtual ~LineAnswerer() = default;
    // Appends the answer of the line, with its line end, to `out`; boxes and reports go to host,
    // whose line number is set. The status of the line.
    virtual ExitStatus answer(std::string_view line, ConsoleHost& host, std::string& out) = 0;
    // Answers whole lines, each with its LF, numbered on from `number`, which ends as the number
    // of the last of them; their answers go to `out`. Every line is answered as answer() answers
    // it, and a line too long to keep is refused; an answerer may do it all in one pass of its
    // own through forEachLine. The worst status of the lines.
    virtual ExitStatus answerLines(std::string_view text, std::size_t& number, ConsoleHost& host,
                                   std::string& out);
};

// Why a line too long to keep is refused; its answer is an empty line.
inline constexpr std::string_view kLineTooLong = "the line is too long";

// Gives each whole line of `text` (each with its LF), numbered on from `number`, to
// answerLine(line, tooLong) as the batch answers it: without its line end, and empty when it is
// too long to keep. The host's line number is set for each. The worst status that answerLine gives.
template <typename AnswerLine>
ExitStatus forEachLine(std::string_view text, std::size_t& number, ConsoleHost& host,
                       AnswerLine&& answerLine) {
    ExitStatus status = kRan;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const char* const lineEnd = lineEndFrom(at, end);
        std::string_view line(at, static_cast<std::size_t>(lineEnd - at));
        at = lineEnd + 1;
        const bool tooLong = LineReader::finishLine(line);
        host.setLineNumber(++number);
        status = worse(status, answerLine(line, tooLong));
    }
    return status;
}

// An answerer over a library; each processor has its own.
using AnswererMaker = std::function<std::unique_ptr<LineAnswerer>(Library& lib)>;

// The most processors a batch answers with unless told otherwise, and the most it may be told.
inline constexpr unsigned kDefaultMostJobs = 8;
inline constexpr unsigned kMostJobs = 64;

// How many processors answer the batches of this process: 0, as at the start, for as many as the
// process may use, up to kDefaultMostJobs; else that many.
void setBatchJobs(unsigned jobs);

// Answers every line of the file descriptor from the snapshot; the worst status of the lines, or
// the failure to read the input.
ExitStatus runBatch(int in, ConsoleHost& host, Output& out, Library& snapshot,
                    const AnswererMaker& makeAnswerer);

// Opens the library and answers every line from one snapshot of the table, taken once for the
// whole batch; kFailed when the library cannot be opened (the host has said why).
ExitStatus runLibraryBatch(int in, ConsoleHost& host, Output& out,
                           const AnswererMaker& makeAnswerer);

// The processors this process may use: those its affinity allows (taskset), and no more than the
// CPU quota (cpu.max) of its cgroup v2 group and of every group above it grants.
unsigned usableProcessors();

// The processors a cgroup's cpu.max grants: its "QUOTA PERIOD", rounded up. nullopt for no quota
// ("max") or a text that is none.
std::optional<unsigned> processorsOfQuota(std::string_view cpuMax);

// The folders whose cpu.max bound the process, its own group's first and then each above it up to
// the root of the cgroup v2 mount, from the texts of /proc/self/mountinfo and /proc/self/cgroup;
// none when no cgroup v2 group of the process is mounted.
std::vector<std::string> quotaFolders(std::string_view mountInfo, std::string_view cgroups);

}  // namespace trellium::workdays
