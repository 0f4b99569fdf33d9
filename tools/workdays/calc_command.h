// workdays calc: the calculation form's own procedure, printed as the form shows its result.
#pragma once

#include <cstdio>
#include <string>

#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

struct CalcRequest {
    std::string date;
    std::string workDayNum;  // "" when not given
    bool json = false;
};

// Throws UsageError for a date or number the form's fields would not take.
ExitStatus runCalc(const CalcRequest& request, ConsoleHost& host, std::FILE* out);

}  // namespace trellium::workdays
