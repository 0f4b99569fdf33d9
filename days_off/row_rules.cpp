#include "days_off/row_rules.h"

#include <algorithm>
#include <cstdio>

#include "trellium/calendar/day_off.h"

namespace trellium::days_off {

std::string StoredValue::shown() const {
    switch (type) {
        case Type::kNull:
            return {};
        case Type::kInteger:
            return std::to_string(integer);
        case Type::kReal: {
            char buffer[32];
            // Fifteen significant digits hide binary rounding: 0.1 shows as 0.1.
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
    // A blob also carries bytes, so the type decides: a blob spelling a valid date is still passed
    // over.
    return dayOfStoredDate(date.type == StoredValue::Type::kText, date.bytes);
}

std::string kindOfDayOff(std::optional<std::string_view> description) {
    if (!description) {
        return {};
    }
    if (*description == kWorkDay) {
        return kDayOffNamedFalse;
    }
    return std::string(*description);
}

void ListedDays::add(std::optional<Date> day, std::optional<std::string_view> description) {
    if (!day || isWeekend(*day)) {
        return;
    }
    pending_.push_back({day->serial(), kindOfDayOff(description)});
}

void ListedDays::finish() {
    // By day, and for a day listed twice the first row first; that row describes the day. Rows
    // read through an index on the date come in that order already.
    const auto byDay = [](const Pending& a, const Pending& b) { return a.serial < b.serial; };
    if (!std::is_sorted(pending_.begin(), pending_.end(), byDay)) {
        std::stable_sort(pending_.begin(), pending_.end(), byDay);
    }
    for (auto& row : pending_) {
        if (!serials_.empty() && serials_.back() == row.serial) {
            continue;
        }
        serials_.push_back(row.serial);
        kinds_.push_back(std::move(row.kind));
    }
    pending_.clear();
    pending_.shrink_to_fit();
}

// A binary search that picks its half without a branch: the days asked about come in no order a
// processor could guess.
std::size_t ListedDays::firstFrom(LongInt serial) const {
    if (serials_.empty()) {
        return 0;
    }
    const LongInt* base = serials_.data();
    std::size_t length = serials_.size();
    while (length > 1) {
        const std::size_t half = length / 2;
        base = base[half] < serial ? base + half : base;
        length -= half;
    }
    return static_cast<std::size_t>(base - serials_.data()) + (*base < serial ? 1 : 0);
}

std::int64_t ListedDays::countBetween(LongInt after, LongInt upTo) const {
    const std::size_t first = firstFrom(after + 1);
    // A month holds a few listed days at most: counting them on costs less than a second search.
    if (upTo - after <= 62) {
        std::size_t last = first;
        while (last < serials_.size() && serials_[last] <= upTo) {
            ++last;
        }
        return static_cast<std::int64_t>(last - first);
    }
    return static_cast<std::int64_t>(firstFrom(upTo + 1)) - static_cast<std::int64_t>(first);
}

const std::string* ListedDays::kindOf(Date day) const {
    if (day.isBlank()) {
        return nullptr;
    }
    const std::size_t at = firstFrom(day.serial());
    // firstFrom may return the next listed day or the end, so both are ruled out before indexing.
    if (at == serials_.size() || serials_[at] != day.serial()) {
        return nullptr;
    }
    return &kinds_[at];
}

}  // namespace trellium::days_off
