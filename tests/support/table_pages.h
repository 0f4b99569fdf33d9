// Damage that a test does to the pages of a days-off table on purpose, as a failing disk or a
// stray write would leave them: which pages hold what, and writing over them.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/days_off_fixture.h"
#include "trellium/calendar/date.h"
#include "trellium/calendar/weekend.h"

namespace trellium::testing {

inline constexpr std::streamoff kPageSize = 4096;

// The page numbers of the leaves of a table or an index, in the order of its keys, as SQLite's
// dbstat table gives them.
inline std::vector<long> leafPages(const std::filesystem::path& path, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::vector<long> pages;
    const int rc = sqlite3_prepare_v2(
        db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path", -1,
        &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            pages.push_back(sqlite3_column_int(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("the pages of " + name + " cannot be listed");
    }
    return pages;
}

inline std::string readPage(const std::filesystem::path& path, long page) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(kPageSize), '\0');
    in.seekg((page - 1) * kPageSize);
    in.read(bytes.data(), kPageSize);
    if (!in) {
        throw std::runtime_error("page " + std::to_string(page) + " cannot be read");
    }
    return bytes;
}

inline void writePage(const std::filesystem::path& path, long page, const std::string& bytes) {
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp((page - 1) * kPageSize);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("page " + std::to_string(page) + " cannot be written");
    }
}

// Replaces the first `from` on any of the pages with `to`, of the same length; whether there was
// one.
inline bool replaceOnPages(const std::filesystem::path& path, const std::vector<long>& pages,
                           const std::string& from, const std::string& to) {
    for (const long page : pages) {
        std::string bytes = readPage(path, page);
        if (const auto at = bytes.find(from); at != std::string::npos) {
            bytes.replace(at, from.size(), to);
            writePage(path, page, bytes);
            return true;
        }
    }
    return false;
}

// A table with an index on the date whose pages a test can damage: 3,000 weekdays off, every
// third day from 1/2/1995. Gives the date of its middle row.
inline std::string writeIndexedTable(WorkingDirectory& dir) {
    std::vector<Row> rows;
    for (Date d = *dateFromIsoText("1995-01-02"); rows.size() < 3000; d = d + 3) {
        if (!Weekend{}.holds(d)) {
            rows.push_back({d.isoText(), "Closure " + std::to_string(rows.size())});
        }
    }
    dir.writeTable(rows);
    dir.execute(R"(CREATE INDEX "DAYS-OFF by date" ON "DAYS-OFF" ("Day-Off Date"))");
    return *rows[rows.size() / 2].date;
}

}  // namespace trellium::testing
