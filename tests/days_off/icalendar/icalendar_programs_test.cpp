// Calendars as the common calendar programs write them, read into the days a person expects:
// closures written as timed events in a zone, all-day days written in UTC, series that end by a
// moment in UTC, properties and components the reader does not know, and text that is not
// UTF-8.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/days_off/icalendar/calendar_text.h"
#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::days_off {
namespace {

using testing::calendarOf;
using testing::Days;
using testing::daysOf;
using testing::inCalendar;
using testing::Problems;

// A VTIMEZONE as the programs write it for a zone with summer time, from its offsets and rules.
std::vector<std::string> vtimezone(const std::string& tzid, const std::string& standard,
                                   const std::string& daylight, const std::string& toStandard,
                                   const std::string& toDaylight) {
    return {"BEGIN:VTIMEZONE",
            "TZID:" + tzid,
            "BEGIN:STANDARD",
            "DTSTART:16011104T020000",
            "RRULE:FREQ=YEARLY;" + toStandard,
            "TZOFFSETFROM:" + daylight,
            "TZOFFSETTO:" + standard,
            "END:STANDARD",
            "BEGIN:DAYLIGHT",
            "DTSTART:16010311T020000",
            "RRULE:FREQ=YEARLY;" + toDaylight,
            "TZOFFSETFROM:" + standard,
            "TZOFFSETTO:" + daylight,
            "END:DAYLIGHT",
            "END:VTIMEZONE"};
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const std::vector<std::string> kBerlin =
    vtimezone("Europe/Berlin", "+0100", "+0200", "BYMONTH=10;BYDAY=-1SU", "BYMONTH=3;BYDAY=-1SU");

struct ProgramCase {
    const char* program;
    std::string file;
    ICalendarOptions options;
    Days days;
};

TEST(CalendarPrograms, EachProgramsFileGivesTheDaysAPersonExpects) {
    const std::vector<ProgramCase> cases{
        // All-day days, and a day kept in Berlin that the program wrote in UTC (from 23:00 the
        // day before to 23:00); an attendee, a conference link and an alarm it also writes.
        {"Google Calendar",
         calendarOf(joined({{"BEGIN:VCALENDAR", "PRODID:-//Google Inc//Google Calendar 70.9054//EN",
                             "VERSION:2.0", "CALSCALE:GREGORIAN", "METHOD:PUBLISH",
                             "X-WR-CALNAME:Office", "X-WR-TIMEZONE:Europe/Berlin"},
                            kBerlin,
                            {"BEGIN:VEVENT",
                             "DTSTART;VALUE=DATE:20241224",
                             "DTEND;VALUE=DATE:20241227",
                             "DTSTAMP:20241101T120000Z",
                             "UID:closure@google.com",
                             "CREATED:20241101T115900Z",
                             "DESCRIPTION:",
                             "LAST-MODIFIED:20241101T115900Z",
                             "LOCATION:",
                             "SEQUENCE:0",
                             "STATUS:CONFIRMED",
                             "SUMMARY:Christmas closure",
                             "TRANSP:TRANSPARENT",
                             "END:VEVENT",
                             "BEGIN:VEVENT",
                             "DTSTART:20241230T230000Z",
                             "DTEND:20241231T230000Z",
                             "UID:eve@google.com",
                             "SUMMARY:New Year's Eve",
                             "X-GOOGLE-CONFERENCE:https://meet.google.com/abc-defg-hij",
                             "ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;CN="
                             "Ann;X-NUM-GUESTS=0:mailto:ann@example.com",
                             "BEGIN:VALARM",
                             "ACTION:DISPLAY",
                             "TRIGGER:-P1D",
                             "DESCRIPTION:This is an event reminder",
                             "END:VALARM",
                             "END:VEVENT",
                             "END:VCALENDAR"}})),
         {},
         {{"2024-12-24", "Christmas closure"},
          {"2024-12-25", "Christmas closure"},
          {"2024-12-26", "Christmas closure"},
          {"2024-12-31", "New Year's Eve"}}},
        // A closure from midnight to midnight in New York, as Outlook writes an all-day event
        // of its own zone: five days, not one.
        {"Outlook",
         calendarOf(joined(
             {{"BEGIN:VCALENDAR", "PRODID:-//Microsoft Corporation//Outlook 16.0 MIMEDIR//EN",
               "VERSION:2.0", "METHOD:PUBLISH", "X-MS-OLK-FORCEINSPECTOROPEN:TRUE"},
              vtimezone("Eastern Standard Time", "-0500", "-0400", "BYDAY=1SU;BYMONTH=11",
                        "BYDAY=2SU;BYMONTH=3"),
              {"BEGIN:VEVENT", "CLASS:PUBLIC", "CREATED:20241001T120000Z",
               "DTEND;TZID=\"Eastern Standard Time\":20241130T000000", "DTSTAMP:20241001T120000Z",
               "DTSTART;TZID=\"Eastern Standard Time\":20241125T000000", "PRIORITY:5", "SEQUENCE:0",
               "SUMMARY;LANGUAGE=en-us:Thanksgiving week closure", "TRANSP:OPAQUE",
               "UID:040000008200E00074C5B7101A82E00800000000", "X-MICROSOFT-CDO-BUSYSTATUS:OOF",
               "X-MICROSOFT-CDO-IMPORTANCE:1", "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE",
               "X-MICROSOFT-DISALLOW-COUNTER:FALSE", "END:VEVENT", "END:VCALENDAR"}})),
         {},
         {{"2024-11-25", "Thanksgiving week closure"},
          {"2024-11-26", "Thanksgiving week closure"},
          {"2024-11-27", "Thanksgiving week closure"},
          {"2024-11-28", "Thanksgiving week closure"},
          {"2024-11-29", "Thanksgiving week closure"}}},
        // A location whose quoted parameters hold colons and commas, and an alarm.
        {"Apple Calendar",
         inCalendar({"CALSCALE:GREGORIAN",
                     "BEGIN:VEVENT",
                     "CREATED:20240501T080000Z",
                     "UID:5A1B2C3D-0000-4000-8000-000000000001",
                     "DTEND;VALUE=DATE:20240601",
                     "TRANSP:TRANSPARENT",
                     "X-APPLE-TRAVEL-ADVISORY-BEHAVIOR:AUTOMATIC",
                     "SUMMARY:Company day",
                     "DTSTART;VALUE=DATE:20240531",
                     "X-APPLE-STRUCTURED-LOCATION;VALUE=URI;X-ADDRESSBOOKSERVER-ORIGINAL-ADDRESS="
                     "\"1 Main St, Springfield\";X-APPLE-RADIUS=70;X-TITLE=\"Main St: "
                     "Office\":geo:37.33,-122.03",
                     "SEQUENCE:0",
                     "BEGIN:VALARM",
                     "X-WR-ALARMUID:0A1B",
                     "TRIGGER:-PT15H",
                     "ATTACH;VALUE=URI:Chord",
                     "ACTION:AUDIO",
                     "X-APPLE-DEFAULT-ALARM:TRUE",
                     "ACKNOWLEDGED:20240530T080000Z",
                     "END:VALARM",
                     "END:VEVENT"}),
         {},
         {{"2024-05-31", "Company day"}}},
        // A weekly evening that ends by a moment in UTC: 03:00 UTC on January 15 is 22:00 in New
        // York on the 14th, before the evening of the 15th.
        {"Thunderbird",
         calendarOf(
             joined({{"BEGIN:VCALENDAR", "PRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN",
                      "VERSION:2.0"},
                     vtimezone("America/New_York", "-0500", "-0400", "BYDAY=1SU;BYMONTH=11",
                               "BYDAY=2SU;BYMONTH=3"),
                     {"BEGIN:VEVENT", "CREATED:20231220T100000Z", "UID:inventory@moz",
                      "SUMMARY:Inventory evening", "RRULE:FREQ=WEEKLY;UNTIL=20240115T030000Z",
                      "DTSTART;TZID=America/New_York:20240101T200000",
                      "DTEND;TZID=America/New_York:20240101T220000", "X-MOZ-GENERATION:2",
                      "END:VEVENT", "END:VCALENDAR"}})),
         {},
         {{"2024-01-01", "Inventory evening"}, {"2024-01-08", "Inventory evening"}}},
        // A closure written in UTC from a Sunday evening: Monday to Friday in Berlin.
        {"a server in UTC",
         inCalendar({"X-WR-TIMEZONE:Europe/Berlin", "BEGIN:VEVENT", "UID:closure",
                     "DTSTART:20241222T230000Z", "DTEND:20241227T230000Z",
                     "SUMMARY:Year-end closure", "END:VEVENT"}),
         {},
         {{"2024-12-23", "Year-end closure"},
          {"2024-12-24", "Year-end closure"},
          {"2024-12-25", "Year-end closure"},
          {"2024-12-26", "Year-end closure"},
          {"2024-12-27", "Year-end closure"}}},
        // Monday, Wednesday and Friday, without the Wednesdays of an EXRULE.
        {"an older program with EXRULE",
         inCalendar({"BEGIN:VEVENT", "UID:shifts", "DTSTART;VALUE=DATE:20240101",
                     "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=6", "EXRULE:FREQ=WEEKLY;BYDAY=WE",
                     "SUMMARY:Shift off", "END:VEVENT"}),
         {},
         {{"2024-01-01", "Shift off"},
          {"2024-01-05", "Shift off"},
          {"2024-01-08", "Shift off"},
          {"2024-01-12", "Shift off"}}},
        // Unknown properties of every kind, a value that is no date where none is needed, a
        // parameter that is no parameter of the property, and components that hold no days.
        {"properties and components of other programs",
         inCalendar({"REFRESH-INTERVAL;VALUE=DURATION:P1D",
                     "FOO-BAR:anything at all",
                     "BEGIN:VTODO",
                     "DTSTART:next week",
                     "SUMMARY:a task",
                     "END:VTODO",
                     "BEGIN:X-PRIVATE",
                     "BEGIN:VEVENT",
                     "DTSTART;VALUE=DATE:20240702",
                     "END:VEVENT",
                     "END:X-PRIVATE",
                     "BEGIN:VEVENT",
                     "UID:x",
                     "DTSTAMP:garbage",
                     "COLOR:red",
                     "CONFERENCE;VALUE=URI:https://example.com/x",
                     "DTSTART;X-ODD=1;FOO=BAR;VALUE=DATE:20240701",
                     "SUMMARY:Canada Day",
                     "ZZZ;Q=\"a:b\":c",
                     "END:VEVENT"}),
         {},
         {{"2024-07-01", "Canada Day"}}},
        // A list of more dates than libical keeps from one line (500): the last is the weekday.
        {"a long list of dates",
         inCalendar({"BEGIN:VEVENT", "UID:x", "DTSTART;VALUE=DATE:20240106",
                     "RDATE;VALUE=DATE:" +
                         [] {
                             std::string saturdays = "20240106";
                             for (int i = 0; i < 600; ++i) {
                                 saturdays += ",20240113";
                             }
                             return saturdays + ",20240108";
                         }(),
                     "SUMMARY:Listed", "END:VEVENT"}),
         {},
         {{"2024-01-08", "Listed"}}},
        // Escaped line breaks and a tab, which no description can hold on one line.
        {"a summary over several lines",
         inCalendar({"BEGIN:VEVENT", "UID:x", "DTSTART;VALUE=DATE:20240701",
                     "SUMMARY:Office closed\\nall day\\n\\n\\tfor the move\\n", "END:VEVENT"}),
         {},
         {{"2024-07-01", "Office closed all day for the move"}}},
        // A floating time is taken as written; an event that ends at midnight does not cover
        // the day it ends on; a DTEND in another zone is counted in the zone of DTSTART.
        {"floating times and ends",
         inCalendar({"BEGIN:VEVENT", "UID:a", "DTSTART:20240704T230000", "DTEND:20240705T010000",
                     "SUMMARY:Night shift", "END:VEVENT", "BEGIN:VEVENT", "UID:b",
                     "DTSTART;TZID=Europe/Berlin:20240708T090000",
                     "DTEND;TZID=Europe/Berlin:20240709T000000", "SUMMARY:Until midnight",
                     "END:VEVENT", "BEGIN:VEVENT", "UID:c",
                     "DTSTART;TZID=Europe/Berlin:20240710T220000",
                     "DTEND;TZID=America/New_York:20240710T180000",
                     "SUMMARY:Until midnight in "
                     "Berlin",
                     "END:VEVENT"}),
         {},
         {{"2024-07-04", "Night shift"},
          {"2024-07-05", "Night shift"},
          {"2024-07-08", "Until midnight"},
          {"2024-07-10", "Until midnight in Berlin"}}},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.program);
        const ICalendarRead read = readICalendar(c.file, c.options);
        EXPECT_EQ(testing::problemsOf(read.problems), Problems{});
        EXPECT_EQ(daysOf(daysOffOf(read.events)), c.days);
    }
}

// Older Windows programs write their code page; such a file is read as Windows-1252, and says
// so, however much of it is plain ASCII.
TEST(CalendarPrograms, AFileThatIsNotUtf8IsReadAsWindows1252) {
    const std::string file =
        inCalendar({"BEGIN:VEVENT", "UID:x", "DTSTART;VALUE=DATE:20240815",
                    "SUMMARY:Assomption \x96 bureau ferm\xE9 \x80", "END:VEVENT"});
    const ICalendarRead read = readICalendar(file);
    EXPECT_EQ(testing::problemsOf(read.problems), Problems{});
    EXPECT_EQ(read.windows1252Line, std::optional<std::size_t>(7));
    EXPECT_EQ(daysOf(daysOffOf(read.events)),
              (Days{{"2024-08-15", "Assomption \xE2\x80\x93 bureau ferm\xC3\xA9 \xE2\x82\xAC"}}));
    EXPECT_EQ(notesOf(read),
              std::vector<std::string>{"the file is not UTF-8 text (line 7 is the first line that "
                                       "is not); it was read as Windows-1252"});

    const ICalendarRead utf8 = readICalendar(inCalendar(
        {"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240815", "SUMMARY:ferm\xC3\xA9", "END:VEVENT"}));
    EXPECT_EQ(utf8.windows1252Line, std::nullopt);
    EXPECT_EQ(notesOf(utf8), std::vector<std::string>{});
}

// What cannot be read as a calendar is still refused, each problem at its line.
TEST(CalendarPrograms, WhatIsNoCalendarIsStillRefused) {
    const std::string file = inCalendar(
        {"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240701", "no colon on this line", "END:VEVENT",
         "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240702", "SUMMARY:Escape \x1b[31m", "END:VEVENT",
         "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240703", "RRULE:FREQ=SOMETIMES", "END:VALARM",
         "END:VEVENT"});
    const ICalendarRead read = readICalendar(file);
    EXPECT_EQ(testing::problemsOf(read.problems),
              (Problems{{6, "\"no colon on this line\" cannot be read as a line of iCalendar"},
                        {8,
                         "the SUMMARY of the event that begins here, \"Escape \\x1b[31m\", holds a "
                         "control character (an escape or the like)"},
                        {14, "\"RRULE:FREQ=SOMETIMES\" cannot be read as a line of iCalendar"},
                        {15, "\"END:VALARM\" cannot be read as a line of iCalendar"}}));
    EXPECT_TRUE(read.events.empty());
}

struct ZoneCase {
    const char* name;
    std::string file;
    ICalendarOptions options;
    const char* machineZone;  // TZ
    Days days;
    CalendarZone zone;
    std::vector<std::string> notes;
};

// An event at 03:00 UTC on July 4 is on the evening of July 3 in New York and at noon on July
// 4 in Tokyo; an event with a TZID keeps its zone whatever the calendar's, and a floating time
// is as written.
TEST(CalendarZones, ATimeInUtcCountsInTheCalendarsZone) {
    const std::vector<std::string> events{"BEGIN:VEVENT",
                                          "UID:utc",
                                          "DTSTART:20240704T030000Z",
                                          "SUMMARY:In UTC",
                                          "END:VEVENT",
                                          "BEGIN:VEVENT",
                                          "UID:tokyo",
                                          "DTSTART;TZID=Asia/Tokyo:20240705T080000",
                                          "SUMMARY:In Tokyo",
                                          "END:VEVENT",
                                          "BEGIN:VEVENT",
                                          "UID:floating",
                                          "DTSTART:20240708T230000",
                                          "DTEND:20240709T010000",
                                          "SUMMARY:Floating",
                                          "END:VEVENT"};
    const auto with = [&events](const char* calendarZone) {
        std::vector<std::string> lines;
        if (calendarZone != nullptr) {
            lines.push_back(std::string("X-WR-TIMEZONE:") + calendarZone);
        }
        lines.insert(lines.end(), events.begin(), events.end());
        return inCalendar(lines);
    };
    const Days newYork{{"2024-07-03", "In UTC"},
                       {"2024-07-05", "In Tokyo"},
                       {"2024-07-08", "Floating"},
                       {"2024-07-09", "Floating"}};
    const Days tokyo{{"2024-07-04", "In UTC"},
                     {"2024-07-05", "In Tokyo"},
                     {"2024-07-08", "Floating"},
                     {"2024-07-09", "Floating"}};
    const std::vector<ZoneCase> cases{
        {"the calendar's zone",
         with("America/New_York"),
         {},
         "Asia/Tokyo",
         newYork,
         {"America/New_York", ZoneSource::kCalendar},
         {"times in UTC are counted in America/New_York, the calendar's zone (X-WR-TIMEZONE)"}},
        {"the zone given over the calendar's",
         with("America/New_York"),
         testing::optionsFor(std::nullopt, "Asia/Tokyo"),
         "America/New_York",
         tokyo,
         {"Asia/Tokyo", ZoneSource::kGiven},
         {"times in UTC are counted in Asia/Tokyo, the zone given"}},
        {"a zone given that the database does not have",
         with("America/New_York"),
         testing::optionsFor(std::nullopt, "Mars/Base"),
         "Asia/Tokyo",
         newYork,
         {"America/New_York", ZoneSource::kCalendar},
         {"times in UTC are counted in America/New_York, the calendar's zone (X-WR-TIMEZONE)"}},
        {"the machine's zone",
         with(nullptr),
         {},
         "America/New_York",
         newYork,
         {"America/New_York", ZoneSource::kMachine},
         {"times in UTC are counted in America/New_York, the zone of this computer"}},
        {"the machine's zone, as TZ may write it",
         with(nullptr),
         {},
         ":/usr/share/zoneinfo/Asia/Tokyo",
         tokyo,
         {"Asia/Tokyo", ZoneSource::kMachine},
         {"times in UTC are counted in Asia/Tokyo, the zone of this computer"}},
        {"a calendar's zone that the database does not have",
         with("Mars/Olympus_Mons"),
         {},
         "Asia/Tokyo",
         tokyo,
         {"Asia/Tokyo", ZoneSource::kMachine},
         {"times in UTC are counted in Asia/Tokyo, the zone of this computer, as the "
          "calendar's X-WR-TIMEZONE \"Mars/Olympus_Mons\" is no zone of the system's time-zone "
          "database"}},
        // A name that would lead out of the database is no zone.
        {"a calendar's zone that names another file",
         with("../../../etc/passwd"),
         {},
         "America/New_York",
         newYork,
         {"America/New_York", ZoneSource::kMachine},
         {"times in UTC are counted in America/New_York, the zone of this computer, as the "
          "calendar's X-WR-TIMEZONE \"../../../etc/passwd\" is no zone of the system's "
          "time-zone database"}},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::ScopedVariable tz("TZ", c.machineZone);
        const ICalendarRead read = readICalendar(c.file, c.options);
        EXPECT_EQ(testing::problemsOf(read.problems), Problems{});
        EXPECT_EQ(daysOf(daysOffOf(read.events)), c.days);
        EXPECT_EQ(read.zone.name, c.zone.name);
        EXPECT_EQ(read.zone.source, c.zone.source);
        EXPECT_TRUE(read.zoneUsed);
        EXPECT_EQ(notesOf(read), c.notes);
    }
}

// A calendar with no time in UTC says nothing of the zone.
TEST(CalendarZones, ACalendarWithoutTimesInUtcNamesNoZone) {
    const ICalendarRead read = readICalendar(inCalendar(
        {"BEGIN:VEVENT", "DTSTART;TZID=Asia/Tokyo:20240705T080000", "SUMMARY:x", "END:VEVENT"}));
    EXPECT_FALSE(read.zoneUsed);
    EXPECT_EQ(notesOf(read), std::vector<std::string>{});
}

// A TZID that names no zone, a program's own name or a path, is counted in the calendar's zone and
// said so: a daily meeting at 9:00 in Berlin until 8:00 in UTC on its third day has three days,
// where the times taken as floating ones lost the third.
TEST(CalendarZones, ATzidThatNamesNoZoneIsCountedInTheCalendarsZoneAndSaidSo) {
    for (const char* tzid : {"W. Europe Standard Time", "../../etc/passwd"}) {
        SCOPED_TRACE(tzid);
        ICalendarOptions options;
        options.zone = "Europe/Berlin";
        const ICalendarRead read = readICalendar(
            inCalendar(
                {"BEGIN:VEVENT", "UID:m", std::string("DTSTART;TZID=") + tzid + ":20240101T090000",
                 "RRULE:FREQ=DAILY;UNTIL=20240103T080000Z", "SUMMARY:Meeting", "END:VEVENT"}),
            options);
        EXPECT_TRUE(read.problems.empty());
        ASSERT_EQ(read.events.size(), 1u);
        std::vector<std::string> days;
        for (const Date day : read.events[0].days) {
            days.push_back(day.isoText());
        }
        EXPECT_EQ(days, (std::vector<std::string>{"2024-01-01", "2024-01-02", "2024-01-03"}));
        EXPECT_EQ(notesOf(read),
                  std::vector<std::string>{
                      "line 4: the zone \"" + std::string(tzid) +
                      "\" of its times is neither a VTIMEZONE of the file nor a zone of the "
                      "system's time-zone database; they are counted in Europe/Berlin, the zone "
                      "of the calendar's times in UTC"});
    }
}

TEST(CalendarZones, OnlyZonesOfTheDatabaseAreZoneNames) {
    for (const char* name : {"Europe/Berlin", "America/New_York", "UTC", "Etc/GMT+5"}) {
        EXPECT_TRUE(isTimeZoneName(name)) << name;
    }
    for (const char* name : {"", "Europe", "europe/berlin", "Mars/Base", "../zoneinfo/UTC",
                             "/usr/share/zoneinfo/Europe/Berlin", "Europe//Berlin", "zone.tab"}) {
        EXPECT_FALSE(isTimeZoneName(name)) << name;
    }
}

// The zones offered to choose from are the database's places, in order, each one a zone name.
TEST(CalendarZones, TheZonesOfferedAreZoneNamesInOrder) {
    const std::vector<std::string> names = timeZoneNames();
    for (const char* name : {"UTC", "Europe/Berlin", "America/New_York", "Asia/Tokyo"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const std::string& name : names) {
        EXPECT_TRUE(isTimeZoneName(name)) << name;
    }
}

}  // namespace
}  // namespace trellium::days_off
