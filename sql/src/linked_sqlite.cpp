/*
 * Takes a linked function's address without sqlite3ext.h, whose macro would yield the loader's.
 */
#include "linked_sqlite.h"

#include <sqlite3.h>

namespace trellium::sql_functions {

const void* linkedSqlite() {
    return reinterpret_cast<const void*>(&sqlite3_libversion_number);
}

}  // namespace trellium::sql_functions
