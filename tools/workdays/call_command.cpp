#include "call_command.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "arguments.h"
#include "batch_input.h"
#include "days_off/text.h"
#include "library_methods.h"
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

Argument readArgument(const Parameter& p, std::string_view text) {
    switch (p.type) {
        case Type::kDate:
            return dateArgument(p.name, text, kCallDates);
        case Type::kSmallInt:
            return smallIntArgument(p.name, text);
        case Type::kText:
            return std::string(text);
        case Type::kLogical:
        case Type::kCursor:
            break;
    }
    return std::monostate{};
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

// The arguments in parameter order, from the words typed. Throws UsageError.
CallArguments readArguments(const Method& method, const std::vector<std::string>& words) {
    CallArguments args;
    std::size_t next = 0;
    for (const Parameter& p : method.parameters) {
        if (!typedOnCommandLine(p)) {
            args.values.emplace_back(std::monostate{});
        } else if (next < words.size()) {
            args.values.push_back(readArgument(p, words[next++]));
        } else if (p.mode == Mode::kByReference) {
            args.values.push_back(startingValue(p));
        } else {
            throw UsageError(std::string(p.name) + " is missing; usage: " + usageOf(method));
        }
    }
    if (next < words.size()) {
        throw UsageError(inQuotes(words[next]) +
                         " is one argument too many; usage: " + usageOf(method));
    }
    return args;
}

// Runs the call; nullopt when it could not run because the cursor it takes failed to open
// (the library has shown why). Every cursor is closed again before this returns.
std::optional<Result> call(Library& lib, const Method& method, CallArguments& args) {
    if (method.takesOpenCursor() && !lib.IsOpenDaysOffTable(args.cursor)) {
        return std::nullopt;
    }
    Result result = method.invoke(lib, args);
    args.cursor.close();
    return result;
}

// --- plain text: the result, then name=value for each by-reference parameter, tab-separated;
// blank is the word blank, as it is typed. Texts show their control characters as escapes, so an
// answer is always one line.

std::string textOf(const Date& date) {
    return date.isBlank() ? std::string(kBlankWord) : date.text();
}

std::string textOf(const Argument& value) {
    if (const auto* date = std::get_if<Date>(&value)) {
        return textOf(*date);
    }
    if (const auto* n = std::get_if<SmallInt>(&value)) {
        return toText(*n);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return days_off::escapeControls(*text);
    }
    return {};
}

std::string textOf(const Result& result) {
    if (const auto* date = std::get_if<Date>(&result)) {
        return textOf(*date);
    }
    if (const auto* n = std::get_if<std::optional<SmallInt>>(&result)) {
        return *n ? toText(**n) : std::string(kBlankWord);
    }
    if (const auto* text = std::get_if<std::string>(&result)) {
        return days_off::escapeControls(*text);
    }
    return std::get<bool>(result) ? "true" : "false";
}

std::string asText(const Method& method, const CallArguments& args,
                   const std::optional<Result>& result) {
    if (!result) {
        return "\n";
    }
    std::string line = textOf(*result);
    for (std::size_t i = 0; i < method.parameters.size(); ++i) {
        const Parameter& p = method.parameters[i];
        if (p.mode == Mode::kByReference && typedOnCommandLine(p)) {
            line.append("\t").append(p.name).append("=").append(textOf(args.values[i]));
        }
    }
    return line + "\n";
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

// One call with its output; the status of that call.
ExitStatus callAndPrint(Library& lib, const Method& method, CallArguments& args, bool json,
                        ConsoleHost& host, Output& output) {
    host.takeBoxes();
    const std::optional<Result> result = call(lib, method, args);
    const std::vector<ShownBox> boxes = host.takeBoxes();
    output.append(json ? asJson(method, args, result, boxes) : asText(method, args, result));
    return boxes.empty() ? kRan : kFailed;
}

}  // namespace

ExitStatus runCall(const CallRequest& request, ConsoleHost& host, Output& out) {
    const Method& method = methodNamed(request.method);
    // The handle outlives the arguments: a cursor must be gone before its library is.
    LibraryHandle TrelliumLib;
    CallArguments args = readArguments(method, request.arguments);
    if (!openLibrary(TrelliumLib, host)) {
        return kFailed;
    }
    return callAndPrint(*TrelliumLib, method, args, request.json, host, out);
}

ExitStatus runCallBatch(const CallRequest& request, int in, ConsoleHost& host, Output& out) {
    const Method& method = methodNamed(request.method);
    LibraryHandle TrelliumLib;
    if (!openLibrary(TrelliumLib, host)) {
        return kFailed;
    }
    // One read of the table for the whole batch: every call answers from it.
    const std::unique_ptr<Library> snapshot = TrelliumLib->takeSnapshot();
    ExitStatus status = kRan;
    LineReader lines(in, out);
    std::string_view line;
    std::string why;
    while (!out.failed() && lines.next(line)) {
        host.setLineNumber(lines.number());
        try {
            if (lines.tooLong()) {
                throw UsageError("the line is too long");
            }
            const auto words = splitWords(line, why);
            if (!words) {
                throw UsageError(why);
            }
            CallArguments args = readArguments(method, *words);
            status = worse(status, callAndPrint(*snapshot, method, args, request.json, host, out));
        } catch (const UsageError& e) {
            host.report(e.what());
            out.append("\n");
            status = worse(status, kUsageError);
        }
    }
    host.setLineNumber(0);
    if (lines.readError() != 0) {
        return readFailure(host, lines.readError());
    }
    return status;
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
