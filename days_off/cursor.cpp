/*
 * Answers questions about listed days through one connection and keeps what it has read for later
 * questions. Lookups and short counts go through month(), which caches by month when the reader
 * searches an index and otherwise falls back on a single kept read of the whole table. A failed
 * read comes back as null, nullopt or kFailed, with its reason in failure_.
 */
#include "days_off/cursor.h"

#include <sqlite3.h>

namespace trellium::days_off {

namespace {

// The first and the last day a Date names: every day a question can be about.
Date firstDay() {
    return *Date::fromParts(1, 1, 1000);
}

Date lastDay() {
    return *Date::fromParts(12, 31, 9999);
}

Date dayNumbered(LongInt serial) {
    // Serial 0 is January 1, 1970, the epoch of sys_days.
    return Date::fromDays(std::chrono::sys_days{std::chrono::days{serial}});
}

}  // namespace

std::unique_ptr<LiveCursor> LiveCursor::open(const ReadOptions& options, std::string& why) {
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return nullptr;
    }
    auto months = connection->monthReader(why);
    if (!months) {
        return nullptr;
    }
    return std::unique_ptr<LiveCursor>(new LiveCursor(std::move(connection), std::move(months)));
}

bool LiveCursor::read(Date first, Date last, ListedDays& days) {
    connection_->startReading();
    if (months_->read(first, last, days) != SQLITE_DONE) {
        failed_ = true;
        failure_ = connection_->errorMessage();
        return false;
    }
    // Reached only after a complete read; on failure the callers drop their half-filled list.
    days.finish();
    return true;
}

const ListedDays* LiveCursor::everything() {
    if (!everything_) {
        ListedDays days;
        if (!read(firstDay(), lastDay(), days)) {
            return nullptr;
        }
        // Kept only after success, so a failed read is tried again at the next call.
        everything_ = std::move(days);
    }
    return &*everything_;
}

const ListedDays* LiveCursor::month(Date firstOfMonth) {
    if (!months_->searchesIndex()) {
        return everything();
    }
    const auto found = monthsRead_.find(firstOfMonth.serial());
    if (found != monthsRead_.end()) {
        return &found->second;
    }
    ListedDays days;
    // Both bounds are the month's first day, yet locate() looks for any day of the month in the
    // result, so the reader has to take its bounds as whole months.
    if (!read(firstOfMonth, firstOfMonth, days)) {
        return nullptr;
    }
    return &monthsRead_.emplace(firstOfMonth.serial(), std::move(days)).first->second;
}

Lookup LiveCursor::locate(Date day) {
    if (day.isBlank()) {
        return {};
    }
    // March 17 less 16 days is March 1, the key of that month's rows.
    const ListedDays* days = month(day - (day.day() - 1));
    if (days == nullptr) {
        return {Lookup::Status::kFailed, nullptr};
    }
    if (const std::string* kind = days->kindOf(day)) {
        return {Lookup::Status::kListed, kind};
    }
    return {};
}

std::optional<std::int64_t> LiveCursor::countBetween(LongInt after, LongInt upTo) {
    const Date last = dayNumbered(upTo);
    if (last.isBlank() || upTo <= after) {
        return 0;
    }
    // Within one month (counted from the day before its first), the month's rows answer; so do
    // the rows of the whole table, when they have been read.
    const Date firstOfMonth = last - (last.day() - 1);
    if (after >= firstOfMonth.serial() - 1 || !months_->searchesIndex()) {
        const ListedDays* days = month(firstOfMonth);
        if (days == nullptr) {
            return std::nullopt;
        }
        return days->countBetween(after, upTo);
    }
    // A count after February 10 up to March 20 starts at February 11, since `after` itself is not
    // counted. These rows are not cached.
    const Date first = dayNumbered(after + 1);
    ListedDays days;
    if (!read(first.isBlank() ? firstDay() : first, last, days)) {
        return std::nullopt;
    }
    return days.countBetween(after, upTo);
}

std::optional<ListedDays> LiveCursor::readEveryMonth() {
    if (everything_) {
        return everything_;
    }
    ListedDays days;
    if (!read(firstDay(), lastDay(), days)) {
        return std::nullopt;
    }
    return days;
}

}  // namespace trellium::days_off
