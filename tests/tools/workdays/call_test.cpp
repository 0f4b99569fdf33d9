// workdays call: the library methods by name, their by-reference arguments and their boxes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/days_off_fixture.h"
#include "tests/tools/workdays/workdays_runner.h"

namespace trellium::testing {
namespace {

using Json = nlohmann::json;

// The box that the library shows when the table cannot be opened, as --json prints it. WorkDayDiff
// reports the same failure with another kind, title and spelling ("Days-off"), so its expectation
// is written out and must not be replaced by this one.
constexpr const char* kTableStop =
    R"({"kind":"stop","title":"Oops...","text":"Failed to open the Days-Off table."})";

// The first word is always the method, and the batch test relies on that when it splits the list.
// The JSON is compared after parsing, so spacing and the order of keys do not count here; the
// order has a test of its own.
struct Call {
    std::vector<std::string> args;  // the method and its arguments
    std::string json;               // what call --json prints
};

// Every method, on the table that lists only Monday 5/29/1995 and Tuesday 7/4/1995.
const std::vector<Call> kCalls{
    {{"CountNonWorkDays", "5/31/1995"}, R"({"result":9,"boxes":[]})"},
    {{"CountNonWorkDays", "7/4/1995"}, R"({"result":3,"boxes":[]})"},
    {{"GetPrevYearSameWorkDayDate", "5/8/1995", "6"},
     R"({"result":"5/9/1994","siWorkDayNum":6,"sMsg":"","boxes":[]})"},
    {{"CalcWorkDayCompDate", "7", "1995", "3"}, R"({"result":"7/6/1995","sMsg":"","boxes":[]})"},
    // A number beyond the month's work days is lowered to its last work day.
    {{"CalcWorkDayCompDate", "7", "1995", "30", "kept"},
     R"({"result":"7/31/1995","sMsg":"kept","boxes":[]})"},
    {{"CountWorkDaysInMonth", "7/15/1995"}, R"({"result":20,"boxes":[]})"},
    {{"GetDaysInMonth", "2/10/1996"}, R"({"result":29,"boxes":[]})"},
    {{"GetFirstDateOfMonth", "5/8/1995"}, R"({"result":"5/1/1995","boxes":[]})"},
    {{"GetlastDateOfPrevMonth", "3/15/1996"}, R"({"result":"2/29/1996","boxes":[]})"},
    {{"GetlastDateOfPrevMonth", "blank"}, R"({"result":null,"boxes":[]})"},
    {{"IsOpenDaysOffTable"}, R"({"result":true,"boxes":[]})"},
    {{"IsNonWorkDay", "7/4/1995"}, R"({"result":"Independence Day","boxes":[]})"},
    {{"IsNonWorkDay", "7/1/1995"}, R"({"result":"Saturday","boxes":[]})"},
    {{"IsNonWorkDay", "7/5/1995"}, R"({"result":"FALSE","boxes":[]})"},
    {{"CalcWorkDayNum", "5/8/1995"},
     R"({"result":1,"siWorkDayNum":6,"sNonWorkDayType":"FALSE","boxes":[]})"},
    // For a day off the number keeps its starting value.
    {{"CalcWorkDayNum", "5/29/1995", "9", "before"},
     R"({"result":0,"siWorkDayNum":9,"sNonWorkDayType":"Memorial Day","boxes":[]})"},
    {{"GetPrevWorkDay", "5/8/1995", "6"}, R"({"result":5,"boxes":[]})"},
    {{"GetPrevWorkDay", "5/8/1995", "1"}, R"({"result":20,"boxes":[]})"},
    {{"GetPrevWorkDay", "7/1/1995", "0"}, R"({"result":22,"boxes":[]})"},
    {{"CalcLastWorkDayInPrevMonth", "5", "1995"}, R"({"result":20,"boxes":[]})"},
    {{"CalcPrevWorkDayByDate", "7/1/1995"}, R"({"result":22,"boxes":[]})"},
    {{"GetWorkDayDate", "5/8/1995", "3"}, R"({"result":"5/3/1995","sMsg":"","boxes":[]})"},
    // A refusal appends its note to what the accumulator held.
    {{"GetWorkDayDate", "5/8/1995", "23", "Start."},
     R"({"result":null,"sMsg":"Start. The month 5/1995 has only 22 work days.","boxes":[]})"},
    {{"GetPrevMonthSameWorkDayDate", "5/8/1995", "6"},
     R"({"result":"4/10/1995","siWorkDayNum":6,"sMsg":"","boxes":[]})"},
    {{"GetPrevWorkDayDate", "5/8/1995", "1", "20"},
     R"({"result":"4/28/1995","sMsg":"","boxes":[]})"},
    {{"WorkDayDiff", "6/30/1995", "7/5/1995"}, R"({"result":2,"boxes":[]})"},
    {{"WorkDayDiff", "7/5/1995", "6/30/1995"}, R"({"result":-2,"boxes":[]})"},
};

// With DAYS-OFF.DB missing: the failure values, the boxes, and by-reference arguments as they were.
const std::vector<Call> kCallsWithoutTable{
    {{"IsOpenDaysOffTable"}, R"({"result":false,"boxes":[)" + std::string(kTableStop) + "]}"},
    // The cursor that IsNonWorkDay reads cannot be opened, so it is not called at all.
    {{"IsNonWorkDay", "7/4/1995"}, R"({"result":null,"boxes":[)" + std::string(kTableStop) + "]}"},
    {{"CalcWorkDayNum", "5/8/1995", "4", "before"},
     R"({"result":-1,"siWorkDayNum":4,"sNonWorkDayType":"before","boxes":[)" +
         std::string(kTableStop) + "]}"},
    {{"WorkDayDiff", "6/30/1995", "7/5/1995"},
     R"({"result":null,"boxes":[{"kind":"error","title":"Error","text":"Failed to open the Days-off table."}]})"},
    // The month methods do not read the table.
    {{"GetDaysInMonth", "2/10/1995"}, R"({"result":28,"boxes":[]})"},
};

// The text goes into failure reports only, so the blank after the last word does no harm.
std::string describe(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) {
        text += a + " ";
    }
    return text;
}

class WorkdaysCallTest : public ::testing::Test {
  protected:
    // The table is there before each test, and a test that needs it missing removes it itself.
    void SetUp() override { dir.writeTable(kExampleRows); }
    // Runs each call in a process of its own and compares the parsed answer. The expected boxes
    // also settle the exit code and the number of error lines, so a new entry needs nothing beyond
    // its JSON.
    void expectCalls(const std::vector<Call>& calls) {
        for (const Call& c : calls) {
            SCOPED_TRACE(describe(c.args));
            std::vector<std::string> args{"call", "--json"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const ProgramRun run = runWorkdays(args);
            const Json expected = Json::parse(c.json);
            // This has to hold before the output is parsed, because the parser throws on text that
            // is not one JSON value. When it fails, it leaves this function, and the remaining
            // calls of the list are not tried.
            ASSERT_EQ(run.outLines().size(), 1u) << run.out << run.err;
            EXPECT_EQ(Json::parse(run.out), expected);
            // A box makes the exit status 1 and is one line on standard error as well.
            EXPECT_EQ(run.exitCode, expected["boxes"].empty() ? 0 : 1);
            EXPECT_EQ(run.errLines().size(), expected["boxes"].size()) << run.err;
        }
    }
    WorkingDirectory dir;
};

// The expected values can be checked on a calendar. From 6/30 to 7/5/1995 the difference is 2: the
// 1st and 2nd are a weekend and the 4th is listed, which leaves the 3rd and the 5th.
// CountNonWorkDays for 5/31/1995 is 9: eight weekend days and Memorial Day.
TEST_F(WorkdaysCallTest, EveryMethodThroughJson) {
    expectCalls(kCalls);
}

TEST_F(WorkdaysCallTest, FailuresWithoutTheTable) {
    // SetUp has just written the table, so it is taken away here, before the first call.
    std::filesystem::remove(dir.tablePath());
    expectCalls(kCallsWithoutTable);
}

// The text is compared as it is printed, because parsed objects are equal whatever the order of
// their keys. The result comes first, then the by-reference arguments in parameter order, then the
// boxes.
TEST_F(WorkdaysCallTest, JsonKeysFollowTheParameterOrder) {
    const ProgramRun run = runWorkdays({"call", "--json", "CalcWorkDayNum", "5/8/1995"});
    EXPECT_EQ(run.out, R"({"result":1,"siWorkDayNum":6,"sNonWorkDayType":"FALSE","boxes":[]})"
                       "\n");
}

TEST_F(WorkdaysCallTest, PlainTextIsOneLine) {
    // Fields are separated by tabs, and a missing result is printed as "blank", the word that also
    // stands for a missing date among the arguments. The blank after "sMsg=" belongs to the value:
    // the library puts one before the note it appends, even when the accumulator was empty.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"CalcWorkDayNum", "5/8/1995"}, "1\tsiWorkDayNum=6\tsNonWorkDayType=FALSE\n"},
        {{"GetWorkDayDate", "5/8/1995", "23"},
         "blank\tsMsg= The month 5/1995 has only 22 work days.\n"},
        {{"IsOpenDaysOffTable"}, "true\n"},
        {{"WorkDayDiff", "blank", "5/8/1995"}, "blank\n"},
        // A small integer typed as negative is a number, not an option.
        {{"GetPrevWorkDay", "5/8/1995", "-3"}, "-4\n"},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(describe(args));
        std::vector<std::string> all{"call"};
        all.insert(all.end(), args.begin(), args.end());
        EXPECT_EQ(runWorkdays(all).out, expected);
    }
}

TEST_F(WorkdaysCallTest, BatchTakesOneArgumentListALine) {
    // The adjoining strings form one input of five lines: two that are answered by the library,
    // one with a bad number, one with an open quote, and one that ends in CR LF and holds doubled
    // quotes.
    const ProgramRun run = runWorkdays({"call", "--batch", "--json", "GetWorkDayDate"},
                                       "5/8/1995 3\n"
                                       "5/8/1995 23 \"Notes so far.\"\n"
                                       "5/8/1995 x\n"
                                       "5/8/1995 3 \"never closed\n"
                                       "5/8/1995 1 \"\"\"quoted\"\"\"\r\n");
    // Two lines are usage errors, and the batch ends with the highest code of its lines, though
    // the lines after them are still answered.
    EXPECT_EQ(run.exitCode, 2);
    const auto lines = run.outLines();
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(Json::parse(lines[0]), Json::parse(R"({"result":"5/3/1995","sMsg":"","boxes":[]})"));
    EXPECT_EQ(Json::parse(lines[1]),
              Json::parse(R"({"result":null,"sMsg":"Notes so far. The month 5/1995 has only 22 )"
                          R"(work days.","boxes":[]})"));
    // A refused line still gives an empty line of output, so the nth answer always belongs to the
    // nth line of input.
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(Json::parse(lines[4]),
              Json::parse(R"({"result":"5/1/1995","sMsg":"\"quoted\"","boxes":[]})"));
    EXPECT_EQ(run.errLines(),
              (std::vector<std::string>{
                  "line 3: siWorkDayNum: \"x\" is not a small integer (decimal, -32768 to 32767)",
                  "line 4: a quote is never closed",
              }));
}

