// workdays diff: the signed count of work days between two dates, for one pair or a batch.
#pragma once

#include <string>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

// Throws UsageError for dates that the difference form would not take.
ExitStatus runDiff(const std::string& start, const std::string& end, ConsoleHost& host,
                   Output& out);

// One START END pair a line from standard input, one count a line, every pair counted on the
// same snapshot of the table.
ExitStatus runDiffBatch(int in, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
