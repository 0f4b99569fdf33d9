// The module of days-off files: the days-off module's reader of CSV and iCalendar files and its
// writer of iCalendar, handed to workdays through one entry point.
#include "calendar_files.h"
#include "trellium/days_off/icalendar/icalendar.h"

extern "C" __attribute__((visibility("default"))) const trellium::workdays::CalendarFiles*
trellium_calendar_files() {
    static constexpr trellium::workdays::CalendarFiles kFunctions{
        &trellium::days_off::readImportFile, &trellium::days_off::iCalendarOf,
        &trellium::days_off::isTimeZoneName};
    return &kFunctions;
}
