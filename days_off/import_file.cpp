/*
 * Picks the iCalendar or the CSV reader for a text and passes on its result, so that problems, an
 * endless line and days off never appear together.
 */
#include "days_off/import_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "days_off/icalendar.h"

namespace trellium::days_off {

bool namedAsICalendar(std::string_view path) {
    // Only the last extension counts, dot included: "a.ics.txt" gives ".txt", and a file named
    // just ".ics" gives none.
    std::string extension = std::filesystem::path(path).extension().string();
    // Taken as unsigned char, since tolower is undefined for the negative values a plain char may
    // hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ics" || extension == ".ical" || extension == ".icalendar";
}

ImportFile readImportFile(std::string_view text, std::string_view path,
                          const std::optional<Years>& years) {
    ImportFile file;
    file.iCalendar = looksLikeICalendar(text) || namedAsICalendar(path);
    if (file.iCalendar) {
        ICalendarDaysOff read = readDaysOffICalendar(text, years);
        file.problems = std::move(read.problems);
        // Problems outrank the endless line, and with either of them the days already read are
        // dropped.
        if (file.problems.empty() && read.endlessLine) {
            file.endlessLine = read.endlessLine;
        } else if (file.problems.empty()) {
            file.daysOff = std::move(read.daysOff);
        }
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
