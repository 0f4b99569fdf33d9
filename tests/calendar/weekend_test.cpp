// The weekend: which days it holds, the texts that name one, and the counts of the days outside it,
// held against a count of the days one by one for every weekend there is.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/calendar/weekend.h"

namespace trellium {
namespace {

using namespace std::chrono;

// Every weekend there is: one to six of the seven days.
std::vector<Weekend> everyWeekend() {
    std::vector<Weekend> weekends;
    for (unsigned bits = 0; bits < 128; ++bits) {
        if (const auto weekend = Weekend::ofBits(bits)) {
            weekends.push_back(*weekend);
        }
    }
    return weekends;
}

std::int64_t countedDayByDay(Weekend weekend, std::int64_t after, std::int64_t upTo) {
    std::int64_t count = 0;
    for (std::int64_t day = after + 1; day <= upTo; ++day) {
        count += weekend.holds(sys_days{days{day}}) ? 0 : 1;
    }
    return count;
}

TEST(Weekend, SaturdayAndSundayUnlessNamedOtherwise) {
    const Weekend weekend;
    // 7/1/1995 was a Saturday.
    const sys_days saturday = 1995y / July / 1;
    EXPECT_TRUE(weekend.holds(saturday));
    EXPECT_TRUE(weekend.holds(saturday + days{1}));
    EXPECT_FALSE(weekend.holds(saturday + days{2}));
    EXPECT_FALSE(weekend.holds(saturday - days{1}));
    EXPECT_TRUE(weekend.holds(Date::fromDays(saturday)));
    EXPECT_FALSE(weekend.holds(Date{}));
    // Days far outside a Date's range are days of the week too.
    const sys_days farAway = year{-2000} / January / 1;
    EXPECT_EQ(weekend.holds(farAway), weekday{farAway} == Saturday || weekday{farAway} == Sunday);
    EXPECT_EQ(weekend.text(), "Saturday Sunday");
    EXPECT_EQ(weekend.digits(), "0000011");
    EXPECT_EQ(weekend.workWeekDays(), 5u);
}

TEST(Weekend, TextsNameTheDaysOrRefuseWithAReason) {
    struct Case {
        std::string text;
        std::string days;  // the weekend's text, or "" when it is refused
        std::string why;
    };
    const std::vector<Case> cases{
        {"Friday Saturday", "Friday Saturday", ""},
        {"saturday, FRIDAY", "Friday Saturday", ""},
        {"  Sun ", "Sunday", ""},
        {"Fri,Sat", "Friday Saturday", ""},
        {"Friday Friday", "Friday", ""},
        // Seven digits from Monday to Sunday, as spreadsheets write a weekend.
        {"0000011", "Saturday Sunday", ""},
        {"0000110", "Friday Saturday", ""},
        {"1000000", "Monday", ""},
        {"0111111", "Tuesday Wednesday Thursday Friday Saturday Sunday", ""},
        {"Fridy", "", "\"Fridy\" is no day of the week (Monday to Sunday)"},
        {"Friday 1", "", "\"1\" is no day of the week (Monday to Sunday)"},
        {"", "", "a weekend is one to six days of the week, and none is named"},
        {"0000000", "", "a weekend is one to six days of the week, and none is named"},
        {"1111111", "", "a weekend of all seven days leaves no work day"},
        {"Mon Tue Wed Thu Fri Sat Sun", "", "a weekend of all seven days leaves no work day"},
        {"000011", "", "\"000011\" is no day of the week (Monday to Sunday)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const auto weekend = Weekend::fromText(c.text, why);
        EXPECT_EQ(weekend.has_value(), !c.days.empty());
        if (weekend) {
            EXPECT_EQ(weekend->text(), c.days);
            // Its digits name it again.
            std::string again;
            EXPECT_EQ(Weekend::fromText(weekend->digits(), again), weekend);
        } else {
            EXPECT_EQ(why, c.why);
        }
    }
    EXPECT_EQ(Weekend::ofBits(0), std::nullopt);
    EXPECT_EQ(Weekend::ofBits(0x7F), std::nullopt);
    EXPECT_EQ(Weekend::ofBits(0x41), Weekend{});
}

// The bits of a month and the counts of a span are what a look at every day finds, for every
// weekend, from every day of the week, over spans of every length up to some weeks and far.
TEST(Weekend, CountsAgreeWithTheDaysOneByOne) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> anyDay(-400000, 3000000);
    std::uniform_int_distribution<std::int64_t> shortSpan(0, 60);
    std::uniform_int_distribution<std::int64_t> longSpan(0, 5000);
    for (const Weekend weekend : everyWeekend()) {
        SCOPED_TRACE(weekend.text());
        for (unsigned first = 0; first < 7; ++first) {
            const std::uint32_t bits = weekend.workWeekBits(first);
            for (unsigned i = 0; i < 32; ++i) {
                ASSERT_EQ((bits >> i & 1) != 0, !weekend.holds(weekday{(first + i) % 7}));
            }
        }
        for (int n = 0; n < 40; ++n) {
            const std::int64_t after = anyDay(random);
            for (const std::int64_t span : {shortSpan(random), longSpan(random)}) {
                ASSERT_EQ(weekend.workWeekDaysBetween(after, after + span),
                          countedDayByDay(weekend, after, after + span))
                    << after << " + " << span;
            }
        }
    }
}

}  // namespace
}  // namespace trellium
