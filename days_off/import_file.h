// The days off of a file to import: an iCalendar file when it begins as one or is named as one
// (.ics, .ical, .icalendar), else CSV. Every program that imports a file reads it this way, so a
// file means the same to each of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "days_off/csv.h"
#include "days_off/years.h"
#include "trellium/calendar/day_off.h"

namespace trellium::days_off {

struct ImportFile {
    bool iCalendar = false;
    std::vector<DayOff> daysOff;        // none when there is any problem
    std::vector<LineProblem> problems;  // in line order; none when the file is good
    // A good iCalendar file read without years: the line of the first event that repeats without
    // end, whose days cannot be listed; then no day is given.
    std::optional<std::size_t> endlessLine;
};

// Whether the file's name says it is an iCalendar file.
bool namedAsICalendar(std::string_view path);

// The days off of the text of the file at path; years choose the days of an iCalendar file and
// mean nothing to CSV.
ImportFile readImportFile(std::string_view text, std::string_view path,
                          const std::optional<Years>& years = std::nullopt);

}  // namespace trellium::days_off