// A batch line is read as the command line would give the same words: blanks and tabs between
// them, quotes around a word that holds blanks or is empty, "" for a quote inside one, a CR
// before the line end. Each answer and message is the one that a single call gives.
TEST_F(WorkdaysCallTest, BatchLinesAnswerAsSingleCalls) {
    // Single calls begin their usage errors with this prefix. It is taken off before the messages
    // are compared with those of the batch, which have a line number in that place.
    constexpr std::string_view kCommandName = "workdays call: ";
    // Both forms of the same arguments, without the method's name. The typed form has no line end,
    // as the loop below adds it.
    struct Line {
        std::string typed;               // the batch line
        std::vector<std::string> words;  // the same arguments on the command line
    };
    // The expected answers are not written here: they come from running each list of words as a
    // single call. The notes include one of exactly sixteen bytes and one that is longer, and a
    // quoted tab has to stay in its word. An empty line counts as a call without arguments and is
    // not skipped.
    std::vector<std::pair<std::string, std::vector<Line>>> batches{
        {"GetWorkDayDate",
         {
             {"5/8/1995 3", {"5/8/1995", "3"}},
             {"\t 5/8/1995\t\t3  ", {"5/8/1995", "3"}},
             {"5/8/1995 3\r", {"5/8/1995", "3"}},
             {R"(5/8/1995 23 "a ""b"" c")", {"5/8/1995", "23", "a \"b\" c"}},
             {R"(5/8/1995 23 "")", {"5/8/1995", "23", ""}},
             {R"(5/8/1995 23 """")", {"5/8/1995", "23", "\""}},
             {"5/8/1995 23 \"tab\there\"", {"5/8/1995", "23", "tab\there"}},
             {"5/8/1995 23 \"exactly sixteen.\"", {"5/8/1995", "23", "exactly sixteen."}},
             {"5/8/1995 23 \"caf\xC3\xA9\"", {"5/8/1995", "23", "caf\xC3\xA9"}},
             {"5/8/1995 23 \"a note longer than sixteen bytes\"",
              {"5/8/1995", "23", "a note longer than sixteen bytes"}},
             {"5/8/1995 3 x y", {"5/8/1995", "3", "x", "y"}},
             {R"(5/8/1995 3 x "y ""z""")", {"5/8/1995", "3", "x", "y \"z\""}},
             {"5/8/1995", {"5/8/1995"}},
             {"", {}},
             {"5/8/1995 -3", {"5/8/1995", "-3"}},
             {"05/08/1995 100", {"05/08/1995", "100"}},
             {"2/29/1995 3", {"2/29/1995", "3"}},
         }},
        {"CalcWorkDayNum",
         {
             {"5/8/1995", {"5/8/1995"}},
             {"5/29/1995 9 before", {"5/29/1995", "9", "before"}},
             {"5/31/1995 -32768", {"5/31/1995", "-32768"}},
             {"7/1/1995", {"7/1/1995"}},
             {"blank 4 \"kept as it was\"", {"blank", "4", "kept as it was"}},
         }},
        {"IsNonWorkDay", {{"7/4/1995", {"7/4/1995"}}, {"7/2/1995", {"7/2/1995"}}}},
        {"WorkDayDiff", {{"blank 5/8/1995", {"blank", "5/8/1995"}}}},
        {"CalcWorkDayCompDate", {{"7 1995 3 \"\"", {"7", "1995", "3", ""}}}},
    };
    // Every call of the table of methods, each also with its last word left off and with one
    // word more.
    for (const Call& c : kCalls) {
        // The method's name is left out because a batch gets it once on the command line and not
        // on every line.
        const std::vector<std::string> words(c.args.begin() + 1, c.args.end());
        std::vector<std::vector<std::string>> variants{words, words};
        // Whether the extra word is accepted or refused depends on the method. Either is fine,
        // since the batch has only to agree with the single call.
        variants[1].push_back("9");
        // A method without parameters has no last word to leave off, and end() - 1 of an empty
        // list would be invalid.
        if (!words.empty()) {
            variants.emplace_back(words.begin(), words.end() - 1);
        }
        std::vector<Line> lines;
        for (const auto& variant : variants) {
            std::string typed;
            for (const std::string& word : variant) {
                // The words are joined without quoting, so no argument in kCalls may be empty or
                // hold a blank or a quote. Such an argument belongs in the list above, with its
                // typed form spelled out.
                typed += (typed.empty() ? "" : " ") + word;
            }
            lines.push_back({typed, variant});
        }
        // A method may occur in several batches. They are kept in a vector and not in a map, so
        // each one is run on its own and none replaces another.
        batches.emplace_back(c.args.front(), lines);
    }
    for (const auto& [method, lines] : batches) {
        SCOPED_TRACE(method);
        std::string input;
        std::vector<std::string> answers;
        std::vector<std::string> messages;
        int worst = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            input += lines[i].typed + "\n";
            std::vector<std::string> args{"call", method};
            args.insert(args.end(), lines[i].words.begin(), lines[i].words.end());
            // Each line costs one start of the program here, while the batch below answers them
            // all in a single one.
            const ProgramRun single = runWorkdays(args);
            const auto out = single.outLines();
            // A refused call prints nothing, while a batch prints an empty line for it, so the
            // missing answer is entered as an empty one.
            answers.push_back(out.empty() ? "" : out.front());
            // A batch names the line where a single call names the command.
            for (std::string message : single.errLines()) {
                if (message.starts_with(kCommandName)) {
                    message.erase(0, kCommandName.size());
                }
                // The index starts at 0 and the line numbers of a batch at 1.
                messages.push_back("line " + std::to_string(i + 1) + ": " + message);
            }
            // For example, codes 0, 1 and 2 among the lines must make the batch end with 2.
            worst = std::max(worst, single.exitCode);
        }
        const ProgramRun batch = runWorkdays({"call", "--batch", method}, input);
        EXPECT_EQ(batch.outLines(), answers);
        EXPECT_EQ(batch.errLines(), messages);
        EXPECT_EQ(batch.exitCode, worst);
    }
}

