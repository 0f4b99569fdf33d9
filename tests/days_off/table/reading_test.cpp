// Opening the table for reading: hostile files end in a failure within moments, never a hang, and
// a writer killed halfway is recovered from.
#include "trellium/days_off/table/reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>

#include "days_off/table/table.h"
#include "tests/support/days_off_fixture.h"
#include "trellium/days_off/table/cursor.h"
#include "trellium/days_off/table/snapshot.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::days_off {
namespace {

using testing::WorkingDirectory;
using Clock = std::chrono::steady_clock;

struct Hostile {
    const char* name;
    void (*make)(const WorkingDirectory&);
    const char* why;
};

// Each would block the open or run without end if it were read as it asks to be.
TEST(Reading, HostileTablesFailAtOnce) {
    const std::vector<Hostile> cases{
        {"a FIFO", [](const WorkingDirectory& d) { ::mkfifo(d.tablePath().c_str(), 0600); },
         "not a regular file"},
        {"an endless view",
         [](const WorkingDirectory& d) {
             d.writeDatabase(
                 R"(CREATE VIEW "DAYS-OFF" AS
                      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)
                      SELECT '1995-05-29' AS "Day-Off Date", printf('%.100000c', 'x') AS
                             "Description" FROM n;)");
         },
         "not a table of rows"},
        {"a virtual table",
         [](const WorkingDirectory& d) {
             d.writeDatabase(
                 R"(CREATE VIRTUAL TABLE "DAYS-OFF" USING fts5("Day-Off Date", "Description");)");
         },
         "not a table of rows"},
        {"the name in other letters",
         [](const WorkingDirectory& d) {
             d.writeDatabase(R"(CREATE VIEW "days-off" AS SELECT 1 AS "Day-Off Date",
                                                                 2 AS "Description";)");
         },
         "not a table of rows"},
        // One expression that takes its time (19 s for each row here): the read limit cannot
        // stop it midway. The refusal needs no row.
        {"a description computed when it is read",
         [](const WorkingDirectory& d) {
             d.writeDatabase(
                 R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT
                        GENERATED ALWAYS AS (printf('%.*c', 2147483647, 'x')) VIRTUAL);)");
         },
         "\"Description\" of \"DAYS-OFF\" is computed"},
        {"a date computed when it was written",
         [](const WorkingDirectory& d) {
             d.writeDatabase(
                 R"(CREATE TABLE "DAYS-OFF" ("Day" TEXT, "Description" TEXT,
                        "Day-Off Date" TEXT GENERATED ALWAYS AS ("Day") STORED);)");
         },
         "\"Day-Off Date\" of \"DAYS-OFF\" is computed"},
        {"a column missing",
         [](const WorkingDirectory& d) {
             d.writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Name" TEXT);)");
         },
         "lacks a column \"Description\""},
        // SQLite would open these beside a sound table and wait for them without end.
        {"a FIFO as its journal",
         [](const WorkingDirectory& d) {
             d.writeTable(testing::kExampleRows);
             ::mkfifo((d.path() / "DAYS-OFF.DB-journal").c_str(), 0600);
         },
         "DAYS-OFF.DB-journal beside it is not a regular file"},
        {"a FIFO as its write-ahead log",
         [](const WorkingDirectory& d) {
             d.writeTable(testing::kExampleRows);
             ::mkfifo((d.path() / "DAYS-OFF.DB-wal").c_str(), 0600);
         },
         "DAYS-OFF.DB-wal beside it is not a regular file"},
        {"a folder as the log's index",
         [](const WorkingDirectory& d) {
             d.writeTable(testing::kExampleRows);
             d.execute("PRAGMA journal_mode=WAL");
             std::filesystem::create_directory(d.path() / "DAYS-OFF.DB-shm");
         },
         "DAYS-OFF.DB-shm beside it is a folder"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingDirectory dir;
        c.make(dir);
        const auto start = Clock::now();
        std::string why;
        EXPECT_EQ(ReadConnection::open({}, why), nullptr);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(readSnapshot({}).status, SnapshotRead::Status::kOpenFailed);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    }
}

