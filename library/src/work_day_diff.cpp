// Work days between two dates, counted by arithmetic and one read of the days-off table.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "library_impl.h"

namespace trellium::detail {

std::optional<SmallInt> LibraryImpl::WorkDayDiff(const Date& cdStartDate, const Date& cdEndDate) {
    if (cdEndDate.isBlank() || cdStartDate.isBlank()) {
        host_.msgStop("Oops...", kBlankDateText);
        return std::nullopt;
    }
    const bool reversed = cdStartDate.serial() > cdEndDate.serial();
    const Date earlier = reversed ? cdEndDate : cdStartDate;
    const Date later = reversed ? cdStartDate : cdEndDate;

    // The span can run to 200 years, so the counting is wide; only the answer has to fit a
    // small integer.
    std::int64_t workDays = weekdaysAfter(earlier, later);

    auto cursor = DaysOffCursor::open(options_, cursors_);
    if (!cursor) {
        host_.errorShow(kDaysOffOpenErrorText);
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
        host_.errorShow(kDaysOffReadErrorText);
        return std::nullopt;
    }
    std::sort(listed.begin(), listed.end());
    workDays -= std::unique(listed.begin(), listed.end()) - listed.begin();

    if (workDays > std::numeric_limits<SmallInt>::max()) {
        host_.errorShow(kTooFarApartText);
        return std::nullopt;
    }
    return static_cast<SmallInt>(reversed ? -workDays : workDays);
}

}  // namespace trellium::detail
