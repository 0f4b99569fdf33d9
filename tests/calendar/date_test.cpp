/*
 * Tests of Date and the helpers around it: text forms, parts of a day, day arithmetic, blank dates
 * and steps between months. Expected days are mostly built from month, day and year through one
 * helper, then compared with what reading or arithmetic gives. Short tables hold the days where
 * calendars go wrong, such as month ends, century years and the ends of the range. Two long walks
 * back them up, one stepping day by day and one comparing parts with std::chrono. The tests share
 * no state, so they can run in any order.
 */
#include "trellium/calendar/date.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace trellium {
namespace {

// The day the parts name; the test fails where they name none.
Date at(int m, int d, int y) {
    // value() throws on an empty optional, so a mistyped expectation such as 2/30 stops its test
    // instead of quietly matching a blank result.
    return Date::orNothing(Date::fromParts(m, d, y)).value();
}

// A round trip: each text is read, its parts are checked, and the Date is written back as the same
// text.
TEST(DateText, ReadsMonthDayYearAndWritesItBack) {
    struct Case {
        const char* text;
        int month, day, year;
    };
    // Both centuries' ends are here, and two days before 1900. 2000 is a leap year because 400
    // divides it.
    const std::vector<Case> cases{
        {"5/8/1995", 5, 8, 1995},     {"12/31/2099", 12, 31, 2099}, {"1/1/1900", 1, 1, 1900},
        {"12/31/1898", 12, 31, 1898}, {"2/29/1996", 2, 29, 1996},   {"2/29/2000", 2, 29, 2000},
        {"12/1/1899", 12, 1, 1899},
    };
    for (const auto& c : cases) {
        const auto date = dateFromText(c.text);
        // This has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(date.has_value()) << c.text;
        EXPECT_EQ(date->month(), c.month) << c.text;
        EXPECT_EQ(date->day(), c.day) << c.text;
        EXPECT_EQ(date->year(), c.year) << c.text;
        EXPECT_EQ(date->text(), c.text);
    }
    // Leading zeros are read, never written.
    EXPECT_EQ(dateFromText("05/08/1995")->text(), "5/8/1995");
}

TEST(DateText, TextThatNamesNoCalendarDayIsNotADate) {
    // Each text is refused as a whole. 2/29/1900 fails because 1900 divides by 100 but not by 400.
    // The long month of nines is too large for a signed 64-bit integer, so a number that overflows
    // must be refused, not wrapped into a valid month.
    for (const char* text :
         {"2/30/1995", "4/31/1995", "2/29/1995", "2/29/1900",  "13/1/1995",
          "0/1/1995",  "1/0/1995",  "1/32/1995", "",           "abc",
          "5/8/95",    "5/8/19950", "5-8-1995",  "5/8/1995 ",  " 5/8/1995",
          "5//1995",   "/8/1995",   "5/8/",      "123/1/1995", "1/123/1995",
          "-5/8/1995", "5/+8/1995", "5/8/-995",  "5/8/1995/1", "99999999999999999999/1/1995"}) {
        EXPECT_FALSE(dateFromText(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateText, IsoTextIsExactlyTenCharacters) {
    // An optional equals a plain Date only if it holds one, so a single comparison covers both
    // success and value.
    EXPECT_EQ(dateFromIsoText("1995-05-29"), at(5, 29, 1995));
    EXPECT_EQ(at(1, 2, 1900).isoText(), "1900-01-02");
    // The last text begins with a valid date, so reading the first ten characters and ignoring the
    // rest would wrongly accept it.
    for (const char* text : {"1995-5-29", "1995-05-29 ", "1995/05/29", "1995-02-30", "95-05-29",
                             "1995-13-01", "", "1995-05-29T00:00"}) {
        EXPECT_FALSE(dateFromIsoText(text).has_value()) << text;
    }
    // A character just below '0' or just above '9', or a sign, in each place of a digit.
    for (const std::size_t place : {0, 1, 2, 3, 5, 6, 8, 9}) {
        for (const char c : {'/', ':', '+', ' '}) {
            std::string text = "1995-05-29";
            text[place] = c;
            EXPECT_FALSE(dateFromIsoText(text).has_value()) << text;
        }
    }
    EXPECT_EQ(dateFromIsoText("1000-01-01"), Date::earliest());
    EXPECT_EQ(dateFromIsoText("9999-12-31"), Date::latest());
    EXPECT_EQ(dateFromIsoText("2000-02-29"), at(2, 29, 2000));
    // The first text is the day just before the earliest Date; the others have the right shape but
    // name no day.
    for (const char* text : {"0999-12-31", "1900-02-29", "1995-00-10", "1995-01-00"}) {
        EXPECT_FALSE(dateFromIsoText(text).has_value()) << text;
    }
}

TEST(DateParts, DayNamesAndOrdinals) {
    struct Case {
        Date date;
        const char* dow;
        int ord;
    };
    // Ordinals count from Sunday as 1 to Saturday as 7, so Monday is 2. This differs from
    // std::chrono, whose C encoding starts at Sunday as 0.
    const std::vector<Case> cases{
        {at(7, 4, 1993), "Sun", 1},   {at(5, 1, 1995), "Mon", 2}, {at(5, 30, 1995), "Tue", 3},
        {at(5, 31, 1995), "Wed", 4},  {at(6, 1, 1995), "Thu", 5}, {at(6, 30, 1995), "Fri", 6},
        {at(5, 6, 1995), "Sat", 7},   {at(1, 1, 1900), "Mon", 2}, {at(12, 31, 1898), "Sat", 7},
        {at(12, 31, 2099), "Thu", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.dow(), c.dow) << c.date.text();
        EXPECT_EQ(c.date.dowOrd(), c.ord) << c.date.text();
    }
}

TEST(DateParts, DaysInMonthFollowTheGregorianRule) {
    struct Case {
        int month, year, days;
    };
    // 1900 and 2100 have 28 days in February, since 100 divides them and 400 does not; 2000 has
    // 29.
    const std::vector<Case> cases{{2, 1995, 28}, {2, 1996, 29}, {2, 1900, 28},  {2, 2000, 29},
                                  {4, 1995, 30}, {5, 1995, 31}, {12, 1898, 31}, {2, 2100, 28}};
    for (const auto& c : cases) {
        // Every day of the month is tried, so the first and last day must come out the same from
        // the month's start, middle and end.
        for (int day = 1; day <= c.days; ++day) {
            const Date date = at(c.month, day, c.year);
            EXPECT_EQ(date.daysInMonth(), c.days) << date.text();
            EXPECT_EQ(date.firstOfMonth(), at(c.month, 1, c.year)) << date.text();
            EXPECT_EQ(date.lastOfMonth(), at(c.month, c.days, c.year)) << date.text();
        }
    }
    EXPECT_TRUE(Date{}.firstOfMonth().isBlank());
    EXPECT_TRUE(Date{}.lastOfMonth().isBlank());
}

TEST(DateArithmetic, AddingDaysCrossesMonthAndYearEnds) {
    EXPECT_EQ(at(12, 31, 1994) + 1, at(1, 1, 1995));
    EXPECT_EQ(at(3, 1, 1996) - 1, at(2, 29, 1996));
    EXPECT_EQ(at(3, 1, 1900) - 1, at(2, 28, 1900));
    EXPECT_EQ(at(1, 1, 1900) - 1, at(12, 31, 1899));
    // One day back is 12/31/1899, the 365 days of 1899 lead to 12/31/1898, and one more makes 367.
    EXPECT_EQ(at(1, 1, 1900) - 367, at(12, 30, 1898));
    // The 200 years from 1900 to 2099 have 200 * 365 + 49 leap days = 73049 days, so the last lies
    // 73048 after the first.
    EXPECT_EQ(at(1, 1, 1900) + 73048, at(12, 31, 2099));
}

TEST(DateArithmetic, SerialNumbersRunOneADayAndKeepCalendarOrder) {
    Date day = at(12, 31, 1898);
    const Date last = at(12, 31, 2099);
    // The checks inside must stop the test at once. If + 1 gave a blank date, blank + 1 would stay
    // blank and sort before the last day, and the loop would never end.
    while (day < last) {
        const Date next = day + 1;
        ASSERT_EQ(next.serial() - day.serial(), 1) << day.text();
        ASSERT_LT(day, next);
        // Each day is named by its text and read back to itself.
        ASSERT_EQ(dateFromText(next.text()), next) << next.text();
        // An equality of two conditions checks both directions: a 1st follows only a month's last
        // day, and a month's last day is followed only by a 1st.
        ASSERT_EQ(next.day() == 1, day.day() == day.daysInMonth()) << day.text();
        day = next;
    }
}

// The parts of a day name the serial number that the calendar types give it, for every month of
// every year the type holds, and any day past a month's end names none.
TEST(DateParts, EveryDayOfTheYearsHeldHasTheCalendarsSerialNumber) {
    namespace chr = std::chrono;
    for (int y = 1000; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            // Days 0 and 32 are in no month, so each month is also tried just outside both ends.
            // In all this makes 9000 * 12 * 33 = 3,564,000 combinations.
            for (int d = 0; d <= 32; ++d) {
                const chr::year_month_day ymd{chr::year{y}, chr::month{static_cast<unsigned>(m)},
                                              chr::day{static_cast<unsigned>(d)}};
                const Date date = Date::fromParts(m, d, y);
                ASSERT_EQ(!date.isBlank(), ymd.ok()) << m << '/' << d << '/' << y;
                if (!date.isBlank()) {
                    // The serial number counts days from 1/1/1970, which is 0; earlier days are
                    // negative. It is compared only for days that exist, because sys_days would
                    // carry 2/30 over into March.
                    ASSERT_EQ(date.serial(), chr::sys_days{ymd}.time_since_epoch().count())
                        << m << '/' << d << '/' << y;
                }
            }
        }
    }
    // The years just outside the range and parts the loop does not reach, among them a negative
    // day.
    for (const auto& [m, d, y] : std::vector<std::array<int, 3>>{{1, 1, 999},
                                                                 {12, 31, 999},
                                                                 {1, 1, 10000},
                                                                 {0, 1, 1995},
                                                                 {13, 1, 1995},
                                                                 {1, -1, 1995}}) {
        EXPECT_TRUE(Date::fromParts(m, d, y).isBlank()) << m << '/' << d << '/' << y;
    }
}

// The range is stated once, by its years; its first and last days and the words of the messages
// that name it follow from them.
TEST(DateRange, TheEndsAreTheFirstAndLastDaysOfTheYearsHeld) {
    // The build breaks here if the ends or their comparison can no longer be evaluated at compile
    // time.
    static_assert(Date::earliest() < Date::latest(), "the ends are known while compiling");
    EXPECT_EQ(Date::earliest(), Date::fromParts(1, 1, Date::kFirstYear));
    EXPECT_EQ(Date::latest(), Date::fromParts(12, 31, Date::kLastYear));
    EXPECT_TRUE((Date::earliest() - 1).isBlank());
    EXPECT_TRUE((Date::latest() + 1).isBlank());
    struct Case {
        int year;
        bool held;
    };
    // The year before and the year after the range are refused, and -1000 shows that the sign
    // counts.
    for (const auto& c : std::vector<Case>{{999, false},
                                           {1000, true},
                                           {1995, true},
                                           {9999, true},
                                           {10000, false},
                                           {-1000, false}}) {
        EXPECT_EQ(Date::holdsYear(c.year), c.held) << c.year;
    }
    // These literals have to change with the first and last year. The holiday rules' message for a
    // bad year shows the same range.
    EXPECT_EQ(Date::yearRangeText(), "1000 to 9999");
    EXPECT_EQ(Date::isoRangeText(), "1000-01-01 to 9999-12-31");
}

TEST(DateBlank, EveryOperationOnBlankGivesBlankOrZero) {
    // A default-constructed Date is the blank one.
    const Date blank;
    EXPECT_TRUE(blank.isBlank());
    EXPECT_FALSE(at(1, 1, 1900).isBlank());
    EXPECT_EQ(blank.day(), 0);
    EXPECT_EQ(blank.month(), 0);
    EXPECT_EQ(blank.year(), 0);
    EXPECT_EQ(blank.dow(), "");
    EXPECT_EQ(blank.dowOrd(), 0);
    EXPECT_EQ(blank.daysInMonth(), 0);
    EXPECT_TRUE((blank + 1).isBlank());
    EXPECT_TRUE((blank - 1).isBlank());
    EXPECT_EQ(blank.text(), "");
    // Blank sorts before the earliest day of the range, so in ascending order blank dates come
    // first.
    EXPECT_LT(blank, at(1, 1, 1000));
    // Leaving the range gives blank, never a wrapped day.
    EXPECT_TRUE((at(12, 31, 9999) + 1).isBlank());
    EXPECT_TRUE((at(1, 1, 1000) - 1).isBlank());
    // The serial number of 1/1/1995 is 9131, so this sum exceeds 32 bits and must not wrap round
    // to a real day. The difference below still fits in 32 bits but lies far before the year 1000.
    EXPECT_TRUE((at(1, 1, 1995) + INT32_MAX).isBlank());
    EXPECT_TRUE((at(1, 1, 1995) - INT32_MAX).isBlank());
}

TEST(YearText, ExactlyFourDigitsOfAYearTheRangeHolds) {
    struct Case {
        const char* text;
        std::optional<SmallInt> year;
    };
    // Several refused texts have exactly four characters, so length is not enough: each must be a
    // digit. "1e03" would be 1000 to a reader of floating-point numbers, and "0999" has four
    // digits but is below the range.
    const std::vector<Case> cases{
        {"1995", 1995},         {"1000", 1000},         {"9999", 9999},
        {"0999", std::nullopt}, {"995", std::nullopt},  {"19950", std::nullopt},
        {"+995", std::nullopt}, {"-995", std::nullopt}, {"", std::nullopt},
        {"199a", std::nullopt}, {" 995", std::nullopt}, {"995 ", std::nullopt},
        {"1e03", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(yearFromText(c.text), c.year) << '"' << c.text << '"';
    }
}

TEST(SmallIntText, DecimalWithNoLeadingZerosOrSpaces) {
    EXPECT_EQ(toText(1995), "1995");
    EXPECT_EQ(toText(7), "7");
    EXPECT_EQ(toText(0), "0");
    EXPECT_EQ(toText(-1), "-1");
    EXPECT_EQ(toText(32767), "32767");
    // The lowest 16-bit value has no positive counterpart of that width, so dropping the sign by
    // negating it in 16 bits would overflow.
    EXPECT_EQ(toText(-32768), "-32768");
}

TEST(MonthSteps, PreviousMonthAndSameMonthOneYearBefore) {
    // January is the one month whose predecessor lies in another year, so the year must go down
    // with it.
    EXPECT_EQ(previousMonth({1, 1900}), (MonthOfYear{12, 1899}));
    EXPECT_EQ(previousMonth({5, 1995}), (MonthOfYear{4, 1995}));
    EXPECT_EQ(sameMonthYearBefore({1, 1900}), (MonthOfYear{1, 1899}));
}

TEST(MonthSteps, MonthNumbersRunOneAMonthAcrossTheYears) {
    const std::vector<MonthOfYear> months{{1, 1000}, {12, 1994}, {1, 1995}, {2, 1995}, {12, 9999}};
    for (const MonthOfYear m : months) {
        EXPECT_EQ(monthOfNumber(monthNumber(m)), m) << m.month << '/' << m.year;
        // For December 9999 the next month lies in the year 10000, which no Date holds; month
        // arithmetic is not bound by that range.
        EXPECT_EQ(monthNumber(nextMonth(m)), monthNumber(m) + 1) << m.month << '/' << m.year;
        // Day 28 exists in every month, so at() succeeds for each entry. A Date and its month must
        // give the same number.
        EXPECT_EQ(monthNumber(at(m.month, 28, m.year)), monthNumber(m)) << m.month << '/' << m.year;
    }
    EXPECT_EQ(monthNumber(MonthOfYear{5, 1995}) - monthNumber(MonthOfYear{5, 1900}), 95 * 12);
}

TEST(MonthSteps, BuildingADateFromTheTextsOfItsParts) {
    // The texts come in the order month, day, year. Parts that name no day give a blank Date here,
    // not an empty optional as the text readers do.
    EXPECT_EQ(buildDate("2", "29", "1996"), at(2, 29, 1996));
    EXPECT_EQ(buildDate("12", "1", "1899"), at(12, 1, 1899));
    EXPECT_TRUE(buildDate("2", "29", "1995").isBlank());
    EXPECT_TRUE(buildDate("13", "1", "1995").isBlank());
}

}  // namespace
}  // namespace trellium
