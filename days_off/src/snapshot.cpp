/*
 * Reads the whole table in one pass over a single statement and builds the searchable list of days
 * from it. A failure to open or to prepare is reported as a failed open, one while stepping as a
 * failed read.
 */
#include "days_off/snapshot.h"

#include <sqlite3.h>

namespace trellium::days_off {

namespace {

// The loop below relies on this column order: the date is column 0, the description column 1.
constexpr const char* kAllRowsSql = R"(SELECT "Day-Off Date", "Description" FROM "DAYS-OFF")";

}  // namespace

SnapshotRead readSnapshot(const ReadOptions& options) {
    SnapshotRead read;
    auto connection = ReadConnection::open(options, read.why);
    if (!connection) {
        read.status = SnapshotRead::Status::kOpenFailed;
        return read;
    }
    sql::Statement rows;
    if (!connection->prepare(rows, kAllRowsSql, read.why)) {
        read.status = SnapshotRead::Status::kOpenFailed;
        return read;
    }
    connection->startReading();
    int rc = SQLITE_ROW;
    while ((rc = rows.step()) == SQLITE_ROW) {
        // The type first: reading a value as text converts it, and its type with it.
        const bool storedAsText = rows.columnType(0) == SQLITE_TEXT;
        read.days.add(dayOfStoredDate(storedAsText, rows.columnText(0)), rows.columnTextOrNull(1));
    }
    if (rc != SQLITE_DONE) {
        read.status = SnapshotRead::Status::kReadFailed;
        read.why = connection->errorMessage();
        // The days gathered before the failure are dropped, so that a partial list cannot pass for
        // the table.
        read.days = ListedDays{};
        return read;
    }
    // Until this call the added rows are pending and no lookup finds them.
    read.days.finish();
    read.status = SnapshotRead::Status::kRead;
    return read;
}

}  // namespace trellium::days_off
