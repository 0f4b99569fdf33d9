// Work days where the rows live: on the coordinator, the partitioned table t has its partitions
// on two other servers (postgres_fdw), whose own trellium.days_off and trellium.weekend are empty.
// The sum over t by shard runs the function on the shards, with the coordinator's weekend and days
// off handed to them as a calendar value, and gives the totals that one server gives over the
// same rows.
#include <gtest/gtest.h>

#include <string>

#include "tests/pg/pg_session.h"

namespace trellium::testing {
namespace {

constexpr const char* kByShard =
    "SELECT shard, sum(trellium.workday_diff(a, b, (SELECT trellium.calendar())))"
    " FROM t GROUP BY shard ORDER BY shard";
constexpr const char* kOneServer =
    "SELECT shard, sum(trellium.workday_diff(a, b)) FROM t_all GROUP BY shard ORDER BY shard";

class PgShards : public ::testing::Test {
  protected:
    void SetUp() override {
        setDaysOff(coordinator_, {{"1995-05-29", "Memorial Day"},
                                  {"1995-07-04", "Independence Day"},
                                  {"1995-12-25", "Christmas Day"}});
        for (int n = 1; n <= 2; ++n) {
            PgSession shard(n == 1 ? Server::kShard1 : Server::kShard2);
            setDaysOff(shard, {});
            shard.run("TRUNCATE t; SELECT setseed(0." + std::to_string(n) +
                      "); INSERT INTO t SELECT " + std::to_string(n) +
                      ", d, d + (random() * 400 - 200)::integer"
                      " FROM (SELECT date '1995-01-01' + (random() * 364)::integer AS d"
                      " FROM generate_series(1, 5000)) AS days");
        }
        coordinator_.run("TRUNCATE t_all; INSERT INTO t_all SELECT * FROM t");
    }
    PgSession coordinator_;
};

TEST_F(PgShards, TheTotalsByShardAreThoseOfOneServer) {
    const ResultRows byShard = coordinator_.rows(kByShard);
    ASSERT_EQ(byShard.size(), 2u);
    EXPECT_EQ(byShard, coordinator_.rows(kOneServer));
    // The days off counted: without them the totals differ.
    EXPECT_NE(byShard, coordinator_.rows("SELECT shard, sum(trellium.workday_diff(a, b, '{}'))"
                                         " FROM t_all GROUP BY shard ORDER BY shard"));
}

TEST_F(PgShards, TheShardsCountUnderTheCoordinatorsWeekend) {
    const ResultRows saturdaySunday = coordinator_.rows(kByShard);
    coordinator_.run("INSERT INTO trellium.weekend VALUES ('Friday'), ('Saturday')");
    const ResultRows byShard = coordinator_.rows(kByShard);
    EXPECT_EQ(byShard, coordinator_.rows(kOneServer));
    EXPECT_NE(byShard, saturdaySunday);
}

TEST_F(PgShards, TheFunctionRunsOnEachShard) {
    const ResultRows plan =
        coordinator_.rows(std::string("EXPLAIN (VERBOSE, COSTS OFF) ") + kByShard);
    int pushed = 0;
    for (const auto& line : plan) {
        const std::string text = line[0].value_or("");
        if (text.find("Remote SQL:") != std::string::npos) {
            EXPECT_NE(text.find("sum(trellium.workday_diff(a, b, $1::trellium.calendar))"),
                      std::string::npos)
                << text;
            ++pushed;
        }
    }
    EXPECT_EQ(pushed, 2);
    // The shards were asked for the sums, not for their rows.
    for (const auto& line : plan) {
        EXPECT_EQ(line[0].value_or("").find("SELECT shard, a, b"), std::string::npos);
    }
}

TEST_F(PgShards, TheTableFormIsNotShippedAndAnswersWithTheCoordinatorsDaysOff) {
    // A STABLE function reads the coordinator's table, so the rows come to it.
    EXPECT_EQ(coordinator_.rows("SELECT shard, sum(trellium.workday_diff(a, b))"
                                " FROM t GROUP BY shard ORDER BY shard"),
              coordinator_.rows(kOneServer));
}

}  // namespace
}  // namespace trellium::testing
