#include "sql/src/functions.h"

#include "library/client/work_day_functions.h"
#include "sql/src/call.h"

namespace trellium::sql_functions {

namespace {

namespace wf = work_day_functions;
using Arguments = sqlite3_value**;

// The library of the call's statement for a function of one date; nullptr, with the error set,
// when the date is no date or the table cannot be read.
Library* libraryForDate(Call& call, const wf::Function& function, Arguments argv,
                        std::optional<Date>& date) {
    date = call.date(argv[0], function.argument[0]);
    return date ? call.library() : nullptr;
}

// A function of one date, answered by `answer`.
template <const wf::Function& function, auto answer>
void ofOneDate(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, function.name);
    if (Call::anyNull(argc, argv)) {
        return;
    }
    std::optional<Date> date;
    if (Library* library = libraryForDate(call, function, argv, date)) {
        call.answer(answer(*library, call.boxes(), *date));
    }
}

void workdayDiff(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, wf::kWorkdayDiff.name);
    if (Call::anyNull(argc, argv)) {
        return;
    }
    const auto start = call.date(argv[0], wf::kWorkdayDiff.argument[0]);
    const auto end = start ? call.date(argv[1], wf::kWorkdayDiff.argument[1]) : std::nullopt;
    if (Library* library = end ? call.library() : nullptr) {
        call.answer(wf::workdayDiff(*library, call.boxes(), *start, *end));
    }
}

void workdayDate(sqlite3_context* ctx, int argc, Arguments argv) {
    Call call(ctx, wf::kWorkdayDate.name);
    if (Call::anyNull(argc, argv)) {
        return;
    }
    const auto date = call.date(argv[0], wf::kWorkdayDate.argument[0]);
    const auto n = date ? call.wholeNumber(argv[1], wf::kWorkdayDate.argument[1]) : std::nullopt;
    // A number that names no work day is NULL without reading the table.
    if (!n || wf::noSuchWorkDay(*n)) {
        return;
    }
    if (Library* library = call.library()) {
        call.answer(wf::workdayDate(*library, call.boxes(), *date, *n));
    }
}

struct Registered {
    const wf::Function& function;
    void (*run)(sqlite3_context*, int, Arguments);
};

const Registered kFunctions[] = {
    {wf::kWorkdayDiff, workdayDiff},
    {wf::kWorkdayNumber, ofOneDate<wf::kWorkdayNumber, wf::workdayNumber>},
    {wf::kDayOffKind, ofOneDate<wf::kDayOffKind, wf::dayOffKind>},
    {wf::kWorkdayDate, workdayDate},
    {wf::kPrevWorkDay, ofOneDate<wf::kPrevWorkDay, wf::prevWorkDay>},
    {wf::kWorkDaysInMonth, ofOneDate<wf::kWorkDaysInMonth, wf::workDaysInMonth>},
};

// Not deterministic: the answers follow the days-off table, which changes between statements,
// so SQLite keeps them out of CHECK constraints, generated columns and indexes, whose stored
// values would go stale. Innocuous: they read nothing but the days-off table of the very
// connection that calls them, and change nothing, so a view or a trigger stored in a database
// file may use them (a view of tickets with their work-day age), even with trusted_schema off.
// Such a view could read that table itself.
constexpr int kFlags = SQLITE_UTF8 | SQLITE_INNOCUOUS;

}  // namespace

int registerFunctions(sqlite3* db, const std::shared_ptr<ConnectionLibrary>& library) {
    using Shared = std::shared_ptr<ConnectionLibrary>;
    for (const Registered& registered : kFunctions) {
        // Each function holds the library; the last one that SQLite drops closes it.
        auto* holder = new Shared(library);
        const int rc =
            sqlite3_create_function_v2(db, registered.function.name, registered.function.arguments,
                                       kFlags, holder, registered.run, nullptr, nullptr,
                                       [](void* held) { delete static_cast<Shared*>(held); });
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

}  // namespace trellium::sql_functions
