// RAII for the two SQLite handles: a connection closes itself and a statement finalizes itself
// when it ends, on every path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace trellium::days_off::sql {

// A name in double quotes, as SQL names a table or a schema whatever it holds: a quote inside is
// doubled.
std::string quotedName(std::string_view name);

class Connection {
  public:
    Connection() = default;
    // Takes over an open handle (or the half-open one sqlite3_open_v2 leaves after a failure).
    explicit Connection(sqlite3* db) : db_(db) {}
    ~Connection();
    Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }

    // Runs statements that return no rows; the SQLite result code.
    [[nodiscard]] int exec(const char* sql);
    // The message of the last failure on this connection.
    std::string errorMessage() const;
    // Closes the connection now; the result code, which tells whether everything was released.
    [[nodiscard]] int close();

  private:
    sqlite3* db_ = nullptr;
};

class Statement {
  public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Prepares the SQL on the connection; the SQLite result code. The second takes a connection
    // that someone else opened and owns.
    [[nodiscard]] int prepare(Connection& db, const char* sql);
    [[nodiscard]] int prepare(sqlite3* db, const char* sql);
    // The handle, for the SQLite calls this class does not wrap.
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    [[nodiscard]] int step();
    void reset();

    [[nodiscard]] bool bindText(int index, std::string_view text);
    [[nodiscard]] bool bindBlob(int index, std::string_view bytes);
    [[nodiscard]] bool bindInteger(int index, std::int64_t value);
    [[nodiscard]] bool bindReal(int index, double value);
    [[nodiscard]] bool bindNull(int index);

    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int columnType(int column) const;
    // The column as text, every byte of it (a NUL inside included); empty for NULL.
    std::string_view columnText(int column) const;
    // The column as text, or nullopt for NULL.
    std::optional<std::string_view> columnTextOrNull(int column) const;
    std::string_view columnBlob(int column) const;
    std::int64_t columnInteger(int column) const;
    double columnReal(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace trellium::days_off::sql
