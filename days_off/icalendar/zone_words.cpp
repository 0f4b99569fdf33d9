// The words for a name that is no zone of the system's time-zone database. They stand apart from
// the zones themselves, which need libical, so that a program can say them without loading it.
#include "trellium/days_off/icalendar/icalendar.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

std::string unknownZoneText(std::string_view name) {
    return text::inQuotes(text::escapeControls(name)) +
           " is no zone of the system's time-zone database (such as Europe/Berlin or "
           "America/New_York)";
}

}  // namespace trellium::days_off
