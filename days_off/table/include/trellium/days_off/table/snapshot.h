// The whole days-off table read at once, for answering many questions from memory: every listed
// weekday with its kind, read in one read transaction month by month, as every question reads
// them (month_reader.h).
#pragma once

#include <string>

#include "trellium/days_off/table/cursor.h"
#include "trellium/days_off/table/reading.h"
#include "trellium/days_off/table/row_rules.h"

namespace trellium::days_off {

struct SnapshotRead {
    enum class Status {
        kRead,
        kOpenFailed,  // the table could not be opened (reading.h says which tables open)
        kReadFailed,  // it opened, but a step failed before every row was read
    };
    Status status = Status::kOpenFailed;
    ListedDays days{Weekend{}};  // only for kRead, under the weekend of the table
    std::string why;             // for the failures
};

// Reads every month of the table once, in one read transaction.
SnapshotRead readSnapshot(const ReadOptions& options);
// Reads every month of the table once, in the cursor's read transaction.
SnapshotRead readSnapshot(LiveCursor& cursor);

}  // namespace trellium::days_off
