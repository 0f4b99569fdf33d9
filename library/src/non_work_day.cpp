// Opening the days-off table, and telling a work day from a day off.
#include <string_view>

#include "library_impl.h"

namespace trellium::detail {

namespace {

// A listed weekday is a day off whatever its description says. A description that reads "FALSE"
// would pass for a work day with every caller, so it is answered with this text instead.
constexpr std::string_view kDayOffNamedFalse = "Day off";

}  // namespace

bool LibraryImpl::IsOpenDaysOffTable(TableCursor& tcDaysOffTable) {
    auto cursor = DaysOffCursor::open(options_, cursors_);
    if (!cursor) {
        host_.msgStop("Oops...", "Failed to open the Days-Off table.");
        return false;
    }
    tcDaysOffTable.attach(std::move(cursor));
    return true;
}

std::string LibraryImpl::IsNonWorkDay(const TableCursor& ctcDaysOffTable, Date cdThisDate) {
    // The weekend is answered before the table is looked at, listed or not.
    if (cdThisDate.dow() == "Sat") {
        return "Saturday";
    }
    if (cdThisDate.dow() == "Sun") {
        return "Sunday";
    }
    auto* cursor = dynamic_cast<DaysOffCursor*>(ctcDaysOffTable.state());
    if (cursor == nullptr) {
        return kWorkDay;  // a closed cursor lists nothing
    }
    auto description = cursor->locate(cdThisDate);
    if (!description) {
        return kWorkDay;
    }
    if (*description == kWorkDay) {
        return std::string(kDayOffNamedFalse);
    }
    return std::move(*description);
}

}  // namespace trellium::detail
