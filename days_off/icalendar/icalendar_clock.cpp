/*
 * Turns libical time values into plain counts of seconds and back without applying any zone; only
 * shownIn changes the clock, so two values compare as moments once both are shown in one zone.
 */
#include "icalendar_clock.h"

namespace trellium::days_off {

std::optional<std::chrono::sys_days> clockDayOf(const icaltimetype& t) {
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{t.year},
                                          std::chrono::month{static_cast<unsigned>(t.month)},
                                          std::chrono::day{static_cast<unsigned>(t.day)}};
    // 30 February passes the range checks above and is caught here.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{ymd};
}

std::int64_t clockSecondsOf(const icaltimetype& t) {
    // A value that is no day of the calendar counts as 1970-01-01 instead of failing.
    const std::int64_t day =
        clockDayOf(t).value_or(std::chrono::sys_days{}).time_since_epoch().count();
    const std::int64_t second = t.is_date ? 0 : (t.hour * 60 + t.minute) * 60 + t.second;
    return day * kSecondsOfDay + second;
}

icaltimetype atClockSeconds(std::int64_t seconds, const icaltimetype& like) {
    const std::chrono::sys_days day = dayOfClockSeconds(seconds);
    // Not negative even before 1970, as the day is rounded down: -1 gives day -1 and second 86399,
    // which is 1969-12-31 23:59:59.
    const std::int64_t second = seconds - day.time_since_epoch().count() * kSecondsOfDay;
    const std::chrono::year_month_day ymd{day};
    icaltimetype t = like;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // For a date, the seconds past midnight are dropped.
    if (!t.is_date) {
        t.hour = static_cast<int>(second / 3600);
        t.minute = static_cast<int>(second / 60 % 60);
        t.second = static_cast<int>(second % 60);
    }
    return t;
}

icaltimetype shownIn(icaltimetype t, icaltimezone* to) {
    if (t.is_date || t.zone == nullptr || to == nullptr || t.zone == to) {
        return t;
    }
    return icaltime_convert_to_zone(t, to);
}

}  // namespace trellium::days_off
