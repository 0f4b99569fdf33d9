// workdays days-off import: the rows of DAYS-OFF.DB in the working directory replaced by those of
// a CSV file.
#pragma once

#include <string>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

// Reads the CSV file and, only when every line is good, makes the table hold its rows, complete
// or not at all. Every bad line is reported to host as "line N: ...".
ExitStatus runImport(const std::string& csvPath, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
