#include "days_off/icalendar.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "days_off/row_rules.h"
#include "days_off/text.h"

namespace trellium::days_off {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

struct FreeComponent {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, FreeComponent>;
struct FreeParser {
    void operator()(icalparser* p) const { icalparser_free(p); }
};
struct FreeBuffer {
    void operator()(char* b) const { icalmemory_free_buffer(b); }
};

// A content line longer than this is no calendar line but a fault (or an attack on memory).
constexpr std::size_t kLongestLine = 64 * 1024;
// How many instances of one repeating event are followed at most.
constexpr std::size_t kMostInstances = 1'000'000;
// How many days one all-day event covers at most: a hundred years.
constexpr long kLongestSpan = 36525;

// The text handed to libical's parser in the pieces it asks for, never more than one physical
// line at a time, noting on which physical line each piece begins. libical reads one piece
// ahead of the content line it returns (to see whether the next line continues it), so the
// content line returned by a call begins with the piece that was read last before the call.
class LineFeed {
  public:
    explicit LineFeed(std::string_view text) : text_(withoutByteOrderMark(text)) {}

    static char* next(char* buffer, std::size_t size, void* self) {
        return static_cast<LineFeed*>(self)->fill(buffer, size);
    }
    // The physical line, from 1, on which the piece read last begins; 0 before the first.
    std::size_t lineOfLastPiece() const { return pieceLine_; }

  private:
    char* fill(char* buffer, std::size_t size) {
        if (at_ >= text_.size() || size < 2) {
            return nullptr;
        }
        if (atLineStart_) {
            ++line_;
            atLineStart_ = false;
        }
        pieceLine_ = line_;
        std::size_t n = 0;
        while (n + 1 < size && at_ < text_.size()) {
            const char c = text_[at_++];
            buffer[n++] = c;
            if (c == '\n') {
                atLineStart_ = true;
                break;
            }
        }
        buffer[n] = '\0';
        return buffer;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 0;
    bool atLineStart_ = true;
    std::size_t pieceLine_ = 0;
};

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// A line as a message quotes it: its first 60 bytes or so, cut between characters.
std::string quoted(std::string_view line) {
    constexpr std::size_t kShown = 60;
    if (line.size() <= kShown) {
        return '"' + escapeControls(line) + '"';
    }
    std::size_t cut = kShown;
    // A byte 10xxxxxx continues a character; the cut goes before the byte that begins it.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return '"' + escapeControls(line.substr(0, cut)) + "...\"";
}

// While lines are fed to the parser, a malformed line is a value the parser notes, never a
// fatal error, as in libical's own icalparser_parse().
class MalformedDataNoted {
  public:
    MalformedDataNoted() : before_(icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR)) {
        icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
    }
    ~MalformedDataNoted() { icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, before_); }
    MalformedDataNoted(const MalformedDataNoted&) = delete;
    MalformedDataNoted& operator=(const MalformedDataNoted&) = delete;

