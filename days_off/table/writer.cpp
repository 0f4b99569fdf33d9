#include "trellium/days_off/table/writer.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "regular_files.h"
#include "table.h"
#include "trellium/calendar/names.h"
#include "trellium/days_off/table/limits.h"
#include "trellium/days_off/table/sqlite.h"
#include "trellium/days_off/table/weekend_table.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

namespace fs = std::filesystem;

WriteOutcome failed(std::string why) {
    return {WriteOutcome::Status::kFailed, std::move(why)};
}

// A write that puts a new table into a temporary file beside the table and renames it into place
// leaves that file behind when it is killed: "DAYS-OFF.DB.new-" and six letters or digits. This
// writer makes no such file (it writes through SQLite's own journal), so a regular file of that
// name that belongs to the user running it can only be such a leftover, and is removed.
void removeLeftovers(const fs::path& path) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = path.filename().string() + ".new-";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        bool letters = true;
        for (std::size_t i = prefix.size(); i < name.size(); ++i) {
            letters = letters && std::isalnum(static_cast<unsigned char>(name[i])) != 0;
        }
        struct stat st {};
        if (letters && ::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid()) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

// A file's permissions as `ls -l` shows them, and its owner: "r--r--r--, owner root".
std::string permissionsOf(const struct stat& st) {
    std::string bits = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i) {
        if ((st.st_mode & (0400 >> i)) == 0) {
            bits[static_cast<std::size_t>(i)] = '-';
        }
    }
    passwd entry{};
    passwd* found = nullptr;
    char names[1024];
    const bool named = ::getpwuid_r(st.st_uid, &entry, names, sizeof names, &found) == 0 && found;
    return bits + ", owner " + (named ? std::string(found->pw_name) : std::to_string(st.st_uid));
}

// Why this user cannot write the file or folder at path, in the system's words, with its
// permissions where they are the reason; "" when it can.
std::string whyNotWritable(const fs::path& path) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) {
        return {};
    }
    const int error = errno;
    std::string why = std::strerror(error);
    struct stat st {};
    if (error == EACCES && ::stat(path.c_str(), &st) == 0) {
        why += ": " + permissionsOf(st);
    }
    return why;
}

// The file at path as the system finds it, links followed, and the folder that holds it: SQLite
// writes the file there, and its journal beside it.
fs::path fullPathOf(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::canonical(path, ec);
    return ec ? fs::absolute(path, ec) : full;
}

// Why a table that cannot be made at path is not made: its folder takes no new file, or is gone (a
// working folder removed while the program works in it has no path to name).
std::string notMade(const fs::path& path, int error) {
    const fs::path folder = fullPathOf(path).parent_path();
    if (folder.empty()) {
        return path.filename().string() + " cannot be made: the folder it belongs in, " +
               (path.has_parent_path() ? path.parent_path().string() : "the working folder") +
               ", is gone (" + std::strerror(error) + ")";
    }
    std::string why = std::strerror(error);
    struct stat st {};
    if (error == EACCES && ::stat(folder.c_str(), &st) == 0) {
        why += ": " + permissionsOf(st);
    }
    return path.filename().string() + " cannot be made in the folder " + folder.string() + " (" +
           why + ")";
}

// Whether SQLite's last failure on db was that it found the table read-only, or could not open
// it: then the reason lies with the file or its folder, which readOnlyReason names.
bool failedForAccess(const sql::Connection& db) {
    const int code = sqlite3_extended_errcode(db.get()) & 0xFF;
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN;
}

// Which of the file and its folder this user cannot write, and why: the file itself, or the folder
// in which SQLite keeps the journal that makes a write complete or not at all. SQLite's own words
// (`sqliteWords`) when both can be written.
std::string readOnlyReason(const fs::path& path, const std::string& sqliteWords) {
    const fs::path file = fullPathOf(path);
    if (const std::string why = whyNotWritable(file); !why.empty()) {
        return "the file " + file.string() + " cannot be written (" + why + ")";
    }
    const fs::path folder = file.parent_path();
    if (const std::string why = whyNotWritable(folder); !why.empty()) {
        return "the folder " + folder.string() + " cannot be written to (" + why +
               "), and SQLite keeps its journal there while it writes " + path.filename().string();
    }
    return sqliteWords;
}

bool bind(sql::Statement& insert, int index, const StoredValue& value) {
    switch (value.type) {
        case StoredValue::Type::kNull:
            return insert.bindNull(index);
        case StoredValue::Type::kInteger:
            return insert.bindInteger(index, value.integer);
        case StoredValue::Type::kReal:
            return insert.bindReal(index, value.real);
        case StoredValue::Type::kText:
            return insert.bindText(index, value.bytes);
        case StoredValue::Type::kBlob:
            return insert.bindBlob(index, value.bytes);
    }
    return false;
}

