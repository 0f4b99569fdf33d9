/*
 * Reads the arguments of one SQL function call and sets its result. A reader that meets an
 * unusable value sets the error through fail and gives back an empty result, on which the caller
 * has to stop. The library comes from the connection, which pins one snapshot to the statement, so
 * later calls in it get the same days through the short path in library().
 */
#include "call.h"

#include <cmath>

namespace trellium::sql_functions {

namespace {

// A value as an error message names it: text in single quotes, shortened and with control
// characters replaced, numbers as SQLite writes them.
std::string shown(sqlite3_value* value) {
    // The type first: reading a value as text converts it, and its type with it.
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_BLOB) {
        return "a blob of " + std::to_string(sqlite3_value_bytes(value)) + " bytes";
    }
    // The text is asked for before its size: the conversion to UTF-8 settles the byte count. A
    // null text, as when memory runs out, is shown as empty.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const std::string_view bytes =
        text != nullptr
            ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)))
            : std::string_view();
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        return std::string(bytes);
    }
    return work_day_functions::shownText(bytes);
}

}  // namespace

// The name and the connection are kept by pointer and reference, not copied, so both must outlive
// the call.
Call::Call(sqlite3_context* ctx, const char* function, ConnectionLibrary& connection)
    : ctx_(ctx), function_(function), connection_(connection) {}

void Call::notADate(sqlite3_value* value, const char* what) {
    fail(work_day_functions::notADate(what, shown(value), "as YYYY-MM-DD"));
}

std::optional<std::int64_t> Call::wholeNumber(sqlite3_value* value, const char* what) {
    // SQLite first turns a text that looks like a number into one: '12' arrives as an integer and
    // '3.0' as a real, which gives 3. A real of 2.5 and the text 'abc' end in the error below, and
    // so does NULL, which anyNull is there to catch earlier.
    switch (sqlite3_value_numeric_type(value)) {
        case SQLITE_INTEGER:
            return sqlite3_value_int64(value);
        case SQLITE_FLOAT: {
            // An infinity equals its own truncation, so the bound is also what keeps it from the
            // cast, which is undefined for values out of range.
            const double real = sqlite3_value_double(value);
            // Within ±2^53 every whole real is exactly an integer.
            if (std::trunc(real) == real && std::fabs(real) <= 9007199254740992.0) {
                return static_cast<std::int64_t>(real);
            }
            break;
        }
        default:
            break;
    }
    fail(std::string(what) + " " + shown(value) + " is not a whole number");
    return std::nullopt;
}

// Goes by the type read earlier, not by asking again, because reading a value as text can change
// its type. A blob or a number is refused even if its bytes would spell a rule.
std::optional<WorkDayRoll> Call::roll(sqlite3_value* value, int type, const char* what) {
    if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
        if (const auto rule = work_day_functions::rollNamed(std::string_view(text, size))) {
            return rule;
        }
    }
    fail(work_day_functions::notARoll(what, shown(value)));
    return std::nullopt;
}

Library* Call::firstLibrary() {
    std::string why;
    // Reuses the connection's current snapshot if the table's version still matches, or else reads
    // the table, and pins the result to the statement.
    Library* library = connection_.forStatement(ctx_, why);
    if (library == nullptr) {
        fail(why);
    }
    return library;
}

work_day_functions::BoxRecorder& Call::boxes() {
    return connection_.host();
}

void Call::fail(std::string_view text) {
    const std::string message = std::string(function_) + ": " + std::string(text);
    // SQLite copies the message, so the local string may go when this returns.
    sqlite3_result_error(ctx_, message.data(), static_cast<int>(message.size()));
}

void Call::answer(const work_day_functions::Answer& answer) {
    using Kind = work_day_functions::Answer::Kind;
    switch (answer.kind) {
        case Kind::kNull:
            sqlite3_result_null(ctx_);
            return;
        case Kind::kNumber:
            sqlite3_result_int64(ctx_, answer.number);
            return;
        case Kind::kDate: {
            const std::string text = answer.date.isoText();
            // SQLITE_TRANSIENT makes SQLite copy the text before the call returns; the string here
            // ends with this block.
            sqlite3_result_text(ctx_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            return;
        }
        case Kind::kText:
            // Copied as well, since the text belongs to the caller's answer.
            sqlite3_result_text(ctx_, answer.text.data(), static_cast<int>(answer.text.size()),
                                SQLITE_TRANSIENT);
            return;
        case Kind::kError:
            fail(answer.text);
            return;
    }
}

}  // namespace trellium::sql_functions
