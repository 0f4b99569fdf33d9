// Days off as an iCalendar file, read and written through libical.
//
// Reading, every VEVENT gives a day off for each date it covers, its SUMMARY the description:
//
// - An all-day event (DTSTART;VALUE=DATE) covers the days from DTSTART up to the day before DTEND
//   (DTEND is exclusive), or DURATION days, or the one day when it has neither.
// - An event with a time of day gives the one date on which it starts, in its own time zone: the
//   zone of its TZID (defined by a VTIMEZONE in the file) or UTC. A floating time, or one whose
//   TZID the file does not define, is taken as written. A time that lasts past midnight gives no
//   second day.
// - RRULE, RDATE and EXDATE are followed; an instance that another VEVENT of the same UID
//   replaces (by its RECURRENCE-ID) is taken from that VEVENT instead.
// - A VEVENT with STATUS:CANCELLED gives nothing.
// - Saturdays and Sundays are left out: they are days off anyway.
// - A date covered by several events is one day off, described by the first of them in the file.
//
// A line libical cannot read, a file that is no iCalendar, an event without a date, and a SUMMARY
// that import could not keep (not UTF-8, or holding a control character) are problems, each named
// with its line; a file with problems gives no days off.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "days_off/line_problem.h"
#include "days_off/years.h"
#include "trellium/calendar/day_off.h"

namespace trellium::days_off {

// Whether the text is an iCalendar file: its first line that is not blank is BEGIN:VCALENDAR.
bool looksLikeICalendar(std::string_view text);

struct ICalendarDaysOff {
    std::vector<DayOff> daysOff;        // in date order, each date once
    std::vector<LineProblem> problems;  // in line order; none when the file is good
    // When no years were given: the line of the first event that repeats without end (an RRULE
    // with neither COUNT nor UNTIL). Its days are then not read.
    std::optional<std::size_t> endlessLine;
};

// The days off of an iCalendar text. With `years`, only the days within them, and a rule that
// repeats without end is followed to the end of the last year.
ICalendarDaysOff readDaysOffICalendar(std::string_view text,
                                      const std::optional<Years>& years = std::nullopt);

// The UID of the all-day event for a day off: the same for the same date and description, in
// every export, so that a calendar program that takes the file again updates its events rather
// than doubling them. "19951225-3a5f0c2e9b1d4e77@trellium".
std::string uidOf(const DayOff& dayOff);

// libical writes no date after the year 3000 (it reads later ones).
inline constexpr SmallInt kLastWrittenYear = 3000;

// An iCalendar file with one all-day VEVENT for each day off, in the given order, stamped
// (DTSTAMP) with the time given; every day off lies in kLastWrittenYear or before. An empty
// description gives an event without SUMMARY. Lines end in CRLF and are folded at 75 octets.
std::string iCalendarOf(const std::vector<DayOff>& daysOff, std::chrono::sys_seconds stamp);

}  // namespace trellium::days_off
