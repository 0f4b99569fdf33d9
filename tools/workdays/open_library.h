// Opening the work-day library by its name, as the forms do.
#pragma once

#include "library_handle.h"
#include "trellium/host_services.h"

namespace trellium::workdays {

inline constexpr const char* kLibraryName = "Trellium";

// Opens the library "Trellium" into the handle; when that fails, shows the forms' stop box
// "Failed to open the library Trellium." and answers false.
bool openTrellium(host::LibraryHandle& handle, HostServices& host);

}  // namespace trellium::workdays
