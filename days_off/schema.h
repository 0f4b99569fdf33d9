// The days-off table: the file DAYS-OFF.DB, a SQLite 3 database holding the table "DAYS-OFF" with
// the columns "Day-Off Date" (the day off, ISO text YYYY-MM-DD) and "Description" (what the day
// is). Other columns are ignored, and no key, index or order of rows is needed.
//
// Only this module opens the file or names the table and its columns.
#pragma once

namespace trellium::days_off {

// Opened by this name alone, so that it is found in the working directory.
inline constexpr const char* kFileName = "DAYS-OFF.DB";

inline constexpr const char* kTableName = "DAYS-OFF";
inline constexpr const char* kDateColumn = "Day-Off Date";
inline constexpr const char* kDescriptionColumn = "Description";

// The SQL that names them.

// The table itself, if there is one of that name: SQLite names are alike whatever their case.
inline constexpr const char* kSchemaSql =
    "SELECT type, sql FROM sqlite_master WHERE name = 'DAYS-OFF' COLLATE NOCASE";
// Every row in table order, the date first. Naming both columns is also the check that they are
// there.
inline constexpr const char* kAllRowsSql =
    R"(SELECT "Day-Off Date", "Description" FROM "DAYS-OFF")";
// The rows whose date lies in a text range, ?1 to ?2. ISO dates order as text, so a month or a
// span is a plain text range; the strict reading of each date afterwards drops rows whose text
// only looks as if it belongs there. With an index on the date, rows come by date and then in
// table order, which keeps the first row of a day first.
inline constexpr const char* kRangeSql = R"(SELECT "Day-Off Date", "Description" FROM "DAYS-OFF")"
                                         R"( WHERE "Day-Off Date" >= ?1 AND "Day-Off Date" <= ?2)";
// Every row, on a connection that someone else set up. Brackets always name a column: a
// connection that reads an unknown double-quoted name as a string would otherwise take a missing
// "Day-Off Date" for the same text on every row.
inline constexpr const char* kBracketedRowsSql =
    "SELECT [Day-Off Date], [Description] FROM [DAYS-OFF]";
// A missing table, made with an index on the date.
inline constexpr const char* kCreateSql =
    R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);
       CREATE INDEX "DAYS-OFF by date" ON "DAYS-OFF" ("Day-Off Date");)";
inline constexpr const char* kDeleteSql = R"(DELETE FROM "DAYS-OFF")";
inline constexpr const char* kInsertSql =
    R"(INSERT INTO "DAYS-OFF" ("Day-Off Date", "Description") VALUES (?1, ?2))";

}  // namespace trellium::days_off
