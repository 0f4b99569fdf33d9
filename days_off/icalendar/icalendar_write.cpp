/*
 * Builds a tree of libical components from a list of days off and has libical print it as one
 * iCalendar text. The helpers convert chrono values into libical's time type, and an event's UID
 * is derived from its date and description alone. The calendar at the root owns the events added
 * to it, so freeing it frees them too.
 */
#include "trellium/days_off/icalendar/icalendar.h"

#include <libical/ical.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "libical_handles.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

// icaltime_null_date sets is_date, which makes libical write a bare 19951225 with no time of day.
icaltimetype dateValue(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    icaltimetype t = icaltime_null_date();
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return t;
}

icaltimetype utcValue(std::chrono::sys_seconds stamp) {
    // floor goes to the earlier day, so the time of day stays within 0 to 86399 seconds even
    // before 1970: -1 becomes 1969-12-31 at 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(stamp);
    const std::chrono::hh_mm_ss time{stamp - day};
    icaltimetype t = dateValue(day);
    // dateValue marked the value as a date; left so, its time of day would not be written.
    t.is_date = 0;
    t.hour = static_cast<int>(time.hours().count());
    t.minute = static_cast<int>(time.minutes().count());
    t.second = static_cast<int>(time.seconds().count());
    return icaltime_set_timezone(&t, icaltimezone_get_utc_timezone());
}

}  // namespace

std::string uidOf(const DayOff& dayOff) {
    const std::string date = dayOff.date.isoText();
    // The unit separator keeps "1995-12-25" + "1x" apart from any other date and description.
    const std::uint64_t hash = text::fnv1a(date + '\x1f' + dayOff.description);
    // Sixteen hex digits of a 64-bit hash and the closing NUL; %016 pads small hashes with zeros
    // to the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    std::string compact = date;
    std::erase(compact, '-');
    return compact + "-" + hex + "@trellium";
}

std::string iCalendarOf(const std::vector<DayOff>& daysOff, std::chrono::sys_seconds stamp) {
    const ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Trellium//workdays days-off//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    const icaltimetype stamped = utcValue(stamp);
    for (const DayOff& dayOff : daysOff) {
        // No handle owns the event until icalcomponent_add_component gives it to the calendar.
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event, icalproperty_new_uid(uidOf(dayOff).c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamped));
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateValue(dayOff.date.days())));
        // DTEND is the day after, excluded; the last day libical writes has none, which calendar
        // programs read as the one day too.
        const std::chrono::sys_days dayAfter = dayOff.date.days() + std::chrono::days{1};
        if (std::chrono::year_month_day{dayAfter}.year() <= std::chrono::year{kLastWrittenYear}) {
            icalcomponent_add_property(event, icalproperty_new_dtend(dateValue(dayAfter)));
        }
        if (!dayOff.description.empty()) {
            icalcomponent_add_property(event, icalproperty_new_summary(dayOff.description.c_str()));
        }
        // A day off is no appointment: it leaves the time free in a calendar program.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    // The _r call returns memory that the caller must free, so BufferPtr holds it while the text
    // is copied; null becomes an empty string.
    const BufferPtr text(icalcomponent_as_ical_string_r(calendar.get()));
    return text ? std::string(text.get()) : std::string();
}

}  // namespace trellium::days_off
