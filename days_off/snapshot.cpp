/*
 * Reads the whole table in one pass over a connection opened for it. Failures to open or prepare
 * share one status, while a failure during stepping has its own.
 */
#include "days_off/snapshot.h"

#include <sqlite3.h>

#include "days_off/schema.h"
#include "days_off/table.h"

namespace trellium::days_off {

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
    if (takeRows(rows, read.days) != SQLITE_DONE) {
        read.status = SnapshotRead::Status::kReadFailed;
        read.why = connection->errorMessage();
        // Rows taken before the failure are dropped, so a partial list never leaves with a failed
        // read.
        read.days = ListedDays{};
        return read;
    }
    read.days.finish();
    read.status = SnapshotRead::Status::kRead;
    return read;
}

}  // namespace trellium::days_off
