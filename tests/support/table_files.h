// Reading back what a test wrote: the rows of DAYS-OFF.DB as stored, a file's bytes and mode,
// and the names in a folder.
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace trellium::testing {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The rows of the table "DAYS-OFF" in table order, NULL as "<NULL>", read with SQLite itself.
inline Rows storedRows(const std::filesystem::path& path) {
    Rows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, R"(SELECT "Day-Off Date", "Description" FROM "DAYS-OFF")", -1, &stmt,
                       nullptr);
    while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [stmt](int column) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return t != nullptr ? std::string(t) : std::string("<NULL>");
        };
        rows.emplace_back(text(0), text(1));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline unsigned modeOf(const std::filesystem::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace trellium::testing
