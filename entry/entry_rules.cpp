/*
 * Builds the messages that tell a user what an entry must look like, and turns a field's whole
 * text into a date, a month or a work-day number. The messages take their limits from the range
 * functions and constants, so a changed limit shows up in the wording too. The readers work in two
 * steps: a picture first checks the shape of the text, and only then are its digits converted.
 */
#include "trellium/entry/entry_rules.h"

#include "trellium/calendar/names.h"
#include "trellium/entry/picture.h"

namespace trellium::entry {

namespace {

// The example every text shows.
constexpr std::string_view kDateExample = "5/8/1995";
constexpr std::string_view kMonthExample = "5/1995";

// The number that a text of digits alone writes; the pictures' numbers have at most four.
SmallInt decimal(std::string_view digits) {
    SmallInt value = 0;
    for (const char c : digits) {
        // Nothing here tests for a digit, so callers match a picture first. "1995" builds up as 1,
        // 19, 199, 1995.
        value = static_cast<SmallInt>(value * 10 + (c - '0'));
    }
    return value;
}

}  // namespace

std::string dateRangeText(std::string_view between) {
    // The view is copied into a string because + does not join a std::string and a
    // std::string_view.
    return firstDate().text() + std::string(between) + lastDate().text();
}

std::string workDayNumberRangeText(std::string_view between) {
    return toText(kFirstWorkDayNumber) + std::string(between) + toText(kLastWorkDayNumber);
}

std::string incompleteDateMessage() {
    return "Incomplete date.  Format: " + std::string(kDateExample) + ".";
}

std::string incompleteWorkDayNumberMessage() {
    return "Incomplete work-day number.  Range: " + workDayNumberRangeText(" - ") + ".";
}

std::string incompleteMonthMessage() {
    return "Incomplete month.  Format: " + std::string(kMonthExample) + ".";
}

std::string datePasteRefusedMessage() {
    return "Not pasted: a date is month/day/year (" + std::string(kDateExample) + "), " +
           dateRangeText(" - ") + ".";
}

std::string workDayNumberPasteRefusedMessage() {
    return "Not pasted: a work-day number is a number from " + workDayNumberRangeText(" to ") + ".";
}

std::string monthPasteRefusedMessage() {
    auto monthText = [](MonthOfYear m) { return toText(m.month) + "/" + toText(m.year); };
    return "Not pasted: a month is month/year (" + std::string(kMonthExample) + "), " +
           monthText(kFirstMonth) + " - " + monthText(kLastMonth) + ".";
}

std::string dateOrderMessage() {
    // The sentence is worked out from the example itself, so kDateExample has to remain a real
    // date for the result to hold a value.
    const auto example = dateFromText(kDateExample);
    return "Dates are month/day/year: " + std::string(kDateExample) + " is " +
           std::string(monthName(static_cast<unsigned>(example->month()))) + " " +
           toText(example->day()) + ", " + toText(example->year()) + ".";
}

std::string dateHelp() {
    return "Enter Date.  Format: " + std::string(kDateExample) +
           ".  Range:  " + dateRangeText(" - ") + ".";
}

std::string workDayNumberLabel() {
    return "Work-Day No. [Range: " + workDayNumberRangeText(" - ") + "] :";
}

std::string notACalendarDate(std::string_view text) {
    return std::string(text) + " is not a date of the calendar.";
}

std::string notAWorkDayNumber(std::string_view text) {
    return std::string(text) + " is not a work-day number.";
}

DateEntry readDateEntry(std::string_view text) {
    using State = DateEntry::State;
    // Tested before the picture, which does not match an empty text and would make a blank field
    // count as incomplete.
    if (text.empty()) {
        return {State::kBlank, Date{}};
    }
    if (!datePicture().matches(text)) {
        return {State::kIncomplete, Date{}};
    }
    // The picture takes every text of its shape; the calendar decides which are days.
    const auto date = dateFromText(text);
    // The order matters: the date is dereferenced only once it is known to exist.
    if (!date || !inDateRange(*date)) {
        return {State::kNotACalendarDate, Date{}};
    }
    return {State::kDate, *date};
}

std::optional<MonthOfYear> readMonthEntry(std::string_view text) {
    if (!monthPicture().matches(text)) {
        return std::nullopt;
    }
    // A match guarantees exactly one slash, so find succeeds. For "5/1995" it is at 1, leaving "5"
    // and "1995".
    const std::size_t slash = text.find('/');
    return MonthOfYear{decimal(text.substr(0, slash)), decimal(text.substr(slash + 1))};
}

std::optional<SmallInt> readWorkDayNumber(std::string_view text) {
    if (!workDayNumberPicture().matches(text)) {
        return std::nullopt;
    }
    return decimal(text);
}

}  // namespace trellium::entry