// The rows and the weekend as they stand inside the write transaction, for the comparison with
// what was read.
std::optional<Fingerprint> currentFingerprint(sql::Connection& db, std::string& why) {
    sql::Statement rows;
    if (rows.prepare(db, kAllRowsSql) != SQLITE_OK) {
        why = db.errorMessage();
        return std::nullopt;
    }
    std::vector<StoredRow> stored;
    if (takeRows(rows, stored) != SQLITE_DONE) {
        why = db.errorMessage();
        return std::nullopt;
    }
    const std::optional<Weekend> weekend = readWeekend(db.get(), "main", why);
    if (!weekend) {
        return std::nullopt;
    }
    return fingerprintOf(stored, *weekend);
}

// The first trigger on the table, or "" when it has none (or, with the reason in `why`, when that
// could not be read).
std::string firstTrigger(sql::Connection& db, std::string& why) {
    sql::Statement triggers;
    if (triggers.prepare(db, kTriggersSql) != SQLITE_OK) {
        why = db.errorMessage();
        return {};
    }
    const int rc = triggers.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        why = db.errorMessage();
    }
    return rc == SQLITE_ROW ? std::string(triggers.columnText(0)) : std::string();
}

// Inside the write transaction: "" when the table is there and fit to take the rows (it is made
// when missing), else the reason why not. A table with a trigger is no table the writer can vouch
// for: the trigger runs with every row written, and may change, add or keep back rows, or never
// end.
std::string prepareTable(sql::Connection& db) {
    const TableShape shape = checkTable(db);
    if (shape.check == TableCheck::kMissing) {
        return db.exec(kCreateSql) == SQLITE_OK ? std::string() : db.errorMessage();
    }
    if (shape.check != TableCheck::kTable) {
        return refusalOf(shape, db.get());
    }
    std::string why;
    if (const std::string trigger = firstTrigger(db, why); !trigger.empty()) {
        return "its table \"DAYS-OFF\" has a trigger, " +
               text::inQuotes(text::escapeControls(trigger)) +
               ", which would run with every row written; nothing is written into a table with "
               "triggers";
    }
    return why;
}

// Inside the write transaction: "" when the weekend table is missing or fit to take the weekend,
// else the reason why not, as prepareTable tells of "DAYS-OFF".
std::string prepareWeekendTable(sql::Connection& db) {
    std::string why;
    if (weekendTableIn(db.get(), "main", why) == WeekendTable::kRefused) {
        return why;
    }
    sql::Statement triggers;
    if (triggers.prepare(db,
                         "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = "
                         "'DAYS-OFF WEEKEND' COLLATE NOCASE") != SQLITE_OK) {
        return db.errorMessage();
    }
    const int rc = triggers.step();
    if (rc == SQLITE_ROW) {
        return "its table \"DAYS-OFF WEEKEND\" has a trigger, " +
               text::inQuotes(text::escapeControls(triggers.columnText(0))) +
               ", which would run with every row written; nothing is written into a table with "
               "triggers";
    }
    return rc == SQLITE_DONE ? std::string() : db.errorMessage();
}

// Writes the weekend's days, Monday first, in place of what the weekend table held; the table is
// made when missing.
std::string writeWeekend(sql::Connection& db, Weekend weekend) {
    if (db.exec(kCreateWeekendSql) != SQLITE_OK || db.exec(kDeleteWeekendSql) != SQLITE_OK) {
        return db.errorMessage();
    }
    sql::Statement insert;
    if (insert.prepare(db, kInsertWeekendSql) != SQLITE_OK) {
        return db.errorMessage();
    }
    for (const unsigned day : {1U, 2U, 3U, 4U, 5U, 6U, 0U}) {
        const std::chrono::weekday weekday{day};
        if (!weekend.holds(weekday)) {
            continue;
        }
        if (!insert.bindText(1, weekdayName(weekday)) || insert.step() != SQLITE_DONE) {
            return db.errorMessage();
        }
        insert.reset();
    }
    return {};
}

// Why a row could not be written, when SQLite refused it as too long.
std::string tooLong(const StoredRow& row) {
    return "the row of " + text::inQuotes(text::escapeControls(row.date.shown())) +
           " is longer than the " + std::to_string(kLongestRow) +
           " bytes a row may hold, and no reader would read it";
}

}  // namespace

std::vector<StoredRow> rowsOf(const std::vector<DayOff>& daysOff) {
    std::vector<StoredRow> rows;
    rows.reserve(daysOff.size());
    for (const DayOff& dayOff : daysOff) {
        rows.push_back({StoredValue::text(dayOff.date.isoText()), dayOff.description});
    }
    return rows;
}

