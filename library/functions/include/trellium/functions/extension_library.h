// The work-day library as a database extension holds it: opened by name from the folders of the
// installation that holds the extension, with the boxes it shows kept in a recorder that outlives
// it, so that a box becomes the error of the call that showed it. The SQLite and the PostgreSQL
// extension open it this one way.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "trellium/functions/work_day_functions.h"
#include "trellium/library_handle.h"

namespace trellium::work_day_functions {

struct ExtensionLibrary {
    BoxRecorder boxes;  // declared first: it outlives the library that shows boxes through it
    LibraryHandle handle;

    // Opens the library from the first of the folders that holds it. False, with the box the
    // library gave or kLibraryOpenFailedText and the loader's reason in `why` ("... (reason)").
    // The boxes are cleared either way.
    bool open(const std::vector<std::filesystem::path>& folders, std::string& why);
};

}  // namespace trellium::work_day_functions
