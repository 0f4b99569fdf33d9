// The days-off table: the file DAYS-OFF.DB, a SQLite 3 database holding the table "DAYS-OFF" with
// the columns "Day-Off Date" (the day off, ISO text YYYY-MM-DD) and "Description" (what the day
// is). Other columns are ignored, and no key, index or order of rows is needed. Beside it the
// table "DAYS-OFF WEEKEND" may name the weekend, a day of the week in its column "Weekday" on each
// row (weekend_table.h); without it the weekend is Saturday and Sunday.
//
// Only this module opens the file or names the table and its columns.
#pragma once

namespace trellium::days_off {

// Opened by this name alone, so that it is found in the working directory.
inline constexpr const char* kFileName = "DAYS-OFF.DB";

inline constexpr const char* kTableName = "DAYS-OFF";
inline constexpr const char* kDateColumn = "Day-Off Date";
inline constexpr const char* kDescriptionColumn = "Description";
inline constexpr const char* kWeekendTableName = "DAYS-OFF WEEKEND";
inline constexpr const char* kWeekdayColumn = "Weekday";

// The SQL that names them.

// What the table is in the schema ?1, if there is one of that name ("table", "view", "virtual"):
// SQLite names are alike whatever their case. For a table, then, whether each of the two columns
// is there and stored: NULL when it is missing, 0 when it is stored, another number when it is a
// generated column.
inline constexpr const char* kSchemaSql =
    "SELECT t.type,"
    " CASE WHEN t.type = 'table' THEN (SELECT x.hidden FROM pragma_table_xinfo('DAYS-OFF', ?1) AS x"
    " WHERE x.name = 'Day-Off Date' COLLATE NOCASE) END,"
    " CASE WHEN t.type = 'table' THEN (SELECT x.hidden FROM pragma_table_xinfo('DAYS-OFF', ?1) AS x"
    " WHERE x.name = 'Description' COLLATE NOCASE) END"
    " FROM pragma_table_list('DAYS-OFF') AS t WHERE t.schema = ?1";
// The first trigger on the table: a trigger runs with every row written and may change, add or
// keep back any row.
inline constexpr const char* kTriggersSql =
    "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'DAYS-OFF' COLLATE "
    "NOCASE";
// Every row in table order, the date first. Naming both columns is also the check that they are
// there.
inline constexpr const char* kAllRowsSql =
    R"(SELECT "Day-Off Date", "Description" FROM "DAYS-OFF")";
// How many rows there are, to make room for them before they are read.
inline constexpr const char* kCountRowsSql = R"(SELECT count(*) FROM "DAYS-OFF")";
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

// The weekend table, made when a weekend is first written, and its rows.
inline constexpr const char* kCreateWeekendSql =
    R"(CREATE TABLE IF NOT EXISTS "DAYS-OFF WEEKEND" ("Weekday" TEXT))";
inline constexpr const char* kDeleteWeekendSql = R"(DELETE FROM "DAYS-OFF WEEKEND")";
inline constexpr const char* kInsertWeekendSql =
    R"(INSERT INTO "DAYS-OFF WEEKEND" ("Weekday") VALUES (?1))";
inline constexpr const char* kInsertSql =
    R"(INSERT INTO "DAYS-OFF" ("Day-Off Date", "Description") VALUES (?1, ?2))";

}  // namespace trellium::days_off
