// Days off as an iCalendar file, read and written through libical.
//
// Reading, every VEVENT is an event found, and gives a day off for each weekday it covers, its
// SUMMARY the description:
//
// - An all-day event (DTSTART;VALUE=DATE) covers the days from DTSTART up to the day before DTEND
//   (DTEND is exclusive), or DURATION days, or the one day when it has neither.
// - An event with a time of day covers every day on which it takes time, in its zone: the zone
//   of its TZID (the office that wrote it: the file's VTIMEZONE, or the system's zone of that
//   name); for a time in UTC, the calendar's zone (ICalendarOptions::zone when given, else the
//   file's X-WR-TIMEZONE, else the machine's zone); a floating time as written. An event that
//   ends at midnight does not cover the day it ends on; one without an end covers its start.
// - RRULE, RDATE, EXDATE and EXRULE are followed, the rules in the zone of DTSTART (so an UNTIL
//   in UTC is compared as the moment it is); an instance that another VEVENT of the same UID
//   replaces (by its RECURRENCE-ID) is taken from that VEVENT instead.
// - A VEVENT with STATUS:CANCELLED gives nothing.
// - The days of the weekend (of the table the days go into: ICalendarOptions::weekend) are left
//   out: they are days off anyway.
// - A date covered by several events is one day off, described by the first of them in the file.
//
// Only what cannot be read as a calendar is refused: a line that is no content line, a file that
// is no iCalendar, a component never ended, an event without a date, and a value or parameter of
// DTSTART, DTEND, DURATION, RRULE, EXRULE, RDATE, EXDATE or RECURRENCE-ID that libical cannot
// read. Properties and components that the reader does not need are passed over, whatever they
// hold, as RFC 5545 asks of unknown ones. A line break or tab in a SUMMARY becomes a blank; any
// other control character in it is a problem. A file whose text is not UTF-8 is read as
// Windows-1252, and says so. Each problem is named with its line; a file with problems gives
// no days off.
//
// The work of following repeats is bounded for the whole file: every instance that a rule looks
// at counts, across all rules of all events, and past kMostInstancesLookedAt the file is refused
// at once with a problem that says why. libical follows a rule to the end of 2582 at the most;
// a rule that goes on past that day, in the years asked for, is cut there, and the event says
// so.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/calendar/weekend.h"
#include "trellium/calendar/years.h"
#include "trellium/text/line_problem.h"

