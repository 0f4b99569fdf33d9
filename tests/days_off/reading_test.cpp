// Opening the table for reading: hostile files end in a failure within moments, never a hang, and
// a writer killed halfway is recovered from.
#include "days_off/reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "days_off/snapshot.h"
#include "days_off/stored_rows.h"
#include "days_off/table.h"
#include "tests/support/days_off_fixture.h"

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
