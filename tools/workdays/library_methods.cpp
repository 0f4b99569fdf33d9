/*
 * Describes the library's methods as data, so that a caller can find one by name, look at its
 * parameters and call it in one uniform way. Each entry joins a name, its parameters and its
 * result type to a lambda that takes the arguments from a CallArguments and stores the result
 * there, in the field for that type. The table is built on first use, and lookups hand out
 * references and pointers into it.
 */
#include "library_methods.h"

#include <algorithm>

namespace trellium::workdays {

namespace {

constexpr Mode kConstant = Mode::kConstant;
constexpr Mode kByValue = Mode::kByValue;
constexpr Mode kByReference = Mode::kByReference;
constexpr Type kDate = Type::kDate;
constexpr Type kSmallInt = Type::kSmallInt;
constexpr Type kText = Type::kText;
constexpr Type kLogical = Type::kLogical;
constexpr Type kCursor = Type::kCursor;

// The number given to date(), smallInt() or text() is the parameter's place in the list above it,
// counted from 0. The compiler does not compare the two, so a parameter added or moved means
// renumbering the lambda. A cursor has a field of its own but still takes up a place: in
// IsNonWorkDay it is parameter 0, so the date is read with date(1).
std::vector<Method> makeMethods() {
    using A = CallArguments;
    return {
        {"CountNonWorkDays",
         {{"cdEndDate", kConstant, kDate}},
         kSmallInt,
         [](Library& lib, A& a) { a.resultSmallInt = lib.CountNonWorkDays(a.date(0)); }},
        {"GetPrevYearSameWorkDayDate",
         {{"dThisDate", kConstant, kDate},
          {"siWorkDayNum", kByReference, kSmallInt},
          {"sMsg", kByReference, kText}},
         kDate,
         [](Library& lib, A& a) {
             // Besides the date returned, the work day number and the message are by reference, so
             // a caller should look at places 1 and 2 after the call.
             a.resultDate = lib.GetPrevYearSameWorkDayDate(a.date(0), a.smallInt(1), a.text(2));
         }},
        {"CalcWorkDayCompDate",
         {{"csThisMonth", kConstant, kText},
          {"csThisYear", kConstant, kText},
          {"csiWorkDayNum", kConstant, kSmallInt},
          {"sMsg", kByReference, kText}},
         kDate,
         [](Library& lib, A& a) {
             // Month and year are text here, whereas CalcLastWorkDayInPrevMonth takes them as
             // small integers.
             a.resultDate = lib.CalcWorkDayCompDate(a.text(0), a.text(1), a.smallInt(2), a.text(3));
         }},
        {"CountWorkDaysInMonth",
         {{"cdTheDate", kConstant, kDate}},
         kSmallInt,
         [](Library& lib, A& a) { a.resultSmallInt = lib.CountWorkDaysInMonth(a.date(0)); }},
        {"GetDaysInMonth",
         {{"cdTheDate", kConstant, kDate}},
         kSmallInt,
         [](Library& lib, A& a) { a.resultSmallInt = lib.GetDaysInMonth(a.date(0)); }},
        {"GetFirstDateOfMonth",
         {{"cdTheDate", kConstant, kDate}},
         kDate,
         [](Library& lib, A& a) { a.resultDate = lib.GetFirstDateOfMonth(a.date(0)); }},
        {"GetlastDateOfPrevMonth",
         {{"cdTheDate", kConstant, kDate}},
         kDate,
         [](Library& lib, A& a) { a.resultDate = lib.GetlastDateOfPrevMonth(a.date(0)); }},
        {"IsOpenDaysOffTable",
         {{"tcDaysOffTable", kByReference, kCursor}},
         kLogical,
         [](Library& lib, A& a) { a.resultLogical = lib.IsOpenDaysOffTable(a.cursor); }},
        {"IsNonWorkDay",
         {{"ctcDaysOffTable", kConstant, kCursor}, {"cdThisDate", kByValue, kDate}},
         kText,
         [](Library& lib, A& a) { a.resultText = lib.IsNonWorkDay(a.cursor, a.date(1)); }},
        {"CalcWorkDayNum",
         {{"cdTheDate", kConstant, kDate},
          {"siWorkDayNum", kByReference, kSmallInt},
          {"sNonWorkDayType", kByReference, kText}},
         kSmallInt,
         [](Library& lib, A& a) {
             // Two small integers are in play: the method's own result goes to resultSmallInt, and
             // siWorkDayNum is a separate by-reference argument at place 1.
             a.resultSmallInt = lib.CalcWorkDayNum(a.date(0), a.smallInt(1), a.text(2));
         }},
        {"GetPrevWorkDay",
         {{"cdThisDate", kConstant, kDate}, {"csiTheWorkDayNum", kConstant, kSmallInt}},
         kSmallInt,
         [](Library& lib, A& a) {
             a.resultSmallInt = lib.GetPrevWorkDay(a.date(0), a.smallInt(1));
         }},
        {"CalcLastWorkDayInPrevMonth",
         {{"csiThisMonth", kConstant, kSmallInt}, {"csiThisYear", kConstant, kSmallInt}},
         kSmallInt,
         [](Library& lib, A& a) {
             a.resultSmallInt = lib.CalcLastWorkDayInPrevMonth(a.smallInt(0), a.smallInt(1));
         }},
        {"CalcPrevWorkDayByDate",
         {{"cdThisDate", kConstant, kDate}},
         kSmallInt,
         [](Library& lib, A& a) { a.resultSmallInt = lib.CalcPrevWorkDayByDate(a.date(0)); }},
        {"GetWorkDayDate",
         {{"cdTheDate", kConstant, kDate},
          {"siWorkDayNum", kConstant, kSmallInt},
          {"sMsg", kByReference, kText}},
         kDate,
         [](Library& lib, A& a) {
             // siWorkDayNum is constant in this method, though by reference under the same name in
             // GetPrevMonthSameWorkDayDate; only the message is by reference.
             a.resultDate = lib.GetWorkDayDate(a.date(0), a.smallInt(1), a.text(2));
         }},
        {"GetPrevMonthSameWorkDayDate",
         {{"dThisDate", kConstant, kDate},
          {"siWorkDayNum", kByReference, kSmallInt},
          {"sMsg", kByReference, kText}},
         kDate,
         [](Library& lib, A& a) {
             a.resultDate = lib.GetPrevMonthSameWorkDayDate(a.date(0), a.smallInt(1), a.text(2));
         }},
        {"GetPrevWorkDayDate",
         {{"dTheDate", kConstant, kDate},
          {"siCurrWorkDayNum", kConstant, kSmallInt},
          {"siPrevWorkDayNum", kConstant, kSmallInt},
          {"sMsg", kByReference, kText}},
         kDate,
         [](Library& lib, A& a) {
             // Places 1 and 2 have the same type, so swapping the current and the previous number
             // would compile without complaint.
             a.resultDate =
                 lib.GetPrevWorkDayDate(a.date(0), a.smallInt(1), a.smallInt(2), a.text(3));
         }},
        {"WorkDayDiff",
         {{"cdStartDate", kConstant, kDate}, {"cdEndDate", kConstant, kDate}},
         kSmallInt,
         [](Library& lib, A& a) { a.resultSmallInt = lib.WorkDayDiff(a.date(0), a.date(1)); }},
    };
}

}  // namespace

// True when the caller must supply a cursor that is already open. A by-reference cursor does not
// count: IsNonWorkDay gives true, while IsOpenDaysOffTable and the methods without a cursor give
// false.
bool Method::takesOpenCursor() const {
    return std::any_of(parameters.begin(), parameters.end(), [](const Parameter& p) {
        return p.type == Type::kCursor && p.mode != Mode::kByReference;
    });
}

const std::vector<Method>& libraryMethods() {
    // A local static is initialized once, even with several threads, and the vector is const, so
    // pointers from findMethod stay valid until the program's static objects are destroyed.
    static const std::vector<Method> methods = makeMethods();
    return methods;
}

// The match is exact, case included: GetlastDateOfPrevMonth is found only with its small l. An
// unknown name gives nullptr, which the caller must check.
const Method* findMethod(std::string_view name) {
    const auto& methods = libraryMethods();
    const auto it = std::find_if(methods.begin(), methods.end(),
                                 [name](const Method& m) { return m.name == name; });
    return it == methods.end() ? nullptr : &*it;
}

std::string_view modeName(Mode mode) {
    switch (mode) {
        case Mode::kConstant:
            return "constant";
        case Mode::kByValue:
            return "by value";
        case Mode::kByReference:
            return "by reference";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new mode is not handled above.
    return "";
}

std::string_view typeName(Type type) {
    switch (type) {
        case Type::kDate:
            return "date";
        case Type::kSmallInt:
            return "small integer";
        case Type::kText:
            return "text";
        case Type::kLogical:
            return "logical";
        case Type::kCursor:
            return "table cursor";
    }
    return "";
}

}  // namespace trellium::workdays
