#include "add_command.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "arguments.h"
#include "batch_runner.h"
#include "plain_add_lines.h"
#include "trellium/library_handle.h"

namespace trellium::workdays {

namespace {

using Json = nlohmann::ordered_json;

// The start is a date the forms take; "blank" names no day to count from.
constexpr DateRule kAddDates{.formsRange = true, .blankAllowed = false};

// The date as M/D/YYYY and its line end, as Date::text() writes it; only the line end for a blank
// one. Every answer lies within the table's days, whose years have four digits.
void appendAnswer(std::string& out, Date date) {
    if (date.isBlank()) {
        out.push_back('\n');
        return;
    }
    char text[16];
    out.append(text, static_cast<std::size_t>(putAnswer(text, date) - text));
}

// {"result": "5/9/1995" or null, "boxes": [...]}, as call --json writes a date and its boxes.
std::string asJson(Date date, const std::vector<ShownBox>& boxes) {
    Json object;
    object["result"] = date.isBlank() ? Json(nullptr) : Json(date.text());
    Json shown = Json::array();
    for (const ShownBox& box : boxes) {
        shown.push_back({{"kind", box.kind}, {"title", box.title}, {"text", box.text}});
    }
    object["boxes"] = std::move(shown);
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The answer of one start and count, written to `out`; the status of that answer.
ExitStatus answerOne(Library& lib, Date start, LongInt workDays, WorkDayRoll roll, bool json,
                     ConsoleHost& host, std::string& out) {
    const std::size_t boxesBefore = host.shownCount();
    if (json) {
        host.keepBoxes();  // the object lists them
    }
    const Date answer = lib.WorkDayOffset(start, workDays, roll);
    const bool boxShown = host.shownCount() != boxesBefore;
    if (json) {
        out.append(asJson(answer, host.takeBoxes()));
    } else {
        appendAnswer(out, answer);
    }
    return boxShown || answer.isBlank() ? kFailed : kRan;
}

}  // namespace

std::optional<LongInt> readWorkDays(std::string_view text) {
    LongInt value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string notWorkDays(std::string_view name, std::string_view text) {
    return std::string(name) + ": " + inQuotes(text) +
           " is not a number of work days (a whole number from " +
           std::to_string(std::numeric_limits<LongInt>::min()) + " to " +
           std::to_string(std::numeric_limits<LongInt>::max()) + ")";
}

WorkDayRoll rollArgument(std::string_view text) {
    if (const auto roll = workDayRollNamed(text)) {
        return *roll;
    }
    throw UsageError("--roll: " + inQuotes(text) + " is no roll rule (" +
                     std::string(kWorkDayRollList) + ")");
}

ExitStatus runAdd(const AddRequest& request, ConsoleHost& host, Output& out) {
    const Date start = dateArgument("DATE", request.date, kAddDates);
    const auto workDays = readWorkDays(request.workDays);
    if (!workDays) {
        throw UsageError(notWorkDays("N", request.workDays));
    }
    LibraryHandle TrelliumLib;
    if (!openLibrary(TrelliumLib, host)) {
        return kFailed;
    }
    std::string answer;
    const ExitStatus status =
        answerOne(*TrelliumLib, start, *workDays, request.roll, request.json, host, answer);
    TrelliumLib.close();
    out.append(answer);
    return status;
}

namespace {

// The lines of a batch as most are written, "M/D/YYYY N", are read and answered in one pass
// (plain_add_lines.h); every other line, and every line of --json, is read word by word
// (AddAnswerer::answer).

// One DATE N a line.
class AddAnswerer final : public LineAnswerer {
  public:
    AddAnswerer(Library& lib, WorkDayRoll roll, bool json) : lib_(lib), roll_(roll), json_(json) {}

    ExitStatus answer(std::string_view line, ConsoleHost& host, std::string& out) override {
        if (!words_.read(line) || words_.count() != 2) {
            return refuse(
                host, out,
                words_.why().empty()
                    ? std::string_view("expected a date and a number of work days: DATE N")
                    : words_.why());
        }
        const auto start = readDate(words_[0], kAddDates);
        if (!start) {
            return refuse(host, out, notADate("DATE", words_[0], kAddDates));
        }
        const auto workDays = readWorkDays(words_[1]);
        if (!workDays) {
            return refuse(host, out, notWorkDays("N", words_[1]));
        }
        return answerOne(lib_, *start, *workDays, roll_, json_, host, out);
    }

    // The answers of plain lines are put together in a piece of memory of the answerer's own,
    // which stays in the processor's cache, and joined to the output a piece at a time.
    ExitStatus answerLines(std::string_view text, std::size_t& number, ConsoleHost& host,
                           std::string& out) override {
        if (json_) {
            return LineAnswerer::answerLines(text, number, host, out);
        }
        char* at = pending_.data();
        char* const full = pending_.data() + pending_.size() - kAnswerRoom;
        const auto passOn = [&] {
            out.append(pending_.data(), static_cast<std::size_t>(at - pending_.data()));
            at = pending_.data();
        };
        // A plain line is answered here; what the batch's lines are read as, and how they are
        // numbered, is forEachLine's, through which every other line goes.
        const auto answerPlain = [&](Date start, LongInt workDays) {
            if (at > full) {
                passOn();
            }
            const std::size_t boxesBefore = host.shownCount();
            const Date answer = lib_.WorkDayOffset(start, workDays, roll_);
            if (answer.isBlank()) {
                *at++ = '\n';
                return kFailed;
            }
            at = putAnswer(at, answer);
            return host.shownCount() != boxesBefore ? kFailed : kRan;
        };
        const char* const textEnd = text.data() + text.size();
        ExitStatus status = kRan;
        for (const char* line = text.data(); line != textEnd;) {
            Date start;
            LongInt workDays = 0;
            std::size_t size = 0;
            if (readPlainLineAt(line, textEnd, size, start, workDays)) {
                host.setLineNumber(++number);
                status = worse(status, answerPlain(start, workDays));
                line += size + 1;
                continue;
            }
            const char* const lineEnd = lineEndFrom(line, textEnd) + 1;
            status = worse(
                status,
                forEachLine(std::string_view(line, static_cast<std::size_t>(lineEnd - line)),
                            number, host, [&](std::string_view one, bool tooLong) {
                                if (!tooLong && readPlainLine(one, textEnd, start, workDays)) {
                                    return answerPlain(start, workDays);
                                }
                                passOn();
                                return tooLong ? refuse(host, out, kLineTooLong)
                                               : answer(one, host, out);
                            }));
            line = lineEnd;
        }
        passOn();
        return status;
    }

  private:
    // The room putAnswer takes.
    static constexpr std::size_t kAnswerRoom = 16;

    static ExitStatus refuse(ConsoleHost& host, std::string& out, std::string_view why) {
        host.report(why);
        out.push_back('\n');
        return kUsageError;
    }

    Library& lib_;
    const WorkDayRoll roll_;
    const bool json_;
    FirstWords<2> words_;
    std::array<char, 16 * 1024> pending_;
};

}  // namespace

ExitStatus runAddBatch(WorkDayRoll roll, bool json, int in, ConsoleHost& host, Output& out) {
    return runLibraryBatch(in, host, out, [roll, json](Library& lib) {
        return std::make_unique<AddAnswerer>(lib, roll, json);
    });
}

}  // namespace trellium::workdays
