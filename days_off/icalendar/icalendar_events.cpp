#include "icalendar_events.h"

#include <algorithm>
#include <memory>

#include "icalendar_clock.h"
#include "icalendar_zone.h"
#include "libical_handles.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::int64_t kLongestSpan = kLongestEvent;

// A time value as iCalendar writes it: 19951225, or 19951225T090000.
std::string timeText(const icaltimetype& t) {
    const BufferPtr text(icaltime_as_ical_string_r(t));
    return text ? std::string(text.get()) : std::string();
}

// A text of the file on one line: every run of line breaks and tabs (an escaped \n among them)
// is one blank, and the blanks around the text are dropped.
std::string onOneLine(const char* text) {
    std::string line;
    bool inBreak = false;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        const bool breaks = *c == '\n' || *c == '\r' || *c == '\t';
        if (breaks && !inBreak) {
            line += ' ';
        } else if (!breaks) {
            line += *c;
        }
        inBreak = breaks;
    }
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

bool isADayOfTheRange(const icaltimetype& t) {
    return clockDayOf(t).has_value() && Date::holdsYear(t.year);
}

// The TZID of a time, or nullptr when it has none.
const char* tzidOf(icalproperty* property) {
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return tzid != nullptr ? icalparameter_get_tzid(tzid) : nullptr;
}

// The zone that a TZID names: the calendar's VTIMEZONE of that TZID, else the zone of the
// system's database of that name; nullptr when neither is.
icaltimezone* zoneOfTzid(icalcomponent* calendar, const char* name) {
    if (icaltimezone* defined = icalcomponent_get_timezone(calendar, name)) {
        return defined;
    }
    return zoneNamed(name);
}

// The time value with the zone it is written in: UTC, the zone of its TZID, or none (a date, a
// floating time). A TZID that names no zone (a program's own name, "Eastern Standard Time", with
// no VTIMEZONE) is counted in the calendar's zone: its times keep the days they are written on,
// and an UNTIL in UTC is compared with them as a moment, as the writer meant.
icaltimetype withItsZone(const EventContext& context, icalproperty* property, icaltimetype t) {
    if (t.is_date) {
        t.zone = nullptr;
    } else if (icaltime_is_utc(t)) {
        t.zone = icaltimezone_get_utc_timezone();
    } else if (const char* name = tzidOf(property)) {
        icaltimezone* zone = zoneOfTzid(context.calendar, name);
        icaltime_set_timezone(&t, zone != nullptr ? zone : context.calendarZone);
    } else {
        t.zone = nullptr;
    }
    return t;
}

// The problem of a file whose repeats are too much work, at the event where the bound is
// passed.
const std::string kTooMuchWork =
    "following the repeats of the events up to the one that begins here would look at more "
    "than " +
    std::to_string(kMostInstancesLookedAt) +
    " instances, far more than a calendar of days off needs, so the file is not read (fewer "
    "years would need fewer)";

}  // namespace

ReplacedInstances replacedInstances(const std::vector<icalcomponent*>& events,
                                    const EventContext& context) {
    ReplacedInstances replaced;
    for (icalcomponent* event : events) {
        icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        const char* uid = icalcomponent_get_uid(event);
        if (id != nullptr && uid != nullptr) {
            replaced[uid].push_back({withItsZone(context, id, icalproperty_get_recurrenceid(id))});
        }
    }
    return replaced;
}

void EventReader::read(icalcomponent* event, std::size_t line) {
    line_ = line;
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
        return;
    }
    icalproperty* start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    const icaltimetype written =
        start != nullptr ? icalproperty_get_dtstart(start) : icaltime_null_time();
    if (start == nullptr || icaltime_is_null_time(written)) {
        problem("the event that begins here has no date (DTSTART)");
        return;
    }
    if (!isADayOfTheRange(written)) {
        problem("the event that begins here starts on " + timeText(written) +
                ", which is no day of the calendar from " + Date::yearRangeText());
        return;
    }
    CalendarEvent found;
    found.line = line;
    if (!readTexts(event, found) || rulesRefused_) {
        return;
    }
    const icaltimetype dtstart = withItsZone(context_, start, written);
    if (const char* name = tzidOf(start);
        name != nullptr && !written.is_date && !icaltime_is_utc(written) &&
        zoneOfTzid(context_.calendar, name) == nullptr) {
        read_.unknownZones.push_back({line_, name});
    }
    // A time in UTC is counted where the calendar is kept; a time with a TZID where it was
    // written.
    const bool inUtc = dtstart.zone == icaltimezone_get_utc_timezone();
    zone_ = inUtc ? context_.calendarZone : const_cast<icaltimezone*>(dtstart.zone);
    read_.zoneUsed = read_.zoneUsed || inUtc;
    const std::int64_t length = lengthOf(event, dtstart, found.lengthCut);
    std::map<std::int64_t, icaltimetype> starts;
    if (!startsOf(event, dtstart, length, starts, found.cut)) {
        return;
    }
    for (const auto& entry : starts) {
        addDays(entry.second, length, found);
    }
    if (found.lengthCut && !starts.empty()) {
        const icaltimetype& first = starts.begin()->second;
        found.lengthCutAfter =
            Date::fromDays(dayOfClockSeconds(clockSecondsOf(shownIn(first, zone_))) +
                           days{kLongestSpan - 1});
    }
    if (work_.passed()) {
        problem(kTooMuchWork);
        rulesRefused_ = true;
        return;
    }
    std::sort(found.days.begin(), found.days.end());
    found.days.erase(std::unique(found.days.begin(), found.days.end()), found.days.end());
    read_.events.push_back(std::move(found));
}

