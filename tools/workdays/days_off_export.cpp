#include "days_off_export.h"

#include <algorithm>
#include <chrono>

#include "days_off/icalendar.h"
#include "days_off/row_rules.h"
#include "days_off/schema.h"
#include "days_off/stored_rows.h"
#include "days_off/text.h"
#include "text_file.h"

namespace trellium::workdays {

namespace {

struct ExportedRows {
    std::vector<DayOff> daysOff;
    bool leftOut = false;  // a row could not be exported as it is
};

ExportedRows rowsToExport(const days_off::TableRows& table, ConsoleHost& host) {
    struct Listed {
        std::size_t position;
        DayOff dayOff;
    };
    std::vector<Listed> listed;
    std::size_t unreadable = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const days_off::StoredRow& row = table.rows[i];
        if (const auto day = days_off::dayOfStoredDate(row.date)) {
            listed.push_back({i + 1, {*day, row.description.value_or(std::string())}});
        } else {
            ++unreadable;
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.dayOff.date < b.dayOff.date;
    });
    ExportedRows exported;
    for (Listed& row : listed) {
        if (row.dayOff.date.year() > days_off::kLastWrittenYear) {
            host.report("row " + std::to_string(row.position) + ": " + row.dayOff.date.isoText() +
                        " lies after " + std::to_string(days_off::kLastWrittenYear) +
                        ", the last year libical writes; left out");
            exported.leftOut = true;
            continue;
        }
        // Import refuses such a description, so the file would not read back as the table.
        if (!days_off::isPlainDescription(row.dayOff.description)) {
            host.report("row " + std::to_string(row.position) + ": the description of " +
                        row.dayOff.date.isoText() + " (" +
                        days_off::escapeControls(row.dayOff.description) +
                        ") holds a control character or is not UTF-8 text; left out");
            exported.leftOut = true;
            continue;
        }
        exported.daysOff.push_back(std::move(row.dayOff));
    }
    if (unreadable > 0) {
        host.report(std::to_string(unreadable) +
                    " rows have no date the library reads and are not exported; workdays "
                    "days-off check shows them");
    }
    return exported;
}

}  // namespace

ExitStatus runExport(const ExportRequest& request, ConsoleHost& host, Output& out) {
    std::string why;
    const auto table = days_off::readStoredRows({}, why);
    if (!table) {
        host.report(std::string("cannot read the days-off table ") + days_off::kFileName + ": " +
                    why);
        return kFailed;
    }
    const ExportedRows rows = rowsToExport(*table, host);
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string calendar = days_off::iCalendarOf(rows.daysOff, now);
    const ExitStatus status = rows.leftOut ? kFailed : kRan;
    if (!request.path) {
        out.append(calendar);
        return status;
    }
    if (!replaceFile(*request.path, calendar, why)) {
        host.report(why + "; nothing exported");
        return kFailed;
    }
    out.append(std::to_string(rows.daysOff.size()) + " days off exported to " + *request.path +
               "\n");
    return status;
}

}  // namespace trellium::workdays
