// workdays days-off import: the rows of DAYS-OFF.DB in the working directory replaced by those of
// a CSV or an iCalendar file.
#pragma once

#include <optional>
#include <string>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"
#include "trellium/calendar/years.h"
#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::workdays {

struct ImportRequest {
    std::string path;
    // Only the days of these years; needed for an iCalendar file that repeats without end.
    std::optional<Years> years;
    // iCalendar only: the calendar's zone for times in UTC, and which events to take.
    std::optional<std::string> zone;
    days_off::EventFilter filter;
};

// Reads the file and, only when every line is good, makes the table hold its days off, complete
// or not at all. The file is iCalendar when it begins with BEGIN:VCALENDAR or its name ends in
// .ics, and CSV otherwise. Every bad line is reported to host as "line N: ...". An iCalendar
// file that repeats without end, when no years are given, is a UsageError, and so are the
// options of an iCalendar file given with a CSV file. What the reader notes about an iCalendar
// file (its code page, its zone, a rule cut) comes before the count of days written.
ExitStatus runImport(const ImportRequest& request, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
