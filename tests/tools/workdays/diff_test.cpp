// workdays diff and diff --batch: the signed count of work days, one pair or many.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_host.h"
#include "tests/tools/workdays/workdays_runner.h"
#include "trellium/calendar/date.h"
#include "trellium/library_handle.h"

namespace trellium::testing {
namespace {

constexpr const char* kBlankBox = "Oops...: One of the dates is blank.";
constexpr const char* kTooFarBox =
    "Error: The dates are too far apart: more than 32767 work days lie between them, too many to "
    "count.";
constexpr const char* kNoTableBox = "Error: Failed to open the Days-off table.";

struct Pair {
    const char* start;
    const char* end;
    const char* count;
};

// On the table that lists only Monday 5/29/1995 and Tuesday 7/4/1995.
const std::vector<Pair> kExamplePairs{
    {"5/1/1995", "5/31/1995", "21"},    {"5/31/1995", "5/1/1995", "-21"},
    {"7/1/1995", "7/10/1995", "5"},     {"6/30/1995", "7/5/1995", "2"},
    {"7/5/1995", "6/30/1995", "-2"},    {"5/8/1995", "5/8/1995", "0"},
    {"7/8/1995", "7/9/1995", "0"},      {"12/30/1994", "1/3/1995", "2"},
    {"7/3/1995", "7/4/1995", "0"},      {"7/4/1995", "7/5/1995", "1"},
    {"1/1/1900", "9/18/1989", "23405"},
};

class WorkdaysDiffTest : public ::testing::Test {
  protected:
    void SetUp() override { dir.writeTable(kExampleRows); }
    WorkingDirectory dir;
};

TEST_F(WorkdaysDiffTest, OnePairGivesTheSignedCount) {
    for (const Pair& p : kExamplePairs) {
        SCOPED_TRACE(std::string(p.start) + " " + p.end);
        const ProgramRun run = runWorkdays({"diff", p.start, p.end});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, std::string(p.count) + "\n");
        EXPECT_EQ(run.err, "");
    }
}

struct Refusal {
    const char* name;
    const char* start;
    const char* end;
    bool tablePresent;
    const char* box;
};

const std::vector<Refusal> kRefusals{
    {"blank start", "blank", "5/8/1995", true, kBlankBox},
    {"blank end, no table", "5/8/1995", "blank", false, kBlankBox},
    {"too far apart", "1/1/1900", "12/31/2099", true, kTooFarBox},
    {"too far apart, reversed", "12/31/2099", "1/1/1900", true, kTooFarBox},
    {"no table", "5/1/1995", "5/31/1995", false, kNoTableBox},
};

// A blank answer is an empty line, and the box that says why is one line on standard error.
TEST_F(WorkdaysDiffTest, RefusalsGiveAnEmptyLineAndTheLibrarysBox) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        if (!r.tablePresent) {
            std::filesystem::remove(dir.tablePath());
        }
        const ProgramRun run = runWorkdays({"diff", r.start, r.end});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "\n");
        EXPECT_EQ(run.err, std::string(r.box) + "\n");
        dir.writeTable(kExampleRows);
    }
}

TEST_F(WorkdaysDiffTest, BatchAnswersEveryPairOnItsOwnLine) {
    std::string input;
    std::string expected;
    for (const Pair& p : kExamplePairs) {
        // Blanks and tabs around the dates and Windows line ends are taken as they come.
        input += std::string("  ") + p.start + " \t" + p.end + " \r\n";
        expected += std::string(p.count) + "\n";
    }
    const ProgramRun run = runWorkdays({"diff", "--batch"}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

// The batch answers from one snapshot of the table; its refusals read exactly as the library's,
// line number put in front. A table that cannot be opened is reported once, at the first pair
// that needs it, and every later pair is then blank without a box of its own.
TEST_F(WorkdaysDiffTest, BatchRefusesAsTheLibraryDoes) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        if (!r.tablePresent) {
            std::filesystem::remove(dir.tablePath());
        }
        const ProgramRun single = runWorkdays({"diff", r.start, r.end});
        const ProgramRun batch = runWorkdays(
            {"diff", "--batch"}, std::string("5/8/1995 5/8/1995\n") + r.start + " " + r.end + "\n");
        EXPECT_EQ(batch.exitCode, 1);
        EXPECT_EQ(batch.out, r.tablePresent ? "0\n\n" : "\n\n");
        if (r.tablePresent) {
            EXPECT_EQ(batch.err, "line 2: " + single.err);
        } else {
            // The first pair meets the missing table; a blank date is still refused in its own
            // words.
            const std::string second =
                r.box == std::string(kNoTableBox) ? "" : "line 2: " + single.err;
            EXPECT_EQ(batch.err, "line 1: " + std::string(kNoTableBox) + "\n" + second);
        }
        dir.writeTable(kExampleRows);
    }
}

TEST_F(WorkdaysDiffTest, BatchGoesOnPastBadLinesAndNamesThem) {
    const ProgramRun run = runWorkdays({"diff", "--batch"},
                                       "5/1/1995 5/31/1995\n"
                                       "5/1/1995\n"
                                       "\n"
                                       "5/1/1995 5/31/1995 7/1/1995\n"
                                       "2/30/1995 5/31/1995\n"
                                       "5/1/1995 13/1/1995\n"
                                       "5/1/1995 1/1/2100\n"
                                       "6/30/1995 7/5/1995");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "21\n\n\n\n\n\n\n2\n");
    EXPECT_EQ(run.errLines(),
              (std::vector<std::string>{
                  "line 2: expected two dates: START END",
                  "line 3: expected two dates: START END",
                  "line 4: expected two dates: START END",
                  "line 5: START: \"2/30/1995\" is not a date (M/D/YYYY from 1/1/1900 to "
                  "12/31/2099, or blank)",
                  "line 6: END: \"13/1/1995\" is not a date (M/D/YYYY from 1/1/1900 to "
                  "12/31/2099, or blank)",
                  "line 7: END: \"1/1/2100\" is not a date (M/D/YYYY from 1/1/1900 to "
                  "12/31/2099, or blank)",
              }));
}

