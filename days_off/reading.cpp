#include "days_off/reading.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "days_off/table.h"

namespace trellium::days_off {

namespace {

// The longest value a row may hold; a description is a line of text.
constexpr int kLongestValue = 1 << 20;
// How many virtual machine steps SQLite takes between two looks at the clock.
constexpr int kStepsBetweenChecks = 1000;

std::string notRegular(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return "is a folder, not a file";
    }
    if (!S_ISREG(st.st_mode)) {
        return "is not a regular file";
    }
    return {};
}

// Rolls back a hot journal that a killed writer left: a read-write open (never a create) does it
// on its first read, as every SQLite program does. Without write access it cannot be done, and
// the read-only open then fails as it would have.
void recoverHotJournal(const ReadOptions& options) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(options.path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sql::Connection db(raw);
    if (!db) {
        return;
    }
    sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
    [[maybe_unused]] const int rc = db.exec("PRAGMA schema_version");
}

}  // namespace

int ReadConnection::progress(void* self) {
    const auto* connection = static_cast<const ReadConnection*>(self);
    return std::chrono::steady_clock::now() > connection->deadline_ ? 1 : 0;
}

std::unique_ptr<ReadConnection> ReadConnection::open(const ReadOptions& options, std::string& why) {
    if (options.beforeOpen) {
        options.beforeOpen();
    }
    // Opens the file and takes the read lock: the result code, SQLITE_OK with the connection in
    // `connection`, or the failure with its reason in `why`.
    const auto begin = [&options, &why](std::unique_ptr<ReadConnection>& connection) {
        connection.reset();
        if (why = notRegular(options.path); !why.empty()) {
            return SQLITE_CANTOPEN;
        }
        sqlite3* raw = nullptr;
        const int opened =
            sqlite3_open_v2(options.path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        connection.reset(new ReadConnection(options.readLimit));
        connection->db_ = sql::Connection(raw);
        sqlite3* db = connection->db_.get();
        if (opened != SQLITE_OK) {
            why = connection->db_.errorMessage();
            return opened;
        }
        configure(connection->db_, options.busyTimeoutMs);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kLongestValue);
        sqlite3_progress_handler(db, kStepsBetweenChecks, &ReadConnection::progress,
                                 connection.get());
        connection->startReading();
        // Reading the schema version takes the read lock before anything else is read, so a
        // writer holding the file is met here, at the open, and the schema is then read under
        // that same lock.
        int rc = connection->db_.exec("BEGIN");
        if (rc == SQLITE_OK) {
            rc = connection->db_.exec("PRAGMA schema_version");
        }
        if (rc != SQLITE_OK) {
            why = connection->db_.errorMessage();
        }
        return rc;
    };
    std::unique_ptr<ReadConnection> connection;
    int rc = begin(connection);
    if (rc == SQLITE_READONLY_ROLLBACK) {
        connection.reset();
        recoverHotJournal(options);
        rc = begin(connection);
        if (rc == SQLITE_READONLY_ROLLBACK) {
            why = "a writer that stopped halfway left a journal that cannot be rolled back here";
        }
    }
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    switch (checkTable(connection->db_)) {
        case TableCheck::kTable:
            return connection;
        case TableCheck::kMissing:
            why = "there is no table \"DAYS-OFF\"";
            return nullptr;
        case TableCheck::kNotRows:
            why = "\"DAYS-OFF\" is not a table of rows (a view or a virtual table)";
            return nullptr;
        case TableCheck::kNoColumn:
        case TableCheck::kFailed:
            break;
    }
    why = connection->db_.errorMessage();
    return nullptr;
}

ReadConnection::~ReadConnection() = default;  // closing also ends the read transaction

bool ReadConnection::prepare(sql::Statement& statement, const char* sql, std::string& why) {
    if (statement.prepare(db_, sql) != SQLITE_OK) {
        why = db_.errorMessage();
        return false;
    }
    return true;
}

void ReadConnection::startReading() {
    deadline_ = std::chrono::steady_clock::now() + readLimit_;
}

std::string ReadConnection::errorMessage() const {
    return db_.errorMessage();
}

}  // namespace trellium::days_off
