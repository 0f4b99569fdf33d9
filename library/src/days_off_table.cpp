#include "days_off_table.h"

#include <sqlite3.h>

namespace trellium::detail {

namespace {

// The rows of one month, in the table's order (by date and then in the table's order where an
// index on the date is there). ISO dates order as text, so a month is a plain text range.
constexpr const char* kLocateSql = R"(SELECT "Day-Off Date", "Description" FROM "DAYS-OFF")"
                                   R"( WHERE "Day-Off Date" >= ?1 AND "Day-Off Date" <= ?2)";
// ISO dates order as text, so the span is a plain text range; the strict reading of each date
// afterwards drops rows whose text only looks like it belongs there.
constexpr const char* kScanSql =
    R"(SELECT "Day-Off Date" FROM "DAYS-OFF" WHERE "Day-Off Date" > ?1 AND "Day-Off Date" <= ?2)";
// Reading the schema version takes the read lock before anything else is read, so a writer
// holding the file is met here, at the open, and the schema is then read under that same lock
// rather than under one of its own.
constexpr const char* kReadLockSql = "PRAGMA schema_version";

bool bindDate(sqlite3_stmt* stmt, int index, Date date) {
    const std::string iso = date.isoText();
    return sqlite3_bind_text(stmt, index, iso.data(), static_cast<int>(iso.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

DaysOffCursor::DaysOffCursor(sqlite3* db, CursorCount& count) : db_(db), count_(count) {
    ++count_.open;
    if (count_.open > count_.peak) {
        count_.peak = count_.open;
    }
}

DaysOffCursor::~DaysOffCursor() {
    sqlite3_finalize(locate_);
    sqlite3_finalize(scan_);
    sqlite3_close_v2(db_);  // also ends the read transaction
    --count_.open;
}

std::unique_ptr<DaysOffCursor> DaysOffCursor::open(const TableOptions& options,
                                                   CursorCount& count) {
    if (options.beforeOpen) {
        options.beforeOpen();
    }
    sqlite3* db = nullptr;
    // Read-only and without URI names: the file name is taken literally and never created.
    if (sqlite3_open_v2(options.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<DaysOffCursor> cursor{new DaysOffCursor(db, count)};
    // A double-quoted name must name a table or column: never let it fall back to a string, or a
    // table without "Day-Off Date" would seem to have one.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kReadLockSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    // The locate names the table and both columns, so preparing it is the check that they are
    // there. The scan, which only WorkDayDiff needs, is prepared when it is first asked for.
    if (sqlite3_prepare_v2(db, kLocateSql, -1, &cursor->locate_, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    return cursor;
}

std::optional<std::string> DaysOffCursor::locate(Date date) {
    if (date.isBlank()) {
        return std::nullopt;
    }
    const Date firstOfMonth = date - (date.day() - 1);
    if (firstOfMonth != monthRead_) {
        readMonth(firstOfMonth);
    }
    const auto& row = month_[static_cast<std::size_t>(date.day() - 1)];
    if (!row) {
        return std::nullopt;
    }
    return *row;
}

void DaysOffCursor::readMonth(Date firstOfMonth) {
    month_.fill(std::nullopt);
    monthRead_ = firstOfMonth;
    const Date lastOfMonth = firstOfMonth + (firstOfMonth.daysInMonth() - 1);
    sqlite3_reset(locate_);
    if (!bindDate(locate_, 1, firstOfMonth) || !bindDate(locate_, 2, lastOfMonth)) {
        return;
    }
    while (sqlite3_step(locate_) == SQLITE_ROW) {
        // Only a date stored as exact ISO text names a day; anything else in the range (a time
        // added, a blank at the end) is passed over.
        if (sqlite3_column_type(locate_, 0) != SQLITE_TEXT) {
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(locate_, 0));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(locate_, 0));
        const auto day = dateFromIsoText(std::string_view(text, size));
        if (!day || *day < firstOfMonth || *day > lastOfMonth) {
            continue;
        }
        // Of several rows for one day, the first in the table's order gives the description.
        auto& slot = month_[static_cast<std::size_t>(day->day() - 1)];
        if (!slot) {
            const auto* description =
                reinterpret_cast<const char*>(sqlite3_column_text(locate_, 1));
            slot = description != nullptr ? std::string(description) : std::string();
        }
    }
    sqlite3_reset(locate_);
}

bool DaysOffCursor::scan(Date after, Date upTo, const std::function<void(Date)>& visit) {
    if (scan_ == nullptr && sqlite3_prepare_v2(db_, kScanSql, -1, &scan_, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_reset(scan_);
    if (after.isBlank() || upTo.isBlank() || !bindDate(scan_, 1, after) ||
        !bindDate(scan_, 2, upTo)) {
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(scan_)) == SQLITE_ROW) {
        if (sqlite3_column_type(scan_, 0) != SQLITE_TEXT) {
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(scan_, 0));
        const int size = sqlite3_column_bytes(scan_, 0);
        if (const auto date =
                dateFromIsoText(std::string_view(text, static_cast<std::size_t>(size)));
            date && after < *date && *date <= upTo) {
            visit(*date);
        }
    }
    sqlite3_reset(scan_);
    return rc == SQLITE_DONE;
}

}  // namespace trellium::detail
