/*
 * Prepares connections, checks what the table is, and moves rows out of a stepped statement.
 * Connections should pass through configure before checkTable, whose column check relies on
 * double-quoted names never being read as strings. Both takeRows overloads expect the date in
 * column 0 and the description in column 1.
 */
#include "days_off/table.h"

#include <sqlite3.h>

#include "days_off/schema.h"

namespace trellium::days_off {

namespace {

StoredValue storedValue(const sql::Statement& rows, int column) {
    StoredValue value;
    // The type is asked before the value, since reading a column as another type may convert it.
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
        // SQL NULL lands here and leaves the value as it was constructed.
        default:
            break;
    }
    return value;
}

}  // namespace

void configure(sql::Connection& db, int busyTimeoutMs) {
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    sqlite3_extended_result_codes(db.get(), 1);
}

TableCheck checkTable(sql::Connection& db) {
    sql::Statement schema;
    if (schema.prepare(db, kSchemaSql) != SQLITE_OK) {
        return TableCheck::kFailed;
    }
    const int rc = schema.step();
    if (rc == SQLITE_DONE) {
        return TableCheck::kMissing;
    }
    if (rc != SQLITE_ROW) {
        return TableCheck::kFailed;
    }
    // SQLite records a virtual table with type "table" as well, so only its stored SQL tells it
    // apart; "CREATE VIRTUAL" is 14 characters long. This test comes before the column check
    // because a view with both columns would pass that one.
    if (schema.columnText(0) != "table" || schema.columnText(1).substr(0, 14) == "CREATE VIRTUAL") {
        return TableCheck::kNotRows;
    }
    sql::Statement columns;
    // Preparing resolves the column names without reading any row.
    if (columns.prepare(db, kAllRowsSql) != SQLITE_OK) {
        return TableCheck::kNoColumn;
    }
    return TableCheck::kTable;
}

int takeRows(sql::Statement& statement, std::vector<StoredRow>& rows) {
    int rc = SQLITE_ROW;
    while ((rc = statement.step()) == SQLITE_ROW) {
        StoredRow row{storedValue(statement, 0), std::nullopt};
        // A NULL description stays nullopt, distinct from an empty text.
        if (const auto description = statement.columnTextOrNull(1)) {
            row.description = std::string(*description);
        }
        rows.push_back(std::move(row));
    }
    // On a failure the rows already appended stay in the vector, so the caller must look at the
    // code before using them.
    return rc;
}

int takeRows(sql::Statement& statement, ListedDays& days) {
    int rc = SQLITE_ROW;
    while ((rc = statement.step()) == SQLITE_ROW) {
        // The type first: reading a value as text converts it, and its type with it.
        const bool storedAsText = statement.columnType(0) == SQLITE_TEXT;
        days.add(dayOfStoredDate(storedAsText, statement.columnText(0)),
                 statement.columnTextOrNull(1));
    }
    return rc;
}

}  // namespace trellium::days_off