// A FIFO that takes the journal's name after the open has looked is refused by SQLite's own
// opening of the journal, as every file the table's connections open is: the read fails at once.
TEST(Reading, OnlyRegularFilesAreOpenedEvenWhenTheyComeLater) {
    WorkingDirectory dir;
    dir.writeTable(testing::kExampleRows);
    const auto start = Clock::now();
    sql::Connection db;
    ASSERT_EQ(openFile(kFileName, SQLITE_OPEN_READONLY, db), SQLITE_OK);
    ASSERT_EQ(::mkfifo((dir.path() / "DAYS-OFF.DB-journal").c_str(), 0600), 0);
    EXPECT_NE(db.exec("SELECT count(*) FROM \"DAYS-OFF\""), SQLITE_OK);
    ::mkfifo((dir.path() / "fifo").c_str(), 0600);
    sql::Connection fifo;
    EXPECT_EQ(openFile(dir.path() / "fifo", SQLITE_OPEN_READONLY, fifo), SQLITE_CANTOPEN);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

// A read that would go on too long is stopped: with a limit of a millisecond, reading a large
// table fails instead of being given partly.
TEST(Reading, EveryReadIsBoundedByTheReadLimit) {
    WorkingDirectory dir;
    dir.writeDatabase(
        R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);
           WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
           INSERT INTO "DAYS-OFF" SELECT date('1900-01-01', '+' || (i % 70000) || ' days'), 'x'
           FROM n;)");
    const ReadOptions limited{.path = kFileName,
                              .busyTimeoutMs = 2000,
                              .readLimit = std::chrono::milliseconds(1),
                              .beforeOpen = {}};
    const SnapshotRead read = readSnapshot(limited);
    EXPECT_EQ(read.status, SnapshotRead::Status::kReadFailed);
    EXPECT_EQ(read.days.size(), 0u);
    EXPECT_EQ(readSnapshot({}).status, SnapshotRead::Status::kRead);
}

TEST(Reading, AValueLongerThanARowMayBeIsARefusedRead) {
    WorkingDirectory dir;
    dir.writeDatabase(
        R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);
           INSERT INTO "DAYS-OFF" VALUES ('1995-05-29', printf('%.2000000c', 'x'));)");
    EXPECT_EQ(readSnapshot({}).status, SnapshotRead::Status::kReadFailed);
    std::string why;
    EXPECT_FALSE(readStoredRows({}, why));
    EXPECT_EQ(why, "string or blob too big");
}

