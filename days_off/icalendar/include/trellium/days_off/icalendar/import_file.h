// The days off of a file to import: an iCalendar file when it begins as one or is named as one
// (.ics, .ical, .icalendar), else CSV. Every program that imports a file reads it this way, so a
// file means the same to each of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/calendar/years.h"
#include "trellium/days_off/csv/csv.h"
#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::days_off {

// How an iCalendar file is read; none of it means anything to CSV.
struct ImportOptions {
    std::optional<Years> years;       // only the days of these years
    std::optional<std::string> zone;  // the calendar's zone for times in UTC
    EventFilter filter;               // which events give days off
    Weekend weekend;                  // of the table the days go into, whose days are left out
};

struct ImportFile {
    bool iCalendar = false;
    std::vector<DayOff> daysOff;              // none when there is any problem
    std::vector<text::LineProblem> problems;  // in line order; none when the file is good
    // A good iCalendar file read without years: the line of the first event that repeats without
    // end, whose days cannot be listed; then no day is given.
    std::optional<std::size_t> endlessLine;
    // An iCalendar file's events, every one the file has, with the days each gives; and how many
    // of them the filter leaves out.
    std::vector<CalendarEvent> events;
    std::size_t eventsLeftOut = 0;
    std::vector<std::string> notes;  // what the reader should be told, one line each
};

// Whether the file's name says it is an iCalendar file.
bool namedAsICalendar(std::string_view path);

// Whether the file at path, whose text this is, is read as an iCalendar file: it begins as one or
// is named as one. Any other file is read as CSV.
bool isICalendarFile(std::string_view text, std::string_view path);

// The days off of the text of the file at path.
ImportFile readImportFile(std::string_view text, std::string_view path,
                          const ImportOptions& options = {});

}  // namespace trellium::days_off
