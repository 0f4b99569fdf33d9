// The 17 library methods as a table that the tool can call by name: each with its parameters
// (name, mode and type, in the library's order) and its result type.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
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

// An argument of a call: a date (possibly blank), a small integer or a text. A cursor argument
// holds nothing here; it lives in CallArguments::cursor.
using Argument = std::variant<std::monostate, Date, SmallInt, std::string>;

// A result. Small integers are optional because WorkDayDiff may answer blank; every other method
// that answers a small integer always gives one.
using Result = std::variant<Date, std::optional<SmallInt>, std::string, bool>;

// The arguments of one call, in parameter order; by-reference ones hold what the method assigned
// once the call has returned.
struct CallArguments {
    std::vector<Argument> values;
    TableCursor cursor;

    Date& date(std::size_t i) { return std::get<Date>(values[i]); }
    SmallInt& smallInt(std::size_t i) { return std::get<SmallInt>(values[i]); }
    std::string& text(std::size_t i) { return std::get<std::string>(values[i]); }
};

struct Method {
    std::string_view name;
    std::vector<Parameter> parameters;
    Type result;
    Result (*invoke)(Library& lib, CallArguments& args);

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
