// Reading the dates and numbers that a user types on the command line or in a batch line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "trellium/calendar/date.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

// A fault in how a command was typed. Its message names the argument; it holds the texts typed as
// they are, and whoever shows it writes their control characters as escapes, so that it fits on
// one line. A text typed in a batch line may hold a NUL byte, where what() would end: text() is
// the whole message.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& text) : std::runtime_error(text), text_(text) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Which dates a command takes. Dates are always typed month/day/four-digit year.
struct DateRule {
    // Only the dates the forms' date field admits (entry::inDateRange).
    bool formsRange = true;
    // The word "blank" stands for the blank date, which the library refuses in its own words.
    bool blankAllowed = false;
};

inline constexpr DateRule kCalcDates{.formsRange = true, .blankAllowed = false};
inline constexpr DateRule kDiffDates{.formsRange = true, .blankAllowed = true};
inline constexpr DateRule kCallDates{.formsRange = false, .blankAllowed = true};

inline constexpr std::string_view kBlankWord = "blank";

// The date the text names under the rule (blank for the word "blank" where allowed); nullopt
// when the text names none.
std::optional<Date> readDate(std::string_view text, DateRule rule);
// The one-line complaint about text that readDate refused, naming the argument.
std::string notADate(std::string_view name, std::string_view text, DateRule rule);
// readDate, or a UsageError naming the argument.
Date dateArgument(std::string_view name, std::string_view text, DateRule rule);
// A year of four digits (yearFromText), or a UsageError naming the argument.
SmallInt yearArgument(std::string_view name, std::string_view text);

// A small integer in decimal (an optional minus sign, digits only); nullopt when the text is
// anything else or lies outside -32768 to 32767.
std::optional<SmallInt> readSmallInt(std::string_view text);
std::string notASmallInt(std::string_view name, std::string_view text);
SmallInt smallIntArgument(std::string_view name, std::string_view text);

// A count from 1 to `most`, in decimal digits only; nullopt for anything else.
std::optional<unsigned> readCount(std::string_view text, unsigned most);
// readCount, or a UsageError naming the argument and saying what the count counts ("a number of
// jobs").
unsigned countArgument(std::string_view name, std::string_view text, std::string_view what,
                       unsigned most);

// The text in double quotes, for messages.
using text::inQuotes;

}  // namespace trellium::workdays
