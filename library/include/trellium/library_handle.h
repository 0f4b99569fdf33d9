// The client side of the work-day library: opening a library of the system by its name at run
// time, for one calculation. Every program, the forms, the command-line tool and the SQL
// functions open the library through this and nothing else.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/host_services.h"
#include "trellium/library.h"

namespace trellium {

// The work-day library's name: the file libTrellium.so.
inline constexpr const char* kLibraryName = "Trellium";
// What a caller shows, under "Oops...", when the library cannot be opened.
inline constexpr const char* kLibraryOpenFailedText = "Failed to open the library Trellium.";

// A caller's local handle on a library opened by name ("Trellium" is libTrellium.so).
//
// Where the library is looked for: beside the running program, then in the library folder of an
// installation, found from the program's own location (bin/../lib/x86_64-linux-gnu/trellium on
// amd64, the folder named by the multiarch triplet). Never in the
// working directory, which may be a shared folder holding the days-off table, and never at a path
// fixed when the program was built. A library file that others may write to (every user, or a
// group that holds other users than its owner), or that belongs to another user than root or the
// one running the program, is refused: loading it would run that user's code. So is one in a
// folder, or below one, that such others may write to, unless only the owner of a name may remove
// it there (the sticky bit). Closing the handle, or letting it end, releases the library and
// everything it holds.
class LibraryHandle {
  public:
    LibraryHandle() = default;
    ~LibraryHandle() { close(); }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    // True when the library of that name is now open and answers through host. A missing
    // library, a refused file, one that lacks an entry point, or one built for another interface
    // version is a failed open: false, with the reason in error(); the caller shows its own box.
    [[nodiscard]] bool open(std::string_view name, HostServices& host);
    // As open(name, host), looking only in the given directories, in order. Relative
    // directories are passed over.
    [[nodiscard]] bool open(std::string_view name, HostServices& host,
                            const std::vector<std::filesystem::path>& directories);
    void close();

    bool isOpen() const { return library_ != nullptr; }
    Library* operator->() const { return library_.get(); }
    Library& operator*() const { return *library_; }
    // Why the last open failed, naming the path that was refused where one was.
    const std::string& error() const { return error_; }

    // Where open(name, host) looks: the program's directory, then the installation's library
    // folder beside it.
    static std::vector<std::filesystem::path> defaultDirectories();
    // The directories for a library that is itself loaded into some program (the SQL functions):
    // beside the loaded file that holds `address`, then its installation's library folder.
    static std::vector<std::filesystem::path> directoriesBeside(const void* address);

  private:
    void* module_ = nullptr;
    std::unique_ptr<Library> library_;
    std::string error_;
};

// Where a caller opens the library from; tests point it elsewhere.
struct LibraryLocation {
    std::string name = kLibraryName;
    // nullopt: LibraryHandle::defaultDirectories().
    std::optional<std::vector<std::filesystem::path>> directories;
};

// Opens the work-day library into the handle. When that fails, shows the stop box "Failed to open
// the library Trellium." under "Oops..." and answers false.
[[nodiscard]] bool openTrellium(LibraryHandle& handle, HostServices& host,
                                const LibraryLocation& location = {});

}  // namespace trellium
