// A connection of the test's own with the work-day functions loaded into it, as any program
// loads the extension: sqlite3_load_extension() on the built file, which opens the library beside
// it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace trellium::testing {

using Value = std::optional<std::string>;  // a value as text; nullopt for NULL
using ResultRows = std::vector<std::vector<Value>>;

class Session {
  public:
    explicit Session(const std::string& path = ":memory:") {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
            return;
        }
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
        char* error = nullptr;
        if (sqlite3_load_extension(db_, TRELLIUM_SQL_EXTENSION, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << "cannot load the extension: " << (error != nullptr ? error : "");
        }
        sqlite3_free(error);
    }
    ~Session() {
        // The functions leave no statement of their own behind, or this close would fail.
        EXPECT_EQ(sqlite3_close(db_), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    sqlite3* get() const { return db_; }

    // Runs statements that return no rows.
    void run(const std::string& sql) const {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : "");
        sqlite3_free(error);
    }

    // The rows of one query; an error fails the test.
    ResultRows rows(const std::string& sql) const {
        std::string error;
        ResultRows result = query(sql, error);
        EXPECT_EQ(error, "") << sql;
        return result;
    }

    // The single value of a query of one row and one column.
    Value value(const std::string& sql) const {
        const ResultRows result = rows(sql);
        if (result.size() != 1 || result[0].size() != 1) {
            ADD_FAILURE() << sql << " gave " << result.size() << " rows";
            return std::nullopt;
        }
        return result[0][0];
    }

    // The error message of a query that must fail.
    std::string error(const std::string& sql) const {
        std::string error;
        query(sql, error);
        EXPECT_NE(error, "") << sql << " did not fail";
        return error;
    }

  private:
    ResultRows query(const std::string& sql, std::string& error) const {
        ResultRows result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return result;
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<Value> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                row.push_back(text != nullptr ? Value(text) : std::nullopt);
            }
            result.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3* db_ = nullptr;
};

}  // namespace trellium::testing
