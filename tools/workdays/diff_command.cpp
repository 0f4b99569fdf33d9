#include "diff_command.h"

#include <array>
#include <charconv>

#include "arguments.h"
#include "batch_input.h"
#include "listed_weekdays.h"
#include "open_library.h"

namespace trellium::workdays {

namespace {

void appendCount(Output& output, std::optional<SmallInt> count) {
    std::array<char, 8> text{};
    char* end = text.data();
    if (count) {
        end = std::to_chars(text.data(), text.data() + text.size() - 1, *count).ptr;
    }
    *end++ = '\n';
    output.append(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

bool isBlankChar(char c) {
    return c == ' ' || c == '\t';
}

// Splits the line into its first words; answers how many there are, counting at most
// words.size() + 1, so that one word too many is seen.
std::size_t firstWords(std::string_view line, std::array<std::string_view, 2>& words) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (count <= words.size()) {
        while (i < line.size() && isBlankChar(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            break;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlankChar(line[i])) {
            ++i;
        }
        if (count < words.size()) {
            words[count] = line.substr(start, i - start);
        }
        ++count;
    }
    return count;
}

}  // namespace

ExitStatus runDiff(const std::string& start, const std::string& end, ConsoleHost& host,
                   std::FILE* out) {
    const Date startDate = dateArgument("START", start, kDiffDates);
    const Date endDate = dateArgument("END", end, kDiffDates);
    host::LibraryHandle TrelliumLib;
    if (!openTrellium(TrelliumLib, host)) {
        return kFailed;
    }
    const std::optional<SmallInt> count = TrelliumLib->WorkDayDiff(startDate, endDate);
    TrelliumLib.close();
    Output output(out);
    appendCount(output, count);
    return host.anyBoxShown() ? kFailed : kRan;
}

ExitStatus runDiffBatch(int in, ConsoleHost& host, std::FILE* out) {
    // The batch is answered from one read of the days-off table, with WorkDayDiff's own
    // arithmetic, instead of one library call (and one read of the table) a pair. The library is
    // still opened by name, so that a batch fails as every other command does when it is missing.
    {
        host::LibraryHandle TrelliumLib;
        if (!openTrellium(TrelliumLib, host)) {
            return kFailed;
        }
    }
    const std::string input = readAll(in);
    const ListedWeekdays listed = ListedWeekdays::read();

    ExitStatus status = kRan;
    Output output(out);
    Lines lines(input);
    std::string_view line;
    std::array<std::string_view, 2> words;
    while (lines.next(line)) {
        host.setLineNumber(lines.number());
        if (firstWords(line, words) != words.size()) {
            host.report("expected two dates: START END");
            output.append("\n");
            status = worse(status, kUsageError);
            continue;
        }
        const auto start = readDate(words[0], kDiffDates);
        const auto end = readDate(words[1], kDiffDates);
        if (!start || !end) {
            host.report(!start ? notADate("START", words[0], kDiffDates)
                               : notADate("END", words[1], kDiffDates));
            output.append("\n");
            status = worse(status, kUsageError);
            continue;
        }
        const auto count = listed.workDayDiff(*start, *end, host);
        if (!count) {
            status = worse(status, kFailed);
        }
        appendCount(output, count);
    }
    host.setLineNumber(0);
    return status;
}

}  // namespace trellium::workdays
