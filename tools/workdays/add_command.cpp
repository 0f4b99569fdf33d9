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
#include "trellium/library_handle.h"

namespace trellium::workdays {

namespace {

using Json = nlohmann::ordered_json;

// The start is a date the forms take; "blank" names no day to count from.
constexpr DateRule kAddDates{.formsRange = true, .blankAllowed = false};

char* putAnswer(char* to, Date date);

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

// --- The lines of a batch as most are written, "M/D/YYYY N": one blank between the two words and
// nothing around them. Such a line is read and answered in one pass, its date and number read as
// readDate and readWorkDays read them and its answer written as appendAnswer writes it; every
// other line, and every line of --json, is read word by word (AddAnswerer::answer).

// The days of the table's years as a batch reads and writes them: by tables of the years and of
// the days of a year, rather than the calendar's arithmetic, which a batch would do for every line.
// The table's years are whole years, and 1900 is their only century year that is not a leap year,
// so from 1901 on every fourth year is one.
constexpr unsigned kFirstYear = static_cast<unsigned>(kFirstTableMonth.year);
constexpr unsigned kLastYear = static_cast<unsigned>(kLastTableMonth.year);
constexpr unsigned kYears = kLastYear - kFirstYear + 1;
static_assert(kFirstTableMonth.month == 1 && kLastTableMonth.month == 12 && kFirstYear == 1900 &&
                  kLastYear < 2100,
              "the years are those that every fourth year from 1901 on is a leap year of");

constexpr bool isDigit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

constexpr bool isLeapYear(unsigned year) {
    return year % 4 == 0 && year != 1900;
}

// [leap][m]: the days of a year before the first of month m (1 to 12).
constexpr std::array<std::array<unsigned, 13>, 2> kDaysBeforeMonth = [] {
    constexpr std::array<unsigned, 13> kLengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<std::array<unsigned, 13>, 2> before{};
    for (unsigned leap = 0; leap < 2; ++leap) {
        for (unsigned m = 2; m <= 12; ++m) {
            before[leap][m] = before[leap][m - 1] + kLengths[m - 1] + (m - 1 == 2 ? leap : 0);
        }
    }
    return before;
}();

// [y - kFirstYear]: the serial day number of January 1 of year y; the last is that of the year
// after the last.
constexpr std::array<LongInt, kYears + 1> kYearStarts = [] {
    std::array<LongInt, kYears + 1> starts{};
    starts[0] = -25567;  // 1/1/1900, 25,567 days before 1/1/1970
    for (unsigned i = 0; i < kYears; ++i) {
        starts[i + 1] = starts[i] + (isLeapYear(kFirstYear + i) ? 366 : 365);
    }
    return starts;
}();
static_assert(kYearStarts[70] == 0, "1/1/1970 is day 0");

// [leap][day of the year, from 0]: "M/D/" of the day, its bytes and its size.
struct DayText {
    std::array<char, 8> bytes;
    std::uint8_t size;
};
constexpr std::array<std::array<DayText, 366>, 2> kDayTexts = [] {
    std::array<std::array<DayText, 366>, 2> texts{};
    for (unsigned leap = 0; leap < 2; ++leap) {
        for (unsigned m = 1; m <= 12; ++m) {
            const unsigned days =
                (m == 12 ? 365 + leap : kDaysBeforeMonth[leap][m + 1]) - kDaysBeforeMonth[leap][m];
            for (unsigned d = 1; d <= days; ++d) {
                DayText& text = texts[leap][kDaysBeforeMonth[leap][m] + d - 1];
                std::size_t at = 0;
                for (const unsigned n : {m, d}) {
                    if (n >= 10) {
                        text.bytes[at++] = static_cast<char>('0' + n / 10);
                    }
                    text.bytes[at++] = static_cast<char>('0' + n % 10);
                    text.bytes[at++] = '/';
                }
                text.size = static_cast<std::uint8_t>(at);
            }
        }
    }
    return texts;
}();

// [y - kFirstYear]: "YYYY" and the line end.
constexpr std::array<std::array<char, 8>, kYears> kYearTexts = [] {
    std::array<std::array<char, 8>, kYears> texts{};
    for (unsigned i = 0; i < kYears; ++i) {
        const unsigned year = kFirstYear + i;
        texts[i] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                    static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10),
                    '\n'};
    }
    return texts;
}();

