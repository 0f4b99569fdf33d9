/*
 * Turns iCalendar text into events or a list of problems, and events into days off and notes for
 * the user. readICalendar has parseICalendarLines build the component trees, picks one zone for
 * the whole file, and flattens each tree with walk so that components carry their begin lines.
 * readCalendar then gathers the faults of one VCALENDAR and passes its events to an EventReader,
 * which is given the same ICalendarRead. One RepeatWork and one running index serve all the trees.
 * A single problem empties the events, so daysOffOf and notesOf see either a reading without
 * problems or no events.
 */
#include <algorithm>
#include <cctype>

#include "icalendar_events.h"
#include "icalendar_lines.h"
#include "icalendar_zone.h"
#include "trellium/calendar/names.h"
#include "trellium/days_off/icalendar/icalendar.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

// A component with the line on which it begins.
struct Located {
    // Borrowed: the trees in ParsedFile::roots own it, so a Located is good only while they live.
    icalcomponent* component;
    // 0 when the parser recorded no begin line for the component.
    std::size_t line;
    bool holdsBadLine;
};

// Every component of the tree, parent before children, each with its begin line.
void walk(icalcomponent* component, const ParsedFile& parsed, std::size_t& index,
          std::vector<Located>& all) {
    // The index goes up before the children are visited, which keeps it in step with beginLines. A
    // calendar at 0 that holds a zone with two parts and then an event gives 1 to the zone, 2 and
    // 3 to its parts and 4 to the event.
    const std::size_t at = index++;
    all.push_back({component, at < parsed.beginLines.size() ? parsed.beginLines[at] : 0,
                   at < parsed.holdsBadLine.size() && parsed.holdsBadLine[at]});
    // libical keeps the position of this loop inside the component itself, so the list of children
    // is complete before the walk goes deeper.
    std::vector<icalcomponent*> children;
    for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        children.push_back(c);
    }
    for (icalcomponent* child : children) {
        walk(child, parsed, index, all);
    }
}

// The faults that libical noted inside a component without refusing a line: a parameter it
// could not read.
std::vector<std::string> notedFaults(icalcomponent* component) {
    std::vector<std::string> faults;
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        icalparameter* type = icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER);
        // An entry without a type counts as NONE and, like every kind but the two tested below, is
        // passed over.
        const icalparameter_xlicerrortype kind =
            type != nullptr ? icalparameter_get_xlicerrortype(type) : ICAL_XLICERRORTYPE_NONE;
        if (kind == ICAL_XLICERRORTYPE_PARAMETERNAMEPARSEERROR ||
            kind == ICAL_XLICERRORTYPE_PARAMETERVALUEPARSEERROR) {
            const char* said = icalproperty_get_xlicerror(p);
            faults.push_back(
                std::string("a parameter in the component that begins here cannot be read (") +
                (said != nullptr ? said : "") + ")");
        }
    }
    return faults;
}

// How many changes of the clock one part of a zone may list by its RDATEs.
constexpr int kMostZoneDates = 1000;

// How many values a BY part of a rule holds.
template <std::size_t N>
int valuesIn(const short (&by)[N]) {
    int n = 0;
    // An array filled to its last place has no end mark, so the size must stop the count too.
    while (n < static_cast<int>(N) && by[n] != ICAL_RECURRENCE_ARRAY_MAX) {
        ++n;
    }
    return n;
}

// Why a STANDARD or DAYLIGHT part of a VTIMEZONE is refused, or "". A zone changes its clock at
// most once a year in each part: libical follows a part's changes from its start to every time it
// converts, and a part that changed the clock every hour since 1601 would take it minutes and
// gigabytes. So a part's RRULE is yearly, in one month and on one day of it (a weekday, or one of
// up to seven days of the month, as some programs write "the second Sunday"), at one time, and
// its RDATEs are at most kMostZoneDates.
std::string zonePartFault(icalcomponent* part) {
    int dates = 0;
    for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RDATE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(part, ICAL_RDATE_PROPERTY)) {
        ++dates;
    }
    // Exactly kMostZoneDates is still accepted.
    if (dates > kMostZoneDates) {
        return "the zone part that begins here changes the clock on " + std::to_string(dates) +
               " RDATEs, more than the " + std::to_string(kMostZoneDates) + " a zone may list";
    }
    for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        const bool yearly = rule.freq == ICAL_YEARLY_RECURRENCE;
        // BYMONTH=3;BYDAY=SU;BYMONTHDAY=8,9,10,11,12,13,14 passes: one month, one weekday and
        // seven month days, which together name the second Sunday of March. BYDAY=SU alone fails
        // on the last condition, since without a month it would name every Sunday of the year.
        const bool once = valuesIn(rule.by_month) <= 1 && valuesIn(rule.by_day) <= 1 &&
                          valuesIn(rule.by_month_day) <= 7 && valuesIn(rule.by_year_day) == 0 &&
                          valuesIn(rule.by_week_no) == 0 && valuesIn(rule.by_hour) <= 1 &&
                          valuesIn(rule.by_minute) <= 1 && valuesIn(rule.by_second) <= 1 &&
                          (valuesIn(rule.by_day) == 0 || valuesIn(rule.by_month) == 1);
        if (!yearly || !once) {
            const char* freq = icalrecur_freq_to_string(rule.freq);
            // A yearly rule gets here only by failing the counts above; for another frequency the
            // message gives libical's name for it.
            return std::string("the zone part that begins here repeats its change of the clock ") +
                   (yearly ? "more than once a year" : std::string(freq != nullptr ? freq : "?")) +
                   ": a zone changes its clock at most once a year in each part";
        }
    }
    return {};
}