namespace trellium::days_off {

// Whether the text is an iCalendar file: its first line that is not blank is BEGIN:VCALENDAR.
bool looksLikeICalendar(std::string_view text);

// How many instances the rules of one file may look at, all together.
inline constexpr std::size_t kMostInstancesLookedAt = 200'000;

// How many days one event covers at most: a hundred years.
inline constexpr std::int64_t kLongestEvent = 36525;

// The last day that libical follows a rule to.
inline constexpr std::chrono::sys_days kLastFollowedDay{std::chrono::year{2582} /
                                                        std::chrono::December / 31};

struct ICalendarOptions {
    // Only the days within these years; a rule that repeats without end is followed to the end
    // of the last year.
    std::optional<Years> years;
    // The calendar's zone for times in UTC, a name of the system's time-zone database
    // ("Europe/Berlin"); when not given, the file's X-WR-TIMEZONE or the machine's zone.
    std::optional<std::string> zone;
    // The weekend of the table the days go into, whose days are left out.
    Weekend weekend;
};

// Where the zone came from in which the times in UTC of a calendar are counted.
enum class ZoneSource {
    kGiven,     // ICalendarOptions::zone
    kCalendar,  // the file's X-WR-TIMEZONE
    kMachine,   // the machine's zone (TZ, /etc/localtime)
};

struct CalendarZone {
    std::string name;  // "Europe/Berlin", or "UTC"
    ZoneSource source = ZoneSource::kMachine;
};

// One VEVENT of the file, with the days it gives.
struct CalendarEvent {
    std::size_t line = 0;  // where it begins
    std::string summary;   // the description of its days: line breaks and tabs made blanks
    std::string description;
    std::vector<std::string> categories;
    std::vector<Date> days;  // the weekdays it covers within the years, in date order
    // Whether a rule of the event goes on past kLastFollowedDay, within the years asked for (or,
    // with no years, at all): its days after that day are not given.
    bool cut = false;
    // Whether the event lasts longer than kLongestEvent days: each of its instances is counted
    // for that many days only; the last day counted of the first.
    bool lengthCut = false;
    Date lengthCutAfter;
};

struct ICalendarRead {
    std::vector<CalendarEvent> events;        // in file order; cancelled events are left out
    std::vector<text::LineProblem> problems;  // in line order; none when the file is good
    // When no years were given: the line of the first event that repeats without end (an RRULE
    // with neither COUNT nor UNTIL). Its days are then not read.
    std::optional<std::size_t> endlessLine;
    // The zone in which times in UTC are counted, and whether any event has such a time.
    CalendarZone zone;
    bool zoneUsed = false;
    // The file's X-WR-TIMEZONE when it names no zone of the database, so that the machine's
    // zone was taken instead.
    std::optional<std::string> unknownCalendarZone;
    // The first line that is not UTF-8 text, when the file's text was read as Windows-1252.
    std::optional<std::size_t> windows1252Line;
    // The events whose times name a TZID that is neither a VTIMEZONE of the file nor a zone of
    // the system's database: their lines and the names. Their times are counted in the calendar's
    // zone (`zone`).
    std::vector<std::pair<std::size_t, std::string>> unknownZones;
};

// The events of an iCalendar text and the days they give.
ICalendarRead readICalendar(std::string_view text, const ICalendarOptions& options = {});

// What a reader of the file should be told besides its days: that its text was read as
// Windows-1252, in which zone its times in UTC were counted, and which events were cut. One
// line each, in that order: "the file is not UTF-8 text (line 7 is the first that is not); it was
// read as Windows-1252".
std::vector<std::string> notesOf(const ICalendarRead& read);

// Which events to take: with `only`, those that match one of its texts; never those that match
// one of `skip`. A text matches an event when its SUMMARY, DESCRIPTION or one of its CATEGORIES
// holds it, in any case ("valentine" matches "Valentine's Day").
struct EventFilter {
    std::vector<std::string> only;
    std::vector<std::string> skip;

    bool takes(const CalendarEvent& event) const;
    bool isEmpty() const { return only.empty() && skip.empty(); }
};

// The days off of the events, in date order, each date once, named by the first event in the
// file that covers it.
std::vector<DayOff> daysOffOf(const std::vector<CalendarEvent>& events);

struct ICalendarDaysOff {
    std::vector<DayOff> daysOff;              // in date order, each date once
    std::vector<text::LineProblem> problems;  // in line order; none when the file is good
    std::optional<std::size_t> endlessLine;   // as ICalendarRead::endlessLine
};

// The days off of all events of an iCalendar text for a table with that weekend (Saturday and
// Sunday when none is given): readICalendar and daysOffOf together, with no days when the file
// has problems.
ICalendarDaysOff readDaysOffICalendar(std::string_view text,
                                      const std::optional<Years>& years = std::nullopt,
                                      Weekend weekend = {});

// Whether the name is a zone of the system's time-zone database: "Europe/Berlin", "UTC".
bool isTimeZoneName(std::string_view name);

// Why a name given for a zone is not taken: "\"Europe/Berln\" is no zone of the system's time-zone
// database (such as Europe/Berlin or America/New_York)".
std::string unknownZoneText(std::string_view name);

// The names of the zones of the system's time-zone database that a person chooses from, the
// places of its zone table ("America/New_York", "Europe/Berlin") and "UTC", in alphabetical
// order; each is a name that isTimeZoneName takes.
std::vector<std::string> timeZoneNames();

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
