#include "sql/src/functions.h"

#include "library/client/work_day_functions.h"
#include "sql/src/call.h"

namespace trellium::sql_functions {

namespace {

namespace wf = work_day_functions;
using Arguments = sqlite3_value**;

// The arguments of one call, as the prologue read them: the dates in their order, and the
// number of a work day where the function takes one.
struct Taken {
    Date dates[2];
    std::int64_t workDayNumber = 0;
};

// A function as it is registered: how the database knows it, whether its second argument is a
// work-day number rather than a date, and its own work once the arguments are read.
struct Registered {
    const wf::Function& function;
    bool takesWorkDayNumber;
    wf::Answer (*answer)(Library&, wf::BoxRecorder&, const Taken&);
};

// What SQLite holds for each function: which it is, and the library it answers through.
struct Holder {
    const Registered* registered;
    std::shared_ptr<ConnectionLibrary> library;
};

const Registered kFunctions[] = {
    {wf::kWorkdayDiff, false,
     [](Library& l, wf::BoxRecorder& b, const Taken& t) {
         return wf::workdayDiff(l, b, t.dates[0], t.dates[1]);
     }},
    {wf::kWorkdayNumber, false,
     [](Library& l, wf::BoxRecorder& b, const Taken& t) {
         return wf::workdayNumber(l, b, t.dates[0]);
     }},
    {wf::kDayOffKind, false,
     [](Library& l, wf::BoxRecorder& b, const Taken& t) {
         return wf::dayOffKind(l, b, t.dates[0]);
     }},
    {wf::kWorkdayDate, true,
     [](Library& l, wf::BoxRecorder& b, const Taken& t) {
         return wf::workdayDate(l, b, t.dates[0], t.workDayNumber);
     }},
    {wf::kPrevWorkDay, false,
     [](Library& l, wf::BoxRecorder& b, const Taken& t) {
         return wf::prevWorkDay(l, b, t.dates[0]);
     }},
    {wf::kWorkDaysInMonth, false,
     [](Library& l, wf::BoxRecorder& b, const Taken& t) {
         return wf::workDaysInMonth(l, b, t.dates[0]);
     }},
};

// Reads the arguments in order, each as the function takes it; false when one is refused, with
// the error set.
bool take(Call& call, const Registered& registered, Arguments argv, Taken& taken) {
    const wf::Function& function = registered.function;
    for (int i = 0; i < function.arguments; ++i) {
        if (i == 1 && registered.takesWorkDayNumber) {
            const auto n = call.wholeNumber(argv[i], function.argument[i]);
            if (!n) {
                return false;
            }
            taken.workDayNumber = *n;
            continue;
        }
        taken.dates[i] = call.date(argv[i], function.argument[i]);
        if (taken.dates[i].isBlank()) {
            return false;
        }
    }
    return true;
}

// The prologue that every function shares. A NULL argument answers NULL, and nothing else is
// read. Then the arguments are read, and only when they all stand is the statement's library
// asked for: a days-off table that cannot be read is the error. A work-day number that names no
// work day answers NULL without reading the table. The function's own work comes last.
void run(sqlite3_context* ctx, int argc, Arguments argv) {
    const auto& holder = *static_cast<const Holder*>(sqlite3_user_data(ctx));
    const Registered& registered = *holder.registered;
    Call call(ctx, registered.function.name, *holder.library);
    if (Call::anyNull(argc, argv)) {
        return;
    }
    Taken taken;
    if (!take(call, registered, argv, taken)) {
        return;
    }
    if (registered.takesWorkDayNumber && wf::noSuchWorkDay(taken.workDayNumber)) {
        return;
    }
    if (Library* library = call.library()) {
        call.answer(registered.answer(*library, call.boxes(), taken));
    }
}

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
        auto* holder = new Holder{&registered, library};
        const int rc = sqlite3_create_function_v2(
            db, registered.function.name, registered.function.arguments, kFlags, holder, run,
            nullptr, nullptr, [](void* held) { delete static_cast<Holder*>(held); });
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

}  // namespace trellium::sql_functions
