/*
 * Checks the typed rules argument during command-line parsing and rewrites it in place, so the
 * command receives a path either way.
 */
#include "rules_argument.h"

#include <filesystem>
#include <system_error>

#include "arguments.h"
#include "trellium/days_off/rules/shipped_rules.h"

namespace trellium::workdays {

namespace {

std::string shippedNames() {
    return days_off::shippedRulesList(days_off::shippedRulesNames());
}

}  // namespace

CLI::Validator rulesArgument() {
    return CLI::Validator(
        [](std::string& typedRules) -> std::string {
            // With an error code passed, a path that cannot be examined does not throw out of the
            // parser.
            std::error_code ec;
            const auto status = std::filesystem::status(typedRules, ec);
            if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
                return {};
            }
            // The string is the parser's own value, so assigning to it changes what is stored; an
            // empty return accepts it, other text is the error shown.
            if (const auto shipped = days_off::shippedRulesFile(typedRules)) {
                typedRules = shipped->string();
                return {};
            }
            return "no file is named " + text::inQuotes(typedRules) +
                   ", nor any shipped rules (shipped: " + shippedNames() + ")";
        },
        "FILE|NAME");
}

std::string rulesArgumentHelp() {
    return "The rules file (one holiday a line), or the name of a shipped one: " + shippedNames();
}

}  // namespace trellium::workdays
