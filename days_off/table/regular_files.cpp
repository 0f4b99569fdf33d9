#include "regular_files.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace trellium::days_off {

namespace {

// A name that is there but names no regular file; a name that is not there may be made.
bool namesOtherThanRegularFile(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && !S_ISREG(st.st_mode);
}

// The VFS this code registered and the default one that does its work. The code may be loaded
// twice into one process (a program and the library it opens), so each copy has a VFS of its own,
// named after its own address.
class Registration {
  public:
    Registration() {
        base_ = sqlite3_vfs_find(nullptr);
        if (base_ == nullptr) {
            return;
        }
        std::snprintf(name_, sizeof name_, "trellium-regular-files-%p",
                      static_cast<const void*>(this));
        vfs_ = *base_;  // every method and its data as the default VFS has them
        vfs_.pNext = nullptr;
        vfs_.zName = name_;
        vfs_.xOpen = &Registration::open;
        registered_ = sqlite3_vfs_register(&vfs_, 0) == SQLITE_OK;
    }
    // When the code is unloaded, SQLite must not keep a VFS that lies in it.
    ~Registration() {
        if (registered_) {
            sqlite3_vfs_unregister(&vfs_);
        }
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    // The VFS's name, or nullptr (the default VFS) when there is none to wrap.
    const char* name() const { return registered_ ? name_ : nullptr; }

  private:
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags);

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    char name_[64] = {};
    bool registered_ = false;

    friend Registration& registration();
};

Registration& registration() {
    static Registration instance;
    return instance;
}

int Registration::open(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags,
                       int* outFlags) {
    // Nothing may call a method of a file whose open failed.
    file->pMethods = nullptr;
    if (name != nullptr) {
        if (namesOtherThanRegularFile(name)) {
            return SQLITE_CANTOPEN;
        }
        // The index of a write-ahead log is opened beside the log without this method, just
        // after the log itself.
        const std::size_t length = std::strlen(name);
        if ((flags & SQLITE_OPEN_WAL) != 0 && length > 4 &&
            std::strcmp(name + length - 4, "-wal") == 0) {
            const std::string index = std::string(name, length - 4) + "-shm";
            if (namesOtherThanRegularFile(index.c_str())) {
                return SQLITE_CANTOPEN;
            }
        }
    }
    sqlite3_vfs* base = registration().base_;
    return base->xOpen(base, name, file, flags, outFlags);
}

}  // namespace

std::string notRegularFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return "is a folder, not a file";
    }
    if (!S_ISREG(st.st_mode)) {
        return "is not a regular file";
    }
    return {};
}

std::string sideFileNotRegular(const std::filesystem::path& path) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = path;
        side += suffix;
        if (namesOtherThanRegularFile(side.c_str())) {
            return side.filename().string() + " beside it " + notRegularFile(side);
        }
    }
    return {};
}

const char* regularFilesVfs() {
    return registration().name();
}

}  // namespace trellium::days_off
