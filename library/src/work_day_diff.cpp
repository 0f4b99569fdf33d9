// Work days between two dates, counted by arithmetic and one read of the days-off table.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "library_impl.h"

namespace trellium::detail {

namespace {

bool isWeekend(Date date) {
    const SmallInt ord = date.dowOrd();
    return ord == 1 || ord == 7;
}

}  // namespace

std::optional<SmallInt> LibraryImpl::WorkDayDiff(const Date& cdStartDate, const Date& cdEndDate) {
    if (cdEndDate.isBlank() || cdStartDate.isBlank()) {
        host_.msgStop("Oops...", "One of the dates is blank.");
        return std::nullopt;
    }
    const bool reversed = cdStartDate.serial() > cdEndDate.serial();
    const Date earlier = reversed ? cdEndDate : cdStartDate;
    const Date later = reversed ? cdStartDate : cdEndDate;

    // The span can run to 200 years, so the day difference and the counter are wide; only the
    // answer has to fit a small integer.
    const std::int64_t dayDifference = std::int64_t{later.serial()} - earlier.serial();
    const std::int64_t extraDays = dayDifference % 7;
    // Any seven consecutive days hold exactly five weekdays. The extra days are the first days
    // after the earlier date; the whole weeks fill the rest of the span.
    std::int64_t workDays = dayDifference / 7 * 5 + extraDays;
    for (std::int64_t i = 1; i <= extraDays; ++i) {
        if (isWeekend(earlier + static_cast<LongInt>(i))) {
            --workDays;
        }
    }

    auto cursor = DaysOffCursor::open(options_, cursors_);
    if (!cursor) {
        host_.errorShow("Failed to open the Days-off table.");
        return std::nullopt;
    }
    // Each listed weekday inside the span is one work day fewer, however many rows list it.
    // Listed weekends were never counted.
    std::vector<LongInt> listed;
    const bool complete = cursor->scan(earlier, later, [&listed](Date day) {
        if (!isWeekend(day)) {
            listed.push_back(day.serial());
        }
    });
    cursor.reset();
    if (!complete) {
        host_.errorShow("Failed to read the Days-off table.");
        return std::nullopt;
    }
    std::sort(listed.begin(), listed.end());
    workDays -= std::unique(listed.begin(), listed.end()) - listed.begin();

    if (workDays > std::numeric_limits<SmallInt>::max()) {
        host_.errorShow(
            "The dates are too far apart: more than 32767 work days lie between them, too many "
            "to count.");
        return std::nullopt;
    }
    return static_cast<SmallInt>(reversed ? -workDays : workDays);
}

}  // namespace trellium::detail
