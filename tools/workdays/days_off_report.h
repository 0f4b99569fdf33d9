// workdays days-off list and check: the days-off table as the library reads it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console_host.h"
#include "exit_status.h"
#include "trellium/date.h"

namespace trellium::workdays {

// A row that the library passes over or treats specially, and why.
struct Finding {
    int row = 0;  // its position in table order, from 1
    std::string text;
};

// The findings of DAYS-OFF.DB in the working directory, in row order; nullopt when it cannot be
// read, with the reason in `why`.
std::optional<std::vector<Finding>> findDaysOffFindings(std::string& why);
// How many findings the table has; 0 when it cannot be read.
std::size_t countFindings();

struct ListRequest {
    std::optional<SmallInt> year;  // only the rows of that year
    bool csv = false;              // as a CSV file that import takes back
};

// The rows whose dates the library reads, in date order (table order among equal dates).
ExitStatus runList(const ListRequest& request, ConsoleHost& host, std::FILE* out);
// Every finding, one a line, then how many there were.
ExitStatus runCheck(ConsoleHost& host, std::FILE* out);

}  // namespace trellium::workdays
