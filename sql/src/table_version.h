// What tells one state of a connection's days-off table from another, cheaply enough to look at
// at the start of every statement, so that the rows read for one statement can answer the next
// one too while nothing has changed.
//
// The table may change between two statements in these ways, and each shows here:
// - this connection writes to any table (sqlite3_total_changes counts it when its statement ends);
// - anyone commits a change to a database file, this connection included (its data version,
//   SQLITE_FCNTL_DATA_VERSION, moves). A pager learns of another connection's commit only when it
//   starts a read transaction, so a schema that this connection reads nothing from just now is
//   read for a moment first;
// - a database is attached or detached, or the order changes (the names and files are compared);
// - a file changes while it is detached and is attached again: a newly attached database starts
//   its data version afresh, so the files themselves (and their write-ahead logs) are compared
//   too, by their size and time of last change;
// - this connection changes the schema, rolls back or goes back to a savepoint inside a
//   transaction of its own: none of those moves a counter, so inside such a write transaction
//   nothing read before may be used again (writing() says so);
// - sqlite3_deserialize replaces a database with an image in memory, whose counters start afresh
//   as the file's did, so that two images may show the same: a database in that file system is
//   never known to be unchanged.
//
// Only the schemas that SQLite searches for "DAYS-OFF" before it reaches the one that holds it
// matter: temp, main, then the attached ones in their order. A database attached later cannot
// hide the table.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace trellium::sql_functions {

// Whether this connection is writing, and for how long.
enum class Writing {
    kNone,
    kThisStatement,  // no transaction is open but the statement's own, which writes
    kTransaction,    // a transaction that the caller began has written
};

class TableVersion {
  public:
    // The version of the schemas in the order SQLite searches them for a table, up to and
    // including the one named `through` (every schema when none has that name).
    static TableVersion now(sqlite3* db, std::string_view through);

    // The schema named when the version was taken.
    const std::string& through() const { return through_; }
    Writing writing() const { return writing_; }
    // False when a data version could not be read: then nothing shows that the table is unchanged.
    bool known() const { return known_; }

    friend bool operator==(const TableVersion& a, const TableVersion& b) {
        return a.known_ && b.known_ && a.totalChanges_ == b.totalChanges_ &&
               a.schemas_ == b.schemas_;
    }

  private:
    // A file as the file system describes it; all zero when there is none.
    struct FileStamp {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long changedNs = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    struct Schema {
        std::string name;
        std::string file;
        unsigned dataVersion = 0;
        FileStamp database;
        FileStamp log;  // the write-ahead log beside it, in WAL mode
        friend bool operator==(const Schema&, const Schema&) = default;
    };
    static FileStamp stampOf(const std::string& path);

    std::string through_;
    sqlite3_int64 totalChanges_ = 0;
    std::vector<Schema> schemas_;
    bool known_ = true;
    Writing writing_ = Writing::kNone;
};

}  // namespace trellium::sql_functions
