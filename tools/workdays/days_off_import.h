// workdays days-off import: DAYS-OFF.DB in the working directory, made from a CSV file of dates
// and descriptions.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console_host.h"
#include "csv_reader.h"
#include "exit_status.h"
#include "trellium/date.h"

namespace trellium::workdays {

struct DayOff {
    Date date;
    std::string description;
};

// The days off of the CSV records, in file order; nullopt when any line is bad, each bad line then
// reported to host as "line N: ...". The first record is a header when its first field holds no
// digit, so that a mistyped first date is reported rather than taken for a header.
std::optional<std::vector<DayOff>> readDaysOff(const std::vector<CsvRecord>& records,
                                               ConsoleHost& host);

// Reads the CSV file and, only when every line is good, replaces DAYS-OFF.DB with a table of its
// rows. The old table is never lost: the new one is written to a temporary file beside it and
// renamed over it once complete.
ExitStatus runImport(const std::string& csvPath, ConsoleHost& host, std::FILE* out);

}  // namespace trellium::workdays
