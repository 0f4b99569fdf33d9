// Times CalcWorkDayNum, CountWorkDaysInMonth, GetPrevWorkDay and GetWorkDayDate on days-off
// tables of 10, 300 (a table kept for some years), 1,000 and 100,000 rows, with and without an
// index on "Day-Off Date". Each call
// takes its heaviest path: a work day late in its month, a whole month counted, a walk back
// followed by a count, and a count followed by a walk to the month's last work day.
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
using trellium::SmallInt;
using trellium::testing::Row;
using trellium::testing::WorkingDirectory;

Date dateOf(const char* text) {
    return trellium::dateFromText(text).value();
}

// One working directory per table size and index choice, made on first use; the calls below
// work in it. The rows are random days from 1900 to 2099, none of them in May 1995, which every
// table lists as the worked example does (Memorial Day only), so that each call takes the same
// path whatever the size of the table.
void useTableOf(int rows, bool indexed) {
    static std::map<std::pair<int, bool>, std::unique_ptr<WorkingDirectory>> tables;
    auto& dir = tables[{rows, indexed}];
    if (!dir) {
        dir = std::make_unique<WorkingDirectory>();
        std::mt19937 random(static_cast<unsigned>(rows));
        const Date first = dateOf("1/1/1900");
        std::vector<Row> table{{"1995-05-29", "Memorial Day"}};
        while (static_cast<int>(table.size()) < rows) {
            const Date day = first + static_cast<int>(random() % 73049);
            if (day.year() != 1995 || day.month() != 5) {
                table.push_back({day.isoText(), "closed"});
            }
        }
        dir->writeTable(table);
        if (indexed) {
            dir->execute(R"(CREATE INDEX byDate ON "DAYS-OFF" ("Day-Off Date");)");
        }
    }
    std::filesystem::current_path(dir->path());
}

// A new library object per benchmark, as a calculation opens the library afresh. The answer is
// checked once before the timing, so that every table is timed on the same path.
template <typename Call, typename Answer>
void timeCalls(benchmark::State& state, Call call, Answer expected) {
    useTableOf(static_cast<int>(state.range(0)), state.range(1) != 0);
    trellium::testing::SilentHost host;
    trellium::detail::LibraryImpl lib(host);
    if (call(lib) != expected) {
        state.SkipWithError("unexpected answer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(lib));
    }
    state.SetLabel(std::to_string(state.range(0)) + " rows" +
                   (state.range(1) != 0 ? ", indexed" : ""));
}

// Wednesday 5/31: classified, then May counted up to it (two opens, 32 tests).
void CalcWorkDayNum(benchmark::State& state) {
    const Date date = dateOf("5/31/1995");
    timeCalls(
        state,
        [&](trellium::Library& lib) {
            SmallInt number = 0;
            std::string type;
            return lib.CalcWorkDayNum(date, number, type) == 1 ? number : SmallInt{-1};
        },
        SmallInt{22});
}

// Every day of May (one open, 31 tests).
void CountWorkDaysInMonth(benchmark::State& state) {
    const Date date = dateOf("5/10/1995");
    timeCalls(
        state, [&](trellium::Library& lib) { return lib.CountWorkDaysInMonth(date); },
        SmallInt{22});
}

// The listed Monday 5/29: back over the weekend to Friday 5/26, then May counted up to it, with
// two cursors open.
void GetPrevWorkDay(benchmark::State& state) {
    const Date date = dateOf("5/29/1995");
    timeCalls(
        state, [&](trellium::Library& lib) { return lib.GetPrevWorkDay(date, 0); }, SmallInt{20});
}

// May's last work day: May counted, then walked to its end (two opens, 62 tests).
void GetWorkDayDate(benchmark::State& state) {
    const Date date = dateOf("5/10/1995");
    timeCalls(
        state,
        [&](trellium::Library& lib) {
            std::string msg;
            return lib.GetWorkDayDate(date, 22, msg);
        },
        dateOf("5/31/1995"));
}

// Opening and closing one cursor, the fixed cost in each of the calls above.
void OpenAndClose(benchmark::State& state) {
    timeCalls(
        state,
        [&](trellium::Library& lib) {
            trellium::TableCursor cursor;
            return lib.IsOpenDaysOffTable(cursor);
        },
        true);
}

void tableSizes(benchmark::internal::Benchmark* bench) {
    bench->ArgsProduct({{10, 300, 1000, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(CalcWorkDayNum)->Apply(tableSizes);
BENCHMARK(CountWorkDaysInMonth)->Apply(tableSizes);
BENCHMARK(GetPrevWorkDay)->Apply(tableSizes);
BENCHMARK(GetWorkDayDate)->Apply(tableSizes);
BENCHMARK(OpenAndClose)->Apply(tableSizes);

}  // namespace

BENCHMARK_MAIN();
