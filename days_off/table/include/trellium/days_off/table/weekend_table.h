// The weekend of a days-off table. It is kept in a table of its own beside "DAYS-OFF", so that a
// reader that knows only the two columns of days off reads them as before, and every file made
// before a weekend could be chosen keeps its meaning:
//
// - Without "DAYS-OFF WEEKEND" the weekend is Saturday and Sunday.
// - "DAYS-OFF WEEKEND" holds one row for each weekend day, its "Weekday" the day's name in
//   English ("Friday"; any case, or the first three letters). It must be a table of rows with that
//   column stored, as "DAYS-OFF" must (a view, a virtual table, a missing or computed column is
//   refused), and name one to six days, each row a day: a row that names no day (NULL, a number,
//   "Fridy") refuses the weekend, and with it the table, rather than be passed over: the weekend
//   is part of every answer, and a weekend that is not what the user wrote would make every
//   answer wrong.
// - A day named on several rows is one weekend day.
#pragma once

#include <optional>
#include <string>

#include "trellium/calendar/weekend.h"
#include "trellium/days_off/table/sqlite.h"

struct sqlite3;

namespace trellium::days_off {

// What "DAYS-OFF WEEKEND" is in the schema: missing, a table of rows with its column stored, or
// refused, with the reason in `why` (a view, a virtual table, its column missing or computed, or a
// schema that cannot be read).
enum class WeekendTable { kMissing, kTable, kRefused };
WeekendTable weekendTableIn(sqlite3* db, const std::string& schema, std::string& why);

// The weekend of the table in the schema on the connection; nullopt, with the reason in `why`,
// when it is refused or cannot be read.
std::optional<Weekend> readWeekend(sqlite3* db, const std::string& schema, std::string& why);

}  // namespace trellium::days_off
