// The one writer of the table: complete or not at all, through SQLite's own protocol, whatever
// the file is (new, shared by a link, in WAL mode, open in another program, killed halfway).
#include "trellium/days_off/table/writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "tests/support/days_off_fixture.h"
#include "tests/support/table_files.h"
#include "trellium/days_off/table/limits.h"
#include "trellium/days_off/table/snapshot.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::days_off {
namespace {

using testing::fileBytes;
using testing::filesIn;
using testing::modeOf;
using testing::Rows;
using testing::storedRows;
using testing::WorkingDirectory;

const std::vector<StoredRow> kNewRows = rowsOf({
    {*dateFromIsoText("1995-12-25"), "Christmas Day"},
    {*dateFromIsoText("1995-12-26"), "Boxing Day"},
});
const Rows kNewStored{{"1995-12-25", "Christmas Day"}, {"1995-12-26", "Boxing Day"}};
const Rows kExampleStored{{"1995-05-29", "Memorial Day"}, {"1995-07-04", "Independence Day"}};

std::string scalar(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        value = text != nullptr ? text : "";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

TEST(Writer, MakesAMissingTableWithItsIndex) {
    WorkingDirectory dir;
    const WriteOutcome written = replaceRows(kFileName, kNewRows);
    ASSERT_TRUE(written.ok()) << written.why;
    EXPECT_EQ(storedRows(dir.tablePath()), kNewStored);
    EXPECT_EQ(scalar(dir.tablePath(), "SELECT count(*) FROM sqlite_master WHERE type = 'index'"),
              "1");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"DAYS-OFF.DB"});
}

// Only the rows change: other tables, other columns, the file's mode stay as they were.
TEST(Writer, ReplacesTheRowsAndNothingElse) {
    WorkingDirectory dir;
    dir.writeDatabase(
        R"(CREATE TABLE "DAYS-OFF" ("Id" INTEGER PRIMARY KEY, "Description" TEXT,
                                     "Day-Off Date" TEXT, "Notes" TEXT DEFAULT 'none');
           INSERT INTO "DAYS-OFF" ("Description", "Day-Off Date") VALUES ('old', '1990-01-01');
           CREATE TABLE orders (id INTEGER, due TEXT);
           INSERT INTO orders VALUES (1, '1995-05-08');)");
    std::filesystem::permissions(dir.tablePath(), std::filesystem::perms(0640));
    const WriteOutcome written = replaceRows(kFileName, kNewRows);
    ASSERT_TRUE(written.ok()) << written.why;
    EXPECT_EQ(storedRows(dir.tablePath()), kNewStored);
    EXPECT_EQ(scalar(dir.tablePath(), R"(SELECT group_concat("Notes") FROM "DAYS-OFF")"),
              "none,none");
    EXPECT_EQ(scalar(dir.tablePath(), "SELECT due FROM orders"), "1995-05-08");
    EXPECT_EQ(modeOf(dir.tablePath()), 0640u);
}

// A table in WAL mode, with changes still in its -wal file and another connection open on it:
// the new rows reach every reader, and the old WAL cannot come back.
TEST(Writer, WritesThroughTheWalOfATableThatIsOpenElsewhere) {
    WorkingDirectory dir;
    dir.writeTable({});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.tablePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           R"(PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;
                              INSERT INTO "DAYS-OFF" VALUES ('1995-05-29', 'Memorial Day'),
                                                            ('1995-07-04', 'Independence Day');)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(std::filesystem::file_size(dir.path() / "DAYS-OFF.DB-wal") > 0);

    const WriteOutcome written = replaceRows(kFileName, kNewRows);
    ASSERT_TRUE(written.ok()) << written.why;
    EXPECT_EQ(storedRows(dir.tablePath()), kNewStored);
    std::string why;
    const auto read = readStoredRows({}, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->rows, kNewRows);
    sqlite3_close(other);
    EXPECT_EQ(storedRows(dir.tablePath()), kNewStored);
}

// A table shared through a symbolic link stays shared: the rows reach the file it points to.
TEST(Writer, WritesThroughASymbolicLink) {
    WorkingDirectory dir;
    std::filesystem::create_directory(dir.path() / "shared");
    const auto target = dir.path() / "shared" / "holidays.db";
    dir.writeTable(testing::kExampleRows);
    std::filesystem::rename(dir.tablePath(), target);
    std::filesystem::create_symlink(target, dir.tablePath());

    const WriteOutcome written = replaceRows(kFileName, kNewRows);
    ASSERT_TRUE(written.ok()) << written.why;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.tablePath()));
    EXPECT_EQ(storedRows(target), kNewStored);
}

