#include "connection_library.h"

#include <cctype>
#include <optional>
#include <vector>

#include "table_version.h"
#include "trellium/days_off/table/connection_rows.h"

namespace trellium::sql_functions {

namespace {

// Where a statement keeps its snapshot. A negative slot belongs to the statement as a whole
// rather than to one argument of one call, so every call of every function in the statement
// finds it; the number only has to differ from the slots other extensions use. SQLite's manual
// does not promise this: its source calls it undocumented behaviour. Should a release of SQLite
// drop it, the tests SqlCommitsMidStatement.WaitForTheNextStatement and
// SqlTableState.AStatementThatWritesTheTableReadsItOnceForEveryRow (tests/sql) fail.
constexpr int kStatementSlot = -0x7472656C;

// "no such column: Day-Off Date" as the end of a box's text: "No such column: Day-Off Date."
std::string asSentence(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (text.back() != '.') {
            text += '.';
        }
    }
    return text;
}

}  // namespace

struct ConnectionLibrary::Snapshot {
    // Keeps the library open for as long as any statement holds the snapshot.
    std::shared_ptr<Opened> opened;
    std::unique_ptr<Library> library;
    TableVersion version;
    // Whether a later statement may answer from it, given an equal version.
    bool reusable = false;

    ~Snapshot() { library.reset(); }
};

std::unique_ptr<ConnectionLibrary> ConnectionLibrary::open(const void* addressInExtension,
                                                           std::string& why) {
    auto opened = std::make_shared<Opened>();
    if (!opened->open(LibraryHandle::directoriesBeside(addressInExtension), why)) {
        return nullptr;
    }
    return std::unique_ptr<ConnectionLibrary>(new ConnectionLibrary(std::move(opened)));
}

Library* ConnectionLibrary::pinned(sqlite3_context* ctx) {
    const auto* held = static_cast<const Pinned*>(sqlite3_get_auxdata(ctx, kStatementSlot));
    return held != nullptr ? (*held)->library.get() : nullptr;
}

Library* ConnectionLibrary::forStatement(sqlite3_context* ctx, std::string& why) {
    if (Library* library = pinned(ctx)) {
        return library;
    }
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const bool stillValid = current_ && current_->reusable && [&] {
        const TableVersion now = TableVersion::now(db, current_->version.through());
        return now.writing() != Writing::kTransaction && now == current_->version;
    }();
    if (!stillValid) {
        current_ = read(db, why);
        if (!current_) {
            return nullptr;
        }
    }
    // SQLite may drop the pinned copy at once (when it is out of memory); current_ still holds
    // the snapshot for this call.
    sqlite3_set_auxdata(ctx, kStatementSlot, new Pinned(current_),
                        [](void* pinned) { delete static_cast<Pinned*>(pinned); });
    return current_->library.get();
}

std::shared_ptr<const ConnectionLibrary::Snapshot> ConnectionLibrary::read(sqlite3* db,
                                                                           std::string& why) {
    // The version is taken before the first row is read: a change that comes between the two
    // then shows as a new version at the next statement, never the other way round.
    std::optional<TableVersion> version;
    days_off::ConnectionRows rows = days_off::readConnectionRows(
        db, [&](std::string_view schema) { version = TableVersion::now(db, schema); });
    switch (rows.status) {
        case days_off::ConnectionRows::Status::kRead:
            break;
        case days_off::ConnectionRows::Status::kOpenFailed:
            why = std::string(kTableOpenFailedText) + " " + asSentence(rows.why);
            return nullptr;
        case days_off::ConnectionRows::Status::kReadFailed:
            why = std::string(kTableReadFailedText) + " " + asSentence(rows.why);
            return nullptr;
    }
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->opened = opened_;
    snapshot->library = opened_->handle->snapshotOf(rows.daysOff, rows.weekend);
    // What was read inside a write transaction may hold changes that are still to be rolled
    // back; it serves its own statement only.
    snapshot->reusable = version && version->known() && version->writing() == Writing::kNone;
    if (version) {
        snapshot->version = std::move(*version);
    }
    return snapshot;
}

}  // namespace trellium::sql_functions
