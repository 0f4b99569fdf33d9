/*
 * Answers day lookups and counts of listed days from months read on demand through one connection.
 * Lookups and counts within one month go through the month cache, which gives way to the whole
 * table once that has been read. Longer counts pick a route by their span and by how many
 * questions the cursor expects. Each table read passes through one function that records failures,
 * and callers see a failure as a null result or a failed status.
 */
#include "trellium/days_off/table/cursor.h"

#include <sqlite3.h>

#include <algorithm>

namespace trellium::days_off {

namespace {

// A span of more years than this is counted, by a cursor asked many questions, from every month
// of the table: as many months read one by one would take longer.
constexpr int kShortSpanYears = 2;

}  // namespace

std::unique_ptr<LiveCursor> LiveCursor::open(const ReadOptions& options, std::string& why,
                                             Questions questions) {
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return nullptr;
    }
    auto months = connection->monthReader(why);
    if (!months) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<LiveCursor>(
        new LiveCursor(std::move(connection), std::move(months), questions));
}

bool LiveCursor::read(Date first, Date last, ListedDays& days) {
    connection_->startReading();
    if (months_->read(first, last, days) != SQLITE_DONE) {
        failed_ = true;
        failure_ = connection_->errorMessage();
        return false;
    }
    // Checked before the days are finished or cached, so rows from a file that changed meanwhile
    // are never used for an answer.
    if (!connection_->unchanged(failure_)) {
        failed_ = true;
        return false;
    }
    days.finish();
    return true;
}

const ListedDays* LiveCursor::everything() {
    if (!everything_) {
        // Filled as a local first: a read that fails partway leaves the cache unset, and the next
        // question tries again.
        ListedDays days = months_->listedDays();
        if (!read(Date::earliest(), Date::latest(), days)) {
            return nullptr;
        }
        everything_ = std::move(days);
    }
    return &*everything_;
}

const ListedDays* LiveCursor::month(Date firstOfMonth) {
    if (everything_ || (many_ && !months_->searchesIndex())) {
        return everything();
    }
    const auto found = monthsRead_.find(firstOfMonth.serial());
    if (found != monthsRead_.end()) {
        return &found->second;
    }
    ListedDays days = months_->listedDays();
    if (!read(firstOfMonth, firstOfMonth, days)) {
        return nullptr;
    }
    // References into an unordered_map survive rehashing, so pointers handed out earlier stay
    // valid as months are added.
    return &monthsRead_.emplace(firstOfMonth.serial(), std::move(days)).first->second;
}

Lookup LiveCursor::locate(Date day) {
    if (day.isBlank()) {
        return {};
    }
    const ListedDays* days = month(day.firstOfMonth());
    if (days == nullptr) {
        return {Lookup::Status::kFailed, nullptr};
    }
    if (const std::string* kind = days->kindOf(day)) {
        return {Lookup::Status::kListed, kind};
    }
    return {};
}

std::optional<std::int64_t> LiveCursor::countBetween(LongInt after, LongInt upTo) {
    const Date last = Date::fromSerial(upTo);
    if (last.isBlank() || upTo <= after) {
        return 0;
    }
    // Cannot overflow, since after < upTo here.
    const Date first = Date::fromSerial(after + 1);
    const Date from = first.isBlank() ? Date::earliest() : first;
    const ListedDays* days = nullptr;
    if (from.year() == last.year() && from.month() == last.month()) {
        days = month(last.firstOfMonth());
    } else if (everything_ || (many_ && last.year() - from.year() > kShortSpanYears)) {
        days = everything();
    } else if (many_) {
        return monthByMonth(from, last, after, upTo);
    } else {
        // This span is not cached, so asking again reads the table again.
        ListedDays span = months_->listedDays();
        if (!read(from, last, span)) {
            return std::nullopt;
        }
        return span.countBetween(after, upTo);
    }
    if (days == nullptr) {
        return std::nullopt;
    }
    return days->countBetween(after, upTo);
}

std::optional<std::int64_t> LiveCursor::monthByMonth(Date from, Date last, LongInt after,
                                                     LongInt upTo) {
    std::int64_t count = 0;
    for (Date month = from.firstOfMonth(); !month.isBlank() && month <= last;
         month = month + month.daysInMonth()) {
        const ListedDays* days = this->month(month);
        if (days == nullptr) {
            return std::nullopt;
        }
        // Clips the range to this month. For a month with serials 100 to 130 and after = 110, it
        // counts 111 to 130; the next month starts from after = 130, so no day counts twice.
        count += days->countBetween(std::max(after, month.serial() - 1),
                                    std::min(upTo, month.serial() + month.daysInMonth() - 1));
    }
    return count;
}

std::optional<ListedDays> LiveCursor::readEveryMonth() {
    if (everything_) {
        // Returns a copy, leaving the cache in place.
        return everything_;
    }
    ListedDays days = months_->listedDays();
    if (!read(Date::earliest(), Date::latest(), days)) {
        return std::nullopt;
    }
    return days;
}

}  // namespace trellium::days_off
