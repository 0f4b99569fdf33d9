// The 17 library methods as a table that the tool can call by name: each with its parameters
// (name, mode and type, in the library's order) and its result type.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/library.h"
#include "trellium/table_cursor.h"

namespace trellium::workdays {

enum class Type { kDate, kSmallInt, kText, kLogical, kCursor };
enum class Mode { kConstant, kByValue, kByReference };

struct Parameter {
    std::string_view name;
    Mode mode;
    Type type;
};

// The most parameters a method takes.
inline constexpr std::size_t kMostParameters = 4;

// The arguments and the result of one call. Each argument has the slot of its parameter's type
// at its parameter's place (a cursor argument lives in `cursor`); by-reference ones hold what the
// method assigned once the call has returned. The result is in the slot of the method's result
// type. A batch keeps one from line to line, so that the texts keep their storage.
struct CallArguments {
    std::array<Date, kMostParameters> dates{};
    std::array<SmallInt, kMostParameters> smallInts{};
    std::array<std::string, kMostParameters> texts;
    TableCursor cursor;

    Date resultDate;
    // Optional because WorkDayDiff may answer blank; every other method that answers a small
    // integer always gives one.
    std::optional<SmallInt> resultSmallInt;
    std::string resultText;
    bool resultLogical = false;

    Date& date(std::size_t i) { return dates[i]; }
    SmallInt& smallInt(std::size_t i) { return smallInts[i]; }
    std::string& text(std::size_t i) { return texts[i]; }
};

struct Method {
    std::string_view name;
    std::vector<Parameter> parameters;
    Type result;
    // Calls the method with the arguments, putting its result in their result slot.
    void (*invoke)(Library& lib, CallArguments& args);

    // Whether the method takes a cursor that the caller must open for it.
    bool takesOpenCursor() const;
};

// The methods in the order of the library's method list.
const std::vector<Method>& libraryMethods();
// The method of that exact name, or nullptr.
const Method* findMethod(std::string_view name);

// "constant", "by value", "by reference"; "date", "small integer", "text", "logical",
// "table cursor".
std::string_view modeName(Mode mode);
std::string_view typeName(Type type);

}  // namespace trellium::workdays
