// Easter Sunday, from which the movable feasts are counted: Western Easter, which the Catholic and
// Protestant churches keep, and the Easter of the Orthodox churches. Good Friday is two days
// before it, Easter Monday one day after.
#pragma once

#include <chrono>

namespace trellium::days_off {

// Western Easter: the Sunday after the ecclesiastical full moon on or after March 21, in the
// Gregorian calendar. March 22 at the earliest, April 25 at the latest.
// westernEaster(2024y) == 2024y/March/31, westernEaster(2025y) == 2025y/April/20.
std::chrono::year_month_day westernEaster(std::chrono::year year);

// Orthodox Easter: the same rule followed in the Julian calendar, with the Julian moon's cycle,
// and given as the Gregorian date of that day. April 4 at the earliest and May 8 at the latest
// from 1900 to 2099; it falls on the same Sunday as Western Easter in some years.
// orthodoxEaster(2024y) == 2024y/May/5, orthodoxEaster(2025y) == 2025y/April/20.
std::chrono::year_month_day orthodoxEaster(std::chrono::year year);

}  // namespace trellium::days_off
