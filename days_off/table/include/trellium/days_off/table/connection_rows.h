// Reading the days-off table through a connection that someone else opened and owns: the SQL
// functions read "DAYS-OFF" on the connection that calls them, as that connection resolves the
// name. That may be the table of the main database, of a DAYS-OFF.DB the user attached, or a
// temporary table: whichever SQLite itself would read for an unqualified "DAYS-OFF" (temp first,
// then main, then the attached databases in the order they were attached).
//
// The connection is only borrowed: nothing of its settings is changed, and every statement
// prepared on it is finalized before the call returns. The same rules hold as for the file:
//
// - A real table only: a view or a virtual table of that name is refused, as is a table that
//   lacks one of the two columns. The columns are named so that a missing one is an error on
//   every connection, even one that takes an unknown double-quoted name for a string.
// - The table is read month by month through the one read path (month_reader.h), by the same
//   query every reader of the file reads a month by, so that one table gives one set of answers
//   however it is asked, even where damage makes an index disagree with its table. The caller
//   runs the read inside one statement's transaction, so the months come from one state of it.
// - The row rules (row_rules.h) decide which rows name a day and what kind of day off each is.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/calendar/weekend.h"

struct sqlite3;

namespace trellium::days_off {

struct ConnectionRows {
    enum class Status {
        kRead,
        kOpenFailed,  // there is no such table, or it is no table of rows with both columns
        kReadFailed,  // the table is there, but a step failed before every row was read
    };
    Status status = Status::kOpenFailed;
    // The listed weekdays in day order, each with its kind of day off: the row rules applied, so
    // that weekends are left out and the first row of a day describes it.
    std::vector<DayOff> daysOff;
    // The table's weekend (weekend_table.h), for kRead.
    Weekend weekend;
    // The schema that holds the table ("main", "temp", or the name it was attached under), once
    // known.
    std::string schema;
    std::string why;  // for the failures
};

// Reads every month of "DAYS-OFF" through db. `resolved`, when given, is called with the schema
// that holds the table once that is known and before any row is read.
ConnectionRows readConnectionRows(
    sqlite3* db, const std::function<void(std::string_view schema)>& resolved = {});

}  // namespace trellium::days_off