  private:
    icalerrorstate before_;
};

// What libical made of the file: the components, and the line on which each one begins.
struct ParsedFile {
    std::vector<ComponentPtr> roots;
    // The begin line of every component, in the order in which they begin: the order of a walk
    // through the trees that takes a parent before its children, and children in file order.
    std::vector<std::size_t> beginLines;
    // For every component in that order, whether one of its own lines could not be read.
    std::vector<bool> holdsBadLine;
    std::vector<LineProblem> problems;
};

constexpr const char* kNotICalendar = "not an iCalendar file: it must begin with BEGIN:VCALENDAR";

// Feeds the text to libical one content line at a time, as icalparser_parse() would, but keeps
// the line numbers that libical does not: where each component begins, and which lines the
// parser refused.
ParsedFile parse(std::string_view text) {
    const MalformedDataNoted noted;
    ParsedFile parsed;
    LineFeed feed(text);
    std::unique_ptr<icalparser, FreeParser> parser(icalparser_new());
    icalparser_set_gen_data(parser.get(), &feed);
    // The components begun and not yet ended, innermost last, by their place in beginLines.
    std::vector<std::size_t> open;
    bool first = true;
    std::size_t startOfNext = feed.lineOfLastPiece();
    for (;;) {
        std::unique_ptr<char, FreeBuffer> line(icalparser_get_line(parser.get(), LineFeed::next));
        const std::size_t number = startOfNext;
        startOfNext = feed.lineOfLastPiece();
        if (!line) {
            break;
        }
        if (isBlankLine(line.get())) {
            continue;
        }
        if (std::strlen(line.get()) > kLongestLine) {
            parsed.problems.push_back({number, "the line is longer than 65536 bytes"});
            return parsed;
        }
        ComponentPtr done(icalparser_add_line(parser.get(), line.get()));
        const icalparser_state state = icalparser_get_state(parser.get());
        if (first && state != ICALPARSER_BEGIN_COMP) {
            parsed.problems.push_back({number, kNotICalendar});
            return parsed;
        }
        first = false;
        switch (state) {
            case ICALPARSER_BEGIN_COMP:
                open.push_back(parsed.beginLines.size());
                parsed.beginLines.push_back(number);
                parsed.holdsBadLine.push_back(false);
                break;
            case ICALPARSER_END_COMP:
            case ICALPARSER_SUCCESS:
                if (!open.empty()) {
                    open.pop_back();
                }
                if (done) {
                    parsed.roots.push_back(std::move(done));
                }
                break;
            case ICALPARSER_ERROR:
                parsed.problems.push_back(
                    {number, quoted(line.get()) + " cannot be read as a line of iCalendar"});
                if (!open.empty()) {
                    parsed.holdsBadLine[open.back()] = true;
                }
                break;
            case ICALPARSER_IN_PROGRESS:
                break;
        }
    }
    if (first) {
        parsed.problems.push_back({1, kNotICalendar});
    } else if (!open.empty()) {
        parsed.problems.push_back(
            {parsed.beginLines[open.back()],
             "the component that begins here is never ended: the file ends before its END"});
    }
    return parsed;
}

// A component with the line on which it begins.
struct Located {
    // Not owned: it points into a tree held by ParsedFile::roots, which must outlive it.
    icalcomponent* component;
    // 0 when no begin line is known for the component.
    std::size_t line;
    bool holdsBadLine;
};

// Every component of the tree, parent before children, each with its begin line.
void walk(icalcomponent* component, const ParsedFile& parsed, std::size_t& index,
          std::vector<Located>& all) {
    // The number is taken before the children take theirs, which keeps it in step with beginLines:
    // a VCALENDAR holding a VTIMEZONE with one STANDARD, then a VEVENT, gives 0, 1, 2 and 3.
    const std::size_t at = index++;
    all.push_back({component, at < parsed.beginLines.size() ? parsed.beginLines[at] : 0,
                   at < parsed.holdsBadLine.size() && parsed.holdsBadLine[at]});
    // libical keeps the place of such a loop in the component itself, so the children are listed
    // first and the recursion cannot disturb it.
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
// could not read, a component name it does not know.
std::vector<std::string> notedFaults(icalcomponent* component) {
    std::vector<std::string> faults;
    const bool invalid = icalcomponent_isa(component) == ICAL_XLICINVALID_COMPONENT;
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        icalparameter* type = icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER);
        const icalparameter_xlicerrortype kind =
            type != nullptr ? icalparameter_get_xlicerrortype(type) : ICAL_XLICERRORTYPE_NONE;
        const bool ofParameter = kind == ICAL_XLICERRORTYPE_PARAMETERNAMEPARSEERROR ||
                                 kind == ICAL_XLICERRORTYPE_PARAMETERVALUEPARSEERROR;
        if (ofParameter || invalid) {
            const char* said = icalproperty_get_xlicerror(p);
            faults.push_back(std::string(invalid ? "libical does not know the component that "
                                                   "begins here ("
                                                 : "a parameter in the component that begins "
                                                   "here cannot be read (") +
                             (said != nullptr ? said : "") + ")");
        }
    }
    return faults;
}

