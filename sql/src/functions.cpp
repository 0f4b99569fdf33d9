#include "sql/src/functions.h"

#include <limits>
#include <string>

#include "sql/src/call.h"
#include "trellium/calendar/day_off.h"
#include "trellium/table_cursor.h"

namespace trellium::sql_functions {

namespace {

using Arguments = sqlite3_value**;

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
void workdayDiff(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, "workday_diff");
    if (Call::anyNull(argc, argv)) {
        return;
    }
    const auto start = call.date(argv[0], "the start date");
    const auto end = start ? call.date(argv[1], "the end date") : std::nullopt;
    Library* library = end ? call.library() : nullptr;
    if (library == nullptr) {
        return;
    }
    const auto count = library->WorkDayDiff(*start, *end);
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
void workdayNumber(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, "workday_number");
    if (Call::anyNull(argc, argv)) {
        return;
    }
    const auto date = call.date(argv[0], "the date");
    Library* library = date ? call.library() : nullptr;
    if (library == nullptr) {
        return;
    }
    SmallInt number = 0;
    std::string kind;
    const SmallInt found = library->CalcWorkDayNum(*date, number, kind);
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
void dayOffKind(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, "day_off_kind");
    if (Call::anyNull(argc, argv)) {
        return;
    }
    const auto date = call.date(argv[0], "the date");
    Library* library = date ? call.library() : nullptr;
    if (library == nullptr) {
        return;
    }
    TableCursor cursor;
    if (!openCursor(call, *library, cursor)) {
        return;
    }
    const std::string kind = library->IsNonWorkDay(cursor, *date);
    cursor.close();
    if (call.failedWithBox()) {
        return;
    }
    if (kind != kWorkDay) {
        call.answer(std::string_view(kind));
    }
}

// workday_date(date, n): the date of work day n of the date's month, or NULL when the month has
// fewer (GetWorkDayDate). Work days are numbered from 1, so there is no work day 0 or below.
void workdayDate(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, "workday_date");
    if (Call::anyNull(argc, argv)) {
        return;
    }
    const auto date = call.date(argv[0], "the date");
    const auto n = date ? call.wholeNumber(argv[1], "the work-day number") : std::nullopt;
    if (!n || *n < 1) {
        return;
    }
    // No month has that many days, let alone work days.
    if (*n > std::numeric_limits<SmallInt>::max()) {
        return;
    }
    Library* library = call.library();
    if (library == nullptr) {
        return;
    }
    std::string note;
    const Date day = library->GetWorkDayDate(*date, static_cast<SmallInt>(*n), note);
    if (call.failedWithBox()) {
        return;
    }
    call.answer(day);
}

// prev_work_day(date): the latest work day before the date, maybe in an earlier month; NULL
// when no day of the calendar before it is one.
void prevWorkDay(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, "prev_work_day");
    if (Call::anyNull(argc, argv)) {
        return;
    }
    const auto date = call.date(argv[0], "the date");
    Library* library = date ? call.library() : nullptr;
    if (library == nullptr) {
        return;
    }
    TableCursor cursor;
    if (!openCursor(call, *library, cursor)) {
        return;
    }
    // The walk ends at a work day, or at the blank date before the calendar begins. The empty
    // text is a day off of an empty kind, and also what a read that failed gives: then the box
    // says so, and the walk stops there.
    Date day = *date - 1;
    for (; !day.isBlank(); day = day - 1) {
        const std::string kind = library->IsNonWorkDay(cursor, day);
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
void workDaysInMonth(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, "work_days_in_month");
    if (Call::anyNull(argc, argv)) {
        return;
    }
    const auto date = call.date(argv[0], "the date");
    Library* library = date ? call.library() : nullptr;
    if (library == nullptr) {
        return;
    }
    const SmallInt count = library->CountWorkDaysInMonth(*date);
    if (call.failedWithBox()) {
        return;
    }
    if (count < 0) {
        return call.fail("the work days could not be counted");
    }
    call.answer(std::int64_t{count});
}

struct Function {
    const char* name;
    int arguments;
    void (*run)(sqlite3_context*, int, Arguments);
};

constexpr Function kFunctions[] = {
    {"workday_diff", 2, workdayDiff},  {"workday_number", 1, workdayNumber},
    {"day_off_kind", 1, dayOffKind},   {"workday_date", 2, workdayDate},
    {"prev_work_day", 1, prevWorkDay}, {"work_days_in_month", 1, workDaysInMonth},
};

// Not deterministic: the answers follow the days-off table, which changes between statements.
// Not innocuous: they read a table that their arguments do not name. Direct only: they run
// queries on the connection, which a view or a trigger stored in some database file should not
// be able to start; and a trigger's statement could not be promised one state of the table.
constexpr int kFlags = SQLITE_UTF8 | SQLITE_DIRECTONLY;

}  // namespace

int registerFunctions(sqlite3* db, const std::shared_ptr<ConnectionLibrary>& library) {
    using Shared = std::shared_ptr<ConnectionLibrary>;
    for (const Function& function : kFunctions) {
        // Each function holds the library; the last one that SQLite drops closes it.
        auto* holder = new Shared(library);
        const int rc = sqlite3_create_function_v2(
            db, function.name, function.arguments, kFlags, holder, function.run, nullptr, nullptr,
            [](void* held) { delete static_cast<Shared*>(held); });
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

}  // namespace trellium::sql_functions
