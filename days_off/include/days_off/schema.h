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

}  // namespace trellium::days_off
