// workdays calc: the calculation form's own procedure, printed as the form shows its result, for
// one date or for a batch of them.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

struct CalcRequest {
    std::string date;
    std::optional<std::string> workDayNum;  // nullopt when not given
    bool json = false;
};

// Throws UsageError for a date or number the form's fields would not take.
ExitStatus runCalc(const CalcRequest& request, ConsoleHost& host, Output& out);

// One "DATE [NUMBER]" a line from standard input; one line an answer: the eight result fields
// and the notes, separated by tabs, or with json the object of a single calc. Every calculation
// reads the same snapshot of the table, taken once.
ExitStatus runCalcBatch(bool json, int in, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