// Reads the events of one VCALENDAR into `read`.
void readCalendar(const std::vector<Located>& all, icalcomponent* root, EventContext context,
                  RepeatWork& work, ICalendarRead& read) {
    // The events are gathered before any is read, because replacedInstances needs all of them at
    // once. The two lists run in parallel and hold the same components.
    std::vector<Located> events;
    std::vector<icalcomponent*> components;
    for (const Located& c : all) {
        for (const std::string& fault : notedFaults(c.component)) {
            read.problems.push_back({c.line, fault});
        }
        const icalcomponent_kind kind = icalcomponent_isa(c.component);
        if (kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT) {
            if (const std::string fault = zonePartFault(c.component); !fault.empty()) {
                read.problems.push_back({c.line, fault});
            }
        }
        // Only direct children of this calendar count as its events. One with an unreadable line
        // is left out, though the faults noted inside it were still collected above.
        if (icalcomponent_isa(c.component) == ICAL_VEVENT_COMPONENT &&
            icalcomponent_get_parent(c.component) == root && !c.holdsBadLine) {
            events.push_back(c);
            components.push_back(c.component);
        }
    }
    // `context` is this call's own copy, so these pointers do not carry over to the next calendar.
    // The calendar must be set before replacedInstances is given the context, and `replaced` must
    // be declared before the reader that works with its address.
    context.calendar = root;
    const ReplacedInstances replaced = replacedInstances(components, context);
    context.replaced = &replaced;
    EventReader reader(context, work, read);
    for (const Located& e : events) {
        reader.read(e.component, e.line);
    }
}

std::string lineText(std::size_t line) {
    return "line " + std::to_string(line);
}

}  // namespace

// The first line that is not blank decides, whatever follows it; text with only blank lines gives
// false.
bool looksLikeICalendar(std::string_view text) {
    for (const std::string_view line : text::linesOf(text)) {
        if (line.find_first_not_of(" \t\r\n") != std::string_view::npos) {
            constexpr std::string_view kBegin = "BEGIN:VCALENDAR";
            // The sizes must be compared first, as std::equal reads as many characters of kBegin
            // as the line has. Only the line's letters are raised, so "begin:vcalendar" matches.
            return line.size() == kBegin.size() &&
                   std::equal(line.begin(), line.end(), kBegin.begin(), [](char a, char b) {
                       return std::toupper(static_cast<unsigned char>(a)) == b;
                   });
        }
    }
    return false;
}

// Problems are returned in the result, sorted by line.
ICalendarRead readICalendar(std::string_view text, const ICalendarOptions& options) {
    ICalendarRead read;
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const auto line =
            static_cast<std::size_t>(std::count(text.begin(), text.begin() + nul, '\n'));
        read.problems.push_back({line + 1, "the line holds a NUL byte"});
        return read;
    }
    ParsedFile parsed = parseICalendarLines(text);
    read.problems = std::move(parsed.problems);
    read.windows1252Line = parsed.windows1252Line;
    const ChosenZone chosen = calendarZone(options.zone, parsed.calendarZone);
    read.zone = chosen.zone;
    // The file named a zone, yet the computer's was chosen; the name is kept so that notesOf can
    // say why.
    if (parsed.calendarZone && chosen.zone.source == ZoneSource::kMachine) {
        read.unknownCalendarZone = parsed.calendarZone;
    }
    // The two null pointers, the calendar and its replaced instances, are filled in by
    // readCalendar.
    const EventContext context{nullptr, chosen.libicalZone, options.years, nullptr,
                               options.weekend};
    // Declared outside the loop, so the work spent on one calendar's repeats counts against the
    // next one's.
    RepeatWork work;
    std::size_t index = 0;
    for (const ComponentPtr& root : parsed.roots) {
        std::vector<Located> all;
        // Trees that are not a VCALENDAR are walked as well: skipping one would leave the index
        // behind and give later components the wrong lines.
        walk(root.get(), parsed, index, all);
        if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
            readCalendar(all, root.get(), context, work, read);
        }
    }
    // The parser's problems come before those of the calendars, so they are merged by line here. A
    // stable sort keeps problems of the same line in the order they were found.
    std::stable_sort(
        read.problems.begin(), read.problems.end(),
        [](const text::LineProblem& a, const text::LineProblem& b) { return a.line < b.line; });
    // No partial result: one problem anywhere in the file drops the events of all its calendars.
    if (!read.problems.empty()) {
        read.events.clear();
    }
    return read;
}

