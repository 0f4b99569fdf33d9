#include "diff_command.h"

#include <array>
#include <charconv>
#include <memory>

#include "arguments.h"
#include "trellium/library_handle.h"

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
                   Output& out) {
    const Date startDate = dateArgument("START", start, kDiffDates);
    const Date endDate = dateArgument("END", end, kDiffDates);
    LibraryHandle TrelliumLib;
    if (!openLibrary(TrelliumLib, host)) {
        return kFailed;
    }
    const std::optional<SmallInt> count = TrelliumLib->WorkDayDiff(startDate, endDate);
    TrelliumLib.close();
    appendCount(out, count);
    return host.anyBoxShown() ? kFailed : kRan;
}

ExitStatus runDiffBatch(int in, ConsoleHost& host, Output& out) {
    LibraryHandle TrelliumLib;
    if (!openLibrary(TrelliumLib, host)) {
        return kFailed;
    }
    // One read of the table for the whole batch; each pair then costs two look-ups.
    const std::unique_ptr<Library> snapshot = TrelliumLib->takeSnapshot();

    ExitStatus status = kRan;
    LineReader lines(in, out);
    std::string_view line;
    std::array<std::string_view, 2> words;
    while (!out.failed() && lines.next(line)) {
        host.setLineNumber(lines.number());
        if (lines.tooLong()) {
            host.report("the line is too long");
            out.append("\n");
            status = worse(status, kUsageError);
            continue;
        }
        if (firstWords(line, words) != words.size()) {
            host.report("expected two dates: START END");
            out.append("\n");
            status = worse(status, kUsageError);
            continue;
        }
        const auto start = readDate(words[0], kDiffDates);
        const auto end = readDate(words[1], kDiffDates);
        if (!start || !end) {
            host.report(!start ? notADate("START", words[0], kDiffDates)
                               : notADate("END", words[1], kDiffDates));
            out.append("\n");
            status = worse(status, kUsageError);
            continue;
        }
        const std::size_t boxesBefore = host.shownCount();
        const auto count = snapshot->WorkDayDiff(*start, *end);
        if (host.shownCount() != boxesBefore || !count) {
            status = worse(status, kFailed);
        }
        appendCount(out, count);
    }
    host.setLineNumber(0);
    if (lines.readError() != 0) {
        return readFailure(host, lines.readError());
    }
    return status;
}

}  // namespace trellium::workdays