bool EventReader::readTexts(icalcomponent* event, CalendarEvent& found) {
    found.summary = onOneLine(icalcomponent_get_summary(event));
    if (text::holdsControlCharacter(found.summary)) {
        problem("the SUMMARY of the event that begins here, \"" +
                text::escapeControls(found.summary) +
                "\", holds a control character (an escape or the like)");
        return false;
    }
    found.description = onOneLine(icalcomponent_get_description(event));
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)) {
        found.categories.push_back(onOneLine(icalproperty_get_categories(p)));
    }
    return true;
}

// An event longer than kLongestSpan is counted for that long, and `cut` says so.
std::int64_t EventReader::lengthOf(icalcomponent* event, const icaltimetype& dtstart,
                                   bool& cut) const {
    const auto bounded = [&](std::int64_t length, std::int64_t most) {
        cut = length > most;
        return std::min(length, most);
    };
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype dtend = withItsZone(context_, end, icalproperty_get_dtend(end));
        if (!clockDayOf(dtend) || dtend.is_date != dtstart.is_date) {
            return dtstart.is_date ? 1 : 0;
        }
        const std::int64_t seconds =
            clockSecondsOf(shownIn(dtend, zone_)) - clockSecondsOf(shownIn(dtstart, zone_));
        return dtstart.is_date
                   ? bounded(std::max<std::int64_t>(seconds / kSecondsOfDay, 1), kLongestSpan)
                   : bounded(std::max<std::int64_t>(seconds, 0), kLongestSpan * kSecondsOfDay);
    }
    if (icalproperty* length = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype d = icalproperty_get_duration(length);
        if (d.is_neg) {
            return dtstart.is_date ? 1 : 0;
        }
        const std::int64_t seconds =
            ((static_cast<std::int64_t>(d.weeks) * 7 + d.days) * 24 + d.hours) * 3600 +
            d.minutes * 60 + d.seconds;
        // A part of a day counts as the day: P1DT12H covers two dates.
        return dtstart.is_date
                   ? bounded(std::max<std::int64_t>((seconds + kSecondsOfDay - 1) / kSecondsOfDay,
                                                    1),
                             kLongestSpan)
                   : bounded(std::max<std::int64_t>(seconds, 0), kLongestSpan * kSecondsOfDay);
    }
    return dtstart.is_date ? 1 : 0;
}

bool EventReader::startsOf(icalcomponent* event, const icaltimetype& dtstart, std::int64_t length,
                           std::map<std::int64_t, icaltimetype>& starts, bool& cut) {
    starts.emplace(clockSecondsOf(dtstart), dtstart);
    // The instances that start on these days (on DTSTART's clock) are the ones that can cover a
    // day of the years: an instance that starts before them may last into them, and a clock in
    // UTC may run a day ahead of the calendar's or behind it.
    std::optional<NeededDays> needed;
    if (context_.years) {
        const std::int64_t lengthInDays = dtstart.is_date ? length : length / kSecondsOfDay + 1;
        needed = NeededDays{context_.years->firstDay() - days{lengthInDays + 1},
                            context_.years->lastDay() + days{1}};
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        std::vector<icaltimetype> found;
        if (!follow(p, icalproperty_get_rrule(p), dtstart, needed, found, cut)) {
            return false;
        }
        for (const icaltimetype& t : found) {
            starts.emplace(clockSecondsOf(t), t);
        }
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        const icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        const icaltimetype onClock =
            shownIn(withItsZone(context_, p, t), const_cast<icaltimezone*>(dtstart.zone));
        if (!isADayOfTheRange(onClock)) {
            problem("the event that begins here has RDATE " + timeText(t) +
                    ", which is no day of the calendar from " + Date::yearRangeText());
            return false;
        }
        if (!work_.spend(1)) {
            problem(kTooMuchWork);
            rulesRefused_ = true;
            return false;
        }
        starts.emplace(clockSecondsOf(onClock), onClock);
    }
    return takeAway(event, dtstart, starts);
}

