/*
 * Opens and configures connections, checks the shape of "DAYS-OFF", and moves rows from a
 * statement into memory. A connection goes through openFile and then configure; checkTable tells
 * whether the table can be used, and refusalOf words the refusal. The takeRows variants share one
 * loop and return the code that ended it, so a caller must compare it with SQLITE_DONE before
 * relying on the rows. Two of them keep values as stored, while the third keeps only readable days
 * within a range.
 */
#include "table.h"

#include <sqlite3.h>

#include "regular_files.h"
#include "trellium/days_off/table/limits.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

// The type is asked before the value, and the value is read in that same type, so SQLite converts
// nothing and a writer can put back what was there. For NULL the value stays as constructed.
StoredValue storedValue(const sql::Statement& rows, int column) {
    StoredValue value;
    switch (rows.columnType(column)) {
        case SQLITE_INTEGER:
            value.type = StoredValue::Type::kInteger;
            value.integer = rows.columnInteger(column);
            break;
        case SQLITE_FLOAT:
            value.type = StoredValue::Type::kReal;
            value.real = rows.columnReal(column);
            break;
        case SQLITE_TEXT:
            value.type = StoredValue::Type::kText;
            value.bytes = std::string(rows.columnText(column));
            break;
        case SQLITE_BLOB:
            value.type = StoredValue::Type::kBlob;
            value.bytes = std::string(rows.columnBlob(column));
            break;
        default:
            break;
    }
    return value;
}

}  // namespace

int openFile(const std::string& name, int flags, sql::Connection& db) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, regularFilesVfs());
    // The handle is taken over even when the open failed: SQLite usually still gives one, which
    // holds the error message and must be closed.
    db = sql::Connection(raw);
    return rc;
}

// These settings belong to the connection, not to the file, so each new connection needs them
// before its first statement.
void configure(sql::Connection& db, int busyTimeoutMs) {
    sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, kLongestRow);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    // With extended codes, a test for a basic code must mask the low byte:
    // SQLITE_READONLY_DIRECTORY is 1544, and 1544 & 0xFF is 8, SQLITE_READONLY.
    sqlite3_extended_result_codes(db.get(), 1);
}

TableShape checkTable(sql::Connection& db, const char* schema) {
    return checkTable(db.get(), schema);
}

// Reads a single row from the schema query: the object's type in column 0, then the state of the
// date column and of the description column. No row at all means that the table is missing, which
// is kept apart from a failed query.
TableShape checkTable(sqlite3* db, const char* schemaName) {
    sql::Statement schema;
    if (schema.prepare(db, kSchemaSql) != SQLITE_OK || !schema.bindText(1, schemaName)) {
        return {TableCheck::kFailed};
    }
    const int rc = schema.step();
    if (rc == SQLITE_DONE) {
        return {TableCheck::kMissing};
    }
    if (rc != SQLITE_ROW) {
        return {TableCheck::kFailed};
    }
    if (schema.columnText(0) != "table") {
        return {TableCheck::kNotRows};
    }
    // Each column: NULL when it is missing, 0 when it is stored, and computed otherwise.
    for (const auto& [column, name] :
         {std::pair{1, kDateColumn}, std::pair{2, kDescriptionColumn}}) {
        // The date is looked at first, so when both columns are missing the date is the one named.
        if (schema.columnType(column) == SQLITE_NULL) {
            return {TableCheck::kNoColumn, name};
        }
        if (schema.columnInteger(column) != 0) {
            return {TableCheck::kComputed, name};
        }
    }
    return {TableCheck::kTable};
}

std::string refusalOf(const TableShape& shape, sqlite3* db) {
    const std::string column =
        shape.column != nullptr ? text::inQuotes(shape.column) : std::string();
    switch (shape.check) {
        case TableCheck::kMissing:
            return "there is no table \"DAYS-OFF\"";
        case TableCheck::kNotRows:
            return "\"DAYS-OFF\" is not a table of rows (a view or a virtual table)";
        case TableCheck::kNoColumn:
            return "the table \"DAYS-OFF\" lacks a column " + column;
        case TableCheck::kComputed:
            return "the column " + column +
                   " of \"DAYS-OFF\" is computed (a generated column), not stored";
        case TableCheck::kTable:
        case TableCheck::kFailed:
            break;
    }
    // This is the connection's latest error, so it must be read before another call on that
    // connection replaces it.
    return sqlite3_errmsg(db);
}

// Rows are added after those already in the vector, and on a failure the ones taken so far stay
// there.
int takeRows(sql::Statement& statement, std::vector<StoredRow>& rows) {
    int rc = SQLITE_ROW;
    while ((rc = statement.step()) == SQLITE_ROW) {
        StoredRow& row = rows.emplace_back();
        row.date = storedValue(statement, 0);
        if (const auto description = statement.columnTextOrNull(1)) {
            row.description.emplace(*description);
        }
    }
    return rc;
}

int takeRows(sql::Statement& statement, const std::function<void(StoredRow&)>& take) {
    int rc = SQLITE_ROW;
    // A single row serves the whole loop. Date and description are both set anew each time, so
    // `take` may move them out, and no description carries over to a row that has none.
    StoredRow row;
    while ((rc = statement.step()) == SQLITE_ROW) {
        row.date = storedValue(statement, 0);
        row.description.reset();
        if (const auto description = statement.columnTextOrNull(1)) {
            row.description = std::string(*description);
        }
        take(row);
    }
    return rc;
}

// Dates that cannot be read and days outside the range are passed over without an error; `first`
// and `last` themselves are included.
int takeRows(sql::Statement& statement, Date first, Date last, ListedDays& days,
             std::optional<std::chrono::steady_clock::time_point> deadline) {
    int rc = SQLITE_ROW;
    std::size_t taken = 0;
    while ((rc = statement.step()) == SQLITE_ROW) {
        // The type first: reading a value as text converts it, and its type with it.
        const bool storedAsText = statement.columnType(0) == SQLITE_TEXT;
        const std::string_view date = statement.columnText(0);
        const std::optional<std::string_view> description = statement.columnTextOrNull(1);
        // Date and description are measured together, and a row of exactly kLongestRow bytes still
        // passes.
        if (date.size() + (description ? description->size() : 0) > kLongestRow) {
            return SQLITE_TOOBIG;
        }
        // The clock is read only at every 1024th row, to keep it cheap: at rows 1024, 2048 and so
        // on. A shorter result ends without this check.
        if (deadline && ++taken % 1024 == 0 && std::chrono::steady_clock::now() > *deadline) {
            return SQLITE_INTERRUPT;
        }
        const auto day = dayOfStoredDate(storedAsText, date);
        if (day && *day >= first && *day <= last) {
            days.add(day, description);
        }
    }
    return rc;
}

}  // namespace trellium::days_off
