// Opening the days-off table for reading. Every reader goes through this, and so every reader is
// held to the same rules:
//
// - Read-only, the name taken literally (no URI), a missing file never created.
// - Regular files only: a FIFO, a device or a folder of that name, or of the name of one of the
//   files SQLite keeps beside it (its journal, write-ahead log and the log's index), is refused
//   before SQLite opens it, so that nothing can block the open (regular_files.h).
// - A real table only: a view (which could compute rows without end) or a virtual table named
//   "DAYS-OFF" is refused, and so is a table lacking one of the two columns or computing one of
//   them (a generated column).
// - A writer that holds the file is waited for up to the busy timeout, then the open fails.
// - One read transaction for the whole connection, so that everything read through it comes
//   from one state of the table.
// - Every statement is bounded: one that runs longer than the read limit is stopped, and a row
//   longer than kLongestRow is refused (limits.h), so a hostile table ends in a failure, not a
//   hang.
// - A hot journal left by a writer that was killed is rolled back first, by SQLite's own
//   recovery, so that the table reads as it was before that writer began.
// - A table in WAL mode in a folder that cannot be written to is read as an unchanging file where
//   that is safe (read_only_folder.h), and every read is then followed by unchanged().
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "trellium/days_off/table/limits.h"
#include "trellium/days_off/table/month_reader.h"
#include "trellium/days_off/table/read_only_folder.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/days_off/table/sqlite.h"
#include "trellium/days_off/table/weekend_table.h"

namespace trellium::days_off {

struct ReadOptions {
    std::filesystem::path path = kFileName;
    int busyTimeoutMs = kReadBusyTimeoutMs;
    std::chrono::milliseconds readLimit = kStatementLimit;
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
    // The reader of the table's months on this connection (month_reader.h); nullptr with the
    // reason in `why`.
    std::unique_ptr<MonthReader> monthReader(std::string& why);
    // The table's weekend (weekend_table.h); nullopt with the reason in `why`.
    std::optional<Weekend> weekend(std::string& why);
    // Starts the read limit for the next read.
    void startReading() { clock_.start(); }
    // Why the last step failed.
    std::string errorMessage() const;
    // After a read: false, with the reason in `why`, when the table was opened as an unchanging
    // file and has changed since, so that what was read may be a mix.
    [[nodiscard]] bool unchanged(std::string& why) const;

  private:
    explicit ReadConnection(std::chrono::milliseconds readLimit) : clock_(readLimit) {}
    // Opens the file and takes the read lock: the result code, SQLITE_OK with the connection in
    // `connection`, or the failure with its reason in `why`. An unchanging file is opened by its
    // URI (read_only_folder.h).
    static int begin(const ReadOptions& options, bool unchanging,
                     std::unique_ptr<ReadConnection>& connection, std::string& why);

    sql::Connection db_;
    StatementClock clock_;
    // For a table opened as an unchanging file: its path and its stamp before it was opened.
    std::filesystem::path path_;
    std::optional<FileStamp> stamp_;
};

}  // namespace trellium::days_off
