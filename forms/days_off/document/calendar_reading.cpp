/*
 * Reads iCalendar text through readICalendar and reshapes the result for the form, stopping early
 * with only the reason when the text has bad lines or an event that repeats without end.
 */
#include "trellium/forms/days_off/calendar_reading.h"

#include "trellium/forms/days_off/days_off_files.h"
#include "trellium/gui/utf8_text.h"

namespace trellium::forms {

CalendarReading readCalendar(std::string_view text, const QString& fileName,
                             const std::optional<std::string>& zone, Weekend weekend) {
    days_off::ICalendarRead read =
        days_off::readICalendar(text, {.years = {}, .zone = zone, .weekend = weekend});
    CalendarReading reading;
    reading.badLines = problemLines(read.problems);
    // Bad lines are looked at before an endless repeat, so a text with both reports only its bad
    // lines and failure stays empty.
    if (!reading.badLines.isEmpty()) {
        return reading;
    }
    if (read.endlessLine) {
        reading.failure = endlessRepeatFailure(*read.endlessLine, fileName);
        return reading;
    }
    // The reader's notes are clauses ("times in UTC are counted in ..."); the form shows each as
    // a sentence.
    for (const std::string& note : days_off::notesOf(read)) {
        QString sentence = gui::fromUtf8(note);
        // An empty note has no first character to raise.
        if (!sentence.isEmpty()) {
            sentence[0] = sentence[0].toUpper();
        }
        reading.notes << sentence + QStringLiteral(".");
    }
    reading.zone = std::move(read.zone);
    reading.zoneUsed = read.zoneUsed;
    reading.events = std::move(read.events);
    return reading;
}

}  // namespace trellium::forms
