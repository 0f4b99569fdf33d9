// What the reader and the writer share about the table: the opening and the settings of a
// connection on it, the check that "DAYS-OFF" is a table of rows with both columns stored, and the
// taking of rows from a statement that selects the date and then the description.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "trellium/days_off/table/row_rules.h"
#include "trellium/days_off/table/sqlite.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::days_off {

// Opens a connection on the file (a path, or a URI with SQLITE_OPEN_URI) with the SQLite flags,
// only ever on regular files (regular_files.h); the result code, with the connection (perhaps
// half open) in `db`.
[[nodiscard]] int openFile(const std::string& name, int flags, sql::Connection& db);

// The settings of every connection on the table: a writer holding the file is waited for up to
// the busy timeout, and failures come with their extended result codes. No row may be longer
// than kLongestRow (limits.h), read or written. A double-quoted name must name a table or column,
// never fall back to a string, or a table without "Day-Off Date" would seem to have one; and
// functions that a schema names run only if they are harmless.
void configure(sql::Connection& db, int busyTimeoutMs);

enum class TableCheck {
    kTable,     // a table of rows with both columns
    kMissing,   // there is nothing of that name
    kNotRows,   // a view (which could compute rows without end) or a virtual table
    kNoColumn,  // a table that lacks a column
    kComputed,  // a table whose date or description is a generated column, computed when read
    kFailed,    // the schema could not be read; the connection's message says why
};

struct TableShape {
    TableCheck check = TableCheck::kFailed;
    const char* column = nullptr;  // the column missing or computed
};

// What "DAYS-OFF" is on the connection, in the schema of that name ("main" for the file itself).
// A generated column may compute anything, for as long as it likes, whenever it is read (or, when
// stored, written): the two columns must hold what was stored in them.
TableShape checkTable(sql::Connection& db, const char* schema = "main");
TableShape checkTable(sqlite3* db, const char* schema);
// Why a table of that shape is refused, in the words of a message ("there is no table
// "DAYS-OFF""), for every shape but kTable; the connection's message for kFailed.
std::string refusalOf(const TableShape& shape, sqlite3* db);

// Steps through the rows that the statement gives, into `rows`, or into `days` those that name a
// day from `first` to `last`; the last result code, SQLITE_DONE when every row was taken.
int takeRows(sql::Statement& statement, std::vector<StoredRow>& rows);
int takeRows(sql::Statement& statement, const std::function<void(StoredRow&)>& take);
// A row longer than kLongestRow fails with SQLITE_TOOBIG, and, once the deadline is past,
// SQLITE_INTERRUPT: the limits that a connection of this module holds SQLite to, kept in its own
// steps on a connection that someone else set up (connection_rows.h).
int takeRows(sql::Statement& statement, Date first, Date last, ListedDays& days,
             std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

}  // namespace trellium::days_off
