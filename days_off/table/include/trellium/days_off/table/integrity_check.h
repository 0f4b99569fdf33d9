// SQLite's own look at every page of the file: whether its tables and indexes agree with
// themselves and with each other. A file can read without an error and still be damaged (an
// index page copied over another, a date changed in a table but not in its index), and then each
// question gets the answer of the one read path, which may not be what was written; this is how a
// user learns of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "trellium/days_off/table/reading.h"

namespace trellium::days_off {

struct IntegrityReport {
    // What SQLite found wrong, at most kIntegrityProblemsShown of it; empty for a sound file.
    std::vector<std::string> problems;
    // Whether it found more than those.
    bool more = false;
};

inline constexpr int kIntegrityProblemsShown = 10;

// The integrity check of the table's file, bounded by kIntegrityCheckLimit; nullopt with the
// reason in `why` when it cannot be opened or the check cannot run to its end (one that runs past
// its limit says so: the file was not checked to its end).
std::optional<IntegrityReport> checkIntegrity(
    const std::filesystem::path& path, std::string& why,
    std::chrono::milliseconds limit = kIntegrityCheckLimit);

}  // namespace trellium::days_off
