// The RULES argument of workdays days-off generate: a holiday rules file, or the bare name of one
// that comes with the program ("us-federal", days_off/shipped_rules.h).
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace trellium::workdays {

// Turns the typed RULES into the file to read: a path that names a file (not a folder) stays as
// typed, so a file of the working directory wins over a shipped one of the same name; a shipped
// rules name becomes its file. Anything else is refused, with the message naming the shipped rules.
CLI::Validator rulesArgument();

// The help for RULES, listing the names of the shipped rules.
std::string rulesArgumentHelp();

}  // namespace trellium::workdays