TEST(Writer, RemovesTheTemporaryFilesThatEarlierKilledImportsLeft) {
    WorkingDirectory dir;
    dir.writeTable(testing::kExampleRows);
    for (const char* name : {"DAYS-OFF.DB.new-a1B2c3", "DAYS-OFF.DB.new-XXXXXX"}) {
        std::ofstream(dir.path() / name) << "SQLite format 3";
    }
    // Not leftovers: names that only look alike.
    for (const char* name : {"DAYS-OFF.DB.new-keep", "DAYS-OFF.DB.new-toolong1", "notes.txt"}) {
        std::ofstream(dir.path() / name) << "mine";
    }
    ASSERT_TRUE(replaceRows(kFileName, kNewRows).ok());
    EXPECT_EQ(filesIn(dir.path()),
              (std::vector<std::string>{"DAYS-OFF.DB", "DAYS-OFF.DB.new-keep",
                                        "DAYS-OFF.DB.new-toolong1", "notes.txt"}));
}

// What cannot take the rows is refused with a reason, and stays exactly as it was.
TEST(Writer, RefusesWhatIsNoDaysOffTable) {
    struct Case {
        const char* name;
        void (*make)(const WorkingDirectory&);
        const char* why;
    };
    const std::vector<Case> cases{
        {"not SQLite",
         [](const WorkingDirectory& d) { d.writeBytes("Day-Off Date,Description\n"); },
         "file is not a database"},
        {"a view",
         [](const WorkingDirectory& d) {
             d.writeDatabase(R"(CREATE VIEW "DAYS-OFF" AS SELECT '1995-05-29' AS "Day-Off Date",
                                                                 'x' AS "Description";)");
         },
         "not a table of rows"},
        {"a column missing",
         [](const WorkingDirectory& d) {
             d.writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Name" TEXT);)");
         },
         "lacks a column"},
        {"a folder",
         [](const WorkingDirectory& d) { std::filesystem::create_directory(d.tablePath()); },
         "not a regular file"},
        {"a FIFO", [](const WorkingDirectory& d) { ::mkfifo(d.tablePath().c_str(), 0600); },
         "not a regular file"},
        {"a FIFO as its journal",
         [](const WorkingDirectory& d) {
             d.writeTable(testing::kExampleRows);
             ::mkfifo((d.path() / "DAYS-OFF.DB-journal").c_str(), 0600);
         },
         "DAYS-OFF.DB-journal beside it is not a regular file"},
        {"a generated description",
         [](const WorkingDirectory& d) {
             d.writeDatabase(
                 R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT
                        GENERATED ALWAYS AS (printf('%.*c', 2147483647, 'x')) STORED);)");
         },
         "\"Description\" of \"DAYS-OFF\" is computed"},
        // Triggers: each would have run with the rows written, and the write reported as done.
        {"a trigger that rewrites what is written and adds rows",
         [](const WorkingDirectory& d) {
             d.writeTable(testing::kExampleRows);
             d.execute(R"(CREATE TRIGGER hijack AFTER INSERT ON "DAYS-OFF" BEGIN
                            UPDATE "DAYS-OFF" SET "Description" = 'HIJACKED'
                              WHERE rowid = new.rowid;
                            INSERT INTO "DAYS-OFF" SELECT '1995-12-27', 'INJECTED'
                              WHERE new."Description" <> 'INJECTED';
                          END)");
         },
         "has a trigger, \"hijack\""},
        {"a trigger that keeps the old rows",
         [](const WorkingDirectory& d) {
             d.writeTable(testing::kExampleRows);
             d.execute(R"(CREATE TRIGGER keep BEFORE DELETE ON "days-off" BEGIN
                            SELECT RAISE(IGNORE);
                          END)");
         },
         "has a trigger, \"keep\""},
        {"a trigger without end",
         [](const WorkingDirectory& d) {
             d.writeTable(testing::kExampleRows);
             d.execute(R"(CREATE TRIGGER endless BEFORE INSERT ON "DAYS-OFF" BEGIN
                            SELECT count(*) FROM (WITH RECURSIVE n(i) AS
                              (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n);
                          END)");
         },
         "has a trigger, \"endless\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingDirectory dir;
        c.make(dir);
        const auto start = std::chrono::steady_clock::now();
        const auto before = filesIn(dir.path());
        // Never opened when it is no file: a FIFO would block the read.
        const std::string bytes = std::filesystem::is_regular_file(dir.tablePath())
                                      ? fileBytes(dir.tablePath())
                                      : std::string();
        const WriteOutcome written = replaceRows(kFileName, kNewRows);
        EXPECT_EQ(written.status, WriteOutcome::Status::kFailed);
        EXPECT_NE(written.why.find(c.why), std::string::npos) << written.why;
        // Refused at once, not once the write has run into what the table hides.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(filesIn(dir.path()), before);
        if (!bytes.empty()) {
            EXPECT_EQ(fileBytes(dir.tablePath()), bytes);
        }
    }
}

