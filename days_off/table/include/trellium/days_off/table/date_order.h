// The rows of the table in date order, the order in which every list of them stands: the rows
// that name a day, by date, and after them the rows whose date the library does not read. Rows
// of one date, and the rows that name no day, keep their table order, so that of the rows of a
// date the first, the one that describes the day, stays first.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::days_off {

// The day off that a row lists: the day its date names, with its description as stored (NULL as
// the empty text); nullopt when the row names no day.
std::optional<DayOff> dayOffOf(const StoredRow& row);

// A row that names a day, with its position in table order, from 1, as the check numbers rows.
struct DatedRow {
    std::size_t position;
    DayOff dayOff;
};

struct DatedRows {
    std::vector<DatedRow> rows;  // in date order
    std::size_t undated = 0;     // the rows whose date the library does not read
};

// The rows, taken in table order, that name a day, in date order; and how many name none.
DatedRows datedRows(const std::vector<StoredRow>& rows);

// All of the rows, taken in table order, in date order.
std::vector<StoredRow> inDateOrder(std::vector<StoredRow> rows);

// Where a row goes among rows in date order: after every row of an earlier or the same date, so
// that it comes last of its date; at the end when it names no day.
std::size_t placeInDateOrder(const std::vector<StoredRow>& ordered, const StoredRow& row);

}  // namespace trellium::days_off
