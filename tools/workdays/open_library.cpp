/*
 * Tries the handle once, with the same host serving both the opening and the stop box after a
 * failure.
 */
#include "open_library.h"

namespace trellium::workdays {

bool openTrellium(host::LibraryHandle& handle, HostServices& host) {
    if (handle.open(kLibraryName, host)) {
        return true;
    }
    host.msgStop("Oops...", "Failed to open the library Trellium.");
    return false;
}

}  // namespace trellium::workdays
