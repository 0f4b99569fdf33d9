#include "days_off/connection_rows.h"

#include <sqlite3.h>

#include <optional>

#include "days_off/row_rules.h"
#include "days_off/schema.h"
#include "days_off/sqlite.h"
#include "days_off/text.h"

namespace trellium::days_off {

namespace {

// Which schema an unqualified "DAYS-OFF" names, and what it is there: SQLite looks in temp first,
// then in main, then in the attached databases by their order. Table names are alike whatever
// their case, and so is the match of pragma_table_list.
constexpr const char* kResolveSql =
    "SELECT t.schema, t.type FROM pragma_table_list(?1) AS t"
    " JOIN pragma_database_list AS d ON d.name = t.schema"
    " ORDER BY d.seq = 1 DESC, d.seq LIMIT 1";

// The schema that holds the table, or nullopt with the reason in `why`.
std::optional<std::string> resolve(sqlite3* db, std::string& why) {
    sql::Statement statement;
    if (statement.prepare(db, kResolveSql) != SQLITE_OK || !statement.bindText(1, kTableName)) {
        why = sqlite3_errmsg(db);
        return std::nullopt;
    }
    const int rc = statement.step();
    if (rc == SQLITE_DONE) {
        why = "there is no table " + inQuotes(kTableName);
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        why = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::string schema(statement.columnText(0));
    const std::string type(statement.columnText(1));
    if (type != "table") {
        // A view may compute rows without end, and a virtual table may run any code.
        why = inQuotes(kTableName) + " in " + schema + " is a " + type + ", not a table of rows";
        return std::nullopt;
    }
    return schema;
}

bool sameName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && sqlite3_stricmp(a, b) == 0;
}

}  // namespace

ConnectionRows readConnectionRows(sqlite3* db,
                                  const std::function<void(std::string_view schema)>& resolved) {
    ConnectionRows read;
    auto schema = resolve(db, read.why);
    if (!schema) {
        return read;
    }
    read.schema = *schema;
    sql::Statement rows;
    if (rows.prepare(db, kBracketedRowsSql) != SQLITE_OK) {
        read.why = inQuotes(kTableName) + " cannot be read: " + sqlite3_errmsg(db);
        return read;
    }
    // The statement must read the very table that was looked at, not one that the name came to
    // mean in between.
    if (!sameName(sqlite3_column_database_name(rows.get(), 0), schema->c_str()) ||
        !sameName(sqlite3_column_table_name(rows.get(), 0), kTableName)) {
        read.why = inQuotes(kTableName) + " changed while it was being opened";
        return read;
    }
    if (resolved) {
        resolved(read.schema);
    }
    int rc = SQLITE_ROW;
    while ((rc = rows.step()) == SQLITE_ROW) {
        // The type first: reading a value as text converts it, and its type with it.
        const bool storedAsText = rows.columnType(0) == SQLITE_TEXT;
        const auto day = dayOfStoredDate(storedAsText, storedAsText ? rows.columnText(0) : "");
        if (!day) {
            continue;
        }
        read.daysOff.push_back({*day, kindOfDayOff(rows.columnTextOrNull(1))});
    }
    if (rc != SQLITE_DONE) {
        read.status = ConnectionRows::Status::kReadFailed;
        read.why = sqlite3_errmsg(db);
        read.daysOff.clear();
        return read;
    }
    read.status = ConnectionRows::Status::kRead;
    return read;
}

}  // namespace trellium::days_off
