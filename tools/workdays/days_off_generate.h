// workdays days-off generate: the days off that a holiday rules file gives for a span of years,
// written to the table (replacing its rows, or added to them) or as CSV.
#pragma once

#include <string>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"
#include "trellium/calendar/years.h"

namespace trellium::workdays {

struct GenerateRequest {
    std::string rulesPath;
    Years years;
    bool csv = false;    // write CSV to standard output, not the table
    bool merge = false;  // add to the rows already there, each date once
};

// Reads the rules and, only when every line is a good rule, gives their days off. Every bad line
// is reported to host as "line N: ...", naming the word that is wrong. Merging keeps every row
// that is there and writes only if the table has not been changed since it was read.
ExitStatus runGenerate(const GenerateRequest& request, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
