/*
 * Finds out whether the weekend table exists and can be used, and turns the weekday names in it
 * into a Weekend. readWeekend calls weekendTableIn first and queries the rows only when the table
 * has its stored column. A missing table is no error and gives the default weekend, while a
 * refused one gives no weekend and a reason in `why`. The writer asks the same check before it
 * replaces the weekend's days.
 */
#include "trellium/days_off/table/weekend_table.h"

#include <sqlite3.h>

#include "trellium/calendar/names.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

const std::string kTable = text::inQuotes(kWeekendTableName);

}  // namespace

// The pragmas are asked as statements, not through their table-valued functions: SQLite keeps
// such a function's table from one statement to the next, naming a schema that
// sqlite3_deserialize may since have replaced.
WeekendTable weekendTableIn(sqlite3* db, const std::string& schema, std::string& why) {
    const auto failed = [&why, db] {
        why = sqlite3_errmsg(db);
        return WeekendTable::kRefused;
    };
    sql::Statement tables;
    const std::string tablesSql =
        "PRAGMA " + sql::quotedName(schema) + ".table_list('DAYS-OFF WEEKEND')";
    if (tables.prepare(db, tablesSql.c_str()) != SQLITE_OK) {
        return failed();
    }
    // schema, name, type, ncol, wr, strict
    const int rc = tables.step();
    if (rc == SQLITE_DONE) {
        return WeekendTable::kMissing;
    }
    if (rc != SQLITE_ROW) {
        return failed();
    }
    if (tables.columnText(2) != "table") {
        why = kTable + " is not a table of rows (a view or a virtual table)";
        return WeekendTable::kRefused;
    }
    sql::Statement columns;
    // table_xinfo also lists generated columns, which table_info leaves out; with the latter a
    // computed column would be reported as lacking.
    const std::string columnsSql =
        "PRAGMA " + sql::quotedName(schema) + ".table_xinfo('DAYS-OFF WEEKEND')";
    if (columns.prepare(db, columnsSql.c_str()) != SQLITE_OK) {
        return failed();
    }
    // cid, name, type, notnull, dflt_value, pk, hidden: 0 for a stored column.
    int step = SQLITE_ROW;
    while ((step = columns.step()) == SQLITE_ROW) {
        // Column names are compared without regard to ASCII case, as SQLite itself does. The copy
        // gives the C function a text ending in a zero byte.
        if (sqlite3_stricmp(std::string(columns.columnText(1)).c_str(), kWeekdayColumn) != 0) {
            continue;
        }
        if (columns.columnInteger(6) != 0) {
            why = "the column " + text::inQuotes(kWeekdayColumn) + " of " + kTable +
                  " is computed (a generated column), not stored";
            return WeekendTable::kRefused;
        }
        return WeekendTable::kTable;
    }
    // Only a listing that ran to its end proves that the column is absent; an error on the way is
    // reported as such.
    if (step != SQLITE_DONE) {
        return failed();
    }
    why = "the table " + kTable + " lacks a column " + text::inQuotes(kWeekdayColumn);
    return WeekendTable::kRefused;
}

std::optional<Weekend> readWeekend(sqlite3* db, const std::string& schema, std::string& why) {
    switch (weekendTableIn(db, schema, why)) {
        case WeekendTable::kMissing:
            return Weekend{};
        case WeekendTable::kRefused:
            return std::nullopt;
        case WeekendTable::kTable:
            break;
    }
    sql::Statement rows;
    const std::string sql =
        "SELECT [Weekday] FROM " + sql::quotedName(schema) + ".[DAYS-OFF WEEKEND]";
    if (rows.prepare(db, sql.c_str()) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return std::nullopt;
    }
    unsigned bits = 0;
    int rc = SQLITE_ROW;
    while ((rc = rows.step()) == SQLITE_ROW) {
        // A number, blob or NULL gives no name, so the message below says "a row" instead of
        // quoting it.
        const std::optional<std::string_view> name =
            rows.columnType(0) == SQLITE_TEXT ? rows.columnTextOrNull(0) : std::nullopt;
        const auto day = name ? weekdayNamed(*name) : std::nullopt;
        if (!day) {
            why = kTable + " holds " +
                  (name ? text::inQuotes(text::escapeControls(*name)) : std::string("a row")) +
                  ", which names no day of the week (Monday to Sunday)";
            // One unknown name refuses the whole table, since skipping it would give a weekend
            // other than the one stored.
            return std::nullopt;
        }
        // Sunday is bit 0 and Saturday bit 6, so those two give 1 + 64 = 65. A day named twice
        // sets the same bit again and changes nothing.
        bits |= 1U << day->c_encoding();
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        return std::nullopt;
    }
    const std::optional<Weekend> weekend = Weekend::ofBits(bits);
    // With every name valid, two cases are left to explain: no rows, where bits is 0, and all
    // seven days, where it is 127.
    if (!weekend) {
        why = kTable + (bits == 0 ? " names no day: a weekend is one to six days of the week"
                                  : " names all seven days of the week, which leaves no work day");
    }
    return weekend;
}

}  // namespace trellium::days_off
