#include "add_command.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "arguments.h"
#include "batch_runner.h"
#include "trellium/library_handle.h"

namespace trellium::workdays {

namespace {

using Json = nlohmann::ordered_json;

// The start is a date the forms take; "blank" names no day to count from.
constexpr DateRule kAddDates{.formsRange = true, .blankAllowed = false};

// The date as M/D/YYYY and its line end; only the line end for a blank one. The year of a date
// from the table's days has four digits.
void appendAnswer(std::string& out, Date date) {
    if (date.isBlank()) {
        out.push_back('\n');
        return;
    }
    const std::chrono::year_month_day ymd{date.days()};
    const auto month = static_cast<unsigned>(ymd.month());
    const auto day = static_cast<unsigned>(ymd.day());
    const auto year = static_cast<unsigned>(static_cast<int>(ymd.year()));
    char text[16];
    char* at = text;
    const auto putShort = [&at](unsigned n) {
        if (n >= 10) {
            *at++ = static_cast<char>('0' + n / 10);
        }
        *at++ = static_cast<char>('0' + n % 10);
    };
    putShort(month);
    *at++ = '/';
    putShort(day);
    *at++ = '/';
    at = std::to_chars(at, text + sizeof text, year).ptr;
    *at++ = '\n';
    out.append(text, static_cast<std::size_t>(at - text));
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

  private:
    static ExitStatus refuse(ConsoleHost& host, std::string& out, std::string_view why) {
        host.report(why);
        out.push_back('\n');
        return kUsageError;
    }

    Library& lib_;
    const WorkDayRoll roll_;
    const bool json_;
    FirstWords<2> words_;
};

}  // namespace

ExitStatus runAddBatch(WorkDayRoll roll, bool json, int in, ConsoleHost& host, Output& out) {
    return runLibraryBatch(in, host, out, [roll, json](Library& lib) {
        return std::make_unique<AddAnswerer>(lib, roll, json);
    });
}

}  // namespace trellium::workdays
