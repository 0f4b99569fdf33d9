// The English names of the months and the days of the week, whatever the user's language: the
// names the forms show, the kinds "Saturday" and "Sunday" of a weekend day, and the words a rules
// file may use.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace trellium {

// "January" to "December" for 1 to 12; "" for any other number.
std::string_view monthName(unsigned month);

// "Sunday" to "Saturday".
std::string_view weekdayName(std::chrono::weekday day);

// The month a word names: its full name or its first three letters, in any case ("may", "Sep"),
// and "Sept"; nullopt for any other word.
std::optional<std::chrono::month> monthNamed(std::string_view word);

// The day of the week a word names: its full name or its first three letters, in any case
// ("monday", "Mon"); nullopt for any other word.
std::optional<std::chrono::weekday> weekdayNamed(std::string_view word);

}  // namespace trellium
