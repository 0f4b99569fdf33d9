// The calendar value apart from any server: its payload reads back as the weekend and the days
// it was made of, in the bytes that format 1 has always had for Saturday and Sunday, and a damaged
// one, or one that encode never writes, is refused rather than read as other days; its text is
// read by the rules of the days-off table and written so that it reads back the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pg/src/calendar_value.h"
#include "tests/support/work_day_probes.h"

namespace trellium::testing {
namespace {

using pg::Calendar;
using pg::CalendarDays;

}  // namespace
}  // namespace trellium::testing

namespace trellium::pg {
void PrintTo(const Calendar& calendar, std::ostream* os) {
    *os << calendarText(calendar);
}
}  // namespace trellium::pg

namespace trellium::testing {
namespace {

const CalendarDays kDays{{isoDate("1995-05-29"), "Memorial Day"},
                         {isoDate("1995-07-04"), "Independence \"Day\" \\"},
                         {isoDate("1995-07-05"), ""}};

Weekend weekendOf(const char* text) {
    std::string why;
    return Weekend::fromText(text, why).value();
}

// Calendars of both formats: Saturday and Sunday, and other weekends (kDays holds a Tuesday and a
// Wednesday, which are none of these weekends' days).
const std::vector<Calendar> kCalendars{
    {{}, {}},
    {kDays, {}},
    {kDays, weekendOf("Friday Saturday")},
    {{}, weekendOf("Sunday")},
    {kDays, weekendOf("Thursday Friday Saturday Sunday")},
};

// The payload as hexadecimal digits.
std::string hexOf(const std::string& payload) {
    std::string hex;
    for (const char c : payload) {
        constexpr std::string_view kDigits = "0123456789abcdef";
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// The payload of hexadecimal digits, with its fingerprint written anew: 64-bit FNV-1a of the bytes
// after it, little-endian at byte 8. A payload made so is refused only for what it says.
std::string signedPayload(const std::string& hex) {
    std::string payload;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        payload += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    std::uint64_t hash = 0xcbf29ce484222325;
    for (std::size_t i = 16; i < payload.size(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(payload[i])) * 0x100000001b3;
    }
    for (int i = 0; i < 8; ++i) {
        payload[8 + static_cast<std::size_t>(i)] = static_cast<char>(hash >> (8 * i) & 0xFF);
    }
    return payload;
}

TEST(PgCalendarValue, APayloadReadsBackAsItsCalendar) {
    for (const Calendar& calendar : kCalendars) {
        EXPECT_EQ(pg::decodeCalendar(pg::encodeCalendar(calendar)), calendar);
    }
}

TEST(PgCalendarValue, EveryDamagedOrCutPayloadIsRefused) {
    for (const Calendar& calendar : kCalendars) {
        SCOPED_TRACE(pg::calendarText(calendar));
        const std::string payload = pg::encodeCalendar(calendar);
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
}

TEST(PgCalendarValue, TheFingerprintTellsValuesApart) {
    const std::string payload = pg::encodeCalendar({kDays});
    EXPECT_EQ(pg::fingerprintOf(payload), pg::fingerprintOf(pg::encodeCalendar({kDays})));
    EXPECT_NE(pg::fingerprintOf(payload), pg::fingerprintOf(pg::encodeCalendar({{kDays[0]}})));
    EXPECT_NE(pg::fingerprintOf(payload),
              pg::fingerprintOf(pg::encodeCalendar({kDays, weekendOf("Sunday")})));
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
    const std::string payload = pg::encodeCalendar({kDays});
    EXPECT_EQ(hexOf(payload), expected);
    EXPECT_EQ(pg::fingerprintOf(payload), std::uint64_t{0x9e5477d44b1f409d});
    EXPECT_EQ(pg::decodeCalendar(payload), Calendar{kDays});
    // A value stored before a weekend could be chosen is one of these bytes: still read, as the
    // days under Saturday and Sunday.
    EXPECT_EQ(signedPayload(expected), payload);
}

// Format 2: the weekend after the fingerprint, here Friday and Saturday, bits 5 and 6.
constexpr const char* kFridaySaturdayHex =
    "02000000"                   // the format
    "02000000"                   // two days
    "336067eca9cfda96"           // the fingerprint
    "60000000"                   // Friday and Saturday
    "3f24000063240000"           // 9279 and 9315 days after 1/1/1970
    "0c00000018000000"           // where each kind ends: 12, 24
    "4d656d6f7269616c20446179"   // Memorial Day
    "496e646570656e64656e6365";  // Independence

TEST(PgCalendarValue, AnotherWeekendIsFormatTwo) {
    const Calendar calendar{
        {{isoDate("1995-05-29"), "Memorial Day"}, {isoDate("1995-07-04"), "Independence"}},
        weekendOf("Friday Saturday")};
    const std::string payload = pg::encodeCalendar(calendar);
    EXPECT_EQ(hexOf(payload), kFridaySaturdayHex);
    EXPECT_EQ(signedPayload(kFridaySaturdayHex), payload);
    EXPECT_EQ(pg::decodeCalendar(payload), calendar);
}

// Payloads whose fingerprint holds, each refused for what it says, which encode never writes.
TEST(PgCalendarValue, APayloadThatEncodeNeverWritesIsRefused) {
    const std::string rest = std::string(kFridaySaturdayHex).substr(40);
    const struct {
        const char* what;
        std::string hex;
    } cases[] = {
        {"format 3",
         "0300000002000000"
         "0000000000000000"
         "60000000" +
             rest},
        {"format 0",
         "0000000002000000"
         "0000000000000000" +
             rest.substr(0, 32) + "0000"},
        {"format 2 of Saturday and Sunday",
         "0200000002000000"
         "0000000000000000"
         "41000000" +
             rest},
        {"format 2 of no day",
         "0200000002000000"
         "0000000000000000"
         "00000000" +
             rest},
        {"format 2 of every day",
         "0200000002000000"
         "0000000000000000"
         "7f000000" +
             rest},
        {"format 2 of a day past Saturday",
         "0200000002000000"
         "0000000000000000"
         "e0000000" +
             rest},
        {"format 2 cut in its weekend",
         "0200000000000000"
         "0000000000000000"
         "600000"},
        // Friday 6/2/1995 (9283) is a weekend day of Friday and Saturday; Sunday 6/4/1995 is one
        // of Saturday and Sunday.
        {"a day on the weekend, format 2",
         "0200000001000000"
         "0000000000000000"
         "60000000"
         "43240000"
         "01000000"
         "78"},
        {"a day on the weekend, format 1",
         "0100000001000000"
         "0000000000000000"
         "45240000"
         "01000000"
         "78"},
        {"days out of order",
         "0100000002000000"
         "0000000000000000"
         "63240000"
         "3f240000"
         "0100000002000000"
         "7879"},
        // A kind must be text the server keeps: UTF-8 without NUL, as the text form takes it.
        {"a kind that is no UTF-8",
         "0100000001000000"
         "0000000000000000"
         "3f240000"
         "02000000"
         "78ff"},
        {"a kind with a NUL",
         "0100000001000000"
         "0000000000000000"
         "3f240000"
         "02000000"
         "7800"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pg::decodeCalendar(signedPayload(c.hex)), std::nullopt) << c.what;
    }
    // What they differ in, written right, is read.
    EXPECT_NE(pg::decodeCalendar(signedPayload("0200000001000000"
                                               "0000000000000000"
                                               "60000000"
                                               "45240000"
                                               "01000000"
                                               "78")),
              std::nullopt);
}

TEST(PgCalendarValue, ATextReadsBackAsTheSameCalendar) {
    for (const Calendar& calendar : kCalendars) {
        std::string why;
        EXPECT_EQ(pg::readCalendarText(pg::calendarText(calendar), why), calendar) << why;
    }
    EXPECT_EQ(
        pg::calendarText({kDays}),
        R"({1995-05-29 "Memorial Day", 1995-07-04 "Independence \"Day\" \\", 1995-07-05 ""})");
    EXPECT_EQ(pg::calendarText({kDays, weekendOf("Sunday Friday")}),
              R"({weekend: Friday Sunday; 1995-05-29 "Memorial Day", )"
              R"(1995-07-04 "Independence \"Day\" \\", 1995-07-05 ""})");
    EXPECT_EQ(pg::calendarText({{}, weekendOf("Sunday")}), "{weekend: Sunday}");
}

// A text names its weekend as Weekend::fromText reads one, or none for Saturday and Sunday; the
// days are read under it by the rules of the table. What is written back names the weekend only
// when it is not Saturday and Sunday.
TEST(PgCalendarValue, ATextNamesItsWeekend) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {R"({1995-06-02 "a Friday", 1995-06-03 "a Saturday"})", R"({1995-06-02 "a Friday"})"},
        {R"({weekend: Friday Saturday; 1995-06-02 "a Friday", 1995-06-04 "a Sunday"})",
         R"({weekend: Friday Saturday; 1995-06-04 "a Sunday"})"},
        {R"({ weekend :fri, SAT ;1995-06-04 "a Sunday"})",
         R"({weekend: Friday Saturday; 1995-06-04 "a Sunday"})"},
        {R"({weekend: Saturday Sunday; 1995-05-29 "x"})", R"({1995-05-29 "x"})"},
        {"{weekend: 0000110}", "{weekend: Friday Saturday}"},
        {"{weekend: Sunday;}", "{weekend: Sunday}"},
        {"{weekend: Sunday\n}", "{weekend: Sunday}"},
        {"{weekend: Sat Sun}", "{}"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto calendar = pg::readCalendarText(c.text, why);
        ASSERT_TRUE(calendar) << c.text << ": " << why;
        EXPECT_EQ(pg::calendarText(*calendar), c.written) << c.text;
    }
}

TEST(PgCalendarValue, AWeekendThatIsNoneIsRefusedSayingWhy) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"{weekend Friday}", R"(":" is expected after "weekend" at character 10)"},
        {"{weekend: Fridy Saturday}",
         R"(the weekend named at character 11: "Fridy" is no day of the week (Monday to Sunday))"},
        {R"({weekend: ; 1995-05-29 "x"})",
         "the weekend named at character 11: a weekend is one to six days of the week, and none "
         "is named"},
        {"{weekend: Mon Tue Wed Thu Fri Sat Sun}",
         "the weekend named at character 11: a weekend of all seven days leaves no work day"},
        {R"({weekend: Friday, 1995-05-29 "x"})", R"("1995-05-29" is no day of the week)"},
        {R"({weekend: Sunday;; 1995-05-29 "x"})", "a date as YYYY-MM-DD"},
        {R"({1995-05-29 "x", weekend: Sunday})", "a date as YYYY-MM-DD"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(pg::readCalendarText(c.text, why), std::nullopt) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    }
}

