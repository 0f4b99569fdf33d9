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

#include "connection_library.h"
#include "trellium/calendar/date.h"
#include "trellium/functions/work_day_functions.h"
#include "trellium/library.h"
#include "trellium/work_day_roll.h"

namespace trellium::sql_functions {

class Call {
  public:
    // A call of the function of that name, answering through the connection's library.
    Call(sqlite3_context* ctx, const char* function, ConnectionLibrary& connection);

    // The types of the first n arguments into `types`, each asked once; true when one is NULL,
    // and the answer is then NULL, and nothing else is read.
    static bool anyNull(int n, sqlite3_value** argv, int* types) {
        bool null = false;
        for (int i = 0; i < n; ++i) {
            types[i] = sqlite3_value_type(argv[i]);
            null |= types[i] == SQLITE_NULL;
        }
        return null;
    }

    // The day that a text argument names as YYYY-MM-DD; the blank date, with the error set,
    // otherwise. `type` is the value's type as anyNull read it. (A Date, not an optional one:
    // this runs once for every argument of every row.)
    Date date(sqlite3_value* value, int type, const char* what) {
        if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
            if (const Date day = dayOfIsoText(std::string_view(text, size)); !day.isBlank()) {
                return day;
            }
        }
        notADate(value, what);
        return Date{};
    }
    // A whole number (an integer, or a real or a text that is one); nullopt, with the error set,
    // otherwise.
    std::optional<std::int64_t> wholeNumber(sqlite3_value* value, const char* what);
    // The roll rule that a text argument names (work_day_roll.h); nullopt, with the error set,
    // for any other value. `type` is the value's type as anyNull read it.
    std::optional<WorkDayRoll> roll(sqlite3_value* value, int type, const char* what);

    // The library that answers for this call's statement; nullptr, with the error set, when the
    // days-off table cannot be read. Once a call of the statement has pinned it, that is all
    // that is asked.
    Library* library() {
        if (Library* pinned = ConnectionLibrary::pinned(ctx_)) {
            return pinned;
        }
        return firstLibrary();
    }
    // Where that library's boxes go.
    work_day_functions::BoxRecorder& boxes();
    // Sets the error "function: text".
    void fail(std::string_view text);

    // The answer as SQLite's value: a date as YYYY-MM-DD, an error as "function: why".
    void answer(const work_day_functions::Answer& answer);
    // A number as SQLite's integer, an error as "function: why".
    void answer(const work_day_functions::Count& count) {
        if (count.answered) {
            sqlite3_result_int64(ctx_, count.number);
        } else {
            fail(count.error);
        }
    }

  private:
    // The error of a date argument that names no day.
    void notADate(sqlite3_value* value, const char* what);
    // library() for the first call of a statement, which pins the library to it.
    Library* firstLibrary();

    sqlite3_context* ctx_;
    const char* function_;
    ConnectionLibrary& connection_;
};

}  // namespace trellium::sql_functions
