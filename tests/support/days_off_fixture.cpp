/*
 * Builds the directory and the days-off database that a test runs against. Making the object moves
 * the whole process into a new temporary directory, and destroying it moves back and deletes that
 * directory. The table writers go through execute(), which opens and closes its own connection, so
 * no handle stays open between calls. leaveHotJournal() needs a table written beforehand, since
 * its child process deletes and refills it.
 */
#include "tests/support/days_off_fixture.h"

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace trellium::testing {

namespace {

// Must run before the handle is closed, because the message text is read from it.
void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

void bindOptional(sqlite3_stmt* stmt, int index, const std::optional<std::string>& value) {
    if (value) {
        sqlite3_bind_text(stmt, index, value->data(), static_cast<int>(value->size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

}  // namespace

WorkingDirectory::WorkingDirectory() : previous_(std::filesystem::current_path()) {
    // mkdtemp overwrites the six X's in this string, so dir_ can take its value only after the
    // call.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "trellium-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    dir_ = pattern;
    std::filesystem::current_path(dir_);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ec;
    // Leaves the directory before deleting it; the error_code overloads keep a failure here from
    // throwing out of the destructor.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(dir_, ec);
}

void WorkingDirectory::writeDatabase(const std::string& sql) const {
    std::filesystem::remove(tablePath());
    execute(sql);
}

void WorkingDirectory::execute(const std::string& sql) const {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open(tablePath().c_str(), &db);
    try {
        check(rc, db, "open");
        check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "exec");
    } catch (...) {
        // sqlite3_open usually hands back a handle even when it fails, so that path closes it too.
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void WorkingDirectory::writeTable(const std::vector<Row>& rows) const {
    writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);)");
    sqlite3* db = nullptr;
    sqlite3_open(tablePath().c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    // One transaction spares a commit for each row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, R"(INSERT INTO "DAYS-OFF" VALUES (?1, ?2))", -1, &stmt, nullptr);
    for (const auto& row : rows) {
        bindOptional(stmt, 1, row.date);
        bindOptional(stmt, 2, row.description);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void WorkingDirectory::leaveHotJournal() const {
    const pid_t child = fork();
    // The child dies by SIGKILL inside the open transaction, so SQLite can neither roll back nor
    // delete the journal. 4000 rows of 200 characters, about 800 KB, far outgrow a two-page cache.
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(tablePath().c_str(), &db);
        // A cache of a few pages spills the changes into the file before the commit.
        sqlite3_exec(db,
                     R"(PRAGMA cache_size = 2; BEGIN; DELETE FROM "DAYS-OFF";
                        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
                        INSERT INTO "DAYS-OFF" SELECT '2001-01-01', printf('%0200d', i) FROM n;)",
                     nullptr, nullptr, nullptr);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that reached _exit(1) was not signalled and is rejected here.
    if (!WIFSIGNALED(status) || !std::filesystem::exists(dir_ / "DAYS-OFF.DB-journal")) {
        throw std::runtime_error("the killed writer left no journal");
    }
}

void WorkingDirectory::writeBytes(const std::string& bytes) const {
    std::ofstream out(tablePath(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace trellium::testing
