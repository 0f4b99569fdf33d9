// SQLite's look at every page of the file: a sound file has nothing to say, a damaged one names
// what is wrong, and a check stopped by its limit says that the file was not checked to its end.
#include "trellium/days_off/table/integrity_check.h"

#include <gtest/gtest.h>

#include "tests/support/days_off_fixture.h"

namespace trellium::days_off {
namespace {

using testing::WorkingDirectory;

TEST(IntegrityCheck, AStoppedCheckSaysTheFileWasNotChecked) {
    WorkingDirectory dir;
    // Enough rows and an index that a look at every page takes more than a millisecond.
    dir.writeDatabase(
        R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);
           CREATE INDEX "by date" ON "DAYS-OFF" ("Day-Off Date");
           WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
           INSERT INTO "DAYS-OFF" SELECT date('1900-01-01', '+' || (i % 70000) || ' days'),
               printf('day %d', i) FROM n;)");
    std::string why;
    const auto sound = checkIntegrity(dir.tablePath(), why);
    ASSERT_TRUE(sound) << why;
    EXPECT_TRUE(sound->problems.empty());
    EXPECT_FALSE(checkIntegrity(dir.tablePath(), why, std::chrono::milliseconds(1)));
    EXPECT_EQ(why,
              "the check of every page ran past its limit of 1 ms and was stopped, so the file "
              "was not checked to its end");
}

}  // namespace
}  // namespace trellium::days_off
