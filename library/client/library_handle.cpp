#include "trellium/library_handle.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "trellium/entry.h"

#ifndef TRELLIUM_RELATIVE_LIBRARY_DIR
#define TRELLIUM_RELATIVE_LIBRARY_DIR "../lib/trellium"
#endif

namespace trellium {

namespace {

namespace fs = std::filesystem;

// A library name is a plain word: it becomes part of a file name and must never reach another
// directory.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

// The folder itself, then the installation's library folder relative to it.
std::vector<fs::path> searchFrom(const fs::path& dir) {
    if (dir.empty()) {
        return {};
    }
    return {dir, (dir / TRELLIUM_RELATIVE_LIBRARY_DIR).lexically_normal()};
}

// Why a library file must not be loaded, or "" when it may be. Whoever can write the file can
// make this program run their code.
std::string refusal(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) {
        return "not a regular file";
    }
    if ((st.st_mode & S_IWOTH) != 0) {
        return "writable by every user";
    }
    if (st.st_uid != 0 && st.st_uid != ::geteuid()) {
        return "owned by another user (uid " + std::to_string(st.st_uid) + ")";
    }
    return {};
}

// A file descriptor closed at the end of its scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::vector<fs::path> LibraryHandle::defaultDirectories() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::vector<fs::path>{} : searchFrom(exe.parent_path());
}

std::vector<fs::path> LibraryHandle::directoriesBeside(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code ec;
    const fs::path file = fs::canonical(info.dli_fname, ec);
    return ec ? std::vector<fs::path>{} : searchFrom(file.parent_path());
}

bool LibraryHandle::open(std::string_view name, HostServices& host) {
    return open(name, host, defaultDirectories());
}

bool LibraryHandle::open(std::string_view name, HostServices& host,
                         const std::vector<fs::path>& directories) {
    close();
    error_.clear();
    if (!isPlainName(name)) {
        error_ = "not a library name";
        return false;
    }
    const std::string fileName = "lib" + std::string(name) + ".so";
    std::string looked;
    for (const auto& dir : directories) {
        // Only absolute directories: a relative one would be read from the working directory.
        if (!dir.is_absolute()) {
            continue;
        }
        const fs::path path = dir / fileName;
        looked += (looked.empty() ? "" : ", ") + path.string();
        Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (file.get() < 0) {
            continue;
        }
        // The checks and the load are made on the same open file, so the file cannot be swapped
        // between the two.
        struct stat st {};
        if (::fstat(file.get(), &st) != 0) {
            continue;
        }
        if (const std::string why = refusal(st); !why.empty()) {
            error_ = "refused " + path.string() + ": " + why;
            return false;
        }
        const std::string pinned = "/proc/self/fd/" + std::to_string(file.get());
        module_ = ::dlopen(pinned.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module_ == nullptr) {
            const char* why = ::dlerror();
            error_ = path.string() + ": " + (why != nullptr ? why : "cannot be loaded");
            return false;
        }
        break;
    }
    if (module_ == nullptr) {
        error_ = fileName + " not found" + (looked.empty() ? "" : " (looked for " + looked + ")");
        return false;
    }
    auto version = reinterpret_cast<InterfaceVersionFn>(::dlsym(module_, kVersionEntryName));
    auto openLibrary = reinterpret_cast<OpenLibraryFn>(::dlsym(module_, kOpenEntryName));
    if (version == nullptr || openLibrary == nullptr) {
        error_ = "entry point missing";
    } else if (version() != kInterfaceVersion) {
        error_ = "interface version " + std::to_string(version()) + ", expected " +
                 std::to_string(kInterfaceVersion);
    } else {
        library_.reset(openLibrary(kInterfaceVersion, &host));
        if (!library_) {
            error_ = "the library refused to open";
        }
    }
    if (!library_) {
        ::dlclose(module_);
        module_ = nullptr;
        return false;
    }
    return true;
}

void LibraryHandle::close() {
    library_.reset();
    if (module_ != nullptr) {
        ::dlclose(module_);
        module_ = nullptr;
    }
}

bool openTrellium(LibraryHandle& handle, HostServices& host, const LibraryLocation& location) {
    const bool opened = location.directories
                            ? handle.open(location.name, host, *location.directories)
                            : handle.open(location.name, host);
    if (!opened) {
        host.msgStop(kOops, kLibraryOpenFailedText);
    }
    return opened;
}

}  // namespace trellium