// 1 or 2 digits and a slash from `at`: the number, and `at` past the slash; -1 for anything else.
int shortNumber(const char*& at, const char* end) {
    if (end - at < 2 || !isDigit(at[0])) {
        return -1;
    }
    if (at[1] == '/') {
        const int n = at[0] - '0';
        at += 2;
        return n;
    }
    if (end - at < 3 || !isDigit(at[1]) || at[2] != '/') {
        return -1;
    }
    const int n = (at[0] - '0') * 10 + (at[1] - '0');
    at += 3;
    return n;
}

// The start and the count of a line "M/D/YYYY N"; false for a line of any other shape, or one
// whose date or number readDate or readWorkDays would refuse, which the words of the line then
// tell about.
bool readPlainLine(std::string_view line, Date& start, LongInt& workDays) {
    const char* at = line.data();
    const char* const end = at + line.size();
    const int month = shortNumber(at, end);
    const int day = month < 0 ? -1 : shortNumber(at, end);
    if (day < 0 || end - at < 7 || !isDigit(at[0]) || !isDigit(at[1]) || !isDigit(at[2]) ||
        !isDigit(at[3]) || at[4] != ' ') {
        return false;
    }
    const auto year = static_cast<unsigned>(((at[0] - '0') * 10 + (at[1] - '0')) * 100 +
                                            (at[2] - '0') * 10 + (at[3] - '0'));
    at += 5;
    const bool negative = *at == '-';
    at += negative ? 1 : 0;
    // At most ten digits; a longer number, with leading zeros, is left to readWorkDays.
    if (at == end || end - at > 10) {
        return false;
    }
    std::uint64_t count = 0;
    for (; at != end; ++at) {
        if (!isDigit(*at)) {
            return false;
        }
        count = count * 10 + static_cast<unsigned>(*at - '0');
    }
    constexpr std::uint64_t kMost = std::numeric_limits<LongInt>::max();
    if (count > kMost + (negative ? 1 : 0) || year < kFirstYear || year > kLastYear || month < 1 ||
        month > 12 || day < 1) {
        return false;
    }
    static constexpr std::array<unsigned char, 13> kDays{0,  31, 28, 31, 30, 31, 30,
                                                         31, 31, 30, 31, 30, 31};
    const bool leap = isLeapYear(year);
    const unsigned last = kDays[static_cast<std::size_t>(month)] + (month == 2 && leap ? 1 : 0);
    if (static_cast<unsigned>(day) > last) {
        return false;
    }
    start = Date::fromSerial(kYearStarts[year - kFirstYear] +
                             static_cast<LongInt>(kDaysBeforeMonth[leap ? 1 : 0][month]) + day - 1);
    workDays = static_cast<LongInt>(negative ? -static_cast<std::int64_t>(count)
                                             : static_cast<std::int64_t>(count));
    return true;
}

// putAnswer for a date outside the table's days, which no answer is; kept out of its way.
[[gnu::noinline, gnu::cold]] char* putOtherAnswer(char* to, Date date) {
    const std::string text = date.text() + "\n";
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

// Writes "M/D/YYYY" and the line end at `to`, which has room for sixteen bytes, of which eight
// past the end may be written over; the end of what it wrote. A date is found among the years
// four at a time from 1901 on: three years of 365 days and a leap year.
char* putAnswer(char* to, Date date) {
    const LongInt serial = date.serial();
    if (serial < kYearStarts.front() || serial >= kYearStarts.back()) {
        return putOtherAnswer(to, date);
    }
    unsigned year = 0;  // from kFirstYear
    unsigned day = 0;   // of the year, from 0
    bool leap = false;
    if (serial < kYearStarts[1]) {
        day = static_cast<unsigned>(serial - kYearStarts[0]);
    } else {
        const auto since = static_cast<unsigned>(serial - kYearStarts[1]);
        const unsigned fours = since / 1461;
        const unsigned inFour = since - fours * 1461;
        const unsigned years = std::min(inFour / 365, 3u);
        year = 1 + 4 * fours + years;
        day = inFour - 365 * years;
        leap = years == 3;
    }
    const DayText& text = kDayTexts[leap ? 1 : 0][day];
    std::memcpy(to, text.bytes.data(), 8);
    to += text.size;
    std::memcpy(to, kYearTexts[year].data(), 8);
    return to + 5;
}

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
        const ExitStatus status =
            forEachLine(text, number, host, [&](std::string_view line, bool tooLong) {
                Date start;
                LongInt workDays = 0;
                if (!tooLong && readPlainLine(line, start, workDays)) {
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
                }
                passOn();
                return tooLong ? refuse(host, out, kLineTooLong) : answer(line, host, out);
            });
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
