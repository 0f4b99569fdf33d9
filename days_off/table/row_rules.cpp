/*
 * Turns stored values into days and kinds of day off, and indexes the listed days for fast lookup.
 * ListedDays gathers rows through add; finish must follow the last add, since the lookups read
 * only what it builds. Those are sorted day serials, their kinds in parallel, and runs of 32 days,
 * each with a bitmap and the count of listed days before it. Counting, bitmaps and kinds all go
 * through firstFrom.
 */
#include "trellium/days_off/table/row_rules.h"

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
            // Fifteen significant digits show 0.1 as 0.1, where seventeen would give
            // 0.10000000000000001.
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
    if (*description == kWorkDay) {
        return kDayOffNamedFalse;
    }
    return std::string(*description);
}

void ListedDays::add(std::optional<Date> day, std::optional<std::string_view> description) {
    // Weekend days are left out here, so the counts cover listed days outside the weekend.
    if (!day || weekend_.holds(*day)) {
        return;
    }
    pending_.push_back({day->serial(), kindOfDayOff(description)});
}

void ListedDays::finish() {
    keepFirstOfEachDay(pending_, [](const Pending& row) { return row.serial; });
    serials_.reserve(pending_.size());
    kinds_.reserve(pending_.size());
    for (auto& row : pending_) {
        serials_.push_back(row.serial);
        kinds_.push_back(std::move(row.kind));
    }
    pending_.clear();
    pending_.shrink_to_fit();
    runs_.clear();
    if (serials_.empty()) {
        return;
    }
    base_ = serials_.front();
    const auto runs = static_cast<std::size_t>(serials_.back() - base_) / 32 + 1;
    runs_.assign(runs, Run{0, 0});
    std::size_t run = 0;
    for (std::size_t i = 0; i < serials_.size(); ++i) {
        const auto offset = static_cast<std::size_t>(serials_[i] - base_);
        // The runs before this day's, up to it, begin after the days before it.
        for (; run <= offset / 32; ++run) {
            // Runs without a listed day get their start too, so a lookup in a gap works. Offsets
            // 3, 5 and 70 give starts 0, 2 and 2 for runs 0, 1 and 2.
            runs_[run].first = static_cast<std::uint32_t>(i);
        }
        runs_[offset / 32].listed |= std::uint32_t{1} << (offset % 32);
    }
}

namespace {

// The bits set, counted in a few steps of arithmetic: std::popcount is a call into the runtime
// where the processor's own instruction may not be assumed.
int bitsSet(std::uint32_t bits) {
    bits = bits - ((bits >> 1) & 0x55555555U);
    bits = (bits & 0x33333333U) + ((bits >> 2) & 0x33333333U);
    // The fields now hold counts per byte; the multiplication adds all four into the top byte,
    // which the shift brings down.
    return static_cast<int>((((bits + (bits >> 4)) & 0x0F0F0F0FU) * 0x01010101U) >> 24);
}

}  // namespace

std::size_t ListedDays::firstFrom(LongInt serial) const {
    if (serials_.empty() || serial <= base_) {
        return 0;
    }
    if (serial > serials_.back()) {
        return serials_.size();
    }
    const auto offset = static_cast<std::size_t>(serial - base_);
    const Run& run = runs_[offset / 32];
    // A mask of the days before this one in its run. With days at offsets 3 and 5, offset 5 gives
    // mask 31, which keeps bit 3 alone, so the answer is index 1.
    const std::uint32_t before = (std::uint32_t{1} << (offset % 32)) - 1;
    return run.first + static_cast<std::size_t>(bitsSet(run.listed & before));
}

std::int64_t ListedDays::countBetween(LongInt after, LongInt upTo) const {
    // Counts the days later than `after`, up to and including `upTo`; adding 1 to both turns
    // "from" into "after".
    return static_cast<std::int64_t>(firstFrom(upTo + 1)) -
           static_cast<std::int64_t>(firstFrom(after + 1));
}

std::uint32_t ListedDays::listedBits(LongInt first, LongInt last) const {
    std::uint32_t listed = 0;
    for (std::size_t i = firstFrom(first); i < serials_.size() && serials_[i] <= last; ++i) {
        // Bit 0 stands for `first`. The span may cover at most 32 days, as a longer shift would be
        // undefined.
        listed |= std::uint32_t{1} << (serials_[i] - first);
    }
    return listed;
}

const std::string* ListedDays::kindOf(Date day) const {
    if (day.isBlank()) {
        return nullptr;
    }
    const std::size_t at = firstFrom(day.serial());
    if (at == serials_.size() || serials_[at] != day.serial()) {
        return nullptr;
    }
    // Points into kinds_, so the caller must not use it once this object is gone.
    return &kinds_[at];
}

}  // namespace trellium::days_off
