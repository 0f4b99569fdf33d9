// The calendar value: the days off as one compact value of the type trellium.calendar, which a
// query can take once from trellium.days_off and hand to every row, and to other servers.
//
// Its payload (the bytes after PostgreSQL's varlena header), all numbers little-endian on every
// machine, so that a value stored or sent means the same days wherever it is read:
//
//   uint32  format (1)
//   uint32  n, the number of days off
//   uint64  fingerprint: FNV-1a of every byte after it
//   int32   the days, n of them, strictly ascending, each a Monday to Friday a Date holds
//           (Date::earliest() to Date::latest()) as days from 1970-01-01
//   uint32  where each day's kind ends in the texts, n of them, never decreasing
//   bytes   the kinds of day off, one after the other
//
// Its text lists the days in order, each with its kind in double quotes, in which a double quote
// and a backslash stand after a backslash:
//
//   {1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"}
//
// Reading a text applies the rules of the days-off table: a Saturday or a Sunday changes
// nothing, the first of a day listed twice describes it, the word FALSE reads as "Day off". So
// every value is in one canonical form, and equal days off make equal values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/calendar/day_off.h"

namespace trellium::pg {

// Days off by the rules of the table: in date order, one per day, weekdays only.
using CalendarDays = std::vector<DayOff>;

// The payload of the days.
std::string encodeCalendar(const CalendarDays& days);
// The days of a payload; nullopt when it is not one that encodeCalendar writes.
std::optional<CalendarDays> decodeCalendar(std::string_view payload);
// The fingerprint of a payload; 0 when it is too short to hold one.
std::uint64_t fingerprintOf(std::string_view payload);

// The days that a text lists, by the rules of the table; nullopt, with what is wrong and where
// in `why`, when the text is no calendar.
std::optional<CalendarDays> readCalendarText(std::string_view text, std::string& why);
// The text of the days.
std::string calendarText(const CalendarDays& days);

// The rows of a days-off table, in table order, by its rules.
CalendarDays byTheTablesRules(const std::vector<DayOff>& rows);

}  // namespace trellium::pg
