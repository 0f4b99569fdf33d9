/*
 * Finds the rules folder from the program's own path and looks up rules files there. Listing and
 * lookup put entries through the same isRulesFile test, so a listed name can also be looked up
 * while its file stays in place. File system errors become empty results, not exceptions.
 */
#include "trellium/days_off/rules/shipped_rules.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#ifndef TRELLIUM_RELATIVE_RULES_DIR
#define TRELLIUM_RELATIVE_RULES_DIR "../share/trellium/rules"
#endif

namespace trellium::days_off {

namespace {

namespace fs = std::filesystem;

// A bare name is a plain word, so that it names a file of the folder and nothing else.
bool isBareName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative char values.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
    });
}

bool isRulesFile(const fs::directory_entry& entry) {
    std::error_code ec;
    // A link to a regular file passes too, as is_regular_file follows links; an error counts as
    // false.
    return entry.is_regular_file(ec) && entry.path().extension() == kRulesExtension &&
           isBareName(entry.path().stem().string());
}

}  // namespace

fs::path shippedRulesFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        return {};
    }
    // With the default folder, /opt/t/bin/prog gives /opt/t/share/trellium/rules; the ".." is
    // resolved in the text alone.
    return (exe.parent_path() / TRELLIUM_RELATIVE_RULES_DIR).lexically_normal();
}

std::vector<std::string> shippedRulesNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (folder.empty()) {
        return names;
    }
    // An error while advancing ends the loop, and the names found so far are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (isRulesFile(*it)) {
            names.push_back(it->path().stem().string());
        }
    }
    // Directory order is unspecified, so the names are sorted.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<fs::path> shippedRulesFile(std::string_view name, const fs::path& folder) {
    if (folder.empty() || !isBareName(name)) {
        return std::nullopt;
    }
    std::error_code ec;
    const fs::directory_entry entry(folder / (std::string(name) + std::string(kRulesExtension)),
                                    ec);
    if (ec || !isRulesFile(entry)) {
        return std::nullopt;
    }
    return entry.path();
}

std::string shippedRulesList(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "none";
    }
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

}  // namespace trellium::days_off
