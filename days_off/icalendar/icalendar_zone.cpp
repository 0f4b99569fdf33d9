/*
 * Turns zone names from several sources into libical zones. Every candidate name goes through
 * zoneNamed, which checks its form and its file before libical is asked for it. The machine's zone
 * is looked for in the environment and then in two system files, and calendarZone falls back on it
 * when neither name it was handed resolves.
 */
#include "icalendar_zone.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

// Where libical finds the database (Debian's tzdata).
constexpr std::string_view kZoneFolder = "/usr/share/zoneinfo/";
// libical's own prefix of the TZIDs of the zones it builds from the database.
constexpr std::string_view kLibicalPrefix = "/freeassociation.sourceforge.net/";

bool isPlainZoneName(std::string_view name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    // Each round checks one part between slashes: "Europe/Berlin" gives "Europe", then "Berlin"
    // from position 7. A leading, trailing or doubled slash gives an empty part and fails.
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash - start);
        const bool plain = !part.empty() && part != "." && part != ".." &&
                           std::all_of(part.begin(), part.end(), [](unsigned char c) {
                               return std::isalnum(c) != 0 || c == '_' || c == '+' || c == '-';
                           });
        if (!plain) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

// The name after the database's folder in a path or a link: "Europe/Berlin" of
// "/usr/share/zoneinfo/Europe/Berlin" or "../usr/share/zoneinfo/Europe/Berlin".
std::string_view afterZoneFolder(std::string_view path) {
    constexpr std::string_view kMark = "zoneinfo/";
    // A path without the mark comes back whole, so a plain "Europe/Berlin" passes unchanged. The
    // result is a view into the argument and lives no longer than it.
    const std::size_t at = path.rfind(kMark);
    return at == std::string_view::npos ? path : path.substr(at + kMark.size());
}

std::optional<std::string> linkedZone() {
    std::array<char, 4096> target{};
    // readlink writes no closing NUL, so the text is taken by the length n; -1, as when the path
    // is no link, gives no name.
    const ssize_t n = ::readlink("/etc/localtime", target.data(), target.size() - 1);
    if (n <= 0) {
        return std::nullopt;
    }
    return std::string(
        afterZoneFolder(std::string_view(target.data(), static_cast<std::size_t>(n))));
}

std::optional<std::string> zoneOfTimezoneFile() {
    std::ifstream file("/etc/timezone");
    std::string line;
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    return line;
}

}  // namespace

icaltimezone* zoneNamed(std::string_view name) {
    // With the prefix left on, its leading slash would make the first part empty and the name
    // would be refused.
    if (name.starts_with(kLibicalPrefix)) {
        name.remove_prefix(kLibicalPrefix.size());
    }
    // UTC is answered before the file check, so it needs no file in the database.
    if (name == "UTC" || name == "Etc/UTC") {
        return icaltimezone_get_utc_timezone();
    }
    if (!isPlainZoneName(name)) {
        return nullptr;
    }
    const std::string location(name);
    struct stat st {};
    // stat follows links, so a link to a regular file counts as one, while a folder such as
    // "Europe" is refused though its name is plain.
    if (::stat((std::string(kZoneFolder) + location).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return nullptr;
    }
    return icaltimezone_get_builtin_timezone(location.c_str());
}

bool isTimeZoneName(std::string_view name) {
    return zoneNamed(name) != nullptr;
}

std::vector<std::string> timeZoneNames() {
    std::vector<std::string> names{"UTC"};
    if (icalarray* zones = icaltimezone_get_builtin_timezones()) {
        for (std::size_t i = 0; i < zones->num_elements; ++i) {
            auto* zone = static_cast<icaltimezone*>(icalarray_element_at(zones, i));
            const char* location = icaltimezone_get_location(zone);
            if (location != nullptr && zoneNamed(location) != nullptr) {
                names.emplace_back(location);
            }
        }
    }
    // unique removes only neighbours that are equal, so the sort must come first; it drops a
    // second "UTC" if the database lists one.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string machineZoneName() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string_view name = tz;
        if (name.front() == ':') {
            name.remove_prefix(1);
        }
        // TZ may hold ":Europe/Berlin" or a full path. A rule such as "CET-1CEST,M3.5.0" fails on
        // its comma, and the system files are tried next.
        name = afterZoneFolder(name);
        if (zoneNamed(name) != nullptr) {
            return std::string(name);
        }
    }
    for (const auto& name : {linkedZone(), zoneOfTimezoneFile()}) {
        if (name && zoneNamed(*name) != nullptr) {
            return *name;
        }
    }
    return "UTC";
}

ChosenZone calendarZone(const std::optional<std::string>& given,
                        const std::optional<std::string>& ofCalendar) {
    // A name that does not resolve is passed over without an error; the ZoneSource returned tells
    // which source was used in the end.
    if (given) {
        if (icaltimezone* zone = zoneNamed(*given)) {
            return {{*given, ZoneSource::kGiven}, zone};
        }
    }
    if (ofCalendar) {
        if (icaltimezone* zone = zoneNamed(*ofCalendar)) {
            return {{*ofCalendar, ZoneSource::kCalendar}, zone};
        }
    }
    const std::string name = machineZoneName();
    return {{name, ZoneSource::kMachine}, zoneNamed(name)};
}

}  // namespace trellium::days_off
