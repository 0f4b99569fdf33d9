// The SQLite that the extension itself is linked with, to be told apart from the one loading it.
#pragma once

namespace trellium::sql_functions {

// The address of sqlite3_libversion_number in the SQLite library the extension is linked with.
const void* linkedSqlite();

}  // namespace trellium::sql_functions
