// The exported entry points of the shared library Trellium, as a loader finds them by name.
#pragma once

#include "trellium/host_services.h"
#include "trellium/library.h"

namespace trellium {

// Changes whenever the Library interface changes; a loader refuses a library of another version.
inline constexpr int kInterfaceVersion = 6;

inline constexpr const char* kVersionEntryName = "trellium_interface_version";
inline constexpr const char* kOpenEntryName = "trellium_open_library";

// The interface version the library was built with.
using InterfaceVersionFn = int (*)();
// A new library object that shows its boxes through host, or nullptr when version is not the
// library's own. The caller owns the object and deletes it to close the library.
using OpenLibraryFn = Library* (*)(int version, HostServices* host);

}  // namespace trellium
