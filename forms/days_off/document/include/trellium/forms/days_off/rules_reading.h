// Holiday rules as the Days-Off form makes days off from them: the shipped rules files, offered
// by their bare names, or a rules file chosen from disk, read whole (days_off/holiday_rules.h).
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/calendar/years.h"
#include "trellium/days_off/rules/holiday_rules.h"
#include "trellium/days_off/rules/shipped_rules.h"

namespace trellium::forms {

// A rules file to choose: a shipped one by its bare name ("us-federal"), a file from disk by its
// file name ("office.rules").
struct RulesChoice {
    QString name;
    QString path;
};

// The shipped rules files in folder, in alphabetical order of their names.
std::vector<RulesChoice> shippedRulesChoices(
    const std::filesystem::path& folder = days_off::shippedRulesFolder());

// A rules file chosen from disk: named by its file name.
RulesChoice rulesFileChoice(const QString& path);

struct RulesReading {
    // Why the file cannot be read at all ("office.rules cannot be read: ..."); "" when it can.
    QString failure;
    // The lines that are no rule, as "line 5: ..."; with any, the file gives no days off.
    QStringList badLines;
    std::vector<days_off::HolidayRule> rules;
    // The weekend the file declares, if it does.
    std::optional<Weekend> weekend;

    bool ok() const { return failure.isEmpty() && badLines.isEmpty(); }
    // The days off the rules give in the years, in date order, each date once, under the weekend
    // the file declares, else the table's; none when the file could not be read whole.
    std::vector<DayOff> daysOffIn(const Years& years, Weekend tableWeekend) const;
};

RulesReading readRules(const RulesChoice& choice);

}  // namespace trellium::forms
