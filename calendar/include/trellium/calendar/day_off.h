// A day off as the user lists it, and the text that means "no day off": shared by the library,
// the days-off table and the programs.
#pragma once

#include <string>
#include <string_view>

#include "trellium/calendar/date.h"

namespace trellium {

// The text with which IsNonWorkDay answers for a work day; every other text names a day off.
inline constexpr std::string_view kWorkDay = "FALSE";

// One listed day off: its date and what the day is.
struct DayOff {
    Date date;
    std::string description;
    friend bool operator==(const DayOff&, const DayOff&) = default;
};

}  // namespace trellium
