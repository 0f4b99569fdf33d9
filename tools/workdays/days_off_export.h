// workdays days-off export --ics: the days-off table as an iCalendar file that calendar programs
// take, and that import reads back into the same table.
#pragma once

#include <optional>
#include <string>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

struct ExportRequest {
    std::optional<std::string> path;  // standard output when not given
};

// One all-day event for every row whose date the library reads, in date order (table order among
// equal dates). A row whose description import would refuse is left out and named, and the
// command then fails. Written to a file, the file is replaced only when complete.
ExitStatus runExport(const ExportRequest& request, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
