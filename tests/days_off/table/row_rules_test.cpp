// The rule for a day listed more than once: its first listing counts, the others are passed over;
// and the listed weekdays looked up and counted as a walk through them all would find them.
#include "trellium/days_off/table/row_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace trellium::days_off {
namespace {

// A day, and which of its listings this is.
using Listing = std::pair<int, const char*>;

TEST(RowRules, OfADayListedMoreThanOnceTheFirstListingIsKept) {
    const auto dayOf = [](const Listing& listing) { return listing.first; };
    const std::vector<std::pair<std::vector<Listing>, std::vector<Listing>>> cases{
        {{}, {}},
        {{{3, "c"}}, {{3, "c"}}},
        {{{3, "c"}, {1, "a"}, {3, "c again"}, {2, "b"}, {1, "a again"}, {3, "c a third time"}},
         {{1, "a"}, {2, "b"}, {3, "c"}}},
        {{{5, "e"}, {5, "e again"}, {5, "e a third time"}}, {{5, "e"}}},
    };
    for (auto [listings, kept] : cases) {
        const std::size_t count = listings.size();
        keepFirstOfEachDay(listings, dayOf);
        EXPECT_EQ(listings, kept) << count << " listings";
    }
}

// Listed weekdays in clusters far apart and alone, at the first and last days a date names, on
// the edges of runs of 32 days: every lookup and count, from every day around them, is the one a
// walk through the sorted days gives.
TEST(ListedDaysLookups, AreThoseOfAWalkThroughTheDays) {
    std::mt19937 random(1995);
    std::vector<LongInt> weekdays;
    ListedDays days(Weekend{});
    const auto list = [&](Date day) {
        days.add(day, "kind " + day.isoText());
        if (!Weekend{}.holds(day)) {
            weekdays.push_back(day.serial());
        }
    };
    const Date first = Date::earliest();
    const Date last = Date::latest();
    list(first);
    list(last);
    for (const Date cluster : {first, Date::fromParts(5, 1, 1995), last - 400}) {
        std::uniform_int_distribution<int> within(0, 300);
        for (int i = 0; i < 120; ++i) {
            list(cluster + within(random));
        }
    }
    for (LongInt offset : {31, 32, 33, 63, 64, 95}) {
        list(Date::fromParts(1, 2, 1995) + offset);
    }
    days.finish();
    std::sort(weekdays.begin(), weekdays.end());
    weekdays.erase(std::unique(weekdays.begin(), weekdays.end()), weekdays.end());
    ASSERT_EQ(days.size(), weekdays.size());

    const auto walkedFrom = [&](LongInt serial) {
        return static_cast<std::size_t>(std::lower_bound(weekdays.begin(), weekdays.end(), serial) -
                                        weekdays.begin());
    };
    std::vector<LongInt> asked{first.serial() - 5, last.serial() + 5};
    for (const LongInt day : weekdays) {
        for (LongInt near = -33; near <= 33; ++near) {
            asked.push_back(day + near);
        }
    }
    for (const LongInt serial : asked) {
        ASSERT_EQ(days.firstFrom(serial), walkedFrom(serial)) << serial;
        const Date date = Date::fromSerial(serial);
        const bool listed = std::binary_search(weekdays.begin(), weekdays.end(), serial);
        ASSERT_EQ(days.kindOf(date) != nullptr, listed && !date.isBlank()) << serial;
        if (listed) {
            EXPECT_EQ(*days.kindOf(date), "kind " + date.isoText());
        }
    }
    std::uniform_int_distribution<std::size_t> pick(0, asked.size() - 1);
    for (int i = 0; i < 20000; ++i) {
        auto [after, upTo] = std::minmax(asked[pick(random)], asked[pick(random)]);
        const auto walked = static_cast<std::int64_t>(walkedFrom(upTo + 1) - walkedFrom(after + 1));
        ASSERT_EQ(days.countBetween(after, upTo), walked) << after << " to " << upTo;
    }
}

}  // namespace
}  // namespace trellium::days_off
