// The calendar value: the weekend and the days off as one compact value of the type
// trellium.calendar, which a query can take once from trellium.weekend and trellium.days_off and
// hand to every row, and to other servers.
//
// Its payload (the bytes after PostgreSQL's varlena header), all numbers little-endian on every
// machine, so that a value stored or sent means the same days wherever it is read. Format 1 is
// the calendar of the weekend Saturday and Sunday, as every value was written before a weekend
// could be chosen; format 2, of any other weekend, holds the weekend's days too:
//
//   uint32  format (1 or 2)
//   uint32  n, the number of days off
//   uint64  fingerprint: FNV-1a of every byte after it
//   uint32  format 2 only: the weekend, bit w for the day that std::chrono::weekday::c_encoding
//           numbers w (0 Sunday to 6 Saturday), one to six days, never Saturday and Sunday alone
//   int32   the days, n of them, strictly ascending, each a day a Date holds (Date::earliest() to
//           Date::latest()) as days from 1970-01-01, none on a weekend day
//   uint32  where each day's kind ends in the texts, n of them, never decreasing
//   bytes   the kinds of day off, one after the other
//
// So the weekend of Saturday and Sunday writes the very bytes it always did, which a server of an
// older module still reads, and one payload stands for one calendar: a value of format 2 that
// names Saturday and Sunday is refused, as is anything else that encodeCalendar never writes.
//
// Its text names the weekend, unless it is Saturday and Sunday, and lists the days in order, each
// with its kind in double quotes, in which a double quote and a backslash stand after a
// backslash:
//
//   {1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"}
//   {weekend: Friday Saturday; 1995-05-29 "Memorial Day"}
//   {weekend: Sunday}
//
// The weekend is read as Weekend::fromText reads it ("fri sat", "0000110"), up to the ";" or the
// "}"; without it the weekend is Saturday and Sunday. Reading a text applies the rules of the
// days-off table: a weekend day changes nothing, the first of a day listed twice describes it,
// the word FALSE reads as "Day off". So every value is in one canonical form, and equal calendars
// make equal values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/calendar/weekend.h"

namespace trellium::pg {

// Days off by the rules of the table: in date order, one per day, none on a weekend day.
using CalendarDays = std::vector<DayOff>;

// The days off and the weekend they were taken under.
struct Calendar {
    Calendar() = default;
    // The days under the weekend: Saturday and Sunday unless given, as a calendar was before a
    // weekend could be chosen.
    Calendar(CalendarDays days, Weekend weekend = {}) : days(std::move(days)), weekend(weekend) {}

    CalendarDays days;
    Weekend weekend;  // Saturday and Sunday unless another is given
    friend bool operator==(const Calendar&, const Calendar&) = default;
};

// The payload of the calendar.
std::string encodeCalendar(const Calendar& calendar);
// The calendar of a payload; nullopt when it is not one that encodeCalendar writes.
std::optional<Calendar> decodeCalendar(std::string_view payload);
// The fingerprint of a payload; 0 when it is too short to hold one.
std::uint64_t fingerprintOf(std::string_view payload);

// The calendar that a text names, its days by the rules of the table; nullopt, with what is
// wrong and where in `why`, when the text is no calendar.
std::optional<Calendar> readCalendarText(std::string_view text, std::string& why);
// The text of the calendar.
std::string calendarText(const Calendar& calendar);

// The rows of a days-off table, in table order, by its rules under the weekend.
CalendarDays byTheTablesRules(const std::vector<DayOff>& rows, Weekend weekend = {});

// The weekend that the rows of a weekend table name, each a day's English name in any case or its
// first three letters, a day named on several rows being one weekend day: Saturday and Sunday
// for no rows. nullopt, with the reason in `why`, for a row that names no day and for all seven.
std::optional<Weekend> weekendOfRows(const std::vector<std::string>& rows, std::string& why);

}  // namespace trellium::pg
