/*
 * Decides whether an event passes a filter of texts, each looked for in any case in the event's
 * summary, description and categories.
 */
#include <algorithm>

#include "trellium/days_off/icalendar/icalendar.h"
#include "trellium/text/case_blind.h"

namespace trellium::days_off {

namespace {

bool matches(const CalendarEvent& event, std::string_view text) {
    return text::holdsInAnyCase(event.summary, text) ||
           text::holdsInAnyCase(event.description, text) ||
           std::any_of(event.categories.begin(), event.categories.end(),
                       [text](const std::string& c) { return text::holdsInAnyCase(c, text); });
}

}  // namespace

bool EventFilter::takes(const CalendarEvent& event) const {
    const auto matchesAny = [&event](const std::vector<std::string>& texts) {
        return std::any_of(texts.begin(), texts.end(),
                           [&event](const std::string& t) { return matches(event, t); });
    };
    // An empty `only` admits every event, and `skip` wins: an event that matches texts in both
    // lists is left out.
    return (only.empty() || matchesAny(only)) && !matchesAny(skip);
}

}  // namespace trellium::days_off
