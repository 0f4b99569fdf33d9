#include "tools/workdays/days_off_report.h"

#include <algorithm>
#include <iterator>

#include "days_off/date_order.h"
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

ExitStatus runList(const ListRequest& request, ConsoleHost& host, Output& out) {
    const auto table = readTable(host);
    if (!table) {
        return kFailed;
    }
    const days_off::DatedRows dated = days_off::datedRows(table->rows);
    std::vector<days_off::DatedRow> listed;
    std::copy_if(dated.rows.begin(), dated.rows.end(), std::back_inserter(listed),
                 [&request](const days_off::DatedRow& row) {
                     return !request.year || row.dayOff.date.year() == *request.year;
                 });
    ExitStatus status = kRan;
    if (request.csv) {
        // Import takes back only plain descriptions; a row it would refuse is not written as if
        // it were good.
        const days_off::RowsCsv csv = days_off::csvOf(listed);
        for (const days_off::DatedRow& row : csv.leftOut) {
            host.report(notPlainDescription(row) +
                        ", so it cannot be written to CSV as it is; left out");
            status = kFailed;
        }
        out.append(csv.text);
    } else {
        out.append(listingOf(listed));
    }
    if (dated.undated > 0) {
        host.report(undatedRows(dated.undated, "listed"));
    }
    return status;
}

ExitStatus runCheck(ConsoleHost& host, Output& out) {
    const auto table = readTable(host);
    if (!table) {
        return kFailed;
    }
    const std::vector<days_off::Finding> findings = days_off::findingsOf(table->rows);
    std::string text;
    for (const days_off::Finding& finding : findings) {
        text += "row " + std::to_string(finding.row) + ": " +
                days_off::escapeControls(finding.text) + "\n";
    }
    text += std::to_string(table->rows.size()) + " rows, " +
            (findings.empty() ? std::string("nothing to look at")
                              : std::to_string(findings.size()) + " to look at") +
            "\n";
    out.append(text);
    return kRan;
}

}  // namespace trellium::workdays
