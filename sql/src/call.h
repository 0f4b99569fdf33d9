// One call of an SQL function: its arguments read the way every function reads them, and its
// answer or its error.
//
// Dates are ISO text as in SQLite's own date functions, exactly YYYY-MM-DD; anything else (a
// number, a blob, "5/8/1995", a time added) is an error that names the function and the value,
// never a NULL that could pass for an answer. Errors read "workday_diff: ...".
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "library/client/work_day_functions.h"
#include "sql/src/connection_library.h"
#include "trellium/calendar/date.h"
#include "trellium/library.h"

namespace trellium::sql_functions {

class Call {
  public:
    // A call of the function of that name, answering through the connection's library.
    Call(sqlite3_context* ctx, const char* function, ConnectionLibrary& connection);

    // True when an argument is NULL; the answer is then NULL, and nothing else is read.
    static bool anyNull(int argc, sqlite3_value** argv);

    // The day that a text argument names as YYYY-MM-DD; the blank date, with the error set,
    // otherwise. (A Date, not an optional one: this runs once for every argument of every row.)
    Date date(sqlite3_value* value, const char* what);
    // A whole number (an integer, or a real or a text that is one); nullopt, with the error set,
    // otherwise.
    std::optional<std::int64_t> wholeNumber(sqlite3_value* value, const char* what);

    // The library that answers for this call's statement; nullptr, with the error set, when the
    // days-off table cannot be read.
    Library* library();
    // Where that library's boxes go.
    work_day_functions::BoxRecorder& boxes();
    // Sets the error "function: text".
    void fail(std::string_view text);

    // The answer as SQLite's value: a date as YYYY-MM-DD, an error as "function: why".
    void answer(const work_day_functions::Answer& answer);

  private:
    sqlite3_context* ctx_;
    const char* function_;
    ConnectionLibrary& connection_;
};

}  // namespace trellium::sql_functions
