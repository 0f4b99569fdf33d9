#include "tools/workdays/call_command.h"

#include <array>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "days_off/text.h"
#include "tools/workdays/arguments.h"
#include "tools/workdays/batch_input.h"
#include "tools/workdays/batch_runner.h"
#include "tools/workdays/library_methods.h"
#include "trellium/library_handle.h"

namespace trellium::workdays {

namespace {

using Json = nlohmann::ordered_json;

bool typedOnCommandLine(const Parameter& p) {
    return p.type != Type::kCursor;
}

// "CalcWorkDayNum cdTheDate [siWorkDayNum] [sNonWorkDayType]": by-reference arguments may be
// left off at the end.
std::string usageOf(const Method& method) {
    std::string usage(method.name);
    for (const Parameter& p : method.parameters) {
        if (!typedOnCommandLine(p)) {
            continue;
        }
        usage += ' ';
        usage += p.mode == Mode::kByReference ? "[" + std::string(p.name) + "]" : p.name;
    }
    return usage;
}

const Method& methodNamed(const std::string& name) {
    if (const Method* method = findMethod(name)) {
        return *method;
    }
    throw UsageError("no library method is named " + inQuotes(name) +
                     "; workdays call --list lists them");
}

// A by-reference argument left off starts as 0 or the empty text.
Argument startingValue(const Parameter& p) {
    switch (p.type) {
        case Type::kSmallInt:
            return SmallInt{0};
        case Type::kText:
            return std::string();
        case Type::kDate:
            return Date{};
        case Type::kLogical:
        case Type::kCursor:
            break;
    }
    return std::monostate{};
}

// Puts the argument typed for the parameter into `value`, keeping a text's storage.
void readArgument(const Parameter& p, std::string_view text, Argument& value) {
    switch (p.type) {
        case Type::kDate:
            value = dateArgument(p.name, text, kCallDates);
            return;
        case Type::kSmallInt:
            value = smallIntArgument(p.name, text);
            return;
        case Type::kText:
            if (auto* held = std::get_if<std::string>(&value)) {
                held->assign(text);
            } else {
                value = std::string(text);
            }
            return;
        case Type::kLogical:
        case Type::kCursor:
            break;
    }
    value = std::monostate{};
}

// The arguments in parameter order, from the words typed, into `args` (whose storage a batch
// keeps from line to line). Throws UsageError.
void readArguments(const Method& method, const std::vector<std::string_view>& words,
                   CallArguments& args) {
    args.values.resize(method.parameters.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < method.parameters.size(); ++i) {
        const Parameter& p = method.parameters[i];
        if (!typedOnCommandLine(p)) {
            args.values[i] = std::monostate{};
        } else if (next < words.size()) {
            readArgument(p, words[next++], args.values[i]);
        } else if (p.mode == Mode::kByReference) {
            if (auto* held = std::get_if<std::string>(&args.values[i]);
                held != nullptr && p.type == Type::kText) {
                held->clear();
            } else {
                args.values[i] = startingValue(p);
            }
        } else {
            throw UsageError(std::string(p.name) + " is missing; usage: " + usageOf(method));
        }
    }
    if (next < words.size()) {
        throw UsageError(inQuotes(words[next]) +
                         " is one argument too many; usage: " + usageOf(method));
    }
}

CallArguments readArguments(const Method& method, const std::vector<std::string>& typed) {
    CallArguments args;
    readArguments(method, std::vector<std::string_view>(typed.begin(), typed.end()), args);
    return args;
}

// Runs the call; nullopt when it could not run because the cursor it takes failed to open
// (the library has shown why). Every cursor is closed again before this returns.
std::optional<Result> call(Library& lib, const Method& method, CallArguments& args,
                           bool opensCursor) {
    if (opensCursor && !lib.IsOpenDaysOffTable(args.cursor)) {
        return std::nullopt;
    }
    Result result = method.invoke(lib, args);
    args.cursor.close();
    return result;
}

// --- plain text: the result, then name=value for each by-reference parameter, tab-separated;
// blank is the word blank, as it is typed. Texts show their control characters as escapes, so an
// answer is always one line.

void appendText(std::string& line, const Date& date) {
    if (date.isBlank()) {
        line.append(kBlankWord);
    } else {
        line += date.text();
    }
}

void appendText(std::string& line, SmallInt n) {
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
    line.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void appendText(std::string& line, const std::string& text) {
    days_off::appendEscaped(line, text);
}

void appendText(std::string& line, const Argument& value) {
    if (const auto* date = std::get_if<Date>(&value)) {
        appendText(line, *date);
    } else if (const auto* n = std::get_if<SmallInt>(&value)) {
        appendText(line, *n);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        appendText(line, *text);
    }
}

void appendText(std::string& line, const Result& result) {
    if (const auto* date = std::get_if<Date>(&result)) {
        appendText(line, *date);
    } else if (const auto* n = std::get_if<std::optional<SmallInt>>(&result)) {
        if (*n) {
            appendText(line, **n);
        } else {
            line.append(kBlankWord);
        }
    } else if (const auto* text = std::get_if<std::string>(&result)) {
        appendText(line, *text);
    } else {
        line.append(std::get<bool>(result) ? "true" : "false");
    }
}

// What a method's answers look like, worked out once: whether a cursor is opened for the call,
// and the by-reference arguments that it gives back, each with the "<TAB>name=" before it.
struct AnswerShape {
    explicit AnswerShape(const Method& method) : opensCursor(method.takesOpenCursor()) {
        for (std::size_t i = 0; i < method.parameters.size(); ++i) {
            const Parameter& p = method.parameters[i];
            if (p.mode == Mode::kByReference && typedOnCommandLine(p)) {
                givenBack.emplace_back(i, "\t" + std::string(p.name) + "=");
            }
        }
    }
    bool opensCursor;
    std::vector<std::pair<std::size_t, std::string>> givenBack;
};

void appendText(std::string& line, const AnswerShape& shape, const CallArguments& args,
                const std::optional<Result>& result) {
    if (!result) {
        line.append("\n");
        return;
    }
    appendText(line, *result);
    for (const auto& [index, label] : shape.givenBack) {
        line.append(label);
        appendText(line, args.values[index]);
    }
    line.push_back('\n');
}

// --- JSON: dates as M/D/YYYY text, blank as null, small integers as numbers, logicals as true
// or false.

Json jsonOf(const Date& date) {
    return date.isBlank() ? Json(nullptr) : Json(date.text());
}

Json jsonOf(const Argument& value) {
    if (const auto* date = std::get_if<Date>(&value)) {
        return jsonOf(*date);
    }
    if (const auto* n = std::get_if<SmallInt>(&value)) {
        return *n;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return nullptr;
}

Json jsonOf(const Result& result) {
    if (const auto* date = std::get_if<Date>(&result)) {
        return jsonOf(*date);
    }
    if (const auto* n = std::get_if<std::optional<SmallInt>>(&result)) {
        return *n ? Json(**n) : Json(nullptr);
    }
    if (const auto* text = std::get_if<std::string>(&result)) {
        return *text;
    }
    return std::get<bool>(result);
}

std::string asJson(const Method& method, const CallArguments& args,
                   const std::optional<Result>& result, const std::vector<ShownBox>& boxes) {
    Json object;
    // A call that could not run has no result.
    object["result"] = result ? jsonOf(*result) : Json(nullptr);
    for (std::size_t i = 0; i < method.parameters.size(); ++i) {
        const Parameter& p = method.parameters[i];
        if (p.mode == Mode::kByReference && typedOnCommandLine(p)) {
            object[std::string(p.name)] = jsonOf(args.values[i]);
        }
    }
    Json shown = Json::array();
    for (const ShownBox& box : boxes) {
        shown.push_back({{"kind", box.kind}, {"title", box.title}, {"text", box.text}});
    }
    object["boxes"] = std::move(shown);
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// One call with its output appended to `out`; the status of that call.
ExitStatus callAndPrint(Library& lib, const Method& method, const AnswerShape& shape,
                        CallArguments& args, bool json, ConsoleHost& host, std::string& out) {
    const std::size_t boxesBefore = host.shownCount();
    if (json) {
        host.keepBoxes();  // the object lists them
    }
    const std::optional<Result> result = call(lib, method, args, shape.opensCursor);
    const bool boxShown = host.shownCount() != boxesBefore;
    if (json) {
        out.append(asJson(method, args, result, host.takeBoxes()));
    } else {
        appendText(out, shape, args, result);
    }
    return boxShown ? kFailed : kRan;
}

// One argument list a line, for one method.
class CallAnswerer final : public LineAnswerer {
  public:
    CallAnswerer(Library& lib, const Method& method, bool json)
        : lib_(lib), method_(method), shape_(method), json_(json) {}

    ExitStatus answer(std::string_view line, ConsoleHost& host, std::string& out) override {
        try {
            if (!words_.split(line, why_)) {
                throw UsageError(why_);
            }
            readArguments(method_, words_.words(), args_);
            return callAndPrint(lib_, method_, shape_, args_, json_, host, out);
        } catch (const UsageError& e) {
            host.report(e.text());
            out.push_back('\n');
            return kUsageError;
        }
    }

  private:
    Library& lib_;
    const Method& method_;
    const AnswerShape shape_;
    bool json_;
    // Kept from line to line, so that a line costs no new storage.
    WordSplitter words_;
    CallArguments args_;
    std::string why_;
};

}  // namespace

ExitStatus runCall(const CallRequest& request, ConsoleHost& host, Output& out) {
    const Method& method = methodNamed(request.method);
    // The handle outlives the arguments: a cursor must be gone before its library is.
    LibraryHandle TrelliumLib;
    CallArguments args = readArguments(method, request.arguments);
    if (!openLibrary(TrelliumLib, host)) {
        return kFailed;
    }
    std::string answer;
    const ExitStatus status =
        callAndPrint(*TrelliumLib, method, AnswerShape(method), args, request.json, host, answer);
    out.append(answer);
    return status;
}

ExitStatus runCallBatch(const CallRequest& request, int in, ConsoleHost& host, Output& out) {
    const Method& method = methodNamed(request.method);
    const bool json = request.json;
    return runLibraryBatch(in, host, out, [&method, json](Library& lib) {
        return std::make_unique<CallAnswerer>(lib, method, json);
    });
}

void listMethods(Output& out) {
    std::string text;
    for (const Method& method : libraryMethods()) {
        text.append(method.name).append("(");
        for (std::size_t i = 0; i < method.parameters.size(); ++i) {
            const Parameter& p = method.parameters[i];
            text.append(i == 0 ? "" : "; ").append(p.name).append(": ");
            text.append(modeName(p.mode)).append(", ").append(typeName(p.type));
        }
        text.append(") -> ").append(typeName(method.result)).append("\n");
    }
    out.append(text);
}

}  // namespace trellium::workdays
