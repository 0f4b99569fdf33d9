// The loop of every batch mode: one line of standard input after another, one answer a line, in
// order, each line answered as soon as it has come. Where much input is waiting at once, its
// lines are shared out among the machine's processors, each answering from its own copy of the
// batch's one snapshot; the answers and the lines on standard error still come in input order,
// exactly as one processor would give them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tools/workdays/batch_input.h"
#include "tools/workdays/console_host.h"
#include "tools/workdays/exit_status.h"
#include "trellium/library.h"

namespace trellium::workdays {

// Answers the lines of a batch, keeping whatever it needs from line to line.
class LineAnswerer {
  public:
    virtual ~LineAnswerer() = default;
    // Appends the answer of the line, with its line end, to `out`; boxes and reports go to host,
    // whose line number is set. The status of the line.
    virtual ExitStatus answer(std::string_view line, ConsoleHost& host, std::string& out) = 0;
};

// An answerer over a library; each processor has its own.
using AnswererMaker = std::function<std::unique_ptr<LineAnswerer>(Library& lib)>;

// Answers every line of the file descriptor from the snapshot; the worst status of the lines, or
// the failure to read the input.
ExitStatus runBatch(int in, ConsoleHost& host, Output& out, Library& snapshot,
                    const AnswererMaker& makeAnswerer);

// Opens the library and answers every line from one snapshot of the table, taken once for the
// whole batch; kFailed when the library cannot be opened (the host has said why).
ExitStatus runLibraryBatch(int in, ConsoleHost& host, Output& out,
                           const AnswererMaker& makeAnswerer);

}  // namespace trellium::workdays
