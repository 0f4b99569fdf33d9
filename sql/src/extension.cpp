// The entry point of the loadable extension libtrellium_sql.so: `.load libtrellium_sql` in the
// sqlite3 shell, or sqlite3_load_extension() in a program, registers the SQL work-day functions on
// that connection.
#include <sqlite3ext.h>

#include <memory>
#include <string>

#include "connection_library.h"
#include "functions.h"
#include "linked_sqlite.h"

SQLITE_EXTENSION_INIT1

namespace {

// Hands an error message to SQLite, which frees it.
int failWith(char** message, const std::string& text) {
    if (message != nullptr) {
        *message = sqlite3_mprintf("%s", text.c_str());
    }
    return SQLITE_ERROR;
}

}  // namespace

// The name SQLite derives from the file name libtrellium_sql.so.
extern "C" __attribute__((visibility("default"))) int sqlite3_trelliumsql_init(
    sqlite3* db, char** message, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    using namespace trellium::sql_functions;
    // The days-off module reads through the SQLite this file is linked with; handing it a
    // connection of another copy of SQLite (one built into the loading program) would corrupt
    // both.
    if (reinterpret_cast<const void*>(api->libversion_number) != linkedSqlite()) {
        return failWith(message,
                        "libtrellium_sql works only in programs that use the system's SQLite "
                        "library (libsqlite3.so.0), and this one has its own copy.");
    }
    std::string why;
    std::shared_ptr<ConnectionLibrary> library =
        ConnectionLibrary::open(reinterpret_cast<const void*>(&sqlite3_trelliumsql_init), why);
    if (!library) {
        return failWith(message, why);
    }
    const int rc = registerFunctions(db, library);
    if (rc != SQLITE_OK) {
        return failWith(message, std::string("the work-day functions could not be registered: ") +
                                     sqlite3_errmsg(db));
    }
    return SQLITE_OK;
}
