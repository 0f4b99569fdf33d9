// A work-day library built for an interface version other than the client's, which the client
// must refuse to open.
#include "trellium/entry.h"

extern "C" int trellium_interface_version() {
    return trellium::kInterfaceVersion - 1;
}

extern "C" trellium::Library* trellium_open_library(int, trellium::HostServices*) {
    return nullptr;
}
