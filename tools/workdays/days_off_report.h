// workdays days-off list and check: the days-off table as the library reads it.
#pragma once

#include <optional>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"
#include "trellium/calendar/date.h"

namespace trellium::workdays {

struct ListRequest {
    std::optional<SmallInt> year;  // only the rows of that year
    bool csv = false;              // as a CSV file that import takes back
};

// The rows whose dates the library reads, in date order (table order among equal dates).
ExitStatus runList(const ListRequest& request, ConsoleHost& host, Output& out);
// Every row the library passes over or treats specially, one a line, then how many there were.
ExitStatus runCheck(ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
