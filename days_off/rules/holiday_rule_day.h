// One day of a holiday rule, read from its words: "December 25", "last Monday of May", "Friday on
// or after June 19", "Orthodox Easter + 1", "March (20 + year / 4)". The rules reader reads the
// day of a rule, and both ends of a span, this way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "trellium/days_off/rules/holiday_rules.h"

namespace trellium::days_off {

// Reads the words into `day`. False when they name no day, with `why` naming the word that is
// wrong: "\"Mondy\": no weekday is named so (Monday to Sunday)".
bool readRuleDay(const std::vector<std::string_view>& words, RuleDay& day, std::string& why);

// What is wrong with the days a formula gives in the years: "" when each year gives a day of its
// month; otherwise the first year that does not, as "the formula gives March 41 in 2150 ...".
std::string formulaFault(const RuleDay& day, const Years& years);

}  // namespace trellium::days_off
