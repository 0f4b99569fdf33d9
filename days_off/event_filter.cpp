/*
 * Decides whether a calendar event is taken, by looking for the filter's texts in its summary,
 * description and categories.
 */
#include <algorithm>

#include "days_off/case_blind.h"
#include "days_off/icalendar.h"

namespace trellium::days_off {

namespace {

bool matches(const CalendarEvent& event, std::string_view text) {
    return holdsInAnyCase(event.summary, text) || holdsInAnyCase(event.description, text) ||
           std::any_of(event.categories.begin(), event.categories.end(),
                       [text](const std::string& c) { return holdsInAnyCase(c, text); });
}

}  // namespace

bool EventFilter::takes(const CalendarEvent& event) const {
    const auto matchesAny = [&event](const std::vector<std::string>& texts) {
        return std::any_of(texts.begin(), texts.end(),
                           [&event](const std::string& t) { return matches(event, t); });
    };
    // A match in skip wins over one in only: with only "holiday" and skip "school", "School
    // holiday" is left out.
    return (only.empty() || matchesAny(only)) && !matchesAny(skip);
}

}  // namespace trellium::days_off
