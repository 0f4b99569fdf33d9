// Which state of the days-off table the SQL functions answer from: the table the connection
// resolves, attached or not; one state for every row of a statement, whatever is written while it
// runs; and every change, by anyone, seen by the next statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/sql/sql_session.h"
#include "tests/support/days_off_fixture.h"

namespace trellium::testing {
namespace {

constexpr const char* kAsk = "SELECT day_off_kind('1995-06-01')";
constexpr const char* kAdd = R"(INSERT INTO "DAYS-OFF" VALUES ('1995-06-01', 'Added'))";

// A second connection on the file, as another program would write it.
class OtherConnection {
  public:
    explicit OtherConnection(const std::filesystem::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    void run(const std::string& sql) const {
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_);
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST(SqlTableState, AnAttachedTableIsReadAndADetachedOneIsGone) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    Session sql;
    sql.run("ATTACH '" + dir.tablePath().string() + "' AS days_off");
    EXPECT_EQ(sql.value("SELECT day_off_kind('1995-05-29')"), "Memorial Day");
    EXPECT_EQ(sql.value("SELECT workday_diff('1995-05-01', '1995-05-31')"), "21");
    sql.run("DETACH days_off");
    EXPECT_NE(sql.error("SELECT day_off_kind('1995-05-29')").find("no table"), std::string::npos);
}

TEST(SqlTableState, AFileChangedWhileDetachedIsReadAfreshWhenAttachedAgain) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    Session sql;
    const std::string attach = "ATTACH '" + dir.tablePath().string() + "' AS days_off";
    sql.run(attach);
    EXPECT_EQ(sql.value(kAsk), std::nullopt);
    sql.run("DETACH days_off");
    OtherConnection(dir.tablePath()).run(kAdd);
    sql.run(attach);
    EXPECT_EQ(sql.value(kAsk), "Added");
}

struct Change {
    const char* name;
    bool attached;     // the table is in an attached DAYS-OFF.DB, else in the main database
    bool wal;          // the file is in WAL mode
    bool otherWriter;  // another connection writes, else this one
    const char* ask;   // the query that reads the table
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class SqlTableChanges : public ::testing::TestWithParam<Change> {};

TEST_P(SqlTableChanges, AreSeenByTheNextStatement) {
    const Change& change = GetParam();
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    if (change.wal) {
        dir.execute("PRAGMA journal_mode = WAL");
    }
    Session sql(change.attached ? ":memory:" : dir.tablePath().string());
    if (change.attached) {
        sql.run("ATTACH '" + dir.tablePath().string() + "' AS days_off");
    }
    sql.run("CREATE TABLE main.probe (d TEXT); INSERT INTO probe VALUES ('1995-06-01')");
    OtherConnection other(dir.tablePath());

    EXPECT_EQ(sql.value(change.ask), std::nullopt);
    if (change.otherWriter) {
        other.run(kAdd);
    } else {
        sql.run(kAdd);
    }
    EXPECT_EQ(sql.value(change.ask), "Added");
    const std::string remove = R"(DELETE FROM "DAYS-OFF" WHERE "Description" = 'Added')";
    if (change.otherWriter) {
        other.run(remove);
    } else {
        sql.run(remove);
    }
    EXPECT_EQ(sql.value(change.ask), std::nullopt);
}

constexpr const char* kAskOverATable = "SELECT day_off_kind(d) FROM main.probe";

INSTANTIATE_TEST_SUITE_P(
    Writers, SqlTableChanges,
    ::testing::Values(Change{"ThisConnection", false, false, false, kAsk},
                      Change{"OtherConnection", false, false, true, kAsk},
                      Change{"OtherConnectionWhileReadingMain", false, false, true, kAskOverATable},
                      Change{"OtherConnectionWal", false, true, true, kAsk},
                      Change{"AttachedThisConnection", true, false, false, kAsk},
                      Change{"AttachedOtherConnection", true, false, true, kAsk},
                      Change{"AttachedOtherConnectionWal", true, true, true, kAskOverATable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlTableState, AStatementThatWritesTheTableReadsItOnceForEveryRow) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    Session sql(dir.tablePath());
    sql.run(
        "CREATE TEMP TABLE probe (d TEXT); INSERT INTO probe VALUES ('1995-06-01'), "
        "('1995-06-01'), ('1995-06-01')");

    // Read afresh for the second row, the description would grow with every row.
    sql.run(
        R"(INSERT INTO "DAYS-OFF" SELECT d, 'seen as ' || coalesce(day_off_kind(d), 'a work day')
               FROM probe)");

    EXPECT_EQ(
        sql.rows(R"(SELECT "Description" FROM "DAYS-OFF" WHERE "Day-Off Date" = '1995-06-01')"),
        ResultRows(3, {"seen as a work day"}));
    EXPECT_EQ(sql.value(kAsk), "seen as a work day");
}

// Writes a day off through another connection in the middle of a statement.
void addDayOffElsewhere(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* other = static_cast<OtherConnection*>(sqlite3_user_data(ctx));
    other->run(std::string(R"(INSERT INTO "DAYS-OFF" VALUES (')") +
               reinterpret_cast<const char*>(sqlite3_value_text(argv[0])) + "', 'Added')");
    sqlite3_result_int(ctx, 0);
}

class SqlCommitsMidStatement : public ::testing::TestWithParam<bool> {};

TEST_P(SqlCommitsMidStatement, WaitForTheNextStatement) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    if (GetParam()) {
        dir.execute("PRAGMA journal_mode = WAL");
    }
    Session sql(dir.tablePath());
    OtherConnection other(dir.tablePath());
    ASSERT_EQ(sqlite3_create_function_v2(sql.get(), "add_day_off_elsewhere", 1, SQLITE_UTF8, &other,
                                         addDayOffElsewhere, nullptr, nullptr, nullptr),
              SQLITE_OK);

    // The statement reads no table itself, so nothing holds the file between its calls.
    EXPECT_EQ(sql.rows("SELECT day_off_kind('1995-06-01'), add_day_off_elsewhere('1995-06-01'),"
                       " day_off_kind('1995-06-01')"),
              (ResultRows{{std::nullopt, "0", std::nullopt}}));
    EXPECT_EQ(sql.value(kAsk), "Added");
}

INSTANTIATE_TEST_SUITE_P(JournalModes, SqlCommitsMidStatement, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wal" : "Rollback"; });

TEST(SqlTableState, ARunAgainOfAPreparedStatementSeesAChange) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    Session sql(dir.tablePath());
    OtherConnection other(dir.tablePath());
    sqlite3_stmt* ask = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(sql.get(), kAsk, -1, &ask, nullptr), SQLITE_OK);