// A point in time as an event's own clock shows it: the day, and the second of that day (-1 for
// a value that is a date only).
struct LocalTime {
    sys_days day;
    int second;
    friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

std::optional<sys_days> dayOf(const icaltimetype& t) {
    const auto date = Date::fromParts(t.month, t.day, t.year);
    if (!date) {
        return std::nullopt;
    }
    return date->days();
}

std::optional<LocalTime> localTimeOf(const icaltimetype& t) {
    const auto day = dayOf(t);
    if (!day) {
        return std::nullopt;
    }
    return LocalTime{*day, t.is_date ? -1 : (t.hour * 60 + t.minute) * 60 + t.second};
}

// A time value as iCalendar writes it: 19951225, or 19951225T090000.
std::string timeText(const icaltimetype& t) {
    const std::unique_ptr<char, FreeBuffer> text(icaltime_as_ical_string_r(t));
    return text ? std::string(text.get()) : std::string();
}

// The zone in which a property's time value is written: UTC for a time ending in Z, the
// VTIMEZONE of its TZID, or nullptr for a floating time (or a TZID the file does not define),
// which is then taken as written.
icaltimezone* zoneOf(icalproperty* property, const icaltimetype& t, icalcomponent* calendar) {
    if (t.is_date) {
        return nullptr;
    }
    if (icaltime_is_utc(t)) {
        return icaltimezone_get_utc_timezone();
    }
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (tzid == nullptr || icalparameter_get_tzid(tzid) == nullptr) {
        return nullptr;
    }
    return icalcomponent_get_timezone(calendar, icalparameter_get_tzid(tzid));
}

// A time value written in one zone, as a clock in another zone shows it. When either zone is
// unknown (a floating time), the value is taken as written.
icaltimetype shownIn(icaltimetype t, icaltimezone* from, icaltimezone* to) {
    if (t.is_date || from == nullptr || to == nullptr || from == to) {
        return t;
    }
    icaltime_set_timezone(&t, from);
    return icaltime_convert_to_zone(t, to);
}

// An instance that another VEVENT of the same UID replaces.
struct Replaced {
    icaltimetype time;
    icaltimezone* zone;
};

// What the reading gathers: the days of every event in file order, and the problems.
struct Gathered {
    std::vector<std::pair<sys_days, std::string>> days;
    std::vector<LineProblem> problems;
    std::optional<std::size_t> endlessLine;
};

class EventReader {
  public:
    EventReader(icalcomponent* calendar, const std::optional<Years>& years,
                const std::map<std::string, std::vector<Replaced>>& replaced, Gathered& gathered)
        : calendar_(calendar), years_(years), replaced_(replaced), gathered_(gathered) {}

    void read(icalcomponent* event, std::size_t line);

  private:
    void problem(std::string text) { gathered_.problems.push_back({line_, std::move(text)}); }
    // How many days an all-day event covers from each of its starts.
    int spanOf(icalcomponent* event, sys_days start);
    // The starts of the event in its own clock; false when a problem ends the reading.
    bool startsOf(icalcomponent* event, const icaltimetype& dtstart, std::set<LocalTime>& starts);
    bool followRule(icalproperty* rrule, const icaltimetype& dtstart, std::set<LocalTime>& starts);
    // The instances that EXDATE or another VEVENT of the same UID take away.
    std::set<LocalTime> takenAway(icalcomponent* event);
    std::optional<LocalTime> inOwnClock(icalproperty* property, const icaltimetype& t) {
        return localTimeOf(shownIn(t, zoneOf(property, t, calendar_), zone_));
    }