// The notes tell how the file was understood and do not refuse it. Those on single events
// disappear when problems have emptied the list.
std::vector<std::string> notesOf(const ICalendarRead& read) {
    std::vector<std::string> notes;
    if (read.windows1252Line) {
        notes.push_back("the file is not UTF-8 text (" + lineText(*read.windows1252Line) +
                        " is the first line that is not); it was read as Windows-1252");
    }
    if (read.zoneUsed) {
        std::string note = "times in UTC are counted in " + read.zone.name;
        switch (read.zone.source) {
            case ZoneSource::kGiven:
                note += ", the zone given";
                break;
            case ZoneSource::kCalendar:
                note += ", the calendar's zone (X-WR-TIMEZONE)";
                break;
            case ZoneSource::kMachine:
                note += ", the zone of this computer";
                if (read.unknownCalendarZone) {
                    note += ", as the calendar's X-WR-TIMEZONE " +
                            text::inQuotes(text::escapeControls(*read.unknownCalendarZone)) +
                            " is no zone of the system's time-zone database";
                }
                break;
        }
        notes.push_back(note);
    }
    for (const auto& [line, name] : read.unknownZones) {
        notes.push_back(lineText(line) + ": the zone " +
                        text::inQuotes(text::escapeControls(name)) +
                        " of its times is neither a VTIMEZONE of the file nor a zone of the "
                        "system's time-zone database; they are counted in " + read.zone.name +
                        ", the zone of the calendar's times in UTC");
    }
    for (const CalendarEvent& event : read.events) {
        if (event.lengthCut) {
            notes.push_back(lineText(event.line) + ": " +
                            text::inQuotes(text::escapeControls(event.summary)) +
                            " lasts longer than " + std::to_string(kLongestEvent) +
                            " days (a hundred years), as long as an event is followed: it is " +
                            "taken to " + event.lengthCutAfter.text() +
                            " only, and its later days are left out");
        }
        if (event.cut) {
            notes.push_back(lineText(event.line) + ": the repeats of " +
                            text::inQuotes(text::escapeControls(event.summary)) +
                            " are followed to " + Date::fromDays(kLastFollowedDay).text() +
                            " only, as far as libical follows a rule; its later days are left "
                            "out");
        }
    }
    return notes;
}

// Flattens the events into one entry for each day and event, then lets keepFirstOfEachDay thin
// them out. The entries go in event by event, so the order of `events` matters where two share a
// day.
std::vector<DayOff> daysOffOf(const std::vector<CalendarEvent>& events) {
    // Pointers spare a copy of the summary for each day of a long event; they stay good because
    // `events` outlives this list and is not changed.
    std::vector<std::pair<Date, const std::string*>> all;
    for (const CalendarEvent& event : events) {
        for (const Date& day : event.days) {
            all.emplace_back(day, &event.summary);
        }
    }
    keepFirstOfEachDay(all, [](const auto& day) { return day.first; });
    std::vector<DayOff> daysOff;
    daysOff.reserve(all.size());
    for (const auto& [date, description] : all) {
        daysOff.push_back({date, *description});
    }
    return daysOff;
}

// No zone is given here, so the choice is left to the calendar or the computer. The notes are not
// passed on; a caller that wants them needs readICalendar and notesOf.
ICalendarDaysOff readDaysOffICalendar(std::string_view text, const std::optional<Years>& years,
                                      Weekend weekend) {
    ICalendarRead read =
        readICalendar(text, {.years = years, .zone = std::nullopt, .weekend = weekend});
    ICalendarDaysOff result;
    result.problems = std::move(read.problems);
    result.endlessLine = read.endlessLine;
    // Tests the moved list in `result`, since `read.problems` can no longer be relied on. With
    // problems, daysOff stays as it was constructed, while endlessLine is handed on either way.
    if (result.problems.empty()) {
        result.daysOff = daysOffOf(read.events);
    }
    return result;
}

}  // namespace trellium::days_off
