// Rows of the days-off table as stored, for the tests of the Days-Off form and its document: a
// row written the way a test writes it, and the rows a table holds, read back through the
// days-off module.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "trellium/days_off/table/reading.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::testing {

// A row of the table as stored; a date is stored as text, a missing value as NULL.
inline days_off::StoredRow stored(std::optional<std::string> date,
                                  std::optional<std::string> description) {
    days_off::StoredRow row;
    if (date) {
        row.date = days_off::StoredValue::text(*date);
    }
    row.description = std::move(description);
    return row;
}

// The rows of the table at path as stored, in table order.
inline std::vector<days_off::StoredRow> storedRowsOf(const std::filesystem::path& path) {
    std::string why;
    days_off::ReadOptions options;
    options.path = path;
    const auto table = days_off::readStoredRows(options, why);
    EXPECT_TRUE(table.has_value()) << why;
    return table ? table->rows : std::vector<days_off::StoredRow>{};
}

// The weekend of the table at path, as every reader reads it.
inline Weekend storedWeekendOf(const std::filesystem::path& path) {
    std::string why;
    days_off::ReadOptions options;
    options.path = path;
    const auto table = days_off::readStoredRows(options, why);
    EXPECT_TRUE(table.has_value()) << why;
    return table ? table->weekend : Weekend{};
}

}  // namespace trellium::testing
