// Times of an iCalendar file as a clock shows them: the seconds from 1970-01-01 00:00 on that
// clock, whatever its zone, so that days and lengths are plain arithmetic.
#pragma once

#include <libical/ical.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace trellium::days_off {

inline constexpr std::int64_t kSecondsOfDay = 86400;

// The day a time value names on its own clock; nullopt when it is no day of the calendar.
std::optional<std::chrono::sys_days> clockDayOf(const icaltimetype& t);

// The seconds of a time value on its own clock (a date at its midnight). The value is a day of
// the calendar.
std::int64_t clockSecondsOf(const icaltimetype& t);

// The time value `like` (its zone, and whether it is a date) moved to the clock seconds given.
icaltimetype atClockSeconds(std::int64_t seconds, const icaltimetype& like);

// The day of clock seconds.
inline std::chrono::sys_days dayOfClockSeconds(std::int64_t seconds) {
    const std::int64_t day =
        seconds >= 0 ? seconds / kSecondsOfDay : -((-seconds + kSecondsOfDay - 1) / kSecondsOfDay);
    return std::chrono::sys_days{std::chrono::days{day}};
}

// The time value as the clock of another zone shows it; a value without a zone (a floating
// time, a date), or no zone to show it in, is taken as written.
icaltimetype shownIn(icaltimetype t, icaltimezone* to);

}  // namespace trellium::days_off
