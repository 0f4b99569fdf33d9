// Days off as iCalendar: what each kind of event gives, the problems named with their lines, and
// a written calendar read back as it was.
#include "trellium/days_off/icalendar/icalendar.h"
#include "trellium/days_off/icalendar/import_file.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/days_off/icalendar/calendar_text.h"
#include "tests/support/table_files.h"

namespace trellium::days_off {
namespace {

using testing::Days;
using testing::daysOf;
using testing::Problems;

std::string fixture(const std::string& name) {
    return trellium::testing::fileBytes(std::filesystem::path(CALENDAR_FIXTURES) / name);
}

Problems problemsOf(const ICalendarDaysOff& read) {
    return testing::problemsOf(read.problems);
}

std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

Date iso(const char* text) {
    return dateFromIsoText(text).value();
}

struct FixtureCase {
    const char* file;
    ICalendarOptions options;
    Days days;
};

TEST(ICalendar, EachKindOfEventGivesItsWeekdays) {
    const std::vector<FixtureCase> cases{
        // DTEND is exclusive; no DTEND is one day; DURATION counts days; Saturday left out.
        {"all-day.ics",
         {},
         {{"2024-01-02", ""},
          {"2024-07-04", "Independence Day"},
          {"2024-09-02", "Labor Day"},
          {"2024-11-28", "Thanksgiving"},
          {"2024-11-29", "Thanksgiving"}}},
        // Across a weekend and a new year; the first event in the file names a shared date.
        {"multi-day.ics",
         {},
         {{"2024-12-23", "Winter closing"},
          {"2024-12-24", "Winter closing"},
          {"2024-12-25", "Christmas Day"},
          {"2024-12-26", "Winter closing"},
          {"2024-12-27", "Winter closing"},
          {"2024-12-30", "Winter closing"},
          {"2024-12-31", "Winter closing"},
          {"2025-01-01", "Winter closing"},
          {"2025-01-02", "Winter closing"}}},
        // 22:00 in New York is already the next day in UTC: the zone's own dates count, those of
        // both days the evening lasts into; the EXDATE given in UTC takes away the 2025 evening,
        // and July 4, 2026 is a Saturday. A time in UTC counts in the calendar's zone.
        {"time-zones.ics",
         testing::optionsFor(std::nullopt, "UTC"),
         {{"2024-01-09", "UTC call"},
          {"2024-07-03", "Evening launch"},
          {"2024-07-04", "Evening launch"},
          {"2026-07-03", "Evening launch"}}},
        {"time-zones.ics",
         testing::optionsFor(std::nullopt, "America/Los_Angeles"),
         {{"2024-01-08", "UTC call"},
          {"2024-07-03", "Evening launch"},
          {"2024-07-04", "Evening launch"},
          {"2026-07-03", "Evening launch"}}},
        // A rule without end within the years: 2020 and 2021 fall on weekends, 2023 is
        // excepted and an RDATE adds the day after.
        {"yearly-exdate.ics",
         testing::optionsFor(Years{2019, 2024}),
         {{"2022-07-04", "Independence Day"},
          {"2023-07-05", "Independence Day"},
          {"2024-07-04", "Independence Day"}}},
        {"yearly-exdate.ics",
         testing::optionsFor(Years{2023, 2023}),
         {{"2023-07-05", "Independence Day"}}},
        // Years narrow every event, not only those that repeat.
        {"multi-day.ics",
         testing::optionsFor(Years{2025, 2025}),
         {{"2025-01-01", "Winter closing"}, {"2025-01-02", "Winter closing"}}},
        // A cancelled event gives nothing; an instance cancelled or moved by a VEVENT with its
        // RECURRENCE-ID goes or moves.
        {"cancelled.ics",
         {},
         {{"2024-06-03", "Staff day"},
          {"2024-06-18", "Staff day (moved)"},
          {"2024-06-20", "Summer party"}}},
        // Folded anywhere, even inside a name, with a blank or a tab; escapes read as text.
        {"folded.ics",
         {},
         {{"2024-12-25",
           "Christmas Day, with the family; a summary long enough to be folded more than once, "
           "past the seventy-five octets of a line"}}},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        const ICalendarRead read = readICalendar(fixture(c.file), c.options);
        EXPECT_EQ(testing::problemsOf(read.problems), Problems{});
        EXPECT_FALSE(read.endlessLine);
        EXPECT_EQ(daysOf(daysOffOf(read.events)), c.days);
    }
}

TEST(ICalendar, ARuleWithoutEndNeedsYears) {
    const ICalendarDaysOff read = readDaysOffICalendar(fixture("yearly-exdate.ics"));
    EXPECT_EQ(read.endlessLine, std::optional<std::size_t>(4));
    EXPECT_EQ(problemsOf(read), Problems{});
}

TEST(ICalendar, EveryProblemIsNamedWithItsLine) {
    const ICalendarDaysOff read = readDaysOffICalendar(fixture("broken.ics"));
    EXPECT_EQ(problemsOf(read),
              (Problems{
                  {3, "the event that begins here has no date (DTSTART)"},
                  {12, "\"THIS IS NO LINE\" cannot be read as a line of iCalendar"},
                  {14,
                   "the event that begins here starts on 20240230, which is no day of the "
                   "calendar from 1000 to 9999"},
              }));
    EXPECT_TRUE(read.daysOff.empty());
}

struct BrokenText {
    const char* name;
    std::string text;
    Problems problems;
};

TEST(ICalendar, TextThatIsNoCalendarIsRefusedWhereItGoesWrong) {
    constexpr const char* kNotICalendar =
        "not an iCalendar file: it must begin with BEGIN:VCALENDAR";
    const std::vector<BrokenText> cases{
        {"CSV", "Day-Off Date,Description\n2024-01-01,New Year\n", {{1, kNotICalendar}}},
        {"empty", "", {{1, kNotICalendar}}},
        {"after blank lines", "\r\n\r\nhello\r\n", {{3, kNotICalendar}}},
        {"an event alone",
         "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20240102\nEND:VEVENT\n",
         {{1, kNotICalendar}}},
        {"cut short",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20240102\nEND:VEVENT\n",
         {{1, "the component that begins here is never ended: the file ends before its END"}}},
        {"a line after the end",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20240102\nEND:VEVENT\n"
         "END:VCALENDAR\nSUMMARY:stray\n",
         {{6, "\"SUMMARY:stray\" cannot be read as a line of iCalendar"}}},
        {"a value libical refuses",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:tomorrow\nEND:VEVENT\n"
         "END:VCALENDAR\n",
         {{3, "\"DTSTART;VALUE=DATE:tomorrow\" cannot be read as a line of iCalendar"}}},
        {"a parameter libical refuses",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20240102\nDTEND;VALUE=FOO:20240103\n"
         "END:VEVENT\nEND:VCALENDAR\n",
         {{2,
           "a parameter in the component that begins here cannot be read (Invalid VALUE "
           "type for property DTEND: VALUE=FOO)"}}},
        // A long line is quoted in part, cut before a character, never inside one.
        {"a long line",
         "BEGIN:VCALENDAR\nX" + repeated("\xC3\xA9", 40) + "\nEND:VCALENDAR\n",
         {{2, "\"X" + repeated("\xC3\xA9", 29) + "...\" cannot be read as a line of iCalendar"}}},
        {"a NUL byte",
         std::string("BEGIN:VCALENDAR\nSUMMARY:a\0b\nEND:VCALENDAR\n", 42),
         {{2, "the line holds a NUL byte"}}},
    };
    for (const BrokenText& c : cases) {
        SCOPED_TRACE(c.name);
        const ICalendarDaysOff read = readDaysOffICalendar(c.text);
        EXPECT_EQ(problemsOf(read), c.problems);
        EXPECT_TRUE(read.daysOff.empty());
    }
}

TEST(ICalendar, TheContentTellsAnICalendarFile) {
    EXPECT_TRUE(looksLikeICalendar("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(looksLikeICalendar("\xEF\xBB\xBF\r\n  \nbegin:vcalendar\n"));
    EXPECT_FALSE(looksLikeICalendar("Day-Off Date,Description\nBEGIN:VCALENDAR\n"));
    EXPECT_FALSE(looksLikeICalendar("BEGIN:VCALENDARX\n"));
    EXPECT_FALSE(looksLikeICalendar(""));
}

// A file to import is an iCalendar file by its content or by its name, else CSV; a calendar
// whose event repeats without end gives no day until years are given.
TEST(ICalendar, AFileToImportIsReadByItsContentOrItsName) {
    const std::string csv = "Day-Off Date,Description\n1995-05-29,Memorial Day\n";
    const ImportFile asCsv = readImportFile(csv, "holidays.csv");
    EXPECT_FALSE(asCsv.iCalendar);
    EXPECT_EQ(daysOf(asCsv.daysOff), (Days{{"1995-05-29", "Memorial Day"}}));

    const ImportFile named = readImportFile(csv, "HOLIDAYS.ICS");
    EXPECT_TRUE(named.iCalendar);
    EXPECT_TRUE(named.daysOff.empty());
    EXPECT_FALSE(named.problems.empty());

    const ImportFile endless = readImportFile(fixture("yearly-exdate.ics"), "calendar.txt");
    EXPECT_TRUE(endless.iCalendar);
    EXPECT_EQ(endless.endlessLine, std::optional<std::size_t>(4));
    EXPECT_TRUE(endless.daysOff.empty());
    const ImportFile years = readImportFile(fixture("yearly-exdate.ics"), "calendar.txt", [] {
        ImportOptions options;
        options.years = Years{2023, 2023};
        return options;
    }());
    EXPECT_EQ(years.endlessLine, std::nullopt);
    EXPECT_EQ(daysOf(years.daysOff), (Days{{"2023-07-05", "Independence Day"}}));
}

// What export writes, import reads back as it was: every date libical writes, and every
// description a table can hold and import keeps.
TEST(ICalendar, AWrittenCalendarReadsBackAsItWas) {
    const std::vector<DayOff> daysOff{
        {Date::earliest(), "The first day of the range"},
        {iso("1995-05-29"), "Memorial Day"},
        {iso("1995-07-04"), ""},
        {iso("1995-11-23"), "Comma, semicolon; backslash \\ colon: and \"quotes\""},
        {iso("1995-12-25"),
         "No\xC3\xABl \xE2\x80\x94 \xC3\xA9t\xC3\xA9 \xE2\x9C\x93 "
         "and a description long enough to be folded over more than one "
         "line of seventy-five octets"},
        {iso("3000-12-31"), "The last day libical writes"},
    };
    const std::string calendar = iCalendarOf(daysOff, std::chrono::sys_seconds{});
    const ICalendarDaysOff read = readDaysOffICalendar(calendar);
    EXPECT_EQ(problemsOf(read), Problems{});
    EXPECT_EQ(read.daysOff, daysOff);
}

// Calendar programs expect this form: CRLF, lines of at most 75 octets, and in every
// event a UID and a DTSTAMP in UTC.
TEST(ICalendar, AWrittenCalendarHasTheFormCalendarProgramsRead) {
    const std::vector<DayOff> daysOff{
        {iso("2024-12-25"), std::string(200, 'x')},
        {iso("2024-12-26"), "Boxing Day"},
    };
    const std::string calendar = iCalendarOf(daysOff, std::chrono::sys_seconds{});
    ASSERT_GE(calendar.size(), 2u);
    EXPECT_EQ(calendar.substr(calendar.size() - 2), "\r\n");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < calendar.size();) {
        const std::size_t end = calendar.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(calendar.substr(at, end - at));
        EXPECT_LE(lines.back().size(), 75u) << lines.back();
        EXPECT_EQ(lines.back().find('\n'), std::string::npos);
        at = end + 2;
    }
    const auto count = [&lines](const std::regex& pattern) {
        return std::count_if(lines.begin(), lines.end(), [&pattern](const std::string& line) {
            return std::regex_match(line, pattern);
        });
    };
    EXPECT_EQ(count(std::regex("BEGIN:VEVENT")), 2);
    EXPECT_EQ(count(std::regex("DTSTAMP:[0-9]{8}T[0-9]{6}Z")), 2);
    EXPECT_EQ(count(std::regex("UID:" + uidOf(daysOff[0]))), 1);
    EXPECT_EQ(count(std::regex("UID:" + uidOf(daysOff[1]))), 1);
    EXPECT_EQ(count(std::regex("DTSTART;VALUE=DATE:20241226")), 1);
    EXPECT_EQ(count(std::regex("DTEND;VALUE=DATE:20241227")), 1);
}

TEST(ICalendar, TheUidBelongsToTheDateAndTheDescription) {
    const DayOff christmas{iso("1995-12-25"), "Christmas Day"};
    // The same text in every build and every export: 64-bit FNV-1a of the date and description.
    EXPECT_EQ(uidOf(christmas), "19951225-3d4a73314e5c1cce@trellium");
    const std::vector<DayOff> others{
        {iso("1996-12-25"), "Christmas Day"},
        {iso("1995-12-25"), "Christmas Day (observed)"},
        {iso("1995-12-25"), ""},
    };
    for (const DayOff& other : others) {
        EXPECT_NE(uidOf(other), uidOf(christmas)) << other.description;
    }
}

}  // namespace
}  // namespace trellium::days_off
