#include "trellium/days_off/table/connection_rows.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "trellium/days_off/table/limits.h"
#include "trellium/days_off/table/month_reader.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/days_off/table/sqlite.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

// The schemas in the order SQLite searches them for an unqualified "DAYS-OFF": temp first, then
// main, then the attached databases by their order.
std::optional<std::vector<std::string>> searchOrder(sqlite3* db, std::string& why) {
    sql::Statement databases;
    if (databases.prepare(db, "PRAGMA database_list") != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::vector<std::pair<std::int64_t, std::string>> schemas;
    int rc = SQLITE_ROW;
    while ((rc = databases.step()) == SQLITE_ROW) {
        const std::int64_t seq = databases.columnInteger(0);
        schemas.emplace_back(seq == 1 ? -1 : seq, std::string(databases.columnText(1)));
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::sort(schemas.begin(), schemas.end());
    std::vector<std::string> names;
    for (auto& schema : schemas) {
        names.push_back(std::move(schema.second));
    }
    return names;
}

// Which schema an unqualified "DAYS-OFF" names, and what it is there: table names are alike
// whatever their case, and so is the match of the table_list pragma. The pragmas are asked as
// statements, not through their table-valued functions: SQLite keeps such a function's table
// from one statement to the next, naming a schema that sqlite3_deserialize may since have
// replaced.
std::optional<std::string> resolve(sqlite3* db, std::string& why) {
    const auto schemas = searchOrder(db, why);
    if (!schemas) {
        return std::nullopt;
    }
    for (const std::string& schema : *schemas) {
        sql::Statement tables;
        const std::string sql = "PRAGMA " + sql::quotedName(schema) + ".table_list('DAYS-OFF')";
        if (tables.prepare(db, sql.c_str()) != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            return std::nullopt;
        }
        const int rc = tables.step();
        if (rc == SQLITE_DONE) {
            continue;
        }
        if (rc != SQLITE_ROW) {
            why = sqlite3_errmsg(db);
            return std::nullopt;
        }
        const std::string type(tables.columnText(2));
        if (type != "table") {
            // A view may compute rows without end, and a virtual table may run any code.
            const std::string kind = type == "view"      ? "a view"
                                     : type == "virtual" ? "a virtual table"
                                     : type == "shadow"  ? "a shadow table of a virtual one"
                                                         : "a " + type;
            why = text::inQuotes(kTableName) + " in " + schema + " is " + kind +
                  ", not a table of rows";
            return std::nullopt;
        }
        return schema;
    }
    why = "there is no table " + text::inQuotes(kTableName);
    return std::nullopt;
}

bool sameName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && sqlite3_stricmp(a, b) == 0;
}

// The table that an unqualified name means, checked as the one the statement would read: a
// statement that names both columns must read that very table, not one that the name came to mean
// in between. Nothing is stepped; the statement is finalized before this returns.
bool sameTableNamed(sqlite3* db, const std::string& schema, std::string& why) {
    sql::Statement rows;
    if (rows.prepare(db, kBracketedRowsSql) != SQLITE_OK) {
        why = text::inQuotes(kTableName) + " cannot be read: " + sqlite3_errmsg(db);
        return false;
    }
    if (!sameName(sqlite3_column_database_name(rows.get(), 0), schema.c_str()) ||
        !sameName(sqlite3_column_table_name(rows.get(), 0), kTableName)) {
        why = text::inQuotes(kTableName) + " changed while it was being opened";
        return false;
    }
    return true;
}

}  // namespace

ConnectionRows readConnectionRows(sqlite3* db,
                                  const std::function<void(std::string_view schema)>& resolved) {
    ConnectionRows read;
    auto schema = resolve(db, read.why);
    if (!schema || !sameTableNamed(db, *schema, read.why)) {
        return read;
    }
    read.schema = *schema;
    const std::unique_ptr<MonthReader> months = MonthReader::open(db, *schema, read.why);
    if (!months) {
        read.why = text::inQuotes(kTableName) + " cannot be read: " + read.why;
        return read;
    }
    if (resolved) {
        resolved(read.schema);
    }
    // The limits of this module's own connections, kept in its own steps on the caller's.
    months->boundBy(std::chrono::steady_clock::now() + kStatementLimit);
    ListedDays days = months->listedDays();
    if (const int rc = months->readEveryMonth(days); rc != SQLITE_DONE) {
        read.status = ConnectionRows::Status::kReadFailed;
        read.why = rc == SQLITE_INTERRUPT
                       ? "reading " + text::inQuotes(kTableName) +
                             " took longer than its limit of " +
                             std::to_string(
                                 std::chrono::duration_cast<std::chrono::seconds>(kStatementLimit)
                                     .count()) +
                             " s, and was stopped"
                   : rc == SQLITE_TOOBIG
                       ? "a row of " + text::inQuotes(kTableName) + " is longer than the " +
                             std::to_string(kLongestRow) + " bytes a row may hold"
                       : std::string(sqlite3_errmsg(db));
        return read;
    }
    days.finish();
    read.daysOff.reserve(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        read.daysOff.push_back({Date::fromSerial(days.serialAt(i)), days.kindAt(i)});
    }
    read.weekend = days.weekend();
    read.status = ConnectionRows::Status::kRead;
    return read;
}

}  // namespace trellium::days_off
