// The work of following repeats, bounded for a whole file: a small file of repeats that would
// take minutes is refused at once and says why; a rule is taken for the years asked, and a rule
// that goes on past the last day libical follows says that it was cut.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/days_off/icalendar/calendar_text.h"
#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::days_off {
namespace {

using testing::Days;
using testing::daysOf;
using testing::inCalendar;
using testing::Problems;

// The lines of `count` events, each with the rules given.
std::vector<std::string> eventsWith(int count, const std::vector<std::string>& rules) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.insert(lines.end(), {"BEGIN:VEVENT", "UID:" + std::to_string(i),
                                   "DTSTART:20240101T000000Z", "SUMMARY:Repeat"});
        lines.insert(lines.end(), rules.begin(), rules.end());
        lines.emplace_back("END:VEVENT");
    }
    return lines;
}

std::vector<std::string> repeated(const std::string& line, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), line);
}

constexpr const char* kTooMuchWork =
    "following the repeats of the events up to the one that begins here would look at more "
    "than 200000 instances, far more than a calendar of days off needs, so the file is not "
    "read (fewer years would need fewer)";
constexpr const char* kNamesNoDay =
    "the RRULE of the event that begins here cannot be followed: it names no day that the "
    "calendar has";

struct HostileCase {
    const char* name;
    std::string file;
    std::optional<Years> years;
    Problems problems;
};

// Each of these files is a few kilobytes; followed, each would take from half a minute to hours.
TEST(RepeatWork, AFileOfRepeatsThatWouldTakeLongIsRefusedAtOnce) {
    const std::vector<HostileCase> cases{
        {"40 hourly rules of 999999 instances",
         inCalendar(eventsWith(40, {"RRULE:FREQ=HOURLY;COUNT=999999"})),
         std::nullopt,
         {{4, kTooMuchWork}}},
        {"50 daily rules in one event",
         inCalendar(eventsWith(1, repeated("RRULE:FREQ=DAILY;UNTIL=25001231T000000Z", 50))),
         std::nullopt,
         {{4, kTooMuchWork}}},
        {"50 daily rules without end, for many years",
         inCalendar(eventsWith(1, repeated("RRULE:FREQ=DAILY", 50))),
         Years{2024, 2100},
         {{4, kTooMuchWork}}},
        // libical looks at every second of the year for a day that February does not have.
        {"a rule by the second that names no day",
         inCalendar(eventsWith(1, {"RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30"})),
         Years{2024, 2024},
         {{4, kTooMuchWork}}},
        // libical would look for the sixth Monday of a month up to the year 20000.
        {"40 monthly rules that name no day",
         inCalendar(eventsWith(40, {"RRULE:FREQ=MONTHLY;BYDAY=6MO;COUNT=2"})),
         std::nullopt,
         {{4, kNamesNoDay}}},
        {"40 yearly rules that name no day",
         inCalendar(eventsWith(40, {"RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30;COUNT=2"})),
         std::nullopt,
         {{4, kNamesNoDay}}},
        {"a yearly exception by the second",
         inCalendar(eventsWith(1, {"RRULE:FREQ=YEARLY;COUNT=5", "EXRULE:FREQ=SECONDLY"})),
         std::nullopt,
         {{4, kTooMuchWork}}},
        // Two hundred and fifty thousand dates, a thousand on each line.
        {"a quarter of a million dates",
         inCalendar(eventsWith(1, repeated(
                                      "RDATE:" +
                                          [] {
                                              std::string dates = "20240102T000000Z";
                                              for (int i = 0; i < 1000; ++i) {
                                                  dates += ",20240103T000000Z";
                                              }
                                              return dates;
                                          }(),
                                      250))),
         std::nullopt,
         {{4, kTooMuchWork}}},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ICalendarRead read = readICalendar(c.file, testing::optionsFor(c.years, "UTC"));
        EXPECT_EQ(testing::problemsOf(read.problems), c.problems);
        EXPECT_TRUE(read.events.empty());
    }
}

