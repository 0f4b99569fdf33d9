// workdays days-off weekend: the weekend of the days-off table (weekend_table.h), shown or set.
#pragma once

#include <optional>
#include <string>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

// Without days, writes the table's weekend on one line ("Saturday Sunday"). With them, the days
// of the week as Weekend::fromText reads them ("Friday Saturday", or "0000110" Monday first),
// makes them the table's weekend, its rows as they were; a missing table is made. Throws
// UsageError for a text that names no weekend.
ExitStatus runWeekend(const std::optional<std::string>& days, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
