// The time zones of a calendar, from the system's time-zone database through libical: a zone by
// its name, the machine's own zone, and the calendar's zone for its times in UTC.
#pragma once

#include <libical/ical.h>

#include <optional>
#include <string>
#include <string_view>

#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::days_off {

// The zone of the database with that name ("Europe/Berlin", "UTC"), or nullptr. libical opens
// the database's file of that name, so a name is taken only when it is the plain name of a
// regular file of the database: no ".." or empty part, no other character than letters,
// digits, "_", "+", "-" and the "/" between parts.
icaltimezone* zoneNamed(std::string_view name);

// The name of the machine's zone: the zone TZ names, else the one /etc/localtime links to, else
// that of /etc/timezone; "UTC" when none of them names a zone of the database.
std::string machineZoneName();

// The zone in which a calendar counts its times in UTC: the one given, else the calendar's
// X-WR-TIMEZONE, else the machine's; each only when it names a zone of the database.
struct ChosenZone {
    CalendarZone zone;
    icaltimezone* libicalZone = nullptr;
};
ChosenZone calendarZone(const std::optional<std::string>& given,
                        const std::optional<std::string>& ofCalendar);

}  // namespace trellium::days_off