// A zone whose STANDARD or DAYLIGHT part changes the clock more often than once a year would have
// libical follow every change from its start to each time it converts: an hourly zone from 1601
// took minutes and gigabytes. Such a part is refused with its line; a zone as the calendar
// programs write them is read (tests/days_off/icalendar/fixtures/time-zones.ics).
TEST(RepeatWork, AZoneThatChangesItsClockMoreThanYearlyIsRefused) {
    const auto zone = [](const std::vector<std::string>& standard) {
        std::vector<std::string> lines{"BEGIN:VTIMEZONE",    "TZID:Office",
                                       "BEGIN:STANDARD",     "DTSTART:16010101T000000",
                                       "TZOFFSETFROM:+0100", "TZOFFSETTO:+0000"};
        lines.insert(lines.end(), standard.begin(), standard.end());
        lines.insert(lines.end(),
                     {"END:STANDARD", "END:VTIMEZONE", "BEGIN:VEVENT", "UID:1",
                      "DTSTART;TZID=Office:20240102T090000", "SUMMARY:Meeting", "END:VEVENT"});
        return inCalendar(lines);
    };
    const std::string kMoreThanYearly =
        "the zone part that begins here repeats its change of the clock more than once a year: "
        "a zone changes its clock at most once a year in each part";
    struct ZoneCase {
        const char* name;
        std::vector<std::string> standard;
        std::string problem;  // on line 6, where STANDARD begins; "" when the zone is read
    };
    const std::vector<ZoneCase> cases{
        {"hourly",
         {"RRULE:FREQ=HOURLY"},
         "the zone part that begins here repeats its change of the clock HOURLY: a zone changes "
         "its clock at most once a year in each part"},
        {"daily",
         {"RRULE:FREQ=DAILY"},
         "the zone part that begins here repeats its change of the clock DAILY: a zone changes "
         "its clock at most once a year in each part"},
        {"yearly at every hour",
         {"RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;BYHOUR=0,1,2,3"},
         kMoreThanYearly},
        {"yearly every Sunday", {"RRULE:FREQ=YEARLY;BYDAY=SU"}, kMoreThanYearly},
        {"yearly in every month", {"RRULE:FREQ=YEARLY;BYMONTH=1,2,3;BYDAY=1SU"}, kMoreThanYearly},
        {"a thousand and one dates", repeated("RDATE:19700101T000000", 1001),
         "the zone part that begins here changes the clock on 1001 RDATEs, more than the 1000 a "
         "zone may list"},
        {"the last Sunday of October", {"RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU"}, ""},
        {"the second Sunday by its days",
         {"RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=SU;BYMONTHDAY=8,9,10,11,12,13,14"},
         ""},
        {"a thousand dates", repeated("RDATE:19700101T000000", 1000), ""},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ICalendarRead read =
            readICalendar(zone(c.standard), testing::optionsFor(Years{2024, 2024}));
        if (c.problem.empty()) {
            EXPECT_EQ(testing::problemsOf(read.problems), Problems{});
            ASSERT_EQ(read.events.size(), 1u);
        } else {
            EXPECT_EQ(testing::problemsOf(read.problems), (Problems{{6, c.problem}}));
            EXPECT_TRUE(read.events.empty());
        }
    }
}

// An event is followed for a hundred years at the most; one that lasts longer says where it was
// cut, as a rule cut at 12/31/2582 does.
TEST(RepeatWork, AnEventLongerThanAHundredYearsSaysWhereItWasCut) {
    for (const char* length : {"DURATION:P99999999D", "DTEND;VALUE=DATE:99991231"}) {
        SCOPED_TRACE(length);
        const ICalendarRead read =
            readICalendar(inCalendar({"BEGIN:VEVENT", "UID:1", "DTSTART;VALUE=DATE:20240101",
                                      length, "SUMMARY:Forever", "END:VEVENT"}),
                          testing::optionsFor(Years{2120, 2130}));
        EXPECT_EQ(testing::problemsOf(read.problems), Problems{});
        ASSERT_EQ(read.events.size(), 1u);
        EXPECT_TRUE(read.events[0].lengthCut);
        // 1/1/2124 is a Saturday: the last work day taken is the Friday before.
        EXPECT_EQ(read.events[0].days.back().isoText(), "2123-12-31");
        EXPECT_EQ(notesOf(read),
                  std::vector<std::string>{
                      "line 4: \"Forever\" lasts longer than 36525 days (a hundred years), as "
                      "long as an event is followed: it is taken to 1/1/2124 only, and its later "
                      "days are left out"});
    }
    const ICalendarRead century =
        readICalendar(inCalendar({"BEGIN:VEVENT", "UID:1", "DTSTART;VALUE=DATE:20240101",
                                  "DURATION:P36525D", "SUMMARY:A century", "END:VEVENT"}),
                      testing::optionsFor(Years{2120, 2130}));
    ASSERT_EQ(century.events.size(), 1u);
    EXPECT_FALSE(century.events[0].lengthCut);
    EXPECT_TRUE(notesOf(century).empty());
}

struct CutCase {
    const char* name;
    std::vector<std::string> event;
    std::optional<Years> years;
    Days days;
    bool cut;
};

