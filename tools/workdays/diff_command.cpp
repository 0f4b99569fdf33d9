/*
 * Counts the work days between two dates, once for the command's arguments or for each line of a
 * batch. Both ways read dates by the rules of kDiffDates, call WorkDayDiff and format through
 * appendCount, so equal counts look the same. A bad date ends the single command with an
 * exception, while in a batch it costs its line a message and an empty answer.
 */
#include "diff_command.h"

#include <array>
#include <charconv>
#include <memory>

#include "arguments.h"
#include "batch_runner.h"
#include "trellium/library_handle.h"

namespace trellium::workdays {

namespace {

// A missing count gives an empty line, not zero, which is a count of its own.
void appendCount(std::string& out, std::optional<SmallInt> count) {
    std::array<char, 8> text{};
    char* end = text.data();
    if (count) {
        // The last character is kept back from to_chars, so the newline has room: -32768 takes six
        // of the eight characters, and the newline a seventh.
        end = std::to_chars(text.data(), text.data() + text.size() - 1, *count).ptr;
    }
    *end++ = '\n';
    out.append(text.data(), static_cast<std::size_t>(end - text.data()));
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
    // Closed before the boxes are looked at, so one shown during closing would count too.
    TrelliumLib.close();
    std::string answer;
    appendCount(answer, count);
    out.append(answer);
    return host.anyBoxShown() ? kFailed : kRan;
}

namespace {

// One START END pair a line.
class DiffAnswerer final : public LineAnswerer {
  public:
    explicit DiffAnswerer(Library& lib) : lib_(lib) {}

    ExitStatus answer(std::string_view line, ConsoleHost& host, std::string& out) override {
        if (!words_.read(line) || words_.count() != 2) {
            host.report(words_.why().empty() ? std::string_view("expected two dates: START END")
                                             : words_.why());
            // A refused line still gets its newline, which keeps answer N beside input line N.
            out.push_back('\n');
            return kUsageError;
        }
        const auto start = readDate(words_[0], kDiffDates);
        const auto end = readDate(words_[1], kDiffDates);
        if (!start || !end) {
            host.report(!start ? notADate("START", words_[0], kDiffDates)
                               : notADate("END", words_[1], kDiffDates));
            out.push_back('\n');
            return kUsageError;
        }
        // The host serves the whole batch, so the count before the call is compared with the one
        // after it; asking whether a box was ever shown would blame later lines for an earlier
        // one.
        const std::size_t boxesBefore = host.shownCount();
        const auto count = lib_.WorkDayDiff(*start, *end);
        appendCount(out, count);
        return host.shownCount() != boxesBefore || !count ? kFailed : kRan;
    }

  private:
    Library& lib_;
    FirstWords<2> words_;
};

}  // namespace

ExitStatus runDiffBatch(int in, ConsoleHost& host, Output& out) {
    return runLibraryBatch(in, host, out,
                           [](Library& lib) { return std::make_unique<DiffAnswerer>(lib); });
}

}  // namespace trellium::workdays