    icalcomponent* calendar_;
    const std::optional<Years>& years_;
    const std::map<std::string, std::vector<Replaced>>& replaced_;
    Gathered& gathered_;
    std::size_t line_ = 0;
    icaltimezone* zone_ = nullptr;  // the event's own zone, nullptr when floating
};

void EventReader::read(icalcomponent* event, std::size_t line) {
    line_ = line;
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
        return;
    }
    icalproperty* start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    const icaltimetype dtstart =
        start != nullptr ? icalproperty_get_dtstart(start) : icaltime_null_time();
    if (start == nullptr || icaltime_is_null_time(dtstart)) {
        problem("the event that begins here has no date (DTSTART)");
        return;
    }
    const auto first = localTimeOf(dtstart);
    if (!first) {
        problem("the event that begins here starts on " + timeText(dtstart) +
                ", which is no day of the calendar from 1000 to 9999");
        return;
    }
    const char* summary = icalcomponent_get_summary(event);
    const std::string description = summary != nullptr ? summary : "";
    if (!isUtf8Text(description)) {
        problem("the SUMMARY of the event that begins here is not UTF-8 text");
        return;
    }
    if (holdsControlCharacter(description)) {
        problem("the SUMMARY of the event that begins here, \"" + escapeControls(description) +
                "\", holds a control character (a line break, a tab or the like)");
        return;
    }
    zone_ = zoneOf(start, dtstart, calendar_);
    std::set<LocalTime> starts;
    if (!startsOf(event, dtstart, starts)) {
        return;
    }
    const int span = dtstart.is_date ? spanOf(event, first->day) : 1;
    for (const LocalTime& s : starts) {
        for (int i = 0; i < span; ++i) {
            const sys_days day = s.day + days{i};
            const Date date = Date::fromDays(day);
            if (date.isBlank() || isWeekend(date) || (years_ && !years_->holds(day))) {
                continue;
            }
            gathered_.days.emplace_back(day, description);
        }
    }
}

int EventReader::spanOf(icalcomponent* event, sys_days start) {
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype dtend = icalproperty_get_dtend(end);
        const auto endDay = dayOf(dtend);
        if (!dtend.is_date || !endDay) {
            return 1;
        }
        return static_cast<int>(
            std::clamp(static_cast<long>((*endDay - start).count()), 1L, kLongestSpan));
    }
    if (icalproperty* length = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype d = icalproperty_get_duration(length);
        if (d.is_neg) {
            return 1;
        }
        // A part of a day counts as the day: P1DT12H covers two dates.
        const long seconds = ((static_cast<long>(d.weeks) * 7 + d.days) * 24 + d.hours) * 3600L +
                             d.minutes * 60L + d.seconds;
        return static_cast<int>(std::clamp((seconds + 86399) / 86400, 1L, kLongestSpan));
    }
    return 1;
}

bool EventReader::startsOf(icalcomponent* event, const icaltimetype& dtstart,
                           std::set<LocalTime>& starts) {
    starts.insert(*localTimeOf(dtstart));
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        if (!followRule(p, dtstart, starts)) {
            return false;
        }
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        const icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        const auto local = inOwnClock(p, t);
        if (!local) {
            problem("the event that begins here has RDATE " + timeText(t) +
                    ", which is no day of the calendar from 1000 to 9999");
            return false;
        }
        starts.insert(*local);
    }
    for (const LocalTime& gone : takenAway(event)) {
        if (gone.second < 0) {
            std::erase_if(starts, [&gone](const LocalTime& s) { return s.day == gone.day; });
        } else {
            starts.erase(gone);
        }
    }
    return true;
}

bool EventReader::followRule(icalproperty* rrule, const icaltimetype& dtstart,
                             std::set<LocalTime>& starts) {
    const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
    if (rule.freq == ICAL_NO_RECURRENCE) {
        problem("the RRULE of the event that begins here has no FREQ");
        return false;
    }
    const bool endless = rule.count == 0 && icaltime_is_null_time(rule.until);
    if (endless && !years_) {
        if (!gathered_.endlessLine) {
            gathered_.endlessLine = line_;
        }
        return false;
    }
    const sys_days last =
        years_ ? years_->lastDay() : sys_days{std::chrono::year{9999} / std::chrono::December / 31};
    // The rule is followed in the event's own clock: the times it gives are read as that clock
    // shows them.
    icaltimetype from = dtstart;
    from.zone = nullptr;
    icalrecur_iterator* raw = icalrecur_iterator_new(rule, from);
    if (raw == nullptr) {
        problem("the RRULE of the event that begins here cannot be followed");
        return false;
    }
    const std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> it(
        raw, icalrecur_iterator_free);
    for (std::size_t n = 0;; ++n) {
        if (n == kMostInstances) {
            problem(
                "the event that begins here repeats more than 1000000 times; give fewer "
                "years");
            return false;
        }
        const icaltimetype next = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(next)) {
            return true;
        }
        const auto local = localTimeOf(next);
        if (!local || local->day > last) {
            return true;
        }
        starts.insert(*local);
    }
}

