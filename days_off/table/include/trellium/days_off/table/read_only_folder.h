// A table in WAL mode in a folder that nobody can write to through this mount (a read-only mount,
// a CD): SQLite reads such a table through the index of its write-ahead log, the file "-shm" beside
// it, and when that is not there and cannot be made, it cannot open the table at all. Such a table
// is read instead as an unchanging file ("immutable", without SQLite's locks), which is safe when
// nothing is waiting in its log and the file does not change while it is read:
//
// - A log that holds changes ("-wal" of any size) cannot be read without its index: the table is
//   refused, saying so, rather than read without those changes.
// - The file may still be written by another program through another mount, so every read is
//   followed by a look at the file: when it has changed, or a log has appeared, the read fails.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace trellium::days_off {

// What the file system says of the file, enough to tell that it was written.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long changedNs = 0;
    bool logBeside = false;  // a "-wal" of any size is there
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The file's stamp, or nullopt when it cannot be looked at.
std::optional<FileStamp> stampOf(const std::filesystem::path& path);

enum class ReadOnlyFolder {
    kNotSo,      // SQLite opens the table as it is, or fails for another reason
    kImmutable,  // a table in WAL mode without a log or its index, in a folder that takes no file
    kRefused,    // the same with changes waiting in its log; `why` says so
};

// Which the table at the path is, once SQLite has failed to open it.
ReadOnlyFolder readOnlyFolder(const std::filesystem::path& path, std::string& why);

// The name under which SQLite opens the file as an unchanging one: a URI, every byte of the path
// that is no plain letter, digit or one of "/._-~" written as %XX.
std::string immutableUri(const std::filesystem::path& path);

}  // namespace trellium::days_off