TEST(PgCalendarValue, TheRowsOfAWeekendTableNameItsDays) {
    const struct {
        std::vector<std::string> rows;
        std::optional<Weekend> weekend;
        const char* why;
    } cases[] = {
        {{}, Weekend{}, ""},
        {{"Friday", "Saturday"}, weekendOf("Friday Saturday"), ""},
        {{"friday", "Fri", "FRIDAY"}, weekendOf("Friday"), ""},
        {{"Saturday", "Sunday"}, Weekend{}, ""},
        {{"Friday", "Fridy"},
         std::nullopt,
         R"(holds "Fridy", which names no day of the week (Monday to Sunday))"},
        {{"Friday", ""},
         std::nullopt,
         R"(holds "", which names no day of the week (Monday to Sunday))"},
        {{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
         std::nullopt,
         "names all seven days of the week, which leaves no work day"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(pg::weekendOfRows(c.rows, why), c.weekend) << c.why;
        EXPECT_EQ(why, c.why);
    }
}

TEST(PgCalendarValue, TheTableRulesApplyToRows) {
    EXPECT_EQ(pg::byTheTablesRules({{isoDate("1995-07-05"), "FALSE"},
                                    {isoDate("1995-06-03"), "a Saturday"},
                                    {isoDate("1995-05-29"), "first"},
                                    {isoDate("1995-05-29"), "second"},
                                    {Date{}, "no date"}}),
              (CalendarDays{{isoDate("1995-05-29"), "first"}, {isoDate("1995-07-05"), "Day off"}}));
    // Under another weekend its days change nothing, and Saturday and Sunday are days like any.
    EXPECT_EQ(pg::byTheTablesRules({{isoDate("1995-06-02"), "a Friday"},
                                    {isoDate("1995-06-03"), "a Saturday"},
                                    {isoDate("1995-06-04"), "a Sunday"}},
                                   weekendOf("Friday Saturday")),
              (CalendarDays{{isoDate("1995-06-04"), "a Sunday"}}));
}

}  // namespace
}  // namespace trellium::testing
