// The events of one VCALENDAR, each read into the days it covers.
#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "icalendar_repeats.h"
#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::days_off {

// An instance of a series that another VEVENT of the same UID replaces, by its RECURRENCE-ID.
struct Replaced {
    icaltimetype time;  // in its own zone (zone set), or floating
};
using ReplacedInstances = std::map<std::string, std::vector<Replaced>>;

// What the events of a calendar share.
struct EventContext {
    icalcomponent* calendar = nullptr;     // for the VTIMEZONEs that TZIDs name
    icaltimezone* calendarZone = nullptr;  // where times in UTC are counted
    std::optional<Years> years;
    const ReplacedInstances* replaced = nullptr;
    Weekend weekend;  // whose days are left out
};

// The instances that the VEVENTs with a RECURRENCE-ID replace, by UID.
ReplacedInstances replacedInstances(const std::vector<icalcomponent*>& events,
                                    const EventContext& context);

// Reads each event, beginning on its line, into `read`: the event with its days, or its
// problems, or the line of a rule without end.
class EventReader {
  public:
    EventReader(const EventContext& context, RepeatWork& work, ICalendarRead& read)
        : context_(context), work_(work), read_(read) {}

    void read(icalcomponent* event, std::size_t line);

  private:
    void problem(std::string text) { read_.problems.push_back({line_, std::move(text)}); }
    bool readTexts(icalcomponent* event, CalendarEvent& found);
    // The instance starts of the event, on the clock of DTSTART; false when a problem ends the
    // reading.
    bool startsOf(icalcomponent* event, const icaltimetype& dtstart, std::int64_t length,
                  std::map<std::int64_t, icaltimetype>& starts, bool& cut);
    // The instances of an RRULE or EXRULE; false when a problem ends the reading.
    bool follow(icalproperty* property, icalrecurrencetype rule, const icaltimetype& dtstart,
                const std::optional<NeededDays>& needed, std::vector<icaltimetype>& found,
                bool& cut);
    // Takes away the instances of EXDATE, EXRULE and the VEVENTs that replace some; false when
    // a problem ends the reading.
    bool takeAway(icalcomponent* event, const icaltimetype& dtstart,
                  std::map<std::int64_t, icaltimetype>& starts);
    // The length of each instance: days for an all-day event, seconds on the clock of its zone
    // otherwise.
    std::int64_t lengthOf(icalcomponent* event, const icaltimetype& dtstart, bool& cut) const;
    void addDays(const icaltimetype& start, std::int64_t length, CalendarEvent& found);

    const EventContext& context_;
    RepeatWork& work_;
    ICalendarRead& read_;
    std::size_t line_ = 0;
    // Once a rule could not be followed the file is refused, and no rule is followed any more:
    // libical may look long for the days of a rule that names none.
    bool rulesRefused_ = false;
    icaltimezone* zone_ = nullptr;  // where the event's days are counted; nullptr when floating
};

}  // namespace trellium::days_off