std::set<LocalTime> EventReader::takenAway(icalcomponent* event) {
    std::set<LocalTime> gone;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        if (const auto local = inOwnClock(p, icalproperty_get_exdate(p))) {
            gone.insert(*local);
        }
    }
    // The instances replaced by other VEVENTs: only a series has them, not a replacing event.
    const char* uid = icalcomponent_get_uid(event);
    const bool replacing =
        icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    if (uid != nullptr && !replacing) {
        if (const auto found = replaced_.find(uid); found != replaced_.end()) {
            for (const Replaced& r : found->second) {
                if (const auto local = localTimeOf(shownIn(r.time, r.zone, zone_))) {
                    gone.insert(*local);
                }
            }
        }
    }
    return gone;
}

// The instances that VEVENTs with a RECURRENCE-ID replace, by UID.
std::map<std::string, std::vector<Replaced>> replacedInstances(const std::vector<Located>& events,
                                                               icalcomponent* calendar) {
    std::map<std::string, std::vector<Replaced>> replaced;
    for (const Located& e : events) {
        icalproperty* id =
            icalcomponent_get_first_property(e.component, ICAL_RECURRENCEID_PROPERTY);
        const char* uid = icalcomponent_get_uid(e.component);
        if (id == nullptr || uid == nullptr) {
            continue;
        }
        const icaltimetype t = icalproperty_get_recurrenceid(id);
        replaced[uid].push_back({t, zoneOf(id, t, calendar)});
    }
    return replaced;
}

}  // namespace

bool looksLikeICalendar(std::string_view text) {
    for (const std::string_view line : linesOf(text)) {
        if (!isBlankLine(line)) {
            constexpr std::string_view kBegin = "BEGIN:VCALENDAR";
            return line.size() == kBegin.size() &&
                   std::equal(line.begin(), line.end(), kBegin.begin(), [](char a, char b) {
                       return std::toupper(static_cast<unsigned char>(a)) == b;
                   });
        }
    }
    return false;
}

ICalendarDaysOff readDaysOffICalendar(std::string_view text, const std::optional<Years>& years) {
    ICalendarDaysOff result;
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const auto line =
            static_cast<std::size_t>(std::count(text.begin(), text.begin() + nul, '\n'));
        result.problems.push_back({line + 1, "the line holds a NUL byte"});
        return result;
    }
    ParsedFile parsed = parse(text);
    Gathered gathered;
    gathered.problems = std::move(parsed.problems);
    std::size_t index = 0;
    for (const ComponentPtr& root : parsed.roots) {
        std::vector<Located> all;
        walk(root.get(), parsed, index, all);
        if (icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
            gathered.problems.push_back(
                {all.front().line, &root == &parsed.roots.front()
                                       ? kNotICalendar
                                       : "this component lies outside of any VCALENDAR"});
            continue;
        }
        std::vector<Located> events;
        for (const Located& c : all) {
            for (const std::string& fault : notedFaults(c.component)) {
                gathered.problems.push_back({c.line, fault});
            }
            if (icalcomponent_isa(c.component) == ICAL_VEVENT_COMPONENT &&
                icalcomponent_get_parent(c.component) == root.get() && !c.holdsBadLine) {
                events.push_back(c);
            }
        }
        const auto replaced = replacedInstances(events, root.get());
        EventReader reader(root.get(), years, replaced, gathered);
        for (const Located& e : events) {
            reader.read(e.component, e.line);
        }
    }
    std::stable_sort(gathered.problems.begin(), gathered.problems.end(),
                     [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
    result.problems = std::move(gathered.problems);
    result.endlessLine = gathered.endlessLine;
    if (!result.problems.empty()) {
        return result;
    }
    keepFirstOfEachDay(gathered.days, [](const auto& day) { return day.first; });
    result.daysOff.reserve(gathered.days.size());
    for (auto& [day, description] : gathered.days) {
        result.daysOff.push_back({Date::fromDays(day), std::move(description)});
    }
    return result;
}

}  // namespace trellium::days_off
