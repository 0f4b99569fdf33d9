#include "module_library.h"

#include "trellium/functions/extension_library.h"

#ifndef TRELLIUM_PG_RELATIVE_LIBRARY_DIR
#define TRELLIUM_PG_RELATIVE_LIBRARY_DIR "../../../trellium"
#endif

namespace trellium::pg {

namespace {

// Never destroyed: the server process ends without closing it, while snapshots of it may still
// be held.
work_day_functions::ExtensionLibrary& opened() {
    static auto* library = new work_day_functions::ExtensionLibrary;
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
    auto& library = opened();
    if (!library.handle.isOpen() && !library.open(directories(), why)) {
        return nullptr;
    }
    return &*library.handle;
}

work_day_functions::BoxRecorder& moduleBoxes() {
    return opened().boxes;
}

}  // namespace trellium::pg
