// workdays diff: the signed count of work days between two dates, as the difference form shows
// it, for one pair or for a batch of pairs on standard input.
#pragma once

#include <cstdio>
#include <string>

#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

// One pair through the library's WorkDayDiff. Throws UsageError for a date it cannot read.
ExitStatus runDiff(const std::string& start, const std::string& end, ConsoleHost& host,
                   std::FILE* out);

// "START END" pairs, one a line, from the file descriptor; one count a line to out, an empty line
// for a blank answer or a line that cannot be read.
ExitStatus runDiffBatch(int in, ConsoleHost& host, std::FILE* out);

}  // namespace trellium::workdays
