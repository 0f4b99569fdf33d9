// Reading a whole file that a user names: a file of days off to import, a rules file. Only a
// regular file is read, and only up to kLargestTextFile bytes: a FIFO would block the reader
// until someone writes to it, and a device such as /dev/zero would feed it bytes without end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace trellium::text {

// The most bytes such a file may hold: far more than any calendar or table of days off.
inline constexpr std::size_t kLargestTextFile = std::size_t{256} << 20;

// The bytes of the file; nullopt with the reason in `why` ("is a folder, not a file", "is not a
// regular file (a FIFO, a device or a socket)", "is larger than 256 MiB, ...", or the system's
// words) when it cannot be read whole.
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& why);

}  // namespace trellium::text