// A diff line's words are read as every batch reads them: a date may stand in quotes, and a quote
// out of place refuses the line with the reason that calc and call give.
TEST_F(WorkdaysDiffTest, BatchReadsWordsAsTheOtherBatchesDo) {
    const std::string input =
        "\"5/1/1995\" 5/31/1995\n"
        "\"5/1/1995 5/31/1995\n"
        "5/1/1995 \"5/31/1995\"x\n";
    const ProgramRun diff = runWorkdays({"diff", "--batch"}, input);
    const ProgramRun call = runWorkdays({"call", "--batch", "WorkDayDiff"}, input);
    EXPECT_EQ(diff.out, "21\n\n\n");
    EXPECT_EQ(diff.out, call.out);
    EXPECT_EQ(diff.errLines(), (std::vector<std::string>{
                                   "line 2: a quote is never closed",
                                   "line 3: a closing quote must end its word",
                               }));
    EXPECT_EQ(diff.err, call.err);
}

TEST_F(WorkdaysDiffTest, EmptyBatchAnswersNothing) {
    const ProgramRun run = runWorkdays({"diff", "--batch"}, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// A table with everything the library reads in its own way: weekend rows, days listed twice and
// three times, and rows whose dates it passes over.
std::vector<Row> awkwardTable(std::mt19937& random) {
    std::vector<Row> rows{
        {"1995-07-04", "listed twice"}, {"1995-07-01", "a Saturday"},
        {"1995-5-29", "not ISO"},       {"5/29/1995", "not ISO"},
        {"1995-02-30", "no such day"},  {"1995-05-29 ", "a blank after it"},
        {std::nullopt, "no date"},      {"", "empty date"},
    };
    std::uniform_int_distribution<LongInt> day(Date::fromParts(1, 1, 1900).serial(),
                                               Date::fromParts(12, 31, 2099).serial());
    for (int i = 0; i < 400; ++i) {
        const Date d = Date::fromDays(std::chrono::sys_days{std::chrono::days{day(random)}});
        rows.push_back({d.isoText(), "day " + std::to_string(i)});
        if (i % 10 == 0) {
            rows.push_back({d.isoText(), "again"});
        }
    }
    return rows;
}

// The counts of the batch must equal WorkDayDiff's for every pair: many short spans around listed
// days, where off-by-one faults show, and long spans up to and past the limit.
TEST_F(WorkdaysDiffTest, BatchEqualsTheLibraryMethodOnRandomPairs) {
    std::mt19937 random(20240531);
    const std::vector<Row> table = awkwardTable(random);
    dir.writeTable(table);
    dir.execute(R"(INSERT INTO "DAYS-OFF" VALUES (19950704, 'a number'), (x'00', 'a blob'),
                    (CAST('1995-07-05' AS BLOB), 'a blob that spells a weekday'))");

    const LongInt first = Date::fromParts(1, 1, 1900).serial();
    const LongInt last = Date::fromParts(12, 31, 2099).serial();
    std::uniform_int_distribution<LongInt> anyDay(first, last);
    std::uniform_int_distribution<std::size_t> anyRow(0, table.size() - 1);
    std::uniform_int_distribution<int> near(-9, 9);
    auto dateAt = [](LongInt serial) {
        return Date::fromDays(std::chrono::sys_days{std::chrono::days{serial}});
    };
    std::vector<std::pair<Date, Date>> pairs;
    // Enough pairs that the batch shares them out among the processors.
    for (int i = 0; i < 12000; ++i) {
        Date start;
        Date end;
        if (i % 2 == 0) {
            const auto listed = dateFromIsoText(table[anyRow(random)].date.value_or(""));
            const LongInt at = listed ? listed->serial() : anyDay(random);
            start = dateAt(std::clamp(at + near(random), first, last));
            end = dateAt(std::clamp(start.serial() + near(random), first, last));
        } else {
            start = dateAt(anyDay(random));
            end = dateAt(anyDay(random));
        }
        pairs.emplace_back(start, end);
    }
    pairs.emplace_back(Date{}, dateAt(first));

    std::string input;
    for (const auto& [start, end] : pairs) {
        input += (start.isBlank() ? "blank" : start.text()) + " " + end.text() + "\n";
    }
    const ProgramRun run = runWorkdaysFromFile({"diff", "--batch"}, input);
    const auto lines = run.outLines();
    ASSERT_EQ(lines.size(), pairs.size());

    RecordingHost host;
    LibraryHandle lib;
    ASSERT_TRUE(lib.open("Trellium", host)) << lib.error();
    std::string expectedErr;
    int blanks = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto count = lib->WorkDayDiff(pairs[i].first, pairs[i].second);
        ASSERT_EQ(lines[i], count ? toText(*count) : "")
            << pairs[i].first.text() << " " << pairs[i].second.text();
        for (const Box& box : host.boxes) {
            expectedErr +=
                "line " + std::to_string(i + 1) + ": " + box.title + ": " + box.text + "\n";
        }
        blanks += count ? 0 : 1;
        host.boxes.clear();
    }
    EXPECT_EQ(run.err, expectedErr);
    EXPECT_EQ(run.exitCode, blanks > 0 ? 1 : 0);
    // The pairs reach both kinds of answer.
    EXPECT_GT(blanks, 1);
    EXPECT_LT(blanks, static_cast<int>(pairs.size()) / 2);
}

}  // namespace
}  // namespace trellium::testing
