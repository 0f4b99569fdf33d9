/*
 * Wraps a SQLite connection and a prepared statement in two movable owners, each holding one raw
 * handle that it releases when destroyed or assigned over. A statement is prepared, bound, stepped
 * and read column by column, then reset to run again. Failures come back as result codes or false,
 * and the connection's errorMessage tells why. Text and blob views point into SQLite's memory, so
 * they must be copied before the next step, reset or prepare.
 */
#include "trellium/days_off/table/sqlite.h"

#include <sqlite3.h>

namespace trellium::days_off::sql {

// Doubling each inner quote keeps it from ending the name: a"b becomes "a""b".
std::string quotedName(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

Connection::~Connection() {
    // The v2 close accepts null, and while statements are still open it puts off the real closing
    // until they are finalized.
    sqlite3_close_v2(db_);
}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

int Connection::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string Connection::errorMessage() const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
}

int Connection::close() {
    // Unlike the destructor's close, this one fails with SQLITE_BUSY while a statement is open.
    // The handle is then kept, so errorMessage still works and the destructor still closes it.
    const int rc = sqlite3_close(db_);
    if (rc == SQLITE_OK) {
        db_ = nullptr;
    }
    return rc;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int Statement::prepare(Connection& db, const char* sql) {
    return prepare(db.get(), sql);
}

int Statement::prepare(sqlite3* db, const char* sql) {
    // The old statement goes first, so a failed prepare leaves none behind.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
}

int Statement::step() {
    return sqlite3_step(stmt_);
}

void Statement::reset() {
    // Bound values survive a reset; a loop binds anew only what changes.
    sqlite3_reset(stmt_);
}

bool Statement::bindText(int index, std::string_view text) {
    // Indexes count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may
    // go at once.
    return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool Statement::bindBlob(int index, std::string_view bytes) {
    return sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool Statement::bindInteger(int index, std::int64_t value) {
    return sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
}

bool Statement::bindReal(int index, double value) {
    return sqlite3_bind_double(stmt_, index, value) == SQLITE_OK;
}

bool Statement::bindNull(int index) {
    return sqlite3_bind_null(stmt_, index) == SQLITE_OK;
}

int Statement::columnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

std::string_view Statement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (text == nullptr) {
        return {};
    }
    // The size is asked after the text, so it counts the UTF-8 bytes just produced, including any
    // zero bytes inside.
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::optional<std::string_view> Statement::columnTextOrNull(int column) const {
    if (columnType(column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return columnText(column);
}

std::string_view Statement::columnBlob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    // SQLite gives null for a blob of no bytes too, so NULL and an empty blob look alike here;
    // columnType tells them apart.
    if (bytes == nullptr) {
        return {};
    }
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::int64_t Statement::columnInteger(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::columnReal(int column) const {
    return sqlite3_column_double(stmt_, column);
}

}  // namespace trellium::days_off::sql
