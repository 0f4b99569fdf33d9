// The calendar value apart from any server: its payload reads back as the days it was made of,
// and a damaged one is refused rather than read as other days; its text is read by the rules of
// the days-off table and written so that it reads back the same.
#include <gtest/gtest.h>

#include <string>

#include "pg/src/calendar_value.h"
#include "tests/support/work_day_probes.h"

namespace trellium::testing {
namespace {

using pg::CalendarDays;

const CalendarDays kDays{{isoDate("1995-05-29"), "Memorial Day"},
                         {isoDate("1995-07-04"), "Independence \"Day\" \\"},
                         {isoDate("1995-07-05"), ""}};

TEST(PgCalendarValue, APayloadReadsBackAsItsDays) {
    for (const CalendarDays& days : {CalendarDays{}, kDays}) {
        EXPECT_EQ(pg::decodeCalendar(pg::encodeCalendar(days)), days);
    }
}

TEST(PgCalendarValue, EveryDamagedOrCutPayloadIsRefused) {
    const std::string payload = pg::encodeCalendar(kDays);
    for (std::size_t size = 0; size < payload.size(); ++size) {
        EXPECT_EQ(pg::decodeCalendar(payload.substr(0, size)), std::nullopt) << size;
    }
    for (std::size_t at = 0; at < payload.size(); ++at) {
        std::string damaged = payload;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x40);
        EXPECT_EQ(pg::decodeCalendar(damaged), std::nullopt) << at;
    }
    EXPECT_EQ(pg::decodeCalendar(payload + "x"), std::nullopt);
}

TEST(PgCalendarValue, TheFingerprintTellsValuesApart) {
    const std::string payload = pg::encodeCalendar(kDays);
    EXPECT_EQ(pg::fingerprintOf(payload), pg::fingerprintOf(pg::encodeCalendar(kDays)));
    EXPECT_NE(pg::fingerprintOf(payload), pg::fingerprintOf(pg::encodeCalendar({kDays[0]})));
    EXPECT_EQ(pg::fingerprintOf(payload.substr(0, 15)), 0u);
}

TEST(PgCalendarValue, ATextReadsBackAsTheSameDays) {
    std::string why;
    EXPECT_EQ(pg::readCalendarText(pg::calendarText(kDays), why), kDays) << why;
    EXPECT_EQ(
        pg::calendarText(kDays),
        R"({1995-05-29 "Memorial Day", 1995-07-04 "Independence \"Day\" \\", 1995-07-05 ""})");
}

TEST(PgCalendarValue, TheTableRulesApplyToRows) {
    EXPECT_EQ(pg::byTheTablesRules({{isoDate("1995-07-05"), "FALSE"},
                                    {isoDate("1995-06-03"), "a Saturday"},
                                    {isoDate("1995-05-29"), "first"},
                                    {isoDate("1995-05-29"), "second"},
                                    {Date{}, "no date"}}),
              (CalendarDays{{isoDate("1995-05-29"), "first"}, {isoDate("1995-07-05"), "Day off"}}));
}

}  // namespace
}  // namespace trellium::testing
