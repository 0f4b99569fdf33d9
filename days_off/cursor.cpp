#include "days_off/cursor.h"

#include <sqlite3.h>

#include "days_off/table.h"

namespace trellium::days_off {

std::unique_ptr<LiveCursor> LiveCursor::open(const ReadOptions& options, std::string& why) {
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return nullptr;
    }
    std::unique_ptr<LiveCursor> cursor{new LiveCursor(std::move(connection))};
    if (!cursor->connection_->prepare(cursor->range_, kRangeSql, why)) {
        return nullptr;
    }
    return cursor;
}

std::optional<ListedDays> LiveCursor::readRange(const std::string& from, const std::string& to) {
    range_.reset();
    if (!range_.bindText(1, from) || !range_.bindText(2, to)) {
        failure_ = connection_->errorMessage();
        return std::nullopt;
    }
    connection_->startReading();
    ListedDays days;
    if (takeRows(range_, days) != SQLITE_DONE) {
        failure_ = connection_->errorMessage();
        range_.reset();
        return std::nullopt;
    }
    range_.reset();
    days.finish();
    return days;
}

bool LiveCursor::readMonth(Date firstOfMonth) {
    if (firstOfMonth == monthRead_) {
        return true;
    }
    const Date lastOfMonth = firstOfMonth + (firstOfMonth.daysInMonth() - 1);
    auto days = readRange(firstOfMonth.isoText(), lastOfMonth.isoText());
    if (!days) {
        monthRead_ = Date{};
        return false;
    }
    monthDays_ = std::move(*days);
    monthRead_ = firstOfMonth;
    return true;
}

Lookup LiveCursor::locate(Date day) {
    if (day.isBlank()) {
        return {};
    }
    if (!readMonth(day - (day.day() - 1))) {
        return {Lookup::Status::kFailed, nullptr};
    }
    if (const std::string* kind = monthDays_.kindOf(day)) {
        return {Lookup::Status::kListed, kind};
    }
    return {};
}

std::optional<std::int64_t> LiveCursor::countBetween(LongInt after, LongInt upTo) {
    const Date last = Date::fromDays(std::chrono::sys_days{std::chrono::days{upTo}});
    if (last.isBlank() || upTo <= after) {
        return 0;
    }
    // Within one month (counted from the day before its first), the month's rows answer.
    const Date firstOfMonth = last - (last.day() - 1);
    if (after >= firstOfMonth.serial() - 1) {
        if (!readMonth(firstOfMonth)) {
            return std::nullopt;
        }
        return monthDays_.countBetween(after, upTo);
    }
    const Date first = Date::fromDays(std::chrono::sys_days{std::chrono::days{after + 1}});
    const auto days =
        readRange(first.isBlank() ? std::string("0000") : first.isoText(), last.isoText());
    if (!days) {
        return std::nullopt;
    }
    return days->countBetween(after, upTo);
}

}  // namespace trellium::days_off