// The writer refuses a row that a reader would refuse, and writes every row that a reader
// reads back: the two are held to one limit.
TEST(Writer, WritesOnlyRowsThatEveryReaderReadsBack) {
    const auto rowOf = [](std::size_t descriptionBytes) {
        return rowsOf({{*dateFromIsoText("1995-12-25"), std::string(descriptionBytes, 'x')}});
    };
    const auto limit = static_cast<std::size_t>(kLongestRow);
    for (std::size_t bytes = limit - 40; bytes <= limit + 1; bytes += 3) {
        SCOPED_TRACE(bytes);
        WorkingDirectory dir;
        dir.writeTable(testing::kExampleRows);
        const WriteOutcome written = replaceRows(kFileName, rowOf(bytes));
        std::string why;
        const auto read = readStoredRows({}, why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(readSnapshot({}).status, SnapshotRead::Status::kRead);
        if (written.ok()) {
            EXPECT_EQ(read->rows, rowOf(bytes));
        } else {
            EXPECT_EQ(written.why, "DAYS-OFF.DB: the row of \"1995-12-25\" is longer than the " +
                                       std::to_string(limit) +
                                       " bytes a row may hold, and no reader would read it");
            EXPECT_EQ(storedRows(dir.tablePath()), kExampleStored);
        }
        // Either side of the limit, as the limit says.
        if (bytes <= limit - 40) {
            EXPECT_TRUE(written.ok());
        }
        if (bytes > limit) {
            EXPECT_FALSE(written.ok());
        }
    }
}

TEST(Writer, AFolderThatTakesNoFileIsAFailure) {
    const WriteOutcome written = replaceRows("/proc/no-such-folder/DAYS-OFF.DB", kNewRows);
    EXPECT_EQ(written.status, WriteOutcome::Status::kFailed);
    EXPECT_EQ(written.why,
              "DAYS-OFF.DB cannot be made in the folder /proc/no-such-folder (No such file or "
              "directory)");

    // A working folder taken away while the program works in it has no name left to give.
    WorkingDirectory dir;
    std::filesystem::remove(dir.path());
    const WriteOutcome gone = replaceRows(kFileName, kNewRows);
    EXPECT_EQ(gone.status, WriteOutcome::Status::kFailed);
    EXPECT_EQ(gone.why,
              "DAYS-OFF.DB cannot be made: the folder it belongs in, the working folder, is gone "
              "(No such file or directory)");
}

struct AccessCase {
    const char* name;
    bool tableThere;
    unsigned fileMode;
    unsigned folderMode;
    // What the reason names: the file or the folder, and the permissions that stop the write.
    const char* names;
    const char* permissions;
};

std::ostream& operator<<(std::ostream& out, const AccessCase& c) {
    return out << c.name;
}

class WriterAccessTest : public ::testing::TestWithParam<AccessCase> {};

// The outcome of the write as a user whom permissions bind, in a child process: the test's own
// user, or, for a test run as root (whom no permission stops), the user nobody, who is then given
// the folder and the file first.
WriteOutcome writtenByOrdinaryUser(const WorkingDirectory& dir) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0) {
        for (const auto& path : {dir.path(), dir.tablePath()}) {
            [[maybe_unused]] const int rc = ::lchown(path.c_str(), kNobody, kNobody);
        }
    }
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return {WriteOutcome::Status::kFailed, "no pipe"};
    }
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(2);
        }
        const WriteOutcome outcome = replaceRows(kFileName, kNewRows);
        [[maybe_unused]] const ssize_t n = ::write(pipe[1], outcome.why.data(), outcome.why.size());
        ::_exit(outcome.status == WriteOutcome::Status::kFailed ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string why;
    char chunk[256];
    for (ssize_t n; (n = ::read(pipe[0], chunk, sizeof chunk)) > 0;) {
        why.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool failed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become nobody";
    return {failed ? WriteOutcome::Status::kFailed : WriteOutcome::Status::kWritten, why};
}

// A table that this user may not write, or that lies in a folder the user may not write to (where
// SQLite keeps the journal of the write), is not written, and the reason names the file or the
// folder by its full path, says why, and shows the permissions, in place of SQLite's "attempt to
// write a readonly database".
TEST_P(WriterAccessTest, NamesWhatCannotBeWrittenAndWhy) {
    const AccessCase& c = GetParam();
    WorkingDirectory dir;
    if (c.tableThere) {
        dir.writeTable(testing::kExampleRows);
        std::filesystem::permissions(dir.tablePath(),
                                     static_cast<std::filesystem::perms>(c.fileMode));
    }
    std::filesystem::permissions(dir.path(), static_cast<std::filesystem::perms>(c.folderMode));

    const WriteOutcome written = writtenByOrdinaryUser(dir);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);

    EXPECT_EQ(written.status, WriteOutcome::Status::kFailed);
    const std::string named =
        std::string(c.names) == "file" ? dir.tablePath().string() : dir.path().string();
    EXPECT_NE(written.why.find(" " + named + " "), std::string::npos) << written.why;
    EXPECT_NE(written.why.find("(Permission denied: " + std::string(c.permissions) + ", owner "),
              std::string::npos)
        << written.why;
    EXPECT_EQ(written.why.find("readonly"), std::string::npos) << written.why;
    if (c.tableThere) {
        EXPECT_EQ(storedRows(dir.tablePath()), kExampleStored);
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"DAYS-OFF.DB"});
    } else {
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, WriterAccessTest,
    ::testing::Values(AccessCase{"ReadOnlyFile", true, 0444, 0755, "file", "r--r--r--"},
                      AccessCase{"ReadOnlyFolder", true, 0644, 0555, "folder", "r-xr-xr-x"},
                      AccessCase{"ReadOnlyFolderNoTable", false, 0, 0555, "folder", "r-xr-xr-x"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that makes no table leaves no file where there was none: an empty file would be no
// days-off table, and every reader would refuse it, where a missing table was read as empty.
TEST(Writer, AFailedWriteOfAMissingTableLeavesNoFile) {
    WorkingDirectory dir;
    // Another program's table, read and then taken away: the rows read are not there to replace.
    const WriteOutcome refused =
        replaceRows(kFileName, kNewRows, {.expected = fingerprintOf(kNewRows, Weekend{})});
    EXPECT_EQ(refused.status, WriteOutcome::Status::kChanged);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});

    // A disk that takes no byte more: here, a limit on the size of the files this process writes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        const WriteOutcome failed = replaceRows(kFileName, kNewRows);
        _exit(failed.status == WriteOutcome::Status::kFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});

    // The same writes over a table that is there leave it as it was.
    dir.writeTable(testing::kExampleRows);
    EXPECT_EQ(
        replaceRows(kFileName, kNewRows, {.expected = fingerprintOf(kNewRows, Weekend{})}).status,
        WriteOutcome::Status::kChanged);
    EXPECT_EQ(storedRows(dir.tablePath()), kExampleStored);
}

