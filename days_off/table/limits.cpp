#include "trellium/days_off/table/limits.h"

#include <sqlite3.h>

namespace trellium::days_off {

namespace {

// How many virtual machine steps SQLite takes between two looks at the clock.
constexpr int kStepsBetweenLooks = 1000;

}  // namespace

void StatementClock::watch(sql::Connection& db) {
    sqlite3_progress_handler(db.get(), kStepsBetweenLooks, &StatementClock::past, this);
}

int StatementClock::past(void* self) {
    const auto* clock = static_cast<const StatementClock*>(self);
    return std::chrono::steady_clock::now() > clock->deadline_ ? 1 : 0;
}

}  // namespace trellium::days_off
