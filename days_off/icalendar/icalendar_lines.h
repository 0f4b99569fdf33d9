// The lines of an iCalendar file given to libical's parser: which of them the reader needs, and
// where each component and each problem is in the file.
#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libical_handles.h"
#include "trellium/days_off/csv/csv.h"

namespace trellium::days_off {

// What libical made of the file: the components, and the line on which each one begins.
struct ParsedFile {
    std::vector<ComponentPtr> roots;
    // The begin line of every component given to libical, in the order in which they begin: the
    // order of a walk through the trees that takes a parent before its children, and children in
    // file order.
    std::vector<std::size_t> beginLines;
    // For every component in that order, whether one of its own lines could not be read.
    std::vector<bool> holdsBadLine;
    std::vector<text::LineProblem> problems;
    // The first X-WR-TIMEZONE of a calendar in the file: the zone its program works in.
    std::optional<std::string> calendarZone;
    // The first line that is not UTF-8 text; such lines are read as Windows-1252.
    std::optional<std::size_t> windows1252Line;
};

// Feeds the text to libical one content line at a time, as icalparser_parse() would, but only
// the lines the reader needs: VCALENDAR, its VEVENTs and VTIMEZONEs (with their STANDARD and
// DAYLIGHT parts), and of those the properties that place an event in time, name it or say it
// is cancelled, and that define a zone. Every other component and property is passed over
// whatever it holds; a line that is no content line at all (no name and colon), or stands
// outside every component, is a problem. The text holds no NUL byte.
ParsedFile parseICalendarLines(std::string_view text);

}  // namespace trellium::days_off
