#include "tools/workdays/days_off_report.h"

#include <algorithm>

#include "days_off/csv.h"
#include "days_off/stored_rows.h"
#include "days_off/text.h"
#include "tools/workdays/days_off_table.h"

namespace trellium::workdays {

ExitStatus runList(const ListRequest& request, ConsoleHost& host, Output& out) {
    const auto table = readTable(host);
    if (!table) {
        return kFailed;
    }
    const DatedRows dated = rowsInDateOrder(*table);
    ExitStatus status = kRan;
    std::string text = request.csv ? std::string(days_off::kCsvHeader) + "\n" : std::string();
    for (const DatedRow& row : dated.rows) {
        const DayOff& dayOff = row.dayOff;
        if (request.year && dayOff.date.year() != *request.year) {
            continue;
        }
        if (request.csv) {
            // Import takes back only plain descriptions; a row it would refuse is not written
            // as if it were good.
            if (!days_off::isPlainDescription(dayOff.description)) {
                host.report(notPlainDescription(row) +
                            ", so it cannot be written to CSV as it is; left out");
                status = kFailed;
                continue;
            }
            text += days_off::csvLine(dayOff);
            continue;
        }
        std::string date = dayOff.date.text();
        date.resize(std::max<std::size_t>(date.size(), 10), ' ');
        text += date + "  " + std::string(dayOff.date.dow());
        if (!dayOff.description.empty()) {
            text += "  " + days_off::escapeControls(dayOff.description);
        }
        text += "\n";
    }
    out.append(text);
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
