#include "trellium/library_handle.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>

#include "trellium/client/loaded_module.h"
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

// Whether an account other than the owner's has the group as its primary group, or whether that
// cannot be told: the accounts are walked one caller at a time, the database being one cursor.
bool othersHaveAsPrimaryGroup(uid_t owner, gid_t group) {
    static std::mutex walking;
    const std::lock_guard lock(walking);
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    bool others = false;
    ::setpwent();
    for (;;) {
        const int rc = ::getpwent_r(&entry, buffer.data(), buffer.size(), &found);
        if (rc == ENOENT || (rc == 0 && found == nullptr)) {
            break;
        }
        if (rc != 0) {
            others = true;  // an account that cannot be read may be anyone's
            break;
        }
        if (found->pw_gid == group && found->pw_uid != owner) {
            others = true;
            break;
        }
    }
    ::endpwent();
    return others;
}

// Whether the group is its owner's own: the owner's primary group, with no other member, and the
// primary group of no other account. Whoever else is in a group, listed in it or by their own
// primary group, may write what the group may.
bool isOwnersOwnGroup(uid_t owner, gid_t group) {
    std::vector<char> buffer(16384);
    struct passwd user {};
    struct passwd* foundUser = nullptr;
    if (::getpwuid_r(owner, &user, buffer.data(), buffer.size(), &foundUser) != 0 ||
        foundUser == nullptr || user.pw_gid != group) {
        return false;
    }
    const std::string name = user.pw_name;
    std::vector<char> groupBuffer(65536);
    struct group entry {};
    struct group* foundGroup = nullptr;
    if (::getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 ||
        foundGroup == nullptr) {
        return false;
    }
    for (char** member = entry.gr_mem; *member != nullptr; ++member) {
        if (name != *member) {
            return false;
        }
    }
    return !othersHaveAsPrimaryGroup(owner, group);
}

// Why whoever may change the file or folder is someone else than root and the one running the
// program, or "" when nobody else is. As with ssh's strict modes: it belongs to root or to this
// user, and neither every user nor a group of others may write it. A folder that others may
// write but where only the owner of a name may remove or rename it (the sticky bit of /tmp)
// lets nobody change the names in it that are not theirs.
std::string writableByOthers(const struct stat& st) {
    if (st.st_uid != 0 && st.st_uid != ::geteuid()) {
        return "owned by another user (uid " + std::to_string(st.st_uid) + ")";
    }
    if (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
        return {};
    }
    if ((st.st_mode & S_IWOTH) != 0) {
        return "writable by every user";
    }
    if ((st.st_mode & S_IWGRP) != 0 && !isOwnersOwnGroup(st.st_uid, st.st_gid)) {
        return "writable by the group " + std::to_string(st.st_gid) + ", which holds other users";
    }
    return {};
}

// Why a library file must not be loaded, or "" when it may be. Whoever can write the file, or
// put another file in its place, can make this program run their code.
std::string refusal(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) {
        return "not a regular file";
    }
    return writableByOthers(st);
}

// Why a folder on the way to the library file (its real path, opened as `fd`) lets someone else
// put another file in its place, naming the folder; "" when none does.
std::string folderRefusal(int fd) {
    std::error_code ec;
    const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (ec || !file.is_absolute()) {
        return "its folder cannot be told";
    }
    for (fs::path folder = file.parent_path();; folder = folder.parent_path()) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) {
            return "the folder " + folder.string() + " cannot be looked at";
        }
        if (const std::string why = writableByOthers(st); !why.empty()) {
            return "the folder " + folder.string() + " is " + why;
        }
        if (folder == folder.root_path()) {
            return {};
        }
    }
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
    // Gives the descriptor up: it stays open.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// The name a file is loaded under: that of the descriptor it was checked through.