    ASSERT_EQ(sqlite3_step(ask), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(ask, 0), SQLITE_NULL);
    sqlite3_reset(ask);
    other.run(kAdd);
    ASSERT_EQ(sqlite3_step(ask), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(ask, 0)), "Added");
    sqlite3_finalize(ask);
}

TEST(SqlTableState, ChangesInsideATransactionAreSeenAndSoAreTheirRollbacks) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    Session sql(dir.tablePath());
    const char* memorialDay = "SELECT day_off_kind('1995-05-29')";

    sql.run("BEGIN");
    EXPECT_EQ(sql.value(memorialDay), "Memorial Day");
    sql.run("SAVEPOINT added");
    sql.run(kAdd);
    EXPECT_EQ(sql.value(kAsk), "Added");
    sql.run("ROLLBACK TO added");
    EXPECT_EQ(sql.value(kAsk), std::nullopt);
    sql.run(R"(DROP TABLE "DAYS-OFF")");
    EXPECT_NE(sql.error(memorialDay).find("no table"), std::string::npos);
    sql.run("ROLLBACK");
    EXPECT_EQ(sql.value(memorialDay), "Memorial Day");
}

TEST(SqlTableState, ATemporaryTableOfTheNameHidesTheFilesTable) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    Session sql(dir.tablePath());
    const char* memorialDay = "SELECT day_off_kind('1995-05-29')";
    EXPECT_EQ(sql.value(memorialDay), "Memorial Day");

    sql.run(R"(CREATE TEMP TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT))");
    EXPECT_EQ(sql.value(memorialDay), std::nullopt);

    sql.run(R"(DROP TABLE temp."DAYS-OFF")");
    EXPECT_EQ(sql.value(memorialDay), "Memorial Day");
}

// The image of a database whose table lists 6/1/1995 as the kind given, as sqlite3_serialize
// makes it; every image is made the same way, so their counters are alike.
std::string imageListing(const std::string& kind) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const std::string sql = R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);
                               INSERT INTO "DAYS-OFF" VALUES ('1995-06-01', ')" +
                            kind + "')";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    std::string image(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    sqlite3_close(db);
    return image;
}

// Replaces the connection's main database with the image, as Python's Connection.deserialize
// does: in a copy that SQLite owns.
void deserialize(sqlite3* db, const std::string& image) {
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    std::copy(image.begin(), image.end(), copy);
    ASSERT_EQ(sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(image.size()),
                                  static_cast<sqlite3_int64>(image.size()),
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE),
              SQLITE_OK);
}

// A database replaced whole, which starts every counter of it afresh, is read afresh: from a
// file, and one image after another.
TEST(SqlTableState, ADatabaseReplacedByDeserializeIsReadAfresh) {
    WorkingDirectory dir;
    dir.writeTable({{"1995-06-01", "File"}});
    Session sql(dir.tablePath().string());
    EXPECT_EQ(sql.value(kAsk), "File");
    for (const char* kind : {"First", "Second", "First", "Third"}) {
        SCOPED_TRACE(kind);
        deserialize(sql.get(), imageListing(kind));
        EXPECT_EQ(sql.value(kAsk), kind);
        EXPECT_EQ(sql.value(kAsk), kind);
    }
}

}  // namespace
}  // namespace trellium::testing
