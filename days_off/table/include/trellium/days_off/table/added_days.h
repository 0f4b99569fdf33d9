// Days off added to the rows a table holds already, each date once.
#pragma once

#include <cstddef>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::days_off {

struct AddedDays {
    std::vector<StoredRow> rows;  // the rows there were, as they were, then the days added
    std::size_t added = 0;
    std::size_t listedAlready = 0;  // days left out because a row names their date
};

// The rows with the days off added after them. Every row stays as it is and where it is; a day
// off whose date a row names already (by the row rules, so a weekend row counts too) is left
// out, and so is a second day off of the same date.
AddedDays withDaysAdded(const std::vector<StoredRow>& rows, const std::vector<DayOff>& daysOff);

}  // namespace trellium::days_off
