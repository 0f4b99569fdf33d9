// What the reader and the writer share about the table: the settings of a connection on it, the
// check that "DAYS-OFF" is a table of rows with both columns, and the taking of rows from a
// statement that selects the date and then the description.
#pragma once

#include <vector>

#include "days_off/row_rules.h"
#include "days_off/sqlite.h"
#include "days_off/stored_rows.h"

namespace trellium::days_off {

// The settings of every connection on the table: a writer holding the file is waited for up to
// the busy timeout, and failures come with their extended result codes. A double-quoted name must
// name a table or column, never fall back to a string, or a table without "Day-Off Date" would
// seem to have one; and functions that a schema names run only if they are harmless.
void configure(sql::Connection& db, int busyTimeoutMs);

enum class TableCheck {
    kTable,     // a table of rows with both columns
    kMissing,   // there is nothing of that name
    kNotRows,   // a view (which could compute rows without end) or a virtual table
    kNoColumn,  // a table that lacks a column; the connection's message names it
    kFailed,    // the schema could not be read; the connection's message says why
};

// What "DAYS-OFF" is on the connection.
TableCheck checkTable(sql::Connection& db);

// Steps through the rows that the statement gives, into `rows` or `days`; the last result code,
// SQLITE_DONE when every row was taken.
int takeRows(sql::Statement& statement, std::vector<StoredRow>& rows);
int takeRows(sql::Statement& statement, ListedDays& days);

}  // namespace trellium::days_off
