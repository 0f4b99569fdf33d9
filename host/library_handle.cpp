/*
 * Finds a shared library by its plain name, loads it, and gets from its entry points the Library
 * object that the handle then serves. The search takes the first absolute directory holding the
 * file. After open returns, module_ and library_ are either both set or both null, and a failure
 * leaves its reason in error_.
 */
#include "library_handle.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "trellium/entry.h"

namespace trellium::host {

namespace {

// A library name is a plain word: it becomes part of a file name and must never reach another
// directory.
bool isPlainName(std::string_view name) {
    // Dots and slashes fail the test, so "../x" is refused. The cast is needed because isalnum is
    // undefined for a negative char.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

std::filesystem::path programDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> LibraryHandle::defaultDirectories() {
    std::vector<std::filesystem::path> dirs;
    if (auto dir = programDirectory(); !dir.empty()) {
        dirs.push_back(std::move(dir));
    }
#ifdef TRELLIUM_BUILD_LIBRARY_DIR
    dirs.emplace_back(TRELLIUM_BUILD_LIBRARY_DIR);
#endif
    return dirs;
}

bool LibraryHandle::open(std::string_view name, HostServices& host) {
    return open(name, host, defaultDirectories());
}

bool LibraryHandle::open(std::string_view name, HostServices& host,
                         const std::vector<std::filesystem::path>& directories) {
    // Runs before any check, so even a refused name leaves the handle closed.
    close();
    error_.clear();
    if (!isPlainName(name)) {
        error_ = "not a library name";
        return false;
    }
    const std::string fileName = "lib" + std::string(name) + ".so";
    for (const auto& dir : directories) {
        // Only absolute directories: a relative one would be read from the working directory.
        if (!dir.is_absolute()) {
            continue;
        }
        const auto path = dir / fileName;
        std::error_code ec;
        // With ec, a path that cannot be examined counts as absent instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        // RTLD_NOW makes an unresolved function fail here, not at its first call. A file that
        // fails to load ends the search; later directories are not tried.
        module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module_ == nullptr) {
            const char* why = dlerror();
            error_ = why != nullptr ? why : "cannot be loaded";
            return false;
        }
        break;
    }
    if (module_ == nullptr) {
        error_ = fileName + " not found";
        return false;
    }
    auto version = reinterpret_cast<InterfaceVersionFn>(dlsym(module_, kVersionEntryName));
    auto openLibrary = reinterpret_cast<OpenLibraryFn>(dlsym(module_, kOpenEntryName));
    if (version == nullptr || openLibrary == nullptr) {
        error_ = "entry point missing";
    } else if (version() != kInterfaceVersion) {
        error_ = "interface version " + std::to_string(version()) + ", expected " +
                 std::to_string(kInterfaceVersion);
    } else {
        // Reached only once the versions agree, so no object is made across differing interfaces.
        library_.reset(openLibrary(kInterfaceVersion, &host));
        if (!library_) {
            error_ = "the library refused to open";
        }
    }
    if (!library_) {
        dlclose(module_);
        module_ = nullptr;
        return false;
    }
    return true;
}

void LibraryHandle::close() {
    // The object goes first, since its destructor may run code that dlclose unmaps.
    library_.reset();
    if (module_ != nullptr) {
        dlclose(module_);
        module_ = nullptr;
    }
}

}  // namespace trellium::host
