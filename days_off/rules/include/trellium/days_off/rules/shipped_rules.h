// The holiday rules files that come with the programs, taken by their bare names: "us-federal" is
// the shipped file us-federal.rules.
//
// They live in the rules folder of the installation that the running program belongs to, found
// from the program's own location (bin/../share/trellium/rules), as the work-day library is found;
// a build tree keeps a copy of examples/rules at the same place beside its bin/. Never in the
// working directory, which may be a shared folder, and never at a path fixed when the program was
// built.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trellium::days_off {

// What a shipped rules file's name ends in.
inline constexpr std::string_view kRulesExtension = ".rules";

// The shipped rules folder of the running program's installation; empty when the program's own
// location cannot be read. The folder need not exist.
[[nodiscard]] std::filesystem::path shippedRulesFolder();

// The bare names of the rules files in folder, in alphabetical order ("company",
// "us-federal"); none when the folder is missing or cannot be read.
[[nodiscard]] std::vector<std::string> shippedRulesNames(
    const std::filesystem::path& folder = shippedRulesFolder());

// The rules file in folder that the bare name stands for, or nullopt when the name is no plain
// word (letters, digits, '-' and '_': it can never reach another folder) or no such file is there.
[[nodiscard]] std::optional<std::filesystem::path> shippedRulesFile(
    std::string_view name, const std::filesystem::path& folder = shippedRulesFolder());

// The names as a list for a message: "company, england-and-wales, us-federal", or "none" when
// there are none.
[[nodiscard]] std::string shippedRulesList(const std::vector<std::string>& names);

}  // namespace trellium::days_off
