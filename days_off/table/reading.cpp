#include "trellium/days_off/table/reading.h"

#include <sqlite3.h>

#include "regular_files.h"
#include "table.h"
#include "trellium/days_off/table/read_only_folder.h"

namespace trellium::days_off {

namespace {

// Rolls back a hot journal that a killed writer left: a read-write open (never a create) does it
// on its first read, as every SQLite program does. Without write access it cannot be done, and
// the read-only open then fails as it would have.
void recoverHotJournal(const ReadOptions& options) {
    sql::Connection db;
    if (openFile(options.path, SQLITE_OPEN_READWRITE, db) != SQLITE_OK) {
        return;
    }
    configure(db, options.busyTimeoutMs);
    StatementClock clock(options.readLimit);
    clock.watch(db);
    clock.start();
    [[maybe_unused]] const int rc = db.exec("PRAGMA schema_version");
}

}  // namespace

int ReadConnection::begin(const ReadOptions& options, bool unchanging,
                          std::unique_ptr<ReadConnection>& connection, std::string& why) {
    connection.reset();
    if (why = notRegularFile(options.path); !why.empty()) {
        return SQLITE_CANTOPEN;
    }
    if (why = sideFileNotRegular(options.path); !why.empty()) {
        return SQLITE_CANTOPEN;
    }
    connection.reset(new ReadConnection(options.readLimit));
    sql::Connection& db = connection->db_;
    if (unchanging) {
        connection->path_ = options.path;
        connection->stamp_ = stampOf(options.path);
    }
    const int opened = unchanging ? openFile(immutableUri(options.path),
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db)
                                  : openFile(options.path, SQLITE_OPEN_READONLY, db);
    if (opened != SQLITE_OK) {
        why = db.errorMessage();
        return opened;
    }
    configure(db, options.busyTimeoutMs);
    connection->clock_.watch(db);
    connection->startReading();
    // Reading the schema version takes the read lock before anything else is read, so a writer
    // holding the file is met here, at the open, and the schema is then read under that same lock.
    int rc = db.exec("BEGIN");
    if (rc == SQLITE_OK) {
        rc = db.exec("PRAGMA schema_version");
    }
    if (rc != SQLITE_OK) {
        why = db.errorMessage();
    }
    return rc;
}

std::unique_ptr<ReadConnection> ReadConnection::open(const ReadOptions& options, std::string& why) {
    if (options.beforeOpen) {
        options.beforeOpen();
    }
    std::unique_ptr<ReadConnection> connection;
    int rc = begin(options, false, connection, why);
    if ((rc & 0xFF) == SQLITE_CANTOPEN) {
        switch (readOnlyFolder(options.path, why)) {
            case ReadOnlyFolder::kImmutable:
                rc = begin(options, true, connection, why);
                break;
            case ReadOnlyFolder::kRefused:
                return nullptr;
            case ReadOnlyFolder::kNotSo:
                break;
        }
    }
    if (rc == SQLITE_READONLY_ROLLBACK) {
        connection.reset();
        recoverHotJournal(options);
        rc = begin(options, false, connection, why);
        if (rc == SQLITE_READONLY_ROLLBACK) {
            why = "a writer that stopped halfway left a journal that cannot be rolled back here";
        }
    }
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    if (const TableShape shape = checkTable(connection->db_); shape.check != TableCheck::kTable) {
        why = refusalOf(shape, connection->db_.get());
        return nullptr;
    }
    return connection;
}

ReadConnection::~ReadConnection() = default;  // closing also ends the read transaction

bool ReadConnection::prepare(sql::Statement& statement, const char* sql, std::string& why) {
    if (statement.prepare(db_, sql) != SQLITE_OK) {
        why = db_.errorMessage();
        return false;
    }
    return true;
}

bool ReadConnection::unchanged(std::string& why) const {
    if (!path_.empty() && (!stamp_ || stampOf(path_) != stamp_)) {
        why = "the table changed while it was read";
        return false;
    }
    return true;
}

std::unique_ptr<MonthReader> ReadConnection::monthReader(std::string& why) {
    return MonthReader::open(db_.get(), "main", why);
}

std::optional<Weekend> ReadConnection::weekend(std::string& why) {
    return readWeekend(db_.get(), "main", why);
}

std::string ReadConnection::errorMessage() const {
    return db_.errorMessage();
}

}  // namespace trellium::days_off
