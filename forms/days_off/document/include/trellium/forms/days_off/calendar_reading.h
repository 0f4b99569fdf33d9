// An iCalendar file read for the Days-Off form to offer its events one by one, before any of
// their days is added: every event the file has, with the days it gives, what the reader noted,
// and the zone in which its times in UTC were counted.
//
// The same text read again with another zone gives the same events in the same order, each with
// the days it takes in that zone: only times in UTC depend on the zone.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::forms {

struct CalendarReading {
    // Why no event can be offered at all (an event repeats without end, so its days cannot be
    // listed); "" when they can.
    QString failure;
    // The lines that cannot be read as a calendar, as "line 3: ..."; with any, nothing is offered.
    QStringList badLines;
    std::vector<days_off::CalendarEvent> events;  // in file order, cancelled events left out
    // What the reader should be told, a sentence each: that the file was read as Windows-1252,
    // the zone that times in UTC were counted in and where it came from, the rules cut.
    QStringList notes;
    days_off::CalendarZone zone;  // the zone of the times in UTC
    bool zoneUsed = false;        // whether any event has a time in UTC

    bool ok() const { return failure.isEmpty() && badLines.isEmpty(); }
};

// The events of the iCalendar text of the file named fileName, its times in UTC counted in the
// zone given (a name of the system's time-zone database), else in the file's X-WR-TIMEZONE, else
// in this computer's zone; their days on the weekend of the table (Saturday and Sunday when none
// is given) left out.
CalendarReading readCalendar(std::string_view text, const QString& fileName,
                             const std::optional<std::string>& zone = std::nullopt,
                             Weekend weekend = {});

}  // namespace trellium::forms
