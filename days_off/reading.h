// Opening the days-off table for reading. Every reader goes through this, and so every reader is
// held to the same rules:
//
// - Read-only, the name taken literally (no URI), a missing file never created.
// - A regular file only: a FIFO, a device or a folder of that name is refused before SQLite sees
//   it, so that nothing can block the open.
// - A real table only: a view (which could compute rows without end) or a virtual table named
//   "DAYS-OFF" is refused, and so is a table lacking one of the two columns.
// - A writer that holds the file is waited for up to the busy timeout, then the open fails.
// - One read transaction for the whole connection, so that everything read through it comes
//   from one state of the table.
// - Every statement is bounded: one that runs longer than the read limit is stopped, and a value
//   longer than a megabyte is refused, so a hostile table ends in a failure, not a hang.
// - A hot journal left by a writer that was killed is rolled back first, by SQLite's own
//   recovery, so that the table reads as it was before that writer began.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "days_off/schema.h"
#include "days_off/sqlite.h"

namespace trellium::days_off {

struct ReadOptions {
    std::filesystem::path path = kFileName;
    int busyTimeoutMs = 2000;
    std::chrono::milliseconds readLimit{5000};
    // Runs just before every open; lets a test change the file between two opens.
    std::function<void()> beforeOpen;
};

// A read-only connection on a days-off table, holding one read transaction.
class ReadConnection {
  public:
    // The open connection, or nullptr with the reason in `why`.
    static std::unique_ptr<ReadConnection> open(const ReadOptions& options, std::string& why);
    ~ReadConnection();
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;

    // Prepares a statement; false with the reason in `why`.
    [[nodiscard]] bool prepare(sql::Statement& statement, const char* sql, std::string& why);
    // Starts the read limit for the next statement's run.
    void startReading();
    // Why the last step failed.
    std::string errorMessage() const;

  private:
    explicit ReadConnection(std::chrono::milliseconds readLimit) : readLimit_(readLimit) {}
    static int progress(void* self);

    sql::Connection db_;
    std::chrono::milliseconds readLimit_;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace trellium::days_off
