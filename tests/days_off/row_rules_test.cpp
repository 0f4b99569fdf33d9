// The rule for a day listed more than once: its first listing counts, the others are passed over.
#include "days_off/row_rules.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace trellium::days_off
