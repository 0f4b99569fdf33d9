// The options of the days-off commands as typed: the years of --from and --to, and options read
// by name from the command that was parsed.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "trellium/calendar/years.h"
#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::workdays {

// The text typed for an option or argument of the command; nullopt when it was not typed.
std::optional<std::string> typed(const CLI::App& command, const std::string& name);
// Whether a flag of the command was typed.
bool flagged(const CLI::App& command, const std::string& name);

// The years of --from and --to, which go together, each a four-digit year and the first not
// after the last; nullopt when neither is typed. A UsageError names what is wrong.
std::optional<Years> yearsArgument(const CLI::App& command);

// The zone of --zone, a name of the system's time-zone database ("Europe/Berlin"); nullopt when
// it is not typed. A UsageError names a zone the database does not have.
std::optional<std::string> zoneArgument(const CLI::App& command);

// The events that --only and --skip choose, each typed as often as it is wanted.
days_off::EventFilter eventFilterArgument(const CLI::App& command);

}  // namespace trellium::workdays
