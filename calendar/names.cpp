/*
 * Maps month and weekday numbers to English names and words back to numbers, both ways through the
 * same two constant tables. An entry's position is its meaning, so the order must stay: index 0 is
 * month 1 in one table and weekday 0 in the other.
 */
#include "trellium/calendar/names.h"

#include <array>
#include <cctype>

namespace trellium {

namespace {

constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

// The word is the name, or its first three letters, letter case aside.
bool names(std::string_view word, std::string_view name) {
    // This test also keeps name[i] in bounds below: the word is as long as the name or has three
    // letters, and no name in the tables is shorter than that.
    if (word.size() != name.size() && word.size() != 3) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto lower = [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        if (lower(word[i]) != lower(name[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view monthName(unsigned month) {
    return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string_view{};
}

std::string_view weekdayName(std::chrono::weekday day) {
    // A weekday that is not ok() can encode more than 6; the remainder keeps the index inside the
    // table, so 8 gives "Monday".
    return kWeekdays[day.c_encoding() % 7];
}

std::optional<std::chrono::month> monthNamed(std::string_view word) {
    for (unsigned i = 0; i < kMonths.size(); ++i) {
        if (names(word, kMonths[i])) {
            return std::chrono::month{i + 1};
        }
    }
    // Four letters match neither length that names() accepts for "September", so "Sept" needs its
    // own test.
    if (word.size() == 4 && names(word.substr(0, 3), "Sep") &&
        std::tolower(static_cast<unsigned char>(word[3])) == 't') {
        return std::chrono::September;
    }
    return std::nullopt;
}

std::optional<std::chrono::weekday> weekdayNamed(std::string_view word) {
    for (unsigned i = 0; i < kWeekdays.size(); ++i) {
        if (names(word, kWeekdays[i])) {
            return std::chrono::weekday{i};
        }
    }
    return std::nullopt;
}

}  // namespace trellium
