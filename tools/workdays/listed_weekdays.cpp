#include "listed_weekdays.h"

#include <algorithm>
#include <limits>

#include "days_off_file.h"

namespace trellium::workdays {

namespace {

bool isWeekend(Date date) {
    const SmallInt ord = date.dowOrd();
    return ord == 1 || ord == 7;
}

// Work days after the earlier date up to and including the later one, as WorkDayDiff counts
// them before it reads the days-off table: five for every whole week, and the extra days one by
// one. Neither date is blank, and earlier <= later.
std::int64_t weekdaysAfter(Date earlier, Date later) {
    const std::int64_t dayDifference = std::int64_t{later.serial()} - earlier.serial();
    const std::int64_t extraDays = dayDifference % 7;
    // Any seven consecutive days hold exactly five weekdays; the extra days are the first days
    // after the earlier date.
    std::int64_t workDays = dayDifference / 7 * 5 + extraDays;
    for (std::int64_t i = 1; i <= extraDays; ++i) {
        if (isWeekend(earlier + static_cast<LongInt>(i))) {
            --workDays;
        }
    }
    return workDays;
}

}  // namespace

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
            if (row.date && !isWeekend(*row.date)) {
                serials.push_back(row.date->serial());
            }
        },
        why);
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
    if (countUpTo_.empty() || day.serial() < firstSerial_) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(day.serial() - firstSerial_);
    return at < countUpTo_.size() ? countUpTo_[at] : countUpTo_.back();
}

std::int64_t ListedWeekdays::countBetween(Date after, Date upTo) const {
    return countUpTo(upTo) - countUpTo(after);
}

std::optional<SmallInt> ListedWeekdays::workDayDiff(Date start, Date end,
                                                    HostServices& host) const {
    // The same refusals as WorkDayDiff, in the same order and in the same words.
    if (end.isBlank() || start.isBlank()) {
        host.msgStop("Oops...", "One of the dates is blank.");
        return std::nullopt;
    }
    if (outcome_ == Outcome::kOpenFailed) {
        host.errorShow("Failed to open the Days-off table.");
        return std::nullopt;
    }
    if (outcome_ == Outcome::kReadFailed) {
        host.errorShow("Failed to read the Days-off table.");
        return std::nullopt;
    }
    const bool reversed = start > end;
    const Date earlier = reversed ? end : start;
    const Date later = reversed ? start : end;
    const std::int64_t workDays = weekdaysAfter(earlier, later) - countBetween(earlier, later);
    if (workDays > std::numeric_limits<SmallInt>::max()) {
        host.errorShow(
            "The dates are too far apart: more than 32767 work days lie between them, too many "
            "to count.");
        return std::nullopt;
    }
    return static_cast<SmallInt>(reversed ? -workDays : workDays);
}

}  // namespace trellium::workdays
