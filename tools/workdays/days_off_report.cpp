#include "days_off_report.h"

#include <algorithm>

#include "days_off/csv.h"
#include "days_off/row_rules.h"
#include "days_off/schema.h"
#include "days_off/stored_rows.h"
#include "days_off/text.h"

namespace trellium::workdays {

namespace {

std::optional<days_off::TableRows> readRows(ConsoleHost& host) {
    std::string why;
    auto table = days_off::readStoredRows({}, why);
    if (!table) {
        host.report(std::string("cannot read the days-off table ") + days_off::kFileName + ": " +
                    why);
    }
    return table;
}

// A row whose date the library reads, with its position for the messages.
struct ListedRow {
    std::size_t position;
    Date date;
    std::string description;
};

}  // namespace

ExitStatus runList(const ListRequest& request, ConsoleHost& host, Output& out) {
    const auto table = readRows(host);
    if (!table) {
        return kFailed;
    }
    std::vector<ListedRow> rows;
    std::size_t unreadable = 0;
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const days_off::StoredRow& row = table->rows[i];
        const auto day = days_off::dayOfStoredDate(row.date);
        if (!day) {
            ++unreadable;
        } else if (!request.year || day->year() == *request.year) {
            rows.push_back({i + 1, *day, row.description.value_or(std::string())});
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ListedRow& a, const ListedRow& b) { return a.date < b.date; });

    ExitStatus status = kRan;
    std::string text = request.csv ? std::string(days_off::kCsvHeader) + "\n" : std::string();
    for (const ListedRow& row : rows) {
        if (request.csv) {
            // Import takes back only plain descriptions; a row it would refuse is not written
            // as if it were good.
            if (!days_off::isPlainDescription(row.description)) {
                host.report("row " + std::to_string(row.position) + ": the description of " +
                            row.date.isoText() + " (" + days_off::escapeControls(row.description) +
                            ") holds a control character or is not UTF-8 text, so it cannot be "
                            "written to CSV as it is; left out");
                status = kFailed;
                continue;
            }
            text += days_off::csvLine({row.date, row.description});
            continue;
        }
        std::string date = row.date.text();
        date.resize(std::max<std::size_t>(date.size(), 10), ' ');
        text += date + "  " + std::string(row.date.dow());
        if (!row.description.empty()) {
            text += "  " + days_off::escapeControls(row.description);
        }
        text += "\n";
    }
    out.append(text);
    if (unreadable > 0) {
        host.report(std::to_string(unreadable) +
                    " rows have no date the library reads and are not listed; workdays days-off "
                    "check shows them");
    }
    return status;
}

ExitStatus runCheck(ConsoleHost& host, Output& out) {
    const auto table = readRows(host);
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
