// workdays days-off import: the rows of DAYS-OFF.DB in the working directory replaced by those of
// a CSV or an iCalendar file.
#pragma once

#include <optional>
#include <string>

#include "days_off/years.h"
#include "tools/workdays/batch_input.h"
#include "tools/workdays/console_host.h"
#include "tools/workdays/exit_status.h"

namespace trellium::workdays {

struct ImportRequest {
    std::string path;
    // Only the days of these years; needed for an iCalendar file that repeats without end.
    std::optional<days_off::Years> years;
};

// Reads the file and, only when every line is good, makes the table hold its days off, complete
// or not at all. The file is iCalendar when it begins with BEGIN:VCALENDAR or its name ends in
// .ics, and CSV otherwise. Every bad line is reported to host as "line N: ...". An iCalendar
// file that repeats without end, when no years are given, is a UsageError.
ExitStatus runImport(const ImportRequest& request, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
