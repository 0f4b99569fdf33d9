/*
 * Reads every month of the table into one result, through a cursor opened here or one the caller
 * holds; the status tells a failed open from a failed read.
 */
#include "trellium/days_off/table/snapshot.h"

namespace trellium::days_off {

SnapshotRead readSnapshot(const ReadOptions& options) {
    SnapshotRead read;
    const auto cursor = LiveCursor::open(options, read.why);
    if (!cursor) {
        read.status = SnapshotRead::Status::kOpenFailed;
        return read;
    }
    return readSnapshot(*cursor);
}

SnapshotRead readSnapshot(LiveCursor& cursor) {
    SnapshotRead read;
    auto days = cursor.readEveryMonth();
    if (!days) {
        read.status = SnapshotRead::Status::kReadFailed;
        // Taken now, as a cursor opened by the other overload ends when that returns.
        read.why = cursor.failure();
        return read;
    }
    read.days = std::move(*days);
    read.status = SnapshotRead::Status::kRead;
    return read;
}

}  // namespace trellium::days_off
