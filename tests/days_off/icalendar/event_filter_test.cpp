// Which events of a calendar give days off: a public holiday calendar holds observances as
// events like any other, and --only and --skip choose among them by their texts, in any case.
#include <gtest/gtest.h>

#include "tests/days_off/icalendar/calendar_text.h"
#include "trellium/days_off/icalendar/icalendar.h"
#include "trellium/text/case_blind.h"

namespace trellium::days_off {
namespace {

using testing::inCalendar;

const std::string kHolidays = inCalendar({
    "BEGIN:VEVENT",
    "UID:1",
    "DTSTART;VALUE=DATE:20240101",
    "SUMMARY:New Year's Day",
    "CATEGORIES:Public Holiday",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:2",
    "DTSTART;VALUE=DATE:20240214",
    "SUMMARY:Valentine's Day",
    "CATEGORIES:Observance",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:3",
    "DTSTART;VALUE=DATE:20240415",
    "SUMMARY:Tax Day",
    "DESCRIPTION:An observance\\, not a day off",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:4",
    "DTSTART;VALUE=DATE:20241225",
    "SUMMARY:Weihnachten",
    "CATEGORIES:Public Holiday,Christian",
    "END:VEVENT",
});

struct FilterCase {
    EventFilter filter;
    std::vector<std::string> taken;
};

TEST(EventFilter, OnlyAndSkipChooseByTheTextsOfAnEventInAnyCase) {
    const std::vector<FilterCase> cases{
        {{}, {"New Year's Day", "Valentine's Day", "Tax Day", "Weihnachten"}},
        {{.only = {"public holiday"}, .skip = {}}, {"New Year's Day", "Weihnachten"}},
        // The observances are named so by a category, and by a description.
        {{.only = {}, .skip = {"OBSERVANCE"}}, {"New Year's Day", "Weihnachten"}},
        {{.only = {"christian"}, .skip = {}}, {"Weihnachten"}},
        {{.only = {"weihnacht"}, .skip = {}}, {"Weihnachten"}},
        {{.only = {"valentine", "tax"}, .skip = {}}, {"Valentine's Day", "Tax Day"}},
        {{.only = {"day"}, .skip = {"tax", "holiday"}}, {"Valentine's Day"}},
        {{.only = {"no such text"}, .skip = {}}, {}},
    };
    const ICalendarRead read = readICalendar(kHolidays);
    ASSERT_EQ(read.events.size(), 4u);
    for (const FilterCase& c : cases) {
        std::vector<std::string> taken;
        for (const CalendarEvent& event : read.events) {
            if (c.filter.takes(event)) {
                taken.push_back(event.summary);
            }
        }
        EXPECT_EQ(taken, c.taken);
    }
}

// Each event keeps its texts and the days it gives, for a list to choose from.
TEST(EventFilter, EachEventKeepsItsTextsAndDays) {
    const ICalendarRead read = readICalendar(kHolidays);
    ASSERT_EQ(read.events.size(), 4u);
    const CalendarEvent& christmas = read.events[3];
    EXPECT_EQ(christmas.line, 22u);
    EXPECT_EQ(christmas.summary, "Weihnachten");
    EXPECT_EQ(christmas.categories, (std::vector<std::string>{"Public Holiday", "Christian"}));
    ASSERT_EQ(christmas.days.size(), 1u);
    EXPECT_EQ(christmas.days.front().isoText(), "2024-12-25");
    EXPECT_EQ(read.events[2].description, "An observance, not a day off");
    EXPECT_FALSE(christmas.cut);
}

TEST(CaseBlind, CapitalsOfLatinGreekAndCyrillicAreSmall) {
    EXPECT_EQ(text::caseFolded("NEW YEAR'S Day"), "new year's day");
    EXPECT_EQ(text::caseFolded("\xC3\x84\xC3\x96\xC3\x9C \xC3\x89 \xC5\xB8 \xC5\x81 \xC5\xBD"),
              "\xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA9 \xC3\xBF \xC5\x82 \xC5\xBE");  // ÄÖÜ É Ÿ Ł Ž
    EXPECT_EQ(text::caseFolded("\xCE\xA0\xCE\x86\xCE\xA3\xCE\xA7\xCE\x91 \xCF\x82"),
              "\xCF\x80\xCE\xAC\xCF\x83\xCF\x87\xCE\xB1 \xCF\x83");  // ΠΆΣΧΑ ς
    EXPECT_EQ(text::caseFolded("\xD0\x94\xD0\x95\xD0\x9D\xD0\xAC \xD0\x83"),
              "\xD0\xB4\xD0\xB5\xD0\xBD\xD1\x8C \xD1\x93");  // ДЕНЬ Ѓ
    // Small letters, other characters and bytes that are no UTF-8 stay as they are.
    EXPECT_EQ(text::caseFolded("\xC3\x9F \xE2\x82\xAC \xFF\xC3"), "\xC3\x9F \xE2\x82\xAC \xFF\xC3");
    EXPECT_TRUE(text::holdsInAnyCase("Valentine's Day", "VALENTINE"));
    EXPECT_TRUE(text::holdsInAnyCase("\xCE\xA0\xCE\xAC\xCF\x83\xCF\x87\xCE\xB1",
                                     "\xCE\xA0\xCE\x86\xCE\xA3\xCE\xA7\xCE\x91"));  // Πάσχα, ΠΆΣΧΑ
    EXPECT_FALSE(text::holdsInAnyCase("Tax Day", "taxes"));
}

}  // namespace
}  // namespace trellium::days_off
