/*
 * Turns stored dates and descriptions into a sorted list of weekdays off. Rows go in through add
 * in table order and wait in pending_ until finish sorts them and drops repeats; kindOf and
 * countBetween see them from then on, by binary search. serials_ and kinds_ run in parallel, so
 * one index stands for the same day in both.
 */
#include "days_off/row_rules.h"

#include <algorithm>
#include <cstdio>

#include "trellium/day_off.h"

namespace trellium::days_off {

std::string StoredValue::shown() const {
    switch (type) {
        case Type::kNull:
            return {};
        case Type::kInteger:
            return std::to_string(integer);
        case Type::kReal: {
            char buffer[32];
            // Fifteen significant digits show 0.1 as 0.1. The buffer has room to spare:
            // -1.23456789012345e-308 takes 22 characters.
            std::snprintf(buffer, sizeof buffer, "%.15g", real);
            return buffer;
        }
        case Type::kText:
            return bytes;
        case Type::kBlob:
            return bytes;
    }
    return {};
}

std::optional<Date> dayOfStoredDate(bool storedAsText, std::string_view text) {
    if (!storedAsText) {
        return std::nullopt;
    }
    return dateFromIsoText(text);
}

std::optional<Date> dayOfStoredDate(const StoredValue& date) {
    return dayOfStoredDate(date.type == StoredValue::Type::kText, date.bytes);
}

std::string kindOfDayOff(std::optional<std::string_view> description) {
    if (!description) {
        return {};
    }
    // A day off described by the work-day word would be taken for a work day, so another text
    // stands in for it.
    if (*description == kWorkDay) {
        return kDayOffNamedFalse;
    }
    return std::string(*description);
}

void ListedDays::add(std::optional<Date> day, std::optional<std::string_view> description) {
    if (!day || isWeekend(*day)) {
        return;
    }
    pending_.push_back({day->serial(), pending_.size(), kindOfDayOff(description)});
}

void ListedDays::finish() {
    // By day, and for a day listed twice the first row first; that row describes the day.
    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        // std::sort does not keep equal elements in order, so the order of adding breaks the tie.
        return a.serial != b.serial ? a.serial < b.serial : a.order < b.order;
    });
    for (auto& row : pending_) {
        // Days 5 "A", 3 "B", 5 "C" become serials 3, 5 with kinds "B", "A". The serials stay
        // sorted across several calls only if a later batch holds no day before the last one
        // already listed.
        if (!serials_.empty() && serials_.back() == row.serial) {
            continue;
        }
        serials_.push_back(row.serial);
        kinds_.push_back(std::move(row.kind));
    }
    pending_.clear();
    pending_.shrink_to_fit();
}

const std::string* ListedDays::kindOf(Date day) const {
    if (day.isBlank()) {
        return nullptr;
    }
    const auto it = std::lower_bound(serials_.begin(), serials_.end(), day.serial());
    if (it == serials_.end() || *it != day.serial()) {
        return nullptr;
    }
    return &kinds_[static_cast<std::size_t>(it - serials_.begin())];
}

std::int64_t ListedDays::countBetween(LongInt after, LongInt upTo) const {
    // `after` is excluded and `upTo` included: of the serials 3, 5, 8, those after 3 up to 8 count
    // 2. Searching from `first` gives 0 when upTo lies before after.
    const auto first = std::upper_bound(serials_.begin(), serials_.end(), after);
    const auto last = std::upper_bound(first, serials_.end(), upTo);
    return last - first;
}

}  // namespace trellium::days_off