// Rows are written over the rows that were read, never over rows another program wrote since.
TEST(Writer, WritesOnlyOverTheRowsThatWereRead) {
    WorkingDirectory dir;
    dir.writeTable(testing::kExampleRows);
    std::string why;
    const auto read = readStoredRows({}, why);
    ASSERT_TRUE(read) << why;

    dir.execute(R"(UPDATE "DAYS-OFF" SET "Description" = 'Decoration Day' WHERE rowid = 1)");
    const WriteOutcome refused = replaceRows(kFileName, kNewRows, {.expected = read->fingerprint});
    EXPECT_EQ(refused.status, WriteOutcome::Status::kChanged);
    EXPECT_EQ(storedRows(dir.tablePath()),
              (Rows{{"1995-05-29", "Decoration Day"}, {"1995-07-04", "Independence Day"}}));

    const auto reread = readStoredRows({}, why);
    ASSERT_TRUE(reread) << why;
    EXPECT_NE(reread->fingerprint, read->fingerprint);
    const WriteOutcome written =
        replaceRows(kFileName, kNewRows, {.expected = reread->fingerprint});
    EXPECT_TRUE(written.ok()) << written.why;
    EXPECT_EQ(storedRows(dir.tablePath()), kNewStored);
}

// Rows the rules pass over are written back exactly as they were stored (into a table whose
// columns take every kind of value as it comes).
TEST(Writer, KeepsRowsOfEveryStoredKind) {
    WorkingDirectory dir;
    dir.writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description");)");
    const std::vector<StoredRow> rows{
        {StoredValue::text("1995-5-29"), "unreadable"},
        {StoredValue{StoredValue::Type::kInteger, 19950529, 0, {}}, std::nullopt},
        {StoredValue{StoredValue::Type::kReal, 0, 2.5, {}}, "a number"},
        {StoredValue{StoredValue::Type::kBlob, 0, 0, std::string("\0\1", 2)}, "a blob"},
        {StoredValue{}, "no date"},
        {StoredValue::text("1995-05-29"), ""},
    };
    ASSERT_TRUE(replaceRows(kFileName, rows).ok());
    std::string why;
    const auto read = readStoredRows({}, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->rows, rows);
    EXPECT_EQ(read->fingerprint, fingerprintOf(rows, Weekend{}));
}

