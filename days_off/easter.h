// Western Easter: the Sunday after the ecclesiastical full moon on or after March 21, in the
// Gregorian calendar. Good Friday is two days before it, Easter Monday one day after.
#pragma once

#include <chrono>

namespace trellium::days_off {

// Easter Sunday of the year: March 22 at the earliest, April 25 at the latest.
// westernEaster(2024y) == 2024y/March/31, westernEaster(2025y) == 2025y/April/20.
std::chrono::year_month_day westernEaster(std::chrono::year year);

}  // namespace trellium::days_off
