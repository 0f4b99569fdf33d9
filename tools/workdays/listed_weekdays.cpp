/*
 * Answers many work-day differences from one read of the days-off table. read turns the listed
 * weekdays into running counts indexed by day, and workDayDiff subtracts two of those counts from
 * the plain number of weekdays. A failed read is remembered in outcome_ and shown anew for each
 * difference asked for.
 */
#include "listed_weekdays.h"

#include <algorithm>
#include <limits>

#include "days_off_file.h"
#include "trellium/library.h"

namespace trellium::workdays {

ListedWeekdays ListedWeekdays::read() {
    ListedWeekdays listed;
    std::string why;
    auto file = DaysOffFile::open(why);
    if (!file) {
        listed.outcome_ = Outcome::kOpenFailed;
        return listed;
    }
    std::vector<LongInt> serials;
    const bool complete = file->visitRows(
        [&serials](const StoredRow& row) {
            // Weekend rows must stay out: the weekday total they would be subtracted from does not
            // include weekends, so each would be taken off a second time.
            if (row.date && !isWeekend(*row.date)) {
                serials.push_back(row.date->serial());
            }
        },
        why);
    // Serials gathered before a failure are dropped, so no difference is ever worked out from part
    // of the table.
    if (!complete) {
        listed.outcome_ = Outcome::kReadFailed;
        return listed;
    }
    listed.outcome_ = Outcome::kRead;
    if (serials.empty()) {
        return listed;
    }
    // A day listed twice counts once. The counts span the listed dates only, some 150 kilobytes
    // for a century; even rows spread over all 9,000 years a date can hold need no more than 13
    // megabytes.
    std::sort(serials.begin(), serials.end());
    serials.erase(std::unique(serials.begin(), serials.end()), serials.end());
    listed.firstSerial_ = serials.front();
    // Serials 100 and 103 give four entries, marked 1, 0, 0, 1 here and summed below to 1, 1, 1,
    // 2.
    listed.countUpTo_.assign(static_cast<std::size_t>(serials.back() - serials.front()) + 1, 0);
    for (const LongInt serial : serials) {
        listed.countUpTo_[static_cast<std::size_t>(serial - listed.firstSerial_)] = 1;
    }
    for (std::size_t i = 1; i < listed.countUpTo_.size(); ++i) {
        listed.countUpTo_[i] += listed.countUpTo_[i - 1];
    }
    return listed;
}

std::int64_t ListedWeekdays::countUpTo(Date day) const {
    // The empty test also protects back() below. Before the first listed day the count is 0, and
    // past the last it stays at the total.
    if (countUpTo_.empty() || day.serial() < firstSerial_) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(day.serial() - firstSerial_);
    return at < countUpTo_.size() ? countUpTo_[at] : countUpTo_.back();
}

std::int64_t ListedWeekdays::countBetween(Date after, Date upTo) const {
    // The start day itself is left out: with listed serials 100 and 103, from 100 to 103 gives 2 -
    // 1 = 1.
    return countUpTo(upTo) - countUpTo(after);
}

std::optional<SmallInt> ListedWeekdays::workDayDiff(Date start, Date end,
                                                    HostServices& host) const {
    // The same refusals as WorkDayDiff, in the same order and in the same words.
    if (end.isBlank() || start.isBlank()) {
        host.msgStop("Oops...", kBlankDateText);
        return std::nullopt;
    }
    if (outcome_ == Outcome::kOpenFailed) {
        host.errorShow(kDaysOffOpenErrorText);
        return std::nullopt;
    }
    if (outcome_ == Outcome::kReadFailed) {
        host.errorShow(kDaysOffReadErrorText);
        return std::nullopt;
    }
    // The span is always counted forwards and the sign put on at the end, so swapping the dates
    // gives the same number negated.
    const bool reversed = start > end;
    const Date earlier = reversed ? end : start;
    const Date later = reversed ? start : end;
    const std::int64_t workDays = weekdaysAfter(earlier, later) - countBetween(earlier, later);
    // The size is tested before the sign is applied and before the narrowing cast, so a reversed
    // span is refused at the same length as a forward one.
    if (workDays > std::numeric_limits<SmallInt>::max()) {
        host.errorShow(kTooFarApartText);
        return std::nullopt;
    }
    return static_cast<SmallInt>(reversed ? -workDays : workDays);
}

}  // namespace trellium::workdays
