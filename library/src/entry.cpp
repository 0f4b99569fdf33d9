// The exported entry points: the only symbols a loader sees.
#include "trellium/entry.h"

#include <new>
#include <type_traits>

#include "library_impl.h"

extern "C" {

__attribute__((visibility("default"))) int trellium_interface_version() {
    return trellium::kInterfaceVersion;
}

__attribute__((visibility("default"))) trellium::Library* trellium_open_library(
    int version, trellium::HostServices* host) {
    if (version != trellium::kInterfaceVersion || host == nullptr) {
        return nullptr;
    }
    return new (std::nothrow) trellium::detail::LibraryImpl(*host);
}
}

// The loader finds the entry points by these names and calls them through these types.
static_assert(std::is_same_v<decltype(&trellium_open_library), trellium::OpenLibraryFn>);
static_assert(std::is_same_v<decltype(&trellium_interface_version), trellium::InterfaceVersionFn>);
