// The SQL functions over the work-day library. Each takes dates as text YYYY-MM-DD and answers
// NULL when an argument is NULL; the days-off table is "DAYS-OFF" as the calling connection
// resolves it (connection_library.h).
#pragma once

#include <sqlite3.h>

#include <memory>

#include "connection_library.h"

namespace trellium::sql_functions {

// Registers every function on db, all answering through library; the SQLite result code.
int registerFunctions(sqlite3* db, const std::shared_ptr<ConnectionLibrary>& library);

}  // namespace trellium::sql_functions
