// Reading days-off files (CSV and iCalendar) and writing iCalendar, which need libical and what it
// loads: they live in a module of their own, libtrellium_calendar_files.so beside the work-day
// library, which workdays loads only for the commands that read or write such files. Every other
// command starts without it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/days_off/icalendar/import_file.h"

namespace trellium::workdays {

// The module's name, and the entry point that gives its functions.
inline constexpr const char* kCalendarFilesName = "trellium_calendar_files";
inline constexpr const char* kCalendarFilesEntry = "trellium_calendar_files";

// The functions of the module, as the days-off module declares them.
struct CalendarFiles {
    days_off::ImportFile (*readImportFile)(std::string_view text, std::string_view path,
                                           const days_off::ImportOptions& options);
    std::string (*iCalendarOf)(const std::vector<DayOff>& daysOff, std::chrono::sys_seconds stamp);
    bool (*isTimeZoneName)(std::string_view name);
};

// The module's functions, loaded on the first call and kept to the end of the program; nullptr,
// with the reason in why, when the module cannot be loaded.
const CalendarFiles* calendarFiles(std::string& why);

}  // namespace trellium::workdays
