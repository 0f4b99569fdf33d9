#include "sql/src/functions.h"

#include <array>
#include <limits>
#include <string>

#include "sql/src/call.h"
#include "trellium/calendar/day_off.h"
#include "trellium/table_cursor.h"

namespace trellium::sql_functions {

namespace {

using Arguments = sqlite3_value**;

// The arguments of one call, as the prologue read them.
struct Taken {
    std::array<Date, 2> dates;  // the date arguments, in their order
    SmallInt workDayNumber = 0;
};

// Opens a cursor on the statement's library. That library is a snapshot of rows already read, so
// the open does not fail; should it all the same, the call fails with the library's box.
bool openCursor(Call& call, Library& library, TableCursor& cursor) {
    if (library.IsOpenDaysOffTable(cursor)) {
        return true;
    }
    if (!call.failedWithBox()) {
        call.fail(kTableOpenFailedText);
    }
    return false;
}

// workday_diff(start, end): the work days after start up to and including end, negative when
// end comes first (WorkDayDiff).
void workdayDiff(Call& call, Library& library, const Taken& taken) {
    const auto count = library.WorkDayDiff(taken.dates[0], taken.dates[1]);
    if (call.failedWithBox()) {
        return;
    }
    if (!count) {
        return call.fail("the work days could not be counted");
    }
    call.answer(std::int64_t{*count});
}

// workday_number(date): the date's work-day number in its month, or 0 on a day off
// (CalcWorkDayNum).
void workdayNumber(Call& call, Library& library, const Taken& taken) {
    SmallInt number = 0;
    std::string kind;
    const SmallInt found = library.CalcWorkDayNum(taken.dates[0], number, kind);
    if (call.failedWithBox()) {
        return;
    }
    if (found < 0) {
        return call.fail("the work-day number could not be found");
    }
    call.answer(std::int64_t{found == 1 ? number : SmallInt{0}});
}

// day_off_kind(date): "Saturday", "Sunday", the description of a listed weekday, or NULL for a
// work day (IsNonWorkDay).
void dayOffKind(Call& call, Library& library, const Taken& taken) {
    TableCursor cursor;
    if (!openCursor(call, library, cursor)) {
        return;
    }
    const std::string kind = library.IsNonWorkDay(cursor, taken.dates[0]);
    cursor.close();
    if (call.failedWithBox()) {
        return;
    }
    if (kind != kWorkDay) {
        call.answer(std::string_view(kind));
    }
}

// workday_date(date, n): the date of work day n of the date's month, or NULL when the month has
// fewer (GetWorkDayDate).
void workdayDate(Call& call, Library& library, const Taken& taken) {
    std::string note;
    const Date day = library.GetWorkDayDate(taken.dates[0], taken.workDayNumber, note);
    if (call.failedWithBox()) {
        return;
    }
    call.answer(day);
}

// prev_work_day(date): the latest work day before the date, maybe in an earlier month; NULL
// when no day of the calendar before it is one.
void prevWorkDay(Call& call, Library& library, const Taken& taken) {
    TableCursor cursor;
    if (!openCursor(call, library, cursor)) {
        return;
    }
    // The walk ends at a work day, or at the blank date before the calendar begins. The empty
    // text is a day off of an empty kind, and also what a read that failed gives: then the box
    // says so, and the walk stops there.
    Date day = taken.dates[0] - 1;
    for (; !day.isBlank(); day = day - 1) {
        const std::string kind = library.IsNonWorkDay(cursor, day);
        if (kind == kWorkDay) {
            break;
        }
        if (kind.empty() && call.failedWithBox()) {
            return;
        }
    }
    call.answer(day);
}

// work_days_in_month(date): the work days of the date's month (CountWorkDaysInMonth).
void workDaysInMonth(Call& call, Library& library, const Taken& taken) {
    const SmallInt count = library.CountWorkDaysInMonth(taken.dates[0]);
    if (call.failedWithBox()) {
        return;
    }
    if (count < 0) {
        return call.fail("the work days could not be counted");
    }
    call.answer(std::int64_t{count});
}

// What an argument is: a date, or the number of a work day in its month.
enum class Kind { kDate, kWorkDayNumber };

struct Parameter {
    Kind kind;
    const char* what;  // as an error message names it: "the start date"
};

struct Function {
    const char* name;
    int arguments;
    std::array<Parameter, 2> parameters;  // the first `arguments` of them
    // The function's own work, once its arguments are read and the statement's library found.
    void (*work)(Call&, Library&, const Taken&);
};

constexpr Function kFunctions[] = {
    {"workday_diff",
     2,
     {{{Kind::kDate, "the start date"}, {Kind::kDate, "the end date"}}},
     workdayDiff},
    {"workday_number", 1, {{{Kind::kDate, "the date"}}}, workdayNumber},
    {"day_off_kind", 1, {{{Kind::kDate, "the date"}}}, dayOffKind},
    {"workday_date",
     2,
     {{{Kind::kDate, "the date"}, {Kind::kWorkDayNumber, "the work-day number"}}},
     workdayDate},
    {"prev_work_day", 1, {{{Kind::kDate, "the date"}}}, prevWorkDay},
    {"work_days_in_month", 1, {{{Kind::kDate, "the date"}}}, workDaysInMonth},
};

// Reads the arguments in order, each as its parameter takes it; false when one is refused, with
// the error set. Work days are numbered from 1, and no month has more days than a small integer
// holds, let alone work days: a number outside that has no work day, and answers NULL.
bool take(Call& call, const Function& function, Arguments argv, Taken& taken) {
    std::size_t dates = 0;
    for (int i = 0; i < function.arguments; ++i) {
        const Parameter& parameter = function.parameters[static_cast<std::size_t>(i)];
        if (parameter.kind == Kind::kDate) {
            const auto date = call.date(argv[i], parameter.what);
            if (!date) {
                return false;
            }
            taken.dates[dates++] = *date;
            continue;
        }
        const auto n = call.wholeNumber(argv[i], parameter.what);
        if (!n || *n < 1 || *n > std::numeric_limits<SmallInt>::max()) {
            return false;
        }
        taken.workDayNumber = static_cast<SmallInt>(*n);
    }
    return true;
}

// A function as registered: what it is, and the library that it answers through.
struct Registered {
    const Function* function;
    std::shared_ptr<ConnectionLibrary> library;
};

// The prologue that every function shares. A NULL argument answers NULL, and nothing else is
// read. Then the arguments are read, and only when they all stand is the statement's library
// asked for: a days-off table that cannot be read is the error. The function's own work comes
// last.
void run(sqlite3_context* ctx, int argc, Arguments argv) {
    const auto& registered = *static_cast<const Registered*>(sqlite3_user_data(ctx));
    const Function& function = *registered.function;
    Call call(ctx, function.name, *registered.library);
    if (Call::anyNull(argc, argv)) {
        return;
    }
    Taken taken;
    if (!take(call, function, argv, taken)) {
        return;
    }
    Library* library = call.library();
    if (library == nullptr) {
        return;
    }
    function.work(call, *library, taken);
}

// Not deterministic: the answers follow the days-off table, which changes between statements.
// Not innocuous: they read a table that their arguments do not name. Direct only: they run
// queries on the connection, which a view or a trigger stored in some database file should not
// be able to start; and a trigger's statement could not be promised one state of the table.
constexpr int kFlags = SQLITE_UTF8 | SQLITE_DIRECTONLY;

}  // namespace

int registerFunctions(sqlite3* db, const std::shared_ptr<ConnectionLibrary>& library) {
    for (const Function& function : kFunctions) {
        // Each function holds the library; the last one that SQLite drops closes it.
        auto* registered = new Registered{&function, library};
        const int rc = sqlite3_create_function_v2(
            db, function.name, function.arguments, kFlags, registered, run, nullptr, nullptr,
            [](void* held) { delete static_cast<Registered*>(held); });
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

}  // namespace trellium::sql_functions
