/*
 * Chooses between the iCalendar and the CSV reader and puts the result of either into one
 * ImportFile. Problems end both paths before any day is filled in; the event filter applies to
 * iCalendar alone.
 */
#include "trellium/days_off/icalendar/import_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace trellium::days_off {

namespace {

void readICalendarFile(std::string_view text, const ImportOptions& options, ImportFile& file) {
    ICalendarRead read = readICalendar(
        text, {.years = options.years, .zone = options.zone, .weekend = options.weekend});
    file.problems = std::move(read.problems);
    if (!file.problems.empty()) {
        return;
    }
    if (read.endlessLine) {
        file.endlessLine = read.endlessLine;
        return;
    }
    // The notes are made from the whole read, so this must come before its events are moved away
    // at the end.
    file.notes = notesOf(read);
    std::vector<CalendarEvent> taken;
    for (const CalendarEvent& event : read.events) {
        if (options.filter.takes(event)) {
            // Copied, not moved, because file.events keeps the events left out too. With those
            // gone from taken, a date shared with one is named by the first event that remains.
            taken.push_back(event);
        }
    }
    file.eventsLeftOut = read.events.size() - taken.size();
    file.daysOff = daysOffOf(taken);
    file.events = std::move(read.events);
}

}  // namespace

bool namedAsICalendar(std::string_view path) {
    // Only the last extension counts: "days.ICS" gives ".ics", "days.ics.csv" gives ".csv".
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ics" || extension == ".ical" || extension == ".icalendar";
}

bool isICalendarFile(std::string_view text, std::string_view path) {
    return looksLikeICalendar(text) || namedAsICalendar(path);
}

ImportFile readImportFile(std::string_view text, std::string_view path,
                          const ImportOptions& options) {
    ImportFile file;
    file.iCalendar = isICalendarFile(text, path);
    if (file.iCalendar) {
        readICalendarFile(text, options, file);
        return file;
    }
    CsvDaysOff read = readDaysOffCsv(text);
    file.problems = std::move(read.problems);
    if (file.problems.empty()) {
        file.daysOff = std::move(read.daysOff);
    }
    return file;
}

}  // namespace trellium::days_off