// January 3 is a Monday in 2580, a Wednesday in 2581 and a Thursday in 2582.
TEST(RepeatWork, ARuleIsTakenForTheYearsAskedAndSaysWhenItWasCut) {
    const std::vector<CutCase> cases{
        {"a count that runs past 2582",
         {"DTSTART;VALUE=DATE:25800103", "RRULE:FREQ=YEARLY;COUNT=10"},
         std::nullopt,
         {{"2580-01-03", "Yearly"}, {"2581-01-03", "Yearly"}, {"2582-01-03", "Yearly"}},
         true},
        {"a count that ends before",
         {"DTSTART;VALUE=DATE:25800103", "RRULE:FREQ=YEARLY;COUNT=3"},
         std::nullopt,
         {{"2580-01-03", "Yearly"}, {"2581-01-03", "Yearly"}, {"2582-01-03", "Yearly"}},
         false},
        {"an UNTIL after 2582",
         {"DTSTART;VALUE=DATE:25800103", "RRULE:FREQ=YEARLY;UNTIL=26001231"},
         std::nullopt,
         {{"2580-01-03", "Yearly"}, {"2581-01-03", "Yearly"}, {"2582-01-03", "Yearly"}},
         true},
        {"years asked past 2582",
         {"DTSTART;VALUE=DATE:25800103", "RRULE:FREQ=YEARLY"},
         Years{2582, 2590},
         {{"2582-01-03", "Yearly"}},
         true},
        {"years asked before 2582 of a rule that goes on",
         {"DTSTART;VALUE=DATE:25800103", "RRULE:FREQ=YEARLY"},
         Years{2580, 2581},
         {{"2580-01-03", "Yearly"}, {"2581-01-03", "Yearly"}},
         false},
        // Begun in 1900, the rule is taken up near the years asked; with a COUNT it is followed
        // from its start, as its instances are counted from there.
        {"a daily rule from 1900, for one week of 2024",
         {"DTSTART;VALUE=DATE:19000101", "RRULE:FREQ=DAILY;INTERVAL=3"},
         Years{2024, 2024},
         {},
         false},
        {"a counted rule from 1900",
         {"DTSTART;VALUE=DATE:19000101", "RRULE:FREQ=YEARLY;COUNT=125;BYMONTH=1;BYMONTHDAY=3"},
         Years{2024, 2025},
         {{"2024-01-03", "Yearly"}},
         false},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines{"BEGIN:VEVENT", "UID:y", "SUMMARY:Yearly"};
        lines.insert(lines.end(), c.event.begin(), c.event.end());
        lines.emplace_back("END:VEVENT");
        const ICalendarRead read = readICalendar(inCalendar(lines), testing::optionsFor(c.years));
        EXPECT_EQ(testing::problemsOf(read.problems), Problems{});
        ASSERT_EQ(read.events.size(), 1u);
        EXPECT_EQ(read.events.front().cut, c.cut);
        const std::vector<std::string> notes = notesOf(read);
        EXPECT_EQ(notes, c.cut ? std::vector<std::string>{"line 4: the repeats of \"Yearly\" are "
                                                          "followed to 12/31/2582 only, as far as "
                                                          "libical follows a rule; its later "
                                                          "days are left out"}
                               : std::vector<std::string>{});
        if (!c.days.empty()) {
            EXPECT_EQ(daysOf(daysOffOf(read.events)), c.days);
        }
    }
}

// Every third day from January 1, 1900 is every third day of 2024 too: 1900-01-01 is 45,290 days
// before 2024-01-01, and 45,290 leaves 2 when divided by 3, so 2024's first is January 2.
TEST(RepeatWork, ARuleTakenUpNearTheYearsKeepsItsSteps) {
    const ICalendarRead read =
        readICalendar(inCalendar({"BEGIN:VEVENT", "SUMMARY:Third", "DTSTART;VALUE=DATE:19000101",
                                  "RRULE:FREQ=DAILY;INTERVAL=3", "END:VEVENT"}),
                      testing::optionsFor(Years{2024, 2024}));
    ASSERT_EQ(read.events.size(), 1u);
    const std::vector<Date>& days = read.events.front().days;
    ASSERT_GE(days.size(), 3u);
    EXPECT_EQ(days[0].isoText(), "2024-01-02");
    EXPECT_EQ(days[1].isoText(), "2024-01-05");
    EXPECT_EQ(days[2].isoText(), "2024-01-08");
    EXPECT_EQ(days.back().isoText(), "2024-12-30");
}

}  // namespace
}  // namespace trellium::days_off
