/*
 * Decides whether a table file may be opened through SQLite's immutable mode, and builds the URI
 * for doing so. The choice rests on the file's side files, its mount and its header. An immutable
 * open takes no locks and looks for no changes, so stampOf gives the caller a value to compare
 * before and after reading.
 */
#include "trellium/days_off/table/read_only_folder.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cctype>
#include <cstdio>
#include <fstream>

namespace trellium::days_off {

namespace {

std::filesystem::path beside(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path side = path;
    side += suffix;
    return side;
}

bool isThere(const std::filesystem::path& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link of that name counts as there.
    return ::lstat(path.c_str(), &st) == 0;
}

// The file format's header says so: its bytes 18 and 19, the versions a reader and a writer need,
// are 2 in WAL mode.
bool inWalMode(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[20] = {};
    return file.read(header, sizeof header) && header[18] == 2 && header[19] == 2;
}

bool folderTakesNoFile(const std::filesystem::path& path) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    struct statvfs fs {};
    // Asks about the mount, not permissions: in a folder merely closed to this user, another user
    // could still write the file during an immutable read.
    return ::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

}  // namespace

std::optional<FileStamp> stampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return FileStamp{
        static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
        static_cast<long long>(st.st_size),
        static_cast<long long>(st.st_ctim.tv_sec) * 1'000'000'000LL + st.st_ctim.tv_nsec,
        isThere(beside(path, "-wal"))};
}

ReadOnlyFolder readOnlyFolder(const std::filesystem::path& path, std::string& why) {
    if (isThere(beside(path, "-shm")) || !folderTakesNoFile(path) || !inWalMode(path)) {
        return ReadOnlyFolder::kNotSo;
    }
    // The log may hold commits not yet in the main file. An immutable open ignores it and would
    // silently show older rows, so this case is refused with a reason.
    if (isThere(beside(path, "-wal"))) {
        why = "it is in WAL mode in a folder that cannot be written to, and its log " +
              beside(path, "-wal").filename().string() + " cannot be read without " +
              beside(path, "-shm").filename().string() + ", which is not there";
        return ReadOnlyFolder::kRefused;
    }
    return ReadOnlyFolder::kImmutable;
}

std::string immutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        const auto byte = static_cast<unsigned char>(c);
        // A bare '?' or '#' would end the path within the URI, and '%' would start an escape; a
        // space becomes %20. The unsigned byte keeps isalnum defined for non-ASCII characters.
        if (std::isalnum(byte) != 0 || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace trellium::days_off
