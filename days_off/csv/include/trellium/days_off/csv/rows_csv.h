// Rows as a CSV file that import reads back as they are: the header line, then a line for each
// row. A row whose description import would refuse (a control character, bytes that are no
// UTF-8) could not be written so that it reads back as it is, so it is left out, and the caller
// is told which rows were.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/days_off/table/date_order.h"

namespace trellium::days_off {

struct RowsCsv {
    std::string text;
    std::size_t written = 0;
    std::vector<DatedRow> leftOut;  // in the order given
};

// The line of one row, or nullopt when its description would not read back as it is and the row
// is left out.
std::optional<std::string> csvLineOf(const DayOff& dayOff);

// The rows, in the order given.
RowsCsv csvOf(const std::vector<DatedRow>& rows);
// Days off that are not rows of a table yet, in the order given; a day off left out carries its
// place in the list, from 1, as its position.
RowsCsv csvOf(const std::vector<DayOff>& daysOff);

}  // namespace trellium::days_off
