// The files of the days-off table are regular files or nothing. The table's file and the files
// SQLite keeps beside it (the rollback journal "-journal", the write-ahead log "-wal" and its
// index "-shm", a super-journal a journal names) are opened only when they are regular files: a
// FIFO, a device or a folder of such a name would block the open or feed it endless bytes, so
// every program that reads or writes the table would hang on it.
#pragma once

#include <filesystem>
#include <string>

namespace trellium::days_off {

// Why the file at the path is no regular file ("is a folder, not a file", "is not a regular
// file", or why it cannot be looked at), or "" when it is one.
std::string notRegularFile(const std::filesystem::path& path);

// The first of the files SQLite keeps beside the table at the path that is there but is no
// regular file, named with what it is ("DAYS-OFF.DB-journal beside it is not a regular file"), or
// "" when there is none.
std::string sideFileNotRegular(const std::filesystem::path& path);

// The name of a SQLite VFS that is the default one, except that it refuses to open anything but a
// regular file (SQLITE_CANTOPEN). Registered on first use, for as long as this code is loaded;
// every connection this module opens on the file goes through it.
const char* regularFilesVfs();

}  // namespace trellium::days_off
