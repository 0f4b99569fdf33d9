// The one-pass reading and writing of add's plain batch lines against the word-by-word reading of
// the same lines and against Date::text(): each form the compiler builds here, so that the
// portable form, which other machines take, is checked on this one as well. Lines of every shape
// near the plain one are made by putting awkward bytes at every place of plain lines, and by
// cutting and lengthening them.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "tools/workdays/add_command.h"
#include "tools/workdays/arguments.h"
#include "tools/workdays/plain_add_lines.h"

namespace trellium::workdays {
namespace {

struct Read {
    bool taken = false;
    LongInt start = 0;  // the start's serial
    LongInt workDays = 0;
    friend bool operator==(const Read&, const Read&) = default;
};

// A line as the batch reads its two words, where it has one blank between them.
Read byWords(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) {
        return {};
    }
    const auto start = readDate(line.substr(0, blank), kCalcDates);
    const auto workDays = readWorkDays(line.substr(blank + 1));
    return start && workDays ? Read{true, start->serial(), *workDays} : Read{};
}

using Reader = Read (*)(std::string_view line, const char* readable);

Read portable(std::string_view line, const char*) {
    Date start;
    LongInt n = 0;
    return readPlainLinePortable(line, start, n) ? Read{true, start.serial(), n} : Read{};
}

Read batches(std::string_view line, const char* readable) {
    Date start;
    LongInt n = 0;
    return readPlainLine(line, readable, start, n) ? Read{true, start.serial(), n} : Read{};
}

#if defined(__SSE2__)
Read sse2(std::string_view line, const char* readable) {
    Date start;
    LongInt n = 0;
    return readPlainLineSse2(line, readable, start, n) ? Read{true, start.serial(), n} : Read{};
}
#endif

std::vector<std::pair<std::string, Reader>> readers() {
    std::vector<std::pair<std::string, Reader>> forms{{"portable", &portable},
                                                      {"the batches'", &batches}};
#if defined(__SSE2__)
    forms.emplace_back("SSE2", &sse2);
#endif
    return forms;
}

// Plain lines of dates of every length and counts of every length and sign, and lines near them.
std::vector<std::string> linesNearThePlainOnes() {
    const std::vector<std::string> plain{
        "1/1/1900 0",          "2/29/2000 1",         "12/31/2099 -1",     "5/8/1995 23",
        "10/10/1995 -4567",    "9/30/1995 1234567",   "1/12/2001 -999999", "12/1/1999 0000007",
        "7/4/1995 2147483647", "7/4/1995 -2147483648"};
    const std::array<char, 16> awkward{'0', '9', '/',  ' ',  '-',    '+',    '\t',   'x',
                                       '"', ':', '\0', '\n', '\x7f', '\x80', '\xb0', '\xff'};
    std::vector<std::string> lines;
    for (const std::string& line : plain) {
        lines.push_back(line);
        for (std::size_t at = 0; at < line.size(); ++at) {
            for (const char c : awkward) {
                std::string changed = line;
                changed[at] = c;
                lines.push_back(changed);
                lines.push_back(line.substr(0, at) + c + line.substr(at));
            }
            lines.push_back(line.substr(0, at));
            lines.push_back(line.substr(0, at) + line.substr(at + 1));
        }
    }
    return lines;
}

// Whatever a form takes from a line, the words of the line give the same; and every form takes
// the same from it, with or without bytes that may be read after it.
TEST(PlainAddLinesTest, EveryFormReadsAsTheWordsRead) {
    const std::vector<std::string> lines = linesNearThePlainOnes();
    std::size_t taken = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const Read words = byWords(line);
        // Alone, and followed by more lines, whose bytes may be read.
        const std::string followed = line + "\n12/31/2099 -2147483648\n";
        const Read alone = portable(line, line.data() + line.size());
        EXPECT_TRUE(!alone.taken || alone == words);
        for (const auto& [name, read] : readers()) {
            SCOPED_TRACE(name);
            EXPECT_EQ(read(line, line.data() + line.size()), alone);
            EXPECT_EQ(read(std::string_view(followed).substr(0, line.size()),
                           followed.data() + followed.size()),
                      alone);
        }
        taken += alone.taken ? 1 : 0;
    }
    // The lines hold both kinds.
    EXPECT_GT(taken, 200u);
    EXPECT_LT(taken, lines.size() / 2);
}

// Every plain line of every day of the table is taken, with any count, and every answer is
// written as the date's text.
TEST(PlainAddLinesTest, EveryDayIsReadAndWritten) {
    std::mt19937 random(1900);
    std::uniform_int_distribution<LongInt> count(std::numeric_limits<LongInt>::min(),
                                                 std::numeric_limits<LongInt>::max());
    std::uniform_int_distribution<LongInt> small(-999, 999);
    for (LongInt day = firstTableDate().serial(); day <= lastTableDate().serial(); ++day) {
        const Date date = Date::fromSerial(day);
        const LongInt n = day % 3 == 0 ? count(random) : small(random);
        const std::string line = date.text() + " " + std::to_string(n);
        for (const auto& [name, read] : readers()) {
            ASSERT_EQ(read(line, line.data() + line.size()), (Read{true, day, n}))
                << name << ": " << line;
        }
        std::array<char, 16> written{};
        const char* const end = putAnswer(written.data(), date);
        ASSERT_EQ(std::string(static_cast<const char*>(written.data()), end), date.text() + "\n");
    }
}

}  // namespace
}  // namespace trellium::workdays