// A quote out of place refuses its line, whatever else the line holds.
TEST_F(WorkdaysCallTest, BatchQuotesOutOfPlaceRefuseTheLine) {
    // Three of the lines have a second fault or an oddity: "x" is no date, the third has too many
    // words, and in the fourth the second and third quote stand for one quote inside the word,
    // which leaves the first one open. The quote is what gets reported, so a line is split
    // completely before its arguments are judged.
    const ProgramRun run = runWorkdays({"call", "--batch", "GetWorkDayDate"},
                                       "x \"never closed\n"
                                       "5/8/1995 \"3\"4\n"
                                       "5/8/1995 3 a b c d \"e\n"
                                       "5/8/1995 3 \"\"\"\n"
                                       "5/8/1995 3\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.outLines(), (std::vector<std::string>{"", "", "", "", "5/3/1995\tsMsg="}));
    EXPECT_EQ(run.errLines(), (std::vector<std::string>{
                                  "line 1: a quote is never closed",
                                  "line 2: a closing quote must end its word",
                                  "line 3: a quote is never closed",
                                  "line 4: a quote is never closed",
                              }));
}

// Each line reads the table afresh, and each box carries its line number.
TEST_F(WorkdaysCallTest, BatchBoxesCarryTheirLineNumbers) {
    const ProgramRun run = runWorkdays({"call", "--batch", "WorkDayDiff"},
                                       "6/30/1995 7/5/1995\n"
                                       "blank 7/5/1995\n"
                                       "7/5/1995 6/30/1995\n");
    // A box gives exit code 1, not the 2 of a usage error: the line was understood, and the
    // library declined it.
    EXPECT_EQ(run.exitCode, 1);
    // The line with the box keeps its place with "blank", and the last line swaps the dates of the
    // first, which turns 2 into -2.
    EXPECT_EQ(run.out, "2\nblank\n-2\n");
    EXPECT_EQ(run.err, "line 2: Oops...: One of the dates is blank.\n");
}

TEST_F(WorkdaysCallTest, ArgumentsThatDoNotFitAreUsageErrors) {
    // Each text is a part of the message that identifies the fault. The pairs sit at the edges: a
    // method's name in the wrong case, February 29 in a year that is not a leap year, a date in
    // the stored form, and 32768, one more than a small integer holds.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"NoSuchMethod"}, "no library method is named \"NoSuchMethod\""},
        {{"getlastdateofprevmonth", "5/8/1995"}, "no library method is named"},
        {{"GetWorkDayDate", "5/8/1995"}, "siWorkDayNum is missing"},
        {{"GetDaysInMonth", "5/8/1995", "1"}, "\"1\" is one argument too many"},
        {{"GetDaysInMonth", "2/29/1995"}, "cdTheDate: \"2/29/1995\" is not a date"},
        {{"GetDaysInMonth", "1995-05-08"}, "cdTheDate: \"1995-05-08\" is not a date"},
        {{"GetWorkDayDate", "5/8/1995", "32768"}, "siWorkDayNum: \"32768\" is not a small"},
        {{"CalcWorkDayNum", "5/8/1995", "1.5"}, "siWorkDayNum: \"1.5\" is not a small"},
        {{"IsNonWorkDay"}, "cdThisDate is missing"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(describe(args));
        std::vector<std::string> all{"call"};
        all.insert(all.end(), args.begin(), args.end());
        const ProgramRun run = runWorkdays(all);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // One mistake gives one line, and nothing on standard output that could be taken for an
        // answer.
        ASSERT_EQ(run.errLines().size(), 1u) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

TEST_F(WorkdaysCallTest, ListNamesTheMethodsInTheLibrarysOrder) {
    const ProgramRun run = runWorkdays({"call", "--list"});
    EXPECT_EQ(run.exitCode, 0);
    // The order is part of what is tested, so a method added to the library needs its name at the
    // matching place here.
    const std::vector<std::string> names{
        "CountNonWorkDays",
        "GetPrevYearSameWorkDayDate",
        "CalcWorkDayCompDate",
        "CountWorkDaysInMonth",
        "GetDaysInMonth",
        "GetFirstDateOfMonth",
        "GetlastDateOfPrevMonth",
        "IsOpenDaysOffTable",
        "IsNonWorkDay",
        "CalcWorkDayNum",
        "GetPrevWorkDay",
        "CalcLastWorkDayInPrevMonth",
        "CalcPrevWorkDayByDate",
        "GetWorkDayDate",
        "GetPrevMonthSameWorkDayDate",
        "GetPrevWorkDayDate",
        "WorkDayDiff",
    };
    const auto lines = run.outLines();
    // The sizes must agree before the loop and the look at the tenth line below, which index the
    // lines without a check of their own.
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(lines[i].substr(0, lines[i].find('(')), names[i]);
    }
    // CalcWorkDayNum stands for the full form of a line, since it has both a constant parameter
    // and by-reference ones of two types.
    EXPECT_EQ(lines[9],
              "CalcWorkDayNum(cdTheDate: constant, date; siWorkDayNum: by reference, small "
              "integer; sNonWorkDayType: by reference, text) -> small integer");
}

}  // namespace
}  // namespace trellium::testing