bool EventReader::follow(icalproperty* property, icalrecurrencetype rule,
                         const icaltimetype& dtstart, const std::optional<NeededDays>& needed,
                         std::vector<icaltimetype>& found, bool& cut) {
    const char* name = icalproperty_isa(property) == ICAL_EXRULE_PROPERTY ? "EXRULE" : "RRULE";
    if (rule.freq == ICAL_NO_RECURRENCE) {
        problem(std::string("the ") + name + " of the event that begins here has no FREQ");
        rulesRefused_ = true;
        return false;
    }
    FollowedRule followed = followRule(rule, dtstart, needed, work_);
    rulesRefused_ = followed.outcome == FollowedRule::Outcome::kTooMuchWork ||
                    followed.outcome == FollowedRule::Outcome::kCannotFollow;
    switch (followed.outcome) {
        case FollowedRule::Outcome::kFollowed:
            found = std::move(followed.starts);
            cut = cut || followed.cut;
            return true;
        case FollowedRule::Outcome::kEndless:
            if (!read_.endlessLine) {
                read_.endlessLine = line_;
            }
            return false;
        case FollowedRule::Outcome::kTooMuchWork:
            problem(kTooMuchWork);
            return false;
        case FollowedRule::Outcome::kCannotFollow:
            problem(std::string("the ") + name +
                    " of the event that begins here cannot be followed: it names no day that "
                    "the calendar has");
            return false;
    }
    return false;
}

bool EventReader::takeAway(icalcomponent* event, const icaltimetype& dtstart,
                           std::map<std::int64_t, icaltimetype>& starts) {
    icaltimezone* clock = const_cast<icaltimezone*>(dtstart.zone);
    std::vector<icaltimetype> gone;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        if (!work_.spend(1)) {
            problem(kTooMuchWork);
            rulesRefused_ = true;
            return false;
        }
        gone.push_back(
            shownIn(withItsZone(context_, p, icalproperty_get_exdate(p)), clock));
    }
    if (!starts.empty()) {
        const NeededDays all{dayOfClockSeconds(starts.begin()->first),
                             dayOfClockSeconds(starts.rbegin()->first)};
        bool unused = false;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXRULE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_EXRULE_PROPERTY)) {
            std::vector<icaltimetype> found;
            if (!follow(p, icalproperty_get_exrule(p), dtstart, all, found, unused)) {
                return false;
            }
            gone.insert(gone.end(), found.begin(), found.end());
        }
    }
    // The instances replaced by other VEVENTs: only a series has them, not a replacing event.
    const char* uid = icalcomponent_get_uid(event);
    const bool replacing =
        icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    if (uid != nullptr && !replacing && context_.replaced != nullptr) {
        if (const auto found = context_.replaced->find(uid); found != context_.replaced->end()) {
            for (const Replaced& r : found->second) {
                gone.push_back(shownIn(r.time, clock));
            }
        }
    }
    for (const icaltimetype& t : gone) {
        if (!clockDayOf(t)) {
            continue;
        }
        if (t.is_date && !dtstart.is_date) {
            // A date takes away every instance of that day.
            const std::int64_t from = clockSecondsOf(t);
            starts.erase(starts.lower_bound(from), starts.lower_bound(from + kSecondsOfDay));
        } else {
            starts.erase(clockSecondsOf(t));
        }
    }
    return true;
}

void EventReader::addDays(const icaltimetype& start, std::int64_t length, CalendarEvent& found) {
    const std::int64_t from = clockSecondsOf(shownIn(start, zone_));
    sys_days first = dayOfClockSeconds(from);
    sys_days last = first + days{start.is_date ? length - 1 : 0};
    if (!start.is_date && length > 0) {
        // The day of its last second: an event that ends at midnight ends the day before.
        last = dayOfClockSeconds(from + length - 1);
    }
    if (context_.years) {
        first = std::max(first, context_.years->firstDay());
        last = std::min(last, context_.years->lastDay());
    }
    for (sys_days day = first; day <= last; day += days{1}) {
        if (!work_.spend(1)) {
            return;
        }
        const Date date = Date::fromDays(day);
        if (!date.isBlank() && !context_.weekend.holds(date)) {
            found.days.push_back(date);
        }
    }
}

}  // namespace trellium::days_off
