#include "table_version.h"

#include "trellium/days_off/table/sqlite.h"

#include <sys/stat.h>

#include <cstring>
#include <optional>

namespace trellium::sql_functions {

namespace {

constexpr const char* kTempSchema = "temp";

// Asking for the page count starts a read transaction on the schema, and with it the pager's
// look at whether another connection has committed since it last read. The pragma itself, not its
// table-valued function: SQLite keeps such a function's table, which would still name the schema
// that sqlite3_deserialize has just replaced.
void touch(sqlite3* db, const char* schema) {
    const std::string sql = "PRAGMA " + days_off::sql::quotedName(schema) + ".page_count";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        [[maybe_unused]] const int rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

std::optional<unsigned> dataVersion(sqlite3* db, const char* schema) {
    unsigned version = 0;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK) {
        return std::nullopt;
    }
    return version;
}

// Whether the schema's database is one that sqlite3_deserialize made: it lies in SQLite's "memdb"
// file system.
bool isDeserialized(sqlite3* db, const char* schema) {
    sqlite3_vfs* vfs = nullptr;
    return sqlite3_file_control(db, schema, SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK &&
           vfs != nullptr && vfs->zName != nullptr && std::strcmp(vfs->zName, "memdb") == 0;
}

// The schemas in the order SQLite searches them for a table named without one: temp (always the
// second database), main, then the attached ones as they were attached.
std::vector<const char*> searchOrder(sqlite3* db) {
    std::vector<const char*> names;
    for (int i = 0; const char* name = sqlite3_db_name(db, i); ++i) {
        names.push_back(name);
    }
    if (names.size() >= 2) {
        std::swap(names[0], names[1]);
    }
    return names;
}

}  // namespace

TableVersion::FileStamp TableVersion::stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return {};
    }
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
            static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

TableVersion TableVersion::now(sqlite3* db, std::string_view through) {
    TableVersion version;
    version.through_ = std::string(through);
    version.totalChanges_ = sqlite3_total_changes64(db);
    const int state = sqlite3_txn_state(db, nullptr);
    if (state == SQLITE_TXN_WRITE) {
        version.writing_ =
            sqlite3_get_autocommit(db) != 0 ? Writing::kThisStatement : Writing::kTransaction;
    }
    for (const char* name : searchOrder(db)) {
        const bool temp = std::strcmp(name, kTempSchema) == 0;
        // Nobody but this connection writes its temp schema, and this connection's own writes
        // move the data version as they commit.
        if (!temp && sqlite3_txn_state(db, name) == SQLITE_TXN_NONE) {
            touch(db, name);
        }
        const auto data = dataVersion(db, name);
        // The temp schema has no pager until something is stored there.
        if (!data && !temp) {
            version.known_ = false;
        }
        // sqlite3_deserialize replaces a database whole, with a pager whose counters start
        // afresh, and nothing else shows that it did: a database in memory that it may have made
        // is read afresh by every statement (it costs no file access).
        if (!temp && isDeserialized(db, name)) {
            version.known_ = false;
        }
        const char* file = sqlite3_db_filename(db, name);
        Schema schema{name, file != nullptr ? file : "", data.value_or(0), {}, {}};
        if (!schema.file.empty()) {
            schema.database = stampOf(schema.file);
            schema.log = stampOf(schema.file + "-wal");
        }
        version.schemas_.push_back(std::move(schema));
        if (through == name) {
            break;
        }
    }
    return version;
}

}  // namespace trellium::sql_functions
