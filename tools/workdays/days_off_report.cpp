#include "tools/workdays/days_off_report.h"

#include <algorithm>

#include "days_off/date_order.h"
#include "days_off/integrity_check.h"
#include "days_off/rows_csv.h"
#include "days_off/stored_rows.h"
#include "days_off/text.h"
#include "tools/workdays/days_off_table.h"

namespace trellium::workdays {

namespace {

// The rows one a line: the date, padded to a column, its weekday and its description.
std::string listingOf(const std::vector<days_off::DatedRow>& rows) {
    std::string text;
    for (const days_off::DatedRow& row : rows) {
        const DayOff& dayOff = row.dayOff;
        std::string date = dayOff.date.text();
        date.resize(std::max<std::size_t>(date.size(), 10), ' ');
        text += date + "  " + std::string(dayOff.date.dow());
        if (!dayOff.description.empty()) {
            text += "  " + days_off::escapeControls(dayOff.description);
        }
        text += "\n";
    }
    return text;
}

}  // namespace

// The rows are read one at a time, and only those of the year asked for are kept.
ExitStatus runList(const ListRequest& request, ConsoleHost& host, Output& out) {
    days_off::DatedRowsBuilder builder;
    std::string why;
    const auto take = [&](days_off::StoredRow& row) {
        const auto day = days_off::dayOfStoredDate(row.date);
        if (day && request.year && day->year() != *request.year) {
            builder.skip();
        } else {
            builder.add(row);
        }
    };
    if (!days_off::eachStoredRow({}, take, why)) {
        host.report(cannotReadTable(why));
        return kFailed;
    }
    const days_off::DatedRows dated = std::move(builder).finish();
    ExitStatus status = kRan;
    if (request.csv) {
        // Import takes back only plain descriptions; a row it would refuse is not written as if
        // it were good.
        const days_off::RowsCsv csv = days_off::csvOf(dated.rows);
        for (const days_off::DatedRow& row : csv.leftOut) {
            host.report(notPlainDescription(row) +
                        ", so it cannot be written to CSV as it is; left out");
            status = kFailed;
        }
        out.append(csv.text);
    } else {
        out.append(listingOf(dated.rows));
    }
    if (dated.undated > 0) {
        host.report(undatedRows(dated.undated, "listed"));
    }
    return status;
}

// The file's integrity first: damage that SQLite finds may also keep the rows from being read.
// The rows are read one at a time, and each finding is written as it is found.
ExitStatus runCheck(ConsoleHost& host, Output& out) {
    std::string why;
    const auto integrity = days_off::checkIntegrity(days_off::kFileName, why);
    if (!integrity) {
        host.report(cannotReadTable(why));
        return kFailed;
    }
    const std::string damaged = std::string(days_off::kFileName) + " is damaged: ";
    for (const std::string& problem : integrity->problems) {
        out.append(damaged + days_off::escapeControls(problem) + "\n");
    }
    if (integrity->more) {
        out.append(damaged + "and more that SQLite's integrity check found\n");
    }
    days_off::RowFindings findings;
    std::size_t rows = 0;
    std::size_t found = 0;
    const auto take = [&](days_off::StoredRow& row) {
        ++rows;
        if (const auto finding = findings.next(row)) {
            ++found;
            out.append("row " + std::to_string(finding->row) + ": " +
                       days_off::escapeControls(finding->text) + "\n");
        }
    };
    if (!days_off::eachStoredRow({}, take, why)) {
        host.report(cannotReadTable(why));
        return kFailed;
    }
    const bool sound = integrity->problems.empty();
    out.append(
        std::to_string(rows) + " rows, " +
        (found == 0 ? std::string("nothing to look at") : std::to_string(found) + " to look at") +
        (sound ? "" : ", and the file is damaged") + "\n");
    return sound ? kRan : kFailed;
}

}  // namespace trellium::workdays
