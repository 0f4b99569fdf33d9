// The limits that every connection on the days-off table is held to, the reader's and the
// writer's alike, so that the writer never leaves what a reader would refuse and a hostile file
// ends in a failure, never a hang.
#pragma once

#include <chrono>

#include "trellium/days_off/table/sqlite.h"

namespace trellium::days_off {

// The most bytes a row of the table may hold, all its values together. A description is a line of
// text; a row longer than this is refused by SQLite itself, when it is read and when it is
// written.
inline constexpr int kLongestRow = 1 << 20;

// The longest that one statement on the table may run before it is stopped.
inline constexpr std::chrono::milliseconds kStatementLimit{5000};
// The longest that SQLite's look at every page of the file may take (integrity_check.h): it reads
// the whole file and every index, which a table of millions of rows takes seconds to.
inline constexpr std::chrono::milliseconds kIntegrityCheckLimit{60000};

// How long a reader waits for a writer that holds the file, and a writer for the others.
inline constexpr int kReadBusyTimeoutMs = 2000;
inline constexpr int kWriteBusyTimeoutMs = 5000;

// Stops any statement on a connection that runs longer than its limit: SQLite looks at the clock
// every thousand steps of its virtual machine, and a statement past the limit fails with
// SQLITE_INTERRUPT. One expression that runs long without those steps is not stopped, which is why
// the table's two columns must be stored ones (table.h).
class StatementClock {
  public:
    explicit StatementClock(std::chrono::milliseconds limit) : limit_(limit) {}
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;

    // Watches every statement on the connection from now on; the clock must outlive it there.
    void watch(sql::Connection& db);
    // Starts the limit afresh, for the statement about to run.
    void start() { deadline_ = std::chrono::steady_clock::now() + limit_; }

  private:
    static int past(void* self);

    std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + limit_;
};

}  // namespace trellium::days_off
