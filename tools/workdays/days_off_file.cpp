#include "days_off_file.h"

#include <sqlite3.h>

namespace trellium::workdays {

namespace {

// The library waits this long for a writer that holds the file.
constexpr int kBusyTimeoutMs = 2000;

// Both columns are named, so a table that lacks one fails here, as it fails in the library.
constexpr const char* kRowsSql = R"(SELECT "Day-Off Date", "Description" FROM "DAYS-OFF")";

std::string_view columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) {
        return {};
    }
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

}  // namespace

std::unique_ptr<DaysOffFile> DaysOffFile::open(std::string& why, const char* path) {
    sqlite3* db = nullptr;
    // Read-only, and the name taken literally: a missing file is a failed open, never a new one.
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<DaysOffFile> file{new DaysOffFile(db)};
    // A double-quoted name must name a table or column, never fall back to a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // One read transaction: every row read through this file comes from one state of the table.
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kRowsSql, -1, &file->rows_, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return nullptr;
    }
    // The first step takes the read lock; a writer that holds the file is met here, at the open.
    const int rc = sqlite3_step(file->rows_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        return nullptr;
    }
    sqlite3_reset(file->rows_);
    return file;
}

DaysOffFile::~DaysOffFile() {
    sqlite3_finalize(rows_);
    sqlite3_close_v2(db_);  // also ends the read transaction
}

bool DaysOffFile::visitRows(const std::function<void(const StoredRow&)>& visit, std::string& why) {
    sqlite3_reset(rows_);
    int rc = SQLITE_ROW;
    StoredRow row;
    while ((rc = sqlite3_step(rows_)) == SQLITE_ROW) {
        ++row.position;
        const int type = sqlite3_column_type(rows_, 0);
        row.dateIsText = type == SQLITE_TEXT;
        row.dateText = type == SQLITE_NULL ? std::nullopt
                                           : std::optional<std::string_view>(columnText(rows_, 0));
        // The library reads a date only from ISO text, exactly ten characters.
        row.date = row.dateIsText ? dateFromIsoText(*row.dateText) : std::nullopt;
        row.description = columnText(rows_, 1);
        visit(row);
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
    }
    sqlite3_reset(rows_);
    return rc == SQLITE_DONE;
}

}  // namespace trellium::workdays
