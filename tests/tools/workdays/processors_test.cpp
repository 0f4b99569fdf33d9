// The processors a batch may use under a cgroup v2 CPU quota: the quota read from cpu.max, and the
// folders whose cpu.max bound the process.
#include <gtest/gtest.h>

#include "tools/workdays/batch_runner.h"

namespace trellium::workdays {
namespace {

TEST(BatchProcessorsTest, AQuotaGrantsItsProcessorsRoundedUp) {
    const std::vector<std::pair<std::string, std::optional<unsigned>>> cases{
        {"max 100000\n", std::nullopt},
        {"200000 100000\n", 2},
        {"150000 100000\n", 2},
        {"50000 100000\n", 1},
        {"100000 100000", 1},
        {"6400000 1000", kMostJobs},
        {"0 100000\n", std::nullopt},
        {"100000 0\n", std::nullopt},
        {"-100000 100000\n", std::nullopt},
        {"100000\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, processors] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(processorsOfQuota(text), processors);
    }
}

constexpr std::string_view kHybridMounts =
    "25 30 0:23 / /sys rw,nosuid shared:7 - sysfs sysfs rw\n"
    "36 25 0:31 / /sys/fs/cgroup/cpu rw,nosuid shared:10 - cgroup cgroup rw,cpu\n"
    "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime shared:9 - cgroup2 cgroup2 rw\n";

TEST(BatchProcessorsTest, TheQuotaFoldersRunFromTheGroupUpToTheMountedRoot) {
    struct Case {
        std::string_view mounts;
        std::string_view cgroups;
        std::vector<std::string> folders;
    };
    const std::vector<Case> cases{
        {"30 1 0:26 / /sys/fs/cgroup rw shared:4 - cgroup2 cgroup2 rw,nsdelegate\n",
         "0::/user.slice/user-1000.slice/session-2.scope\n",
         {"/sys/fs/cgroup/user.slice/user-1000.slice/session-2.scope",
          "/sys/fs/cgroup/user.slice/user-1000.slice", "/sys/fs/cgroup/user.slice",
          "/sys/fs/cgroup"}},
        // A container's own group, seen as the root of its cgroup namespace.
        {"700 690 0:26 / /sys/fs/cgroup ro - cgroup2 cgroup2 rw\n", "0::/\n", {"/sys/fs/cgroup"}},
        // A group of the hierarchy mounted on its own: only what lies under it is there.
        {"700 690 0:26 /docker/ab12 /sys/fs/cgroup ro - cgroup2 cgroup2 rw\n",
         "0::/docker/ab12/worker\n",
         {"/sys/fs/cgroup/worker", "/sys/fs/cgroup"}},
        {"700 690 0:26 /docker/ab12 /sys/fs/cgroup ro - cgroup2 cgroup2 rw\n",
         "0::/docker/ab123\n",
         {}},
        // cgroup v1 and v2 side by side.
        {kHybridMounts,
         "12:cpu,cpuacct:/\n0::/batch\n",
         {"/sys/fs/cgroup/unified/batch", "/sys/fs/cgroup/unified"}},
        // cgroup v1 alone.
        {"36 25 0:31 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n", "4:cpu:/\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cgroups);
        EXPECT_EQ(quotaFolders(c.mounts, c.cgroups), c.folders);
    }
}

}  // namespace
}  // namespace trellium::workdays
