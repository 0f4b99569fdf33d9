// The one writer of the days-off table: it replaces the table's rows, or its weekend, or both,
// complete or not at all.
//
// The rows are written into the existing file through SQLite itself, in one write transaction, so
// that SQLite's own protocol keeps every reader right: a reader sees the old rows or all of the
// new ones, whatever the file's journal mode (a table in WAL mode stays in it), and a writer
// killed halfway leaves a journal from which the old rows come back. A symbolic link is written
// through, so a table shared by a link stays shared. Nothing else of the file changes: other
// tables, other columns, the index and the file's permissions stay as they are. A missing file
// is made, with the table and an index on the date.
//
// The writer writes only into a table it can vouch for and only what every reader will read back:
// a table with a trigger, or with a generated column for the date or the description, is refused
// untouched; a row longer than a reader takes (limits.h) is refused, and then nothing is written;
// and every statement of the write is bounded in time as a read is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/days_off/table/limits.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::days_off {

struct WriteOptions {
    // When given, the table is written only if it still holds exactly the rows and the weekend
    // that had this fingerprint when they were read; otherwise another program has changed it
    // since.
    std::optional<Fingerprint> expected;
    // How long to wait for other programs that are reading or writing the table.
    int busyTimeoutMs = kWriteBusyTimeoutMs;
};

struct WriteOutcome {
    enum class Status {
        kWritten,
        kChanged,  // the table no longer holds the rows of the expected fingerprint
        kFailed,   // nothing was written; `why` says why: where the file or its folder cannot
                   // be written, which one (its full path), why, and its permissions
    };
    Status status = Status::kFailed;
    std::string why;
    bool ok() const { return status == Status::kWritten; }
};

// Makes the table in the file hold exactly these rows, in this order; its weekend stays.
[[nodiscard]] WriteOutcome replaceRows(const std::filesystem::path& path,
                                       const std::vector<StoredRow>& rows,
                                       const WriteOptions& options = {});
// Makes the table's weekend this one (weekend_table.h); its rows stay.
[[nodiscard]] WriteOutcome replaceWeekend(const std::filesystem::path& path, Weekend weekend,
                                          const WriteOptions& options = {});
// Both in one write: the table holds these rows under this weekend.
[[nodiscard]] WriteOutcome replaceTable(const std::filesystem::path& path,
                                        const std::vector<StoredRow>& rows, Weekend weekend,
                                        const WriteOptions& options = {});

// The rows that list these days off: each date as ISO text.
std::vector<StoredRow> rowsOf(const std::vector<DayOff>& daysOff);

}  // namespace trellium::days_off