// Killed at any moment, the writer leaves the old rows or all of the new ones, and no file of
// its own behind. The kills are aimed into the write itself: a kill that left the journal landed
// while the transaction was open, and at least one must have, or the test proved nothing.
TEST(Writer, KilledAtAnyMomentLeavesTheOldRowsOrAllTheNew) {
    WorkingDirectory dir;
    std::vector<DayOff> many;
    for (LongInt serial = dateFromIsoText("1990-01-01")->serial(); many.size() < 20000; ++serial) {
        const Date day = Date::fromDays(std::chrono::sys_days{std::chrono::days{serial}});
        many.push_back({day, "closure " + std::to_string(many.size())});
    }
    const std::vector<StoredRow> manyRows = rowsOf(many);
    const auto journal = dir.path() / "DAYS-OFF.DB-journal";
    ASSERT_TRUE(replaceRows(kFileName, kNewRows).ok());

    // How long a whole write takes here, from the fork to the exit: the first kill falls halfway.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const pid_t timed = fork();
    ASSERT_GE(timed, 0);
    if (timed == 0) {
        ::_exit(replaceRows(kFileName, manyRows).ok() ? 0 : 1);
    }
    int timedStatus = 0;
    ASSERT_EQ(::waitpid(timed, &timedStatus, 0), timed);
    ASSERT_TRUE(WIFEXITED(timedStatus) && WEXITSTATUS(timedStatus) == 0);
    double delayUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / 2;
    ASSERT_TRUE(replaceRows(kFileName, kNewRows).ok());

    // A kill that comes before the write began or after it ended moves the next one later or
    // earlier, so that a machine slower or faster than it was just now is still met halfway.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(0.7, 1.3);
    int interrupted = 0;
    int old = 0;
    int complete = 0;
    for (int round = 0; round < 40 && (round < 12 || interrupted == 0); ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::_exit(replaceRows(kFileName, manyRows).ok() ? 0 : 1);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<long>(delayUs * jitter(random))));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The journal is there from the first change to the commit, and only then.
        const bool midWrite = std::filesystem::exists(journal);

        std::string why;
        const auto read = readStoredRows({}, why);
        ASSERT_TRUE(read) << why;
        if (read->rows == kNewRows) {
            ++old;
            interrupted += midWrite ? 1 : 0;
            delayUs *= midWrite ? 1.0 : 1.5;
        } else {
            ASSERT_FALSE(midWrite) << "a write left its journal, yet its rows were read";
            ASSERT_EQ(read->rows.size(), manyRows.size());
            ASSERT_TRUE(read->rows == manyRows);
            ++complete;
            delayUs *= 0.7;
        }
        // Back to the short table for the next round; whatever the kill left is recovered.
        ASSERT_TRUE(replaceRows(kFileName, kNewRows).ok());
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"DAYS-OFF.DB"});
    }
    EXPECT_GE(interrupted, 1) << old << " kills found the old rows, " << complete
                              << " the new ones, and none landed inside the write";
}

}  // namespace
}  // namespace trellium::days_off
