/*
 * Turns options that CLI11 has already parsed into the values the days-off commands work with.
 * Options are looked up by name, and one that was not typed yields nullopt, false or an empty
 * list, not an error. Years that do not go together and unknown zones end in a UsageError.
 */
#include "days_off_arguments.h"

#include "arguments.h"
#include "calendar_files.h"
#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::workdays {

std::optional<std::string> typed(const CLI::App& command, const std::string& name) {
    // get_option throws for a name the command does not define, so ask only for options registered
    // on that command.
    const CLI::Option* option = command.get_option(name);
    if (option->count() == 0) {
        return std::nullopt;
    }
    return option->as<std::string>();
}

bool flagged(const CLI::App& command, const std::string& name) {
    return command.get_option(name)->count() > 0;
}

std::optional<Years> yearsArgument(const CLI::App& command) {
    const auto from = typed(command, "--from");
    const auto to = typed(command, "--to");
    if (!from && !to) {
        return std::nullopt;
    }
    // Exactly one of the two is typed here; with only --from 2024 the message names --to.
    if (!from || !to) {
        throw UsageError(std::string(from ? "--to" : "--from") +
                         " is missing: --from and --to go together");
    }
    const Years years{yearArgument("--from", *from), yearArgument("--to", *to)};
    // Equal years pass: --from 2025 --to 2025 covers one year.
    if (years.last < years.first) {
        throw UsageError("--to " + *to + " comes before --from " + *from);
    }
    return years;
}

std::optional<std::string> zoneArgument(const CLI::App& command) {
    const auto zone = typed(command, "--zone");
    // Without the module of days-off files the import that takes the zone fails before any zone
    // is used, saying why.
    std::string why;
    // With no zone typed, the module is not asked for at all.
    const CalendarFiles* files = zone ? calendarFiles(why) : nullptr;
    if (files != nullptr && !files->isTimeZoneName(*zone)) {
        throw UsageError("--zone: " + days_off::unknownZoneText(*zone));
    }
    return zone;
}

days_off::EventFilter eventFilterArgument(const CLI::App& command) {
    const auto all = [&command](const std::string& name) {
        const CLI::Option* option = command.get_option(name);
        return option->count() == 0 ? std::vector<std::string>()
                                    : option->as<std::vector<std::string>>();
    };
    return {.only = all("--only"), .skip = all("--skip")};
}

}  // namespace trellium::workdays