std::string pinnedName(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// The library files that handles hold. The loader knows a loaded object by the names it was
// opened under and answers a later dlopen of such a name with that object, without looking at the
// file. A load under "/proc/self/fd/N" therefore keeps descriptor N open as long as the object is
// loaded: while it is, no other file can get the number, and with it the name. Handles on the same
// file share one load and its descriptor, so that the object never has a second such name.
struct LoadedFile {
    dev_t device;
    ino_t inode;
    int fd;
    void* module;
    int handles;
};

std::mutex loadedMutex;
// Made by the first load and gone with the last release, never by the end of the program: a
// handle may end after the static objects. A pointer, which needs no destruction, stays good to
// the very end, and a process (or an unloaded extension) that holds no library holds no table.
std::vector<LoadedFile>* loadedFiles = nullptr;

// The module of the checked file open as `file`: the load another handle holds of the same file,
// or a new one, which then keeps the descriptor. nullptr, with the loader's reason in why, when the
// file cannot be loaded.
void* acquire(Descriptor& file, const struct stat& st, std::string& why) {
    const std::lock_guard lock(loadedMutex);
    if (loadedFiles == nullptr) {
        loadedFiles = new std::vector<LoadedFile>;
    }
    for (auto& loaded : *loadedFiles) {
        if (loaded.device == st.st_dev && loaded.inode == st.st_ino) {
            ++loaded.handles;
            return loaded.module;
        }
    }
    void* module = ::dlopen(pinnedName(file.get()).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = ::dlerror();
        why = error != nullptr ? error : "cannot be loaded";
        return nullptr;
    }
    loadedFiles->push_back({st.st_dev, st.st_ino, file.release(), module, 1});
    return module;
}

void release(void* module) {
    const std::lock_guard lock(loadedMutex);
    if (loadedFiles == nullptr) {
        return;
    }
    const auto loaded = std::find_if(loadedFiles->begin(), loadedFiles->end(),
                                     [module](const LoadedFile& f) { return f.module == module; });
    if (loaded == loadedFiles->end() || --loaded->handles > 0) {
        return;
    }
    ::dlclose(module);
    // Other code in the process (another copy of this client, inside a loaded extension) may have
    // loaded the same file and still hold it, under this name too. Then the descriptor stays open
    // for good, so that the name never comes to mean another file.
    const std::string pinned = pinnedName(loaded->fd);
    if (void* still = ::dlopen(pinned.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        ::dlclose(still);
    } else {
        ::close(loaded->fd);
    }
    loadedFiles->erase(loaded);
    if (loadedFiles->empty()) {
        delete loadedFiles;
        loadedFiles = nullptr;
    }
}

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

namespace {

// The module of lib<name>.so from the first of the directories that holds it, checked and loaded
// as the class comment of LibraryHandle says; nullptr, with the reason in error, when there is
// none or it is refused or cannot be loaded.
void* loadChecked(std::string_view name, const std::vector<fs::path>& directories,
                  std::string& error) {
    if (!isPlainName(name)) {
        error = "not a library name";
        return nullptr;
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
        if (std::string why = refusal(st);
            !why.empty() || !(why = folderRefusal(file.get())).empty()) {
            error = "refused " + path.string() + ": " + why;
            return nullptr;
        }
        std::string why;
        void* module = acquire(file, st, why);
        if (module == nullptr) {
            error = path.string() + ": " + why;
        }
        return module;
    }
    error = fileName + " not found" + (looked.empty() ? "" : " (looked for " + looked + ")");
    return nullptr;
}

}  // namespace

bool LibraryHandle::open(std::string_view name, HostServices& host,
                         const std::vector<fs::path>& directories) {
    close();
    error_.clear();
    module_ = loadChecked(name, directories, error_);
    if (module_ == nullptr) {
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
        release(module_);
        module_ = nullptr;
        return false;
    }
    return true;
}

void LibraryHandle::close() {
    library_.reset();
    if (module_ != nullptr) {
        release(module_);
        module_ = nullptr;
    }
}

LoadedModule::~LoadedModule() {
    if (module_ != nullptr) {
        release(module_);
    }
}

bool LoadedModule::open(std::string_view name) {
    if (module_ == nullptr) {
        error_.clear();
        module_ = loadChecked(name, LibraryHandle::defaultDirectories(), error_);
    }
    return module_ != nullptr;
}

void* LoadedModule::entry(const char* name) const {
    return module_ != nullptr ? ::dlsym(module_, name) : nullptr;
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