namespace {

// What one write puts into the table: its rows, its weekend, or both.
struct TableWrite {
    const std::vector<StoredRow>* rows = nullptr;
    std::optional<Weekend> weekend;
};

// Inside the write transaction: the rows put in place of the table's; "" or why they were not.
std::string writeRows(sql::Connection& db, StatementClock& clock,
                      const std::vector<StoredRow>& rows) {
    clock.start();
    if (db.exec(kDeleteSql) != SQLITE_OK) {
        return db.errorMessage();
    }
    sql::Statement insert;
    if (insert.prepare(db, kInsertSql) != SQLITE_OK) {
        return db.errorMessage();
    }
    for (const StoredRow& row : rows) {
        clock.start();
        const bool bound =
            bind(insert, 1, row.date) &&
            (row.description ? insert.bindText(2, *row.description) : insert.bindNull(2));
        if (!bound || insert.step() != SQLITE_DONE) {
            const bool toolong = sqlite3_errcode(db.get()) == SQLITE_TOOBIG;
            return toolong ? tooLong(row) : db.errorMessage();
        }
        insert.reset();
    }
    return {};
}

// The write made in the file at path, which is there (made empty, when it was missing).
WriteOutcome writeInto(const fs::path& path, const TableWrite& write, const WriteOptions& options) {
    const std::string name = path.filename().string();
    sql::Connection db;
    if (openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db) != SQLITE_OK) {
        return failed("cannot open " + name + " for writing: " + db.errorMessage());
    }
    configure(db, options.busyTimeoutMs);
    // Every statement is bounded as a reader's is.
    StatementClock clock(kStatementLimit);
    clock.watch(db);

    // The write lock first, so that nobody writes between the comparison and the new rows.
    clock.start();
    if (db.exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        const std::string why = "cannot write " + name + ": " + db.errorMessage();
        return failed(failedForAccess(db) ? readOnlyReason(path, why) : why);
    }
    auto abandon = [&db, &name, &path](const std::string& why) {
        const bool access = failedForAccess(db);
        [[maybe_unused]] const int rc = db.exec("ROLLBACK");
        return failed(access ? readOnlyReason(path, name + ": " + why) : name + ": " + why);
    };
    clock.start();
    if (const std::string why = prepareTable(db); !why.empty()) {
        return abandon(why);
    }
    if (write.weekend) {
        clock.start();
        if (const std::string why = prepareWeekendTable(db); !why.empty()) {
            return abandon(why);
        }
    }
    if (options.expected) {
        clock.start();
        std::string why;
        const auto now = currentFingerprint(db, why);
        if (!now) {
            return abandon("cannot be read: " + why);
        }
        if (*now != *options.expected) {
            [[maybe_unused]] const int rc = db.exec("ROLLBACK");
            return {WriteOutcome::Status::kChanged,
                    name + " has been changed by another program since it was read"};
        }
    }
    if (write.weekend) {
        clock.start();
        if (const std::string why = writeWeekend(db, *write.weekend); !why.empty()) {
            return abandon(why);
        }
    }
    if (write.rows != nullptr) {
        if (const std::string why = writeRows(db, clock, *write.rows); !why.empty()) {
            return abandon(why);
        }
    }
    if (db.exec("COMMIT") != SQLITE_OK) {
        return abandon("the new rows could not be written: " + db.errorMessage());
    }
    if (db.close() != SQLITE_OK) {
        return failed(name + ": the table could not be closed: " + db.errorMessage());
    }
    return {WriteOutcome::Status::kWritten, {}};
}

// The write made in the file at path, which is made when missing.
WriteOutcome writeTable(const fs::path& path, const TableWrite& write,
                        const WriteOptions& options) {
    const std::string name = path.filename().string();
    struct stat st {};
    const bool missing = ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
    if (!missing && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return failed(name + " is not a regular file");
    }
    if (const std::string side = sideFileNotRegular(path); !side.empty()) {
        return failed(name + ": " + side);
    }
    removeLeftovers(path);

    // A table that was missing is made here, so that a write that fails can take the file away
    // again: an empty file left behind would be no days-off table, where before there was none to
    // read, and every reader would refuse it.
    bool made = false;
    if (missing) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            made = true;
            ::close(fd);
        } else if (errno != EEXIST) {
            return failed(notMade(path, errno));
        }
    }
    const WriteOutcome outcome = writeInto(path, write, options);
    // Nothing was written unless the file has grown: an empty file holds no rows of anybody's.
    if (made && !outcome.ok() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size == 0) {
        ::unlink(path.c_str());
    }
    return outcome;
}

}  // namespace

WriteOutcome replaceRows(const fs::path& path, const std::vector<StoredRow>& rows,
                         const WriteOptions& options) {
    return writeTable(path, {.rows = &rows, .weekend = std::nullopt}, options);
}

WriteOutcome replaceWeekend(const fs::path& path, Weekend weekend, const WriteOptions& options) {
    return writeTable(path, {.rows = nullptr, .weekend = weekend}, options);
}

WriteOutcome replaceTable(const fs::path& path, const std::vector<StoredRow>& rows, Weekend weekend,
                          const WriteOptions& options) {
    return writeTable(path, {.rows = &rows, .weekend = weekend}, options);
}

}  // namespace trellium::days_off
