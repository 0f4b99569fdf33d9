// The calendar value apart from any server: its payload reads back as the days it was made of,
// and a damaged one is refused rather than read as other days; its text is read by the rules of
// the days-off table and written so that it reads back the same.
#include <gtest/gtest.h>

#include <cstdint>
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

// The payload's bytes, every number little-endian, whatever the machine: a value stored on one
// server, or sent from one to another, means the same days on every machine. These are the bytes
// that x86-64 has always written.
TEST(PgCalendarValue, APayloadIsTheSameBytesOnEveryMachine) {
    const std::string expected =
        "01000000"                                   // the format
        "03000000"                                   // three days
        "9d401f4bd477549e"                           // the fingerprint
        "3f2400006324000064240000"                   // 9279, 9315 and 9316 days after 1/1/1970
        "0c0000002000000020000000"                   // where each kind ends: 12, 32, 32
        "4d656d6f7269616c20446179"                   // Memorial Day
        "496e646570656e64656e6365202244617922205c";  // Independence "Day" and a backslash
    const std::string payload = pg::encodeCalendar(kDays);
    std::string hex;
    for (const char c : payload) {
        constexpr std::string_view kDigits = "0123456789abcdef";
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    EXPECT_EQ(hex, expected);
    EXPECT_EQ(pg::fingerprintOf(payload), std::uint64_t{0x9e5477d44b1f409d});
    EXPECT_EQ(pg::decodeCalendar(payload), kDays);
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
