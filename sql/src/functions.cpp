#include "functions.h"

#include <optional>

#include "call.h"
#include "trellium/functions/work_day_functions.h"
#include "trellium/work_day_roll.h"

namespace trellium::sql_functions {

namespace {

namespace wf = work_day_functions;
using Arguments = sqlite3_value**;

// What SQLite holds for each function: the library it answers through, and room for the kind of
// day that the library gives beside a work-day number, kept here so that no row builds one. A
// connection runs one call at a time, and the room is used only inside the library's method,
// which runs no SQL that could call the function again.
struct Holder {
    std::shared_ptr<ConnectionLibrary> library;
    std::string kind;
};

// The arguments of one call, as the prologue read them: the dates in their order, and the
// number of a work day where the function takes one.
struct Taken {
    Date dates[2];
    std::int64_t workDayNumber = 0;
};

// The prologue that every function shares; the library to answer through, or nullptr when the
// answer is already given. A NULL argument answers NULL, and nothing else is read. Then the
// arguments are read in order, each as the function takes it (a date, or for workday_date a
// work-day number second), and the first that is refused is the error. Only when they all stand
// is the statement's library asked for: a days-off table that cannot be read is the error. A
// work-day number that names no work day answers NULL without reading the table.
template <const wf::Function& kFunction, bool kTakesWorkDayNumber>
Library* prologue(Call& call, Arguments argv, Taken& taken) {
    int types[kFunction.arguments];
    if (Call::anyNull(kFunction.arguments, argv, types)) {
        return nullptr;
    }
    for (int i = 0; i < kFunction.arguments; ++i) {
        if (i == 1 && kTakesWorkDayNumber) {
            const auto n = call.wholeNumber(argv[i], kFunction.argument[i]);
            if (!n) {
                return nullptr;
            }
            taken.workDayNumber = *n;
            continue;
        }
        taken.dates[i] = call.date(argv[i], types[i], kFunction.argument[i]);
        if (taken.dates[i].isBlank()) {
            return nullptr;
        }
    }
    if (kTakesWorkDayNumber && wf::noSuchWorkDay(taken.workDayNumber)) {
        return nullptr;
    }
    return call.library();
}

// A function as SQLite calls it: the prologue, then the function's own work, whose answer (an
// Answer, or a Count for the functions that answer numbers) becomes SQLite's value.
template <const wf::Function& kFunction, bool kTakesWorkDayNumber, auto work>
void run(sqlite3_context* ctx, int /*argc: as registered*/, Arguments argv) {
    Holder& holder = *static_cast<Holder*>(sqlite3_user_data(ctx));
    Call call(ctx, kFunction.name, *holder.library);
    Taken taken;
    if (Library* library = prologue<kFunction, kTakesWorkDayNumber>(call, argv, taken)) {
        call.answer(work(*library, call.boxes(), taken, holder));
    }
}

wf::Count workdayDiff(Library& l, wf::BoxRecorder& b, const Taken& t, Holder&) {
    return wf::countWorkdayDiff(l, b, t.dates[0], t.dates[1]);
}
wf::Count workdayNumber(Library& l, wf::BoxRecorder& b, const Taken& t, Holder& h) {
    return wf::countWorkdayNumber(l, b, t.dates[0], h.kind);
}
wf::Answer dayOffKind(Library& l, wf::BoxRecorder& b, const Taken& t, Holder&) {
    return wf::dayOffKind(l, b, t.dates[0]);
}
wf::Answer workdayDate(Library& l, wf::BoxRecorder& b, const Taken& t, Holder&) {
    return wf::workdayDate(l, b, t.dates[0], t.workDayNumber);
}
wf::Answer prevWorkDay(Library& l, wf::BoxRecorder& b, const Taken& t, Holder&) {
    return wf::prevWorkDay(l, b, t.dates[0]);
}
wf::Count workDaysInMonth(Library& l, wf::BoxRecorder& b, const Taken& t, Holder&) {
    return wf::countWorkDaysInMonth(l, b, t.dates[0]);
}

// workday_add(date, n) and workday_add(date, n, roll): the prologue's rules for a start date, a
// number of work days and, where given, the name of a roll rule (workday when none is).
void workdayAdd(sqlite3_context* ctx, int argc, Arguments argv) {
    const wf::Function& f = wf::kWorkdayAdd;
    Holder& holder = *static_cast<Holder*>(sqlite3_user_data(ctx));
    Call call(ctx, f.name, *holder.library);
    int types[3];
    if (Call::anyNull(argc, argv, types)) {
        return;
    }
    const Date start = call.date(argv[0], types[0], f.argument[0]);
    if (start.isBlank()) {
        return;
    }
    const auto n = call.wholeNumber(argv[1], f.argument[1]);
    if (!n) {
        return;
    }
    auto roll = std::optional<WorkDayRoll>(WorkDayRoll::kWorkday);
    if (argc == 3) {
        roll = call.roll(argv[2], types[2], f.argument[2]);
        if (!roll) {
            return;
        }
    }
    if (Library* library = call.library()) {
        call.answer(wf::workdayAdd(*library, call.boxes(), start, *n, *roll));
    }
}

// A function as it is registered: how the database knows it, with how many arguments, and what
// SQLite calls.
struct Registered {
    const wf::Function& function;
    int arguments;
    void (*call)(sqlite3_context*, int, Arguments);
};

const Registered kFunctions[] = {
    {wf::kWorkdayDiff, 2, run<wf::kWorkdayDiff, false, workdayDiff>},
    {wf::kWorkdayNumber, 1, run<wf::kWorkdayNumber, false, workdayNumber>},
    {wf::kDayOffKind, 1, run<wf::kDayOffKind, false, dayOffKind>},
    {wf::kWorkdayDate, 2, run<wf::kWorkdayDate, true, workdayDate>},
    {wf::kPrevWorkDay, 1, run<wf::kPrevWorkDay, false, prevWorkDay>},
    {wf::kWorkDaysInMonth, 1, run<wf::kWorkDaysInMonth, false, workDaysInMonth>},
    {wf::kWorkdayAdd, 2, workdayAdd},
    {wf::kWorkdayAdd, 3, workdayAdd},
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
    for (const Registered& registered : kFunctions) {
        // The functions share the library; it is closed with the last of them.
        auto* holder = new Holder{library, {}};
        const int rc = sqlite3_create_function_v2(
            db, registered.function.name, registered.arguments, kFlags, holder, registered.call,
            nullptr, nullptr, [](void* held) { delete static_cast<Holder*>(held); });
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

}  // namespace trellium::sql_functions
