/*
 * Replaces the rows of the days-off table with the days off read from one CSV or iCalendar file.
 * Control runs straight down: the text is read, the reader and the table's weekend are fetched,
 * the text is parsed, and each ground for refusal is checked before the single call that writes. A
 * refused file therefore leaves the table as it was. What there is to say gathers in a summary,
 * put out once the outcome is known.
 */
#include "days_off_import.h"

#include "days_off_table.h"

#include "arguments.h"
#include "bad_lines.h"
#include "calendar_files.h"
#include "text_file.h"
#include "trellium/days_off/icalendar/import_file.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/days_off/table/stored_rows.h"
#include "trellium/days_off/table/writer.h"

namespace trellium::workdays {

ExitStatus runImport(const ImportRequest& request, ConsoleHost& host, Output& out) {
    std::string why;
    const auto text = readTextFile(request.path, why);
    if (!text) {
        host.report("cannot read " + request.path + ": " + why + "; nothing replaced");
        return kFailed;
    }
    // Fetched before the format of the file is known, so a CSV import also stops here when the
    // reader cannot be had.
    const CalendarFiles* files = calendarFiles(why);
    if (files == nullptr) {
        host.report("the reader of days-off files: " + why + "; nothing replaced");
        return kFailed;
    }
    // The days go under the weekend of the table they replace the rows of.
    const std::optional<Weekend> weekend = days_off::readTableWeekend({}, why);
    if (!weekend) {
        host.report(cannotReadTable(why) + "; nothing replaced");
        return kFailed;
    }
    const days_off::ImportFile read = files->readImportFile(*text, request.path,
                                                            {.years = request.years,
                                                             .zone = request.zone,
                                                             .filter = request.filter,
                                                             .weekend = *weekend});
    // Only the parsed result tells the format, so this check has to follow the parse. The message
    // names one option even when several were given: years come before the zone, and the zone
    // before the filter.
    if (!read.iCalendar && (request.years || request.zone || !request.filter.isEmpty())) {
        throw UsageError(std::string(request.years  ? "--from and --to choose the years"
                                     : request.zone ? "--zone chooses the zone"
                                                    : "--only and --skip choose the events") +
                         " of an iCalendar file, and " + request.path + " is CSV");
    }
    // Checked ahead of the bad lines: a file with both troubles gets this usage error alone, and
    // its other problems are not listed.
    if (read.endlessLine) {
        throw UsageError(request.path + ": the event on line " + std::to_string(*read.endlessLine) +
                         " repeats without end; give the years to import with --from YEAR "
                         "--to YEAR");
    }
    if (reportBadLines(read.problems, request.path, "nothing replaced", host)) {
        return kFailed;
    }
    std::string summary;
    for (const std::string& note : read.notes) {
        summary += request.path + ": " + note + "\n";
    }
    if (read.eventsLeftOut > 0) {
        summary += request.path + ": " + std::to_string(read.eventsLeftOut) + " of its " +
                   std::to_string(read.events.size()) +
                   " events are left out by --only and --skip\n";
    }
    // A good file without days off counts as a failure and does not empty the table. The summary
    // still goes out, since its notes or the count of filtered events may explain the result.
    if (read.daysOff.empty()) {
        out.append(summary);
        host.report(request.path +
                    (read.iCalendar ? " gives no weekday off" : " lists no days off") +
                    "; nothing replaced");
        return kFailed;
    }
    const std::vector<days_off::StoredRow> rows = days_off::rowsOf(read.daysOff);
    const days_off::WriteOutcome written = days_off::replaceRows(days_off::kFileName, rows);
    if (!written.ok()) {
        host.report(written.why + "; nothing replaced");
        return kFailed;
    }
    summary +=
        std::to_string(read.daysOff.size()) + " days off written to " + days_off::kFileName + "\n";
    // The rows written are the table's rows now: what the check would name is known already.
    if (const std::size_t findings = days_off::findingsOf(rows, *weekend).size(); findings > 0) {
        // Findings only add this line; the rows are written by now, and the command still ends
        // with kRan.
        summary += std::to_string(findings) +
                   " of the rows need a look: workdays days-off check lists them\n";
    }
    out.append(summary);
    return kRan;
}

}  // namespace trellium::workdays