// Runs `check` in a child process in which the folder `view` shows the folder `table` read-only, as
// a read-only mount of a shared folder would; what `check` found wrong, or "" when nothing was.
// GTEST_SKIP()s when this machine lets no process make such a mount.
class ReadOnlyMount {
  public:
    static std::optional<std::string> run(const std::filesystem::path& table,
                                          const std::filesystem::path& view,
                                          const std::function<std::string()>& check) {
        int report[2];
        if (::pipe(report) != 0) {
            return "no pipe";
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(report[0]);
            if (!mountReadOnly(table, view)) {
                ::_exit(77);
            }
            const std::string wrong = check();
            [[maybe_unused]] const auto n = ::write(report[1], wrong.data(), wrong.size());
            ::_exit(0);
        }
        ::close(report[1]);
        std::string wrong;
        char buffer[256];
        for (ssize_t n = 0; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) {
            wrong.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(report[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
            return std::nullopt;
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? wrong : "the check did not end";
    }

  private:
    // A mount of its own, as root or in a user namespace of its own.
    static bool mountReadOnly(const std::filesystem::path& table,
                              const std::filesystem::path& view) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                return false;
            }
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(table.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, view.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) ==
                   0;
    }
};

// A table in WAL mode on a read-only mount, where SQLite finds no index of its log and can make
// none: read as an unchanging file while nothing is waiting in its log, and while it does not
// change; refused, saying why, when its log holds changes.
TEST(Reading, AWalTableInAFolderThatTakesNoFile) {
    WorkingDirectory dir;
    const auto table = dir.path() / "table";
    const auto view = dir.path() / "view";
    std::filesystem::create_directory(table);
    std::filesystem::create_directory(view);
    dir.writeTable(testing::kExampleRows);
    dir.execute("PRAGMA journal_mode=WAL");
    std::filesystem::rename(dir.tablePath(), table / kFileName);
    const ReadOptions options{.path = view / kFileName,
                              .busyTimeoutMs = kReadBusyTimeoutMs,
                              .readLimit = kStatementLimit,
                              .beforeOpen = {}};
    const auto wrong = ReadOnlyMount::run(table, view, [&options, &table]() -> std::string {
        const SnapshotRead read = readSnapshot(options);
        if (read.status != SnapshotRead::Status::kRead || read.days.size() != 2) {
            return "not read: " + read.why;
        }
        std::string why;
        const auto cursor = LiveCursor::open(options, why);
        if (!cursor ||
            cursor->locate(*dateFromIsoText("1995-05-29")).status != Lookup::Status::kListed) {
            return "no cursor: " + why;
        }
        // Another program writes the table through a mount of its own.
        sql::Connection writer;
        if (openFile(table / kFileName, SQLITE_OPEN_READWRITE, writer) != SQLITE_OK ||
            writer.exec(R"(INSERT INTO "DAYS-OFF" VALUES ('1995-07-05', 'Added'))") != SQLITE_OK) {
            return "not written";
        }
        if (cursor->locate(*dateFromIsoText("1995-07-05")).status != Lookup::Status::kFailed ||
            cursor->failure() != "the table changed while it was read") {
            return "a changed table read: " + cursor->failure();
        }
        // Its log keeps the change when the writer leaves it there, without its index.
        sqlite3_db_config(writer.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (writer.close() != SQLITE_OK || !std::filesystem::exists(table / "DAYS-OFF.DB-wal")) {
            return "no log left";
        }
        std::filesystem::remove(table / "DAYS-OFF.DB-shm");
        const SnapshotRead refused = readSnapshot(options);
        if (refused.status != SnapshotRead::Status::kOpenFailed ||
            refused.why !=
                "it is in WAL mode in a folder that cannot be written to, and its log "
                "DAYS-OFF.DB-wal cannot be read without DAYS-OFF.DB-shm, which is not "
                "there") {
            return "a log left out: " + refused.why;
        }
        return {};
    });
    if (!wrong) {
        GTEST_SKIP() << "no read-only mount can be made here";
    }
    EXPECT_EQ(*wrong, "");
}

// A writer killed halfway leaves the table half overwritten and its journal beside it; the next
// reader rolls the journal back and reads the old rows.
TEST(Reading, AHotJournalIsRolledBackFirst) {
    WorkingDirectory dir;
    dir.writeTable(testing::kExampleRows);
    dir.leaveHotJournal();
    std::string why;
    const auto table = readStoredRows({}, why);
    ASSERT_TRUE(table) << why;
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0].description, "Memorial Day");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DAYS-OFF.DB-journal"));
}

// While another program holds a read lock on the file, the hot journal cannot be rolled back
// (that takes the file for itself), and the read fails saying why, after one try at the rollback.
TEST(Reading, AHotJournalThatCannotBeRolledBackIsNamed) {
    WorkingDirectory dir;
    dir.writeTable(testing::kExampleRows);
    dir.leaveHotJournal();
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        ::close(done[1]);
        // One byte of the range in which SQLite's readers take their shared locks.
        const int fd = ::open(dir.tablePath().c_str(), O_RDONLY);
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000002;
        lock.l_len = 1;
        const char held = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        [[maybe_unused]] const auto wrote = ::write(ready[1], &held, 1);
        char end = 0;
        [[maybe_unused]] const auto got = ::read(done[0], &end, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    std::string why;
    const ReadOptions options{.path = kFileName,
                              .busyTimeoutMs = 50,
                              .readLimit = std::chrono::milliseconds(5000),
                              .beforeOpen = {}};
    EXPECT_EQ(ReadConnection::open(options, why), nullptr);
    EXPECT_EQ(why, "a writer that stopped halfway left a journal that cannot be rolled back here");
    ::close(done[1]);
    ::close(ready[0]);
    int status = 0;
    ::waitpid(holder, &status, 0);
}

}  // namespace
}  // namespace trellium::days_off
