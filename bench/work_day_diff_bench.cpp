// Times WorkDayDiff on days-off tables of 10, 1,000 and 100,000 rows, with and without an index
// on "Day-Off Date", for a short span (one week) and a long one (about 89 years).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>

#include "library/src/library_impl.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_host.h"

namespace {

using trellium::Date;
using trellium::testing::Row;
using trellium::testing::WorkingDirectory;

// One working directory per table size and index choice, made on first use.
const WorkingDirectory& tableOf(int rows, bool indexed) {
    static std::map<std::pair<int, bool>, std::unique_ptr<WorkingDirectory>> tables;
    auto& dir = tables[{rows, indexed}];
    if (!dir) {
        dir = std::make_unique<WorkingDirectory>();
        std::mt19937 random(rows);
        const Date first = trellium::dateFromText("1/1/1900").value();
        std::vector<Row> table;
        for (int i = 0; i < rows; ++i) {
            table.push_back({(first + static_cast<int>(random() % 73049)).isoText(), "closed"});
        }
        dir->writeTable(table);
        if (indexed) {
            dir->execute(R"(CREATE INDEX byDate ON "DAYS-OFF" ("Day-Off Date");)");
        }
    }
    std::filesystem::current_path(dir->path());
    return *dir;
}

void WorkDayDiff(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool indexed = state.range(1) != 0;
    const bool longSpan = state.range(2) != 0;
    tableOf(rows, indexed);
    trellium::testing::SilentHost host;
    trellium::detail::LibraryImpl lib(host);
    const Date start = trellium::dateFromText("1/1/1900").value();
    const Date end = longSpan ? trellium::dateFromText("9/18/1989").value() : start + 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lib.WorkDayDiff(start, end));
    }
    state.SetLabel(std::to_string(rows) + " rows" + (indexed ? ", indexed" : "") +
                   (longSpan ? ", 89-year span" : ", 1-week span"));
}
BENCHMARK(WorkDayDiff)
    ->ArgsProduct({{10, 1000, 100000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
