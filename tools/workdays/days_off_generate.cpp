#include "days_off_generate.h"

#include "bad_lines.h"
#include "days_off_table.h"
#include "text_file.h"
#include "trellium/days_off/csv/rows_csv.h"
#include "trellium/days_off/rules/holiday_rules.h"
#include "trellium/days_off/table/added_days.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/days_off/table/writer.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

namespace {

std::string yearsText(const Years& years) {
    return years.first == years.last
               ? "in " + std::to_string(years.first)
               : "from " + std::to_string(years.first) + " to " + std::to_string(years.last);
}

// The days off added to the rows there are, under the weekend the rules declare, which becomes the
// table's, or else under the table's own, which stays.
ExitStatus merge(const days_off::HolidayRules& rules, const Years& years, ConsoleHost& host,
                 Output& out) {
    const auto table = rowsThereNow(host, "; nothing written");
    if (!table) {
        return kFailed;
    }
    const Weekend weekend = rules.weekend.value_or(table->weekend);
    const std::vector<DayOff> daysOff = days_off::daysOffOf(rules.rules, years, weekend);
    const days_off::AddedDays added = days_off::withDaysAdded(table->rows, daysOff);
    const days_off::WriteOptions options{.expected = table->fingerprint};
    const days_off::WriteOutcome written =
        rules.weekend
            ? days_off::replaceTable(days_off::kFileName, added.rows, *rules.weekend, options)
            : days_off::replaceRows(days_off::kFileName, added.rows, options);
    if (written.status == days_off::WriteOutcome::Status::kChanged) {
        host.report(written.why + "; nothing written: run the command again");
        return kFailed;
    }
    if (!written.ok()) {
        host.report(written.why + "; nothing written");
        return kFailed;
    }
    out.append(std::to_string(added.added) + " days off added to " + days_off::kFileName + "; " +
               std::to_string(added.listedAlready) + " of the dates were listed already\n");
    return kRan;
}

// The days off as CSV. The rules file names its holidays in plain text, so every one of them is
// written; a name that CSV could not hold would be named and left out, and the command fail.
ExitStatus writeCsv(const std::vector<DayOff>& daysOff, ConsoleHost& host, Output& out) {
    const days_off::RowsCsv csv = days_off::csvOf(daysOff);
    for (const days_off::DatedRow& left : csv.leftOut) {
        host.report("the name " + text::inQuotes(text::escapeControls(left.dayOff.description)) +
                    " of " + left.dayOff.date.isoText() +
                    " holds a control character or is not UTF-8 text; left out");
    }
    out.append(csv.text);
    return csv.leftOut.empty() ? kRan : kFailed;
}

}  // namespace

ExitStatus runGenerate(const GenerateRequest& request, ConsoleHost& host, Output& out) {
    std::string why;
    const auto text = readTextFile(request.rulesPath, why);
    if (!text) {
        host.report("cannot read " + request.rulesPath + ": " + why + "; nothing written");
        return kFailed;
    }
    // A formula is checked for the years asked for, not every year it could hold for.
    const days_off::HolidayRules rules = days_off::readHolidayRules(*text, request.years);
    if (reportBadLines(rules.problems, request.rulesPath, "nothing written", host)) {
        return kFailed;
    }
    if (request.merge) {
        return merge(rules, request.years, host, out);
    }
    // Under the weekend the rules declare, or else the table's.
    std::optional<Weekend> weekend = rules.weekend;
    if (!weekend && !(weekend = days_off::readTableWeekend({}, why))) {
        host.report(cannotReadTable(why) + "; nothing written");
        return kFailed;
    }
    const std::vector<DayOff> daysOff = days_off::daysOffOf(rules.rules, request.years, *weekend);
    if (request.csv) {
        return writeCsv(daysOff, host, out);
    }
    if (daysOff.empty()) {
        host.report(request.rulesPath + " gives no weekday off " + yearsText(request.years) +
                    "; nothing written");
        return kFailed;
    }
    const days_off::WriteOutcome written =
        rules.weekend
            ? days_off::replaceTable(days_off::kFileName, days_off::rowsOf(daysOff), *rules.weekend)
            : days_off::replaceRows(days_off::kFileName, days_off::rowsOf(daysOff));
    if (!written.ok()) {
        host.report(written.why + "; nothing written");
        return kFailed;
    }
    out.append(std::to_string(daysOff.size()) + " days off written to " + days_off::kFileName +
               "\n");
    return kRan;
}

}  // namespace trellium::workdays
