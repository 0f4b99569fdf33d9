// The rows of a table too long to hold, in date order (date_order.h), handed over one at a time as
// they are read: what is held at any moment stays within a bound, however many rows there are.
//
// The table is read in passes over its rows, in one read transaction, so that every pass reads
// the same rows in the same table order. The first holds the rows while they fit within the bound
// (for most tables that one pass is all) and counts what the rows of each month take to hold;
// when they do not fit, the months are then read a span at a time, each span as many months as fit
// within the bound, its rows held, put in date order and handed over. A month too big to hold is
// read in spans of its days in the same way, and a day too big to hold is handed over row by row as
// it is read: its rows, all of one date, are in date order as they stand.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "trellium/calendar/date.h"
#include "trellium/days_off/table/date_order.h"
#include "trellium/days_off/table/reading.h"

namespace trellium::days_off {

// About how many bytes of rows are held at most while they are put in date order.
inline constexpr std::size_t kRowsHeldBytes = std::size_t{64} << 20;

struct DateOrderRead {
    bool read = false;        // false when the table could not be opened or read to its end
    std::size_t undated = 0;  // the rows of the whole table whose date the library does not read
    std::string why;          // for a failure
};

// Hands `take` the rows that name a day from `first` to `last` (neither blank), in date order and,
// among rows of one date, in table order, each with its position in table order. When a read fails
// part way, the rows handed over until then were the first in date order.
DateOrderRead eachRowInDateOrder(const ReadOptions& options, Date first, Date last,
                                 const std::function<void(const DatedRow&)>& take,
                                 std::size_t heldBytes = kRowsHeldBytes);

}  // namespace trellium::days_off
