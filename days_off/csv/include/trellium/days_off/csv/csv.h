// Days off as a CSV file: a date (M/D/YYYY or YYYY-MM-DD) and a description on each line, a
// header line allowed, a description that holds a comma in double quotes. The format that import
// reads and listing writes, so that a list can be imported back as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/text/line_problem.h"

namespace trellium::days_off {

struct CsvDaysOff {
    std::vector<DayOff> daysOff;              // in file order
    std::vector<text::LineProblem> problems;  // in file order; none when every line is good
};

// The days off of a CSV text. The first record is a header when its first field holds no digit,
// so that a mistyped first date is reported rather than taken for a header. A description must
// be UTF-8 text without control characters (a line break, a tab, an escape): such a description
// could not be shown on one line.
CsvDaysOff readDaysOffCsv(std::string_view text);

// The header line that listing writes and import skips.
inline constexpr const char* kCsvHeader = "Day-Off Date,Description";

// One CSV line for a day off, ISO date first, the description quoted where a reader would
// otherwise split or trim it; with its line end.
std::string csvLine(const DayOff& dayOff);

}  // namespace trellium::days_off
