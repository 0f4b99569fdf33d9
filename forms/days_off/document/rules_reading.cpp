/*
 * Lists the shipped rules to choose from and reads a chosen file into a RulesReading, which ends
 * up with a failure, a list of bad lines, or the rules and their weekend; daysOffIn then works out
 * the days off from it.
 */
#include "trellium/forms/days_off/rules_reading.h"

#include <QFileInfo>

#include "trellium/forms/days_off/days_off_files.h"
#include "trellium/gui/utf8_text.h"

namespace trellium::forms {

std::vector<RulesChoice> shippedRulesChoices(const std::filesystem::path& folder) {
    std::vector<RulesChoice> choices;
    for (const std::string& name : days_off::shippedRulesNames(folder)) {
        // A name that has no file is left out of the choices.
        if (const auto file = days_off::shippedRulesFile(name, folder)) {
            choices.push_back({gui::fromUtf8(name), QString::fromStdString(file->string())});
        }
    }
    return choices;
}

RulesChoice rulesFileChoice(const QString& path) {
    return {QFileInfo(path).fileName(), path};
}

RulesReading readRules(const RulesChoice& choice) {
    RulesReading reading;
    const FileBytes file = readWholeFile(choice.path);
    if (!file.failure.isEmpty()) {
        reading.failure = file.failure;
        return reading;
    }
    // The form gives days off for the years the table is kept for; a formula is checked for those.
    days_off::HolidayRules rules = days_off::readHolidayRules(
        textOf(file.bytes), Years{kFirstTableMonth.year, kLastTableMonth.year});
    reading.badLines = problemLines(rules.problems);
    // Rules are taken whole or not at all: a single bad line leaves the reading with its line list
    // and no rules.
    if (reading.badLines.isEmpty()) {
        reading.rules = std::move(rules.rules);
        reading.weekend = rules.weekend;
    }
    return reading;
}

std::vector<DayOff> RulesReading::daysOffIn(const Years& years, Weekend tableWeekend) const {
    // A weekend named by the rules goes before the table's own.
    return ok() ? days_off::daysOffOf(rules, years, weekend.value_or(tableWeekend))
                : std::vector<DayOff>{};
}

}  // namespace trellium::forms
