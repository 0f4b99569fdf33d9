// Work days between two dates, counted by arithmetic and one read of the days-off table.
#include <cstdint>
#include <limits>

#include "library_impl.h"

namespace trellium::detail {

std::optional<SmallInt> LibraryImpl::WorkDayDiff(const Date& cdStartDate, const Date& cdEndDate) {
    if (cdEndDate.isBlank() || cdStartDate.isBlank()) {
        host_.msgStop(kOops, kBlankDateText);
        return std::nullopt;
    }
    const bool reversed = cdStartDate.serial() > cdEndDate.serial();
    const Date earlier = reversed ? cdEndDate : cdStartDate;
    const Date later = reversed ? cdStartDate : cdEndDate;

    // The span can run to 200 years, so the counting is wide; only the answer has to fit a
    // small integer. Days held in memory are counted without a cursor; no read of them can fail.
    if (held_ != nullptr) {
        const std::int64_t workDays = held_->workWeekDaysBetween(earlier.serial(), later.serial()) -
                                      held_->listedBetween(earlier.serial(), later.serial());
        return fitted(reversed ? -workDays : workDays);
    }

    // The table is opened here, not through IsOpenDaysOffTable: its failures have boxes of
    // their own.
    OpenedTable opened = source_->open(cursors_);
    if (!opened.reader) {
        if (opened.report) {
            host_.errorShow(opened.failure == TableFailure::kRead ? kDaysOffReadErrorText
                                                                  : kDaysOffOpenErrorText);
        }
        return std::nullopt;
    }
    // Each listed day inside the span is one work day fewer, however many rows list it. Listed
    // weekend days were never counted.
    const Weekend weekend = opened.reader->weekend();
    const auto listed = opened.reader->countBetween(earlier.serial(), later.serial());
    opened.reader.reset();
    if (!listed) {
        host_.errorShow(kDaysOffReadErrorText);
        return std::nullopt;
    }
    const std::int64_t workDays = weekend.workWeekDaysAfter(earlier, later) - *listed;
    return fitted(reversed ? -workDays : workDays);
}

std::optional<SmallInt> LibraryImpl::fitted(std::int64_t workDays) {
    if (workDays > std::numeric_limits<SmallInt>::max() ||
        workDays < -std::numeric_limits<SmallInt>::max()) {
        host_.errorShow(kTooFarApartText);
        return std::nullopt;
    }
    return static_cast<SmallInt>(workDays);
}

}  // namespace trellium::detail
