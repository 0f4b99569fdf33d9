/*
 * Turns the words of a command line or of a batch line into dates, years and whole numbers. The
 * readers give nullopt for a word they refuse, so a batch can report the line and go on, while the
 * argument functions throw a UsageError that ends the command's reading. Both ways can share one
 * message builder, which keeps the complaint about a value the same in either.
 */
#include "arguments.h"

#include <charconv>

#include "trellium/entry/entry_rules.h"

namespace trellium::workdays {

namespace {

// What readDate reads, into `date`; false where it gives nullopt. A batch reads a date for every
// line, and a Date set in place costs less than an optional put together and returned.
bool readDateInto(std::string_view text, DateRule rule, Date& date) {
    // Settled before the text is read as a day, because a blank date below means a refusal. The
    // date is written even when the answer is false, so callers must go by the answer.
    if (text == kBlankWord) {
        date = Date{};
        return rule.blankAllowed;
    }
    date = dayOfText(text);
    return !date.isBlank() && (!rule.formsRange || entry::inDateRange(date));
}

}  // namespace

std::optional<Date> readDate(std::string_view text, DateRule rule) {
    Date date;
    return readDateInto(text, rule, date) ? std::optional<Date>(date) : std::nullopt;
}

std::string notADate(std::string_view name, std::string_view text, DateRule rule) {
    // Needs the same rule the text was read with, or it would name bounds that were not applied.
    // With only blankAllowed set, the end reads "(M/D/YYYY, or blank)".
    std::string message =
        std::string(name) + ": " + text::inQuotes(text) + " is not a date (M/D/YYYY";
    if (rule.formsRange) {
        message += " from " + entry::dateRangeText(" to ");
    }
    if (rule.blankAllowed) {
        message += ", or blank";
    }
    return message + ")";
}

Date dateArgument(std::string_view name, std::string_view text, DateRule rule) {
    Date date;
    if (!readDateInto(text, rule, date)) {
        throw UsageError(notADate(name, text, rule));
    }
    return date;
}

SmallInt yearArgument(std::string_view name, std::string_view text) {
    const auto year = yearFromText(text);
    if (!year) {
        throw UsageError(std::string(name) + ": " + text::inQuotes(text) +
                         " is not a four-digit year");
    }
    return *year;
}

std::optional<SmallInt> readSmallInt(std::string_view text) {
    SmallInt value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, and it reports a number that does not fit
    // instead of wrapping it. It stops quietly at the first other character, so comparing stop
    // with end is what refuses "12x".
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string notASmallInt(std::string_view name, std::string_view text) {
    return std::string(name) + ": " + text::inQuotes(text) +
           " is not a small integer (decimal, -32768 to 32767)";
}

SmallInt smallIntArgument(std::string_view name, std::string_view text) {
    const auto value = readSmallInt(text);
    if (!value) {
        throw UsageError(notASmallInt(name, text));
    }
    return *value;
}

std::optional<unsigned> readCount(std::string_view text, unsigned most) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // Read as unsigned, "-1" is refused for its sign and never becomes a huge count. Zero reads
    // well and falls to the lower bound.
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || stop != end || value < 1 || value > most) {
        return std::nullopt;
    }
    return value;
}

// The phrase in `what` brings its own article, as it follows "is not": "a count" with most 12 ends
// the message with "is not a count (1 to 12)".
unsigned countArgument(std::string_view name, std::string_view text, std::string_view what,
                       unsigned most) {
    const auto value = readCount(text, most);
    if (!value) {
        throw UsageError(std::string(name) + ": " + text::inQuotes(text) + " is not " +
                         std::string(what) + " (1 to " + std::to_string(most) + ")");
    }
    return *value;
}

}  // namespace trellium::workdays
