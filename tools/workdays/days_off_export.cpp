/*
 * Writes the days-off table as iCalendar text, to a file or to the tool's output. The table is
 * read first, then the calendar module is obtained, and only then are rows sorted out and
 * reported, so a failure in either leaves no messages about single rows. The whole text is built
 * in memory before any of it is written.
 */
#include "days_off_export.h"

#include <chrono>

#include "calendar_files.h"
#include "days_off_table.h"
#include "text_file.h"
#include "trellium/days_off/icalendar/icalendar.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

namespace {

struct ExportedRows {
    std::vector<DayOff> daysOff;
    bool leftOut = false;  // a row could not be exported as it is
};

// Rows left out for their year or description set leftOut; rows without a readable date are only
// counted and reported, and do not make the command fail.
ExportedRows rowsToExport(const days_off::TableRows& table, ConsoleHost& host) {
    days_off::DatedRows dated = days_off::datedRows(table.rows);
    ExportedRows exported;
    for (days_off::DatedRow& row : dated.rows) {
        if (row.dayOff.date.year() > days_off::kLastWrittenYear) {
            host.report("row " + std::to_string(row.position) + ": " + row.dayOff.date.isoText() +
                        " lies after " + std::to_string(days_off::kLastWrittenYear) +
                        ", the last year libical writes; left out");
            exported.leftOut = true;
            continue;
        }
        // Import refuses such a description, so the file would not read back as the table.
        if (!text::isPlainDescription(row.dayOff.description)) {
            host.report(notPlainDescription(row) + "; left out");
            exported.leftOut = true;
            continue;
        }
        // The move empties the row's day off, so it comes after the checks and messages that read
        // it.
        exported.daysOff.push_back(std::move(row.dayOff));
    }
    if (dated.undated > 0) {
        host.report(undatedRows(dated.undated, "exported"));
    }
    return exported;
}

}  // namespace

ExitStatus runExport(const ExportRequest& request, ConsoleHost& host, Output& out) {
    const auto table = readTable(host);
    if (!table) {
        return kFailed;
    }
    std::string why;
    const CalendarFiles* files = calendarFiles(why);
    if (files == nullptr) {
        host.report("the writer of iCalendar files: " + why + "; nothing exported");
        return kFailed;
    }
    const ExportedRows rows = rowsToExport(*table, host);
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string calendar = files->iCalendarOf(rows.daysOff, now);
    // A partial export is still written, but ends as kFailed.
    const ExitStatus status = rows.leftOut ? kFailed : kRan;
    // Here the output carries the calendar alone, with no count line mixed in.
    if (!request.path) {
        out.append(calendar);
        return status;
    }
    if (!replaceFile(*request.path, calendar, why)) {
        host.report(why + "; nothing exported");
        return kFailed;
    }
    // Counts only what was written: of 10 rows, one undated and one left out, it says 8.
    out.append(std::to_string(rows.daysOff.size()) + " days off exported to " + *request.path +
               "\n");
    return status;
}

}  // namespace trellium::workdays
