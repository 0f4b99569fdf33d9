// Whole files read and written by the days-off commands, with every failure to read or write
// noticed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trellium::workdays {

// The bytes of the file, which must be a regular one of at most text::kLargestTextFile bytes
// (text_file.h of the text rules); nullopt with the reason in `why` when it cannot be read to its
// end.
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& why);

// Makes the file hold exactly the text, or leaves it as it was. The text goes to a temporary
// file in the same folder, which is renamed into place only when every byte has been written and
// flushed to the disk, so a full disk leaves the old file, never a part of the new one. A file
// that is there keeps its permissions; a new one gets those the umask allows. A symbolic link is
// written through. A file that is not a regular one (a device such as /dev/full, a pipe) cannot
// be renamed over and is written directly. false with the reason in `why` on any failure.
[[nodiscard]] bool replaceFile(const std::filesystem::path& path, std::string_view text,
                               std::string& why);

}  // namespace trellium::workdays
