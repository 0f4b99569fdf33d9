#include "module_library.h"

#include "trellium/library_handle.h"

#ifndef TRELLIUM_PG_RELATIVE_LIBRARY_DIR
#define TRELLIUM_PG_RELATIVE_LIBRARY_DIR "../../../trellium"
#endif

namespace trellium::pg {

namespace {

struct Opened {
    work_day_functions::BoxRecorder boxes;  // outlives the library that shows boxes through it
    LibraryHandle handle;
};

// Never destroyed: the server process ends without closing it, while snapshots of it may still
// be held.
Opened& opened() {
    static Opened* library = new Opened;
    return *library;
}

// Beside the module (as in a build tree), then the installation's library folder, found from
// the server's module folder.
std::vector<std::filesystem::path> directories() {
    auto dirs = LibraryHandle::directoriesBeside(reinterpret_cast<const void*>(&moduleLibrary));
    if (!dirs.empty()) {
        dirs.insert(dirs.begin() + 1,
                    (dirs.front() / TRELLIUM_PG_RELATIVE_LIBRARY_DIR).lexically_normal());
    }
    return dirs;
}

}  // namespace

Library* moduleLibrary(std::string& why) {
    Opened& library = opened();
    if (library.handle.isOpen()) {
        return &*library.handle;
    }
    if (!openTrellium(library.handle, library.boxes, {kLibraryName, directories()})) {
        why = library.boxes.box().value_or(kLibraryOpenFailedText) + " (" + library.handle.error() +
              ")";
        library.boxes.clear();
        return nullptr;
    }
    library.boxes.clear();
    return &*library.handle;
}

work_day_functions::BoxRecorder& moduleBoxes() {
    return opened().boxes;
}

}  // namespace trellium::pg
