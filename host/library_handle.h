// Opening a library of the system by its name at run time, for one calculation.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/host_services.h"
#include "trellium/library.h"

namespace trellium::host {

// A caller's local handle on a library opened by name ("Trellium" is libTrellium.so). The library
// is looked for in the running program's own directory and then in the build tree, never in the
// working directory, which may be a shared folder holding the days-off table. Closing the handle,
// or letting it end, releases the library and everything it holds.
class LibraryHandle {
  public:
    LibraryHandle() = default;
    ~LibraryHandle() { close(); }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    // True when the library of that name is now open and answers through host. A missing
    // library, one that lacks an entry point, or one built for another interface version is a
    // failed open: false, with the reason in error(); the caller shows its own box.
    bool open(std::string_view name, HostServices& host);
    // As open(name, host), looking only in the given directories, in order.
    bool open(std::string_view name, HostServices& host,
              const std::vector<std::filesystem::path>& directories);
    void close();

    bool isOpen() const { return library_ != nullptr; }
    Library* operator->() const { return library_.get(); }
    Library& operator*() const { return *library_; }
    // Why the last open failed.
    const std::string& error() const { return error_; }

    // Where open(name, host) looks: the program's directory, then the build tree.
    static std::vector<std::filesystem::path> defaultDirectories();

  private:
    void* module_ = nullptr;
    std::unique_ptr<Library> library_;
    std::string error_;
};

}  // namespace trellium::host
