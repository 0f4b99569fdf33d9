// The work-day library as the PostgreSQL module uses it: opened by name once in a server
// process, the first time a function needs it, from beside the module or from the library
// folder of the installation that holds it, and kept open until the process ends. Only its
// snapshots answer (Library::snapshotOf): nothing in the server reads DAYS-OFF.DB.
#pragma once

#include <string>

#include "trellium/functions/work_day_functions.h"
#include "trellium/library.h"

namespace trellium::pg {

// The library; nullptr, with the reason in `why`, when it cannot be opened (it is tried again at
// the next call).
Library* moduleLibrary(std::string& why);
// Where the library and its snapshots show their boxes.
work_day_functions::BoxRecorder& moduleBoxes();

}  // namespace trellium::pg
