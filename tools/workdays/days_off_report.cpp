#include "days_off_report.h"

#include <algorithm>

#include "days_off_table.h"
#include "trellium/days_off/csv/csv.h"
#include "trellium/days_off/csv/rows_csv.h"
#include "trellium/days_off/table/integrity_check.h"
#include "trellium/days_off/table/rows_in_date_order.h"
#include "trellium/days_off/table/stored_rows.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

namespace {

// A row on its line: the date, padded to a column, its weekday and its description.
void appendListed(const DayOff& dayOff, std::string& text) {
    const std::size_t start = text.size();
    text += dayOff.date.text();
    text.resize(std::max(text.size(), start + 10), ' ');
    text += "  ";
    text += dayOff.date.dow();
    if (!dayOff.description.empty()) {
        text += "  ";
        text::appendEscaped(text, dayOff.description);
    }
    text += '\n';
}

// "weekend: Friday Saturday", the line that says the weekend of a table whose weekend is not
// Saturday and Sunday, under which its rows are read; nothing for that weekend.
std::string weekendLine(Weekend weekend) {
    return weekend == Weekend{} ? std::string() : "weekend: " + weekend.text() + "\n";
}

}  // namespace

// The rows are handed over in date order as they are read, a span of months at a time, and each
// is written at once: however long the table, what is held stays bounded.
ExitStatus runList(const ListRequest& request, ConsoleHost& host, Output& out) {
    const Date first = request.year ? Date::fromParts(1, 1, *request.year) : Date::earliest();
    const Date last = request.year ? Date::fromParts(12, 31, *request.year) : Date::latest();
    ExitStatus status = kRan;
    std::string line;
    if (!request.csv) {
        // The rows on the weekend's days are listed, and count nothing: the weekend comes first.
        std::string why;
        const std::optional<Weekend> weekend = days_off::readTableWeekend({}, why);
        if (!weekend) {
            host.report(cannotReadTable(why));
            return kFailed;
        }
        line = weekendLine(*weekend);
    }
    // The CSV header once the table is open and read, or before its first row.
    bool headed = !request.csv;
    const auto head = [&] {
        if (!headed) {
            out.append(std::string(days_off::kCsvHeader) + "\n");
            headed = true;
        }
    };
    out.append(line);
    const auto take = [&](const days_off::DatedRow& row) {
        head();
        line.clear();
        if (!request.csv) {
            appendListed(row.dayOff, line);
        } else if (auto csv = days_off::csvLineOf(row.dayOff)) {
            line = std::move(*csv);
        } else {
            // Import takes back only plain descriptions; a row it would refuse is not written as
            // if it were good.
            host.report(notPlainDescription(row) +
                        ", so it cannot be written to CSV as it is; left out");
            status = kFailed;
        }
        out.append(line);
    };
    const days_off::DateOrderRead read = days_off::eachRowInDateOrder({}, first, last, take);
    if (!read.read) {
        host.report(cannotReadTable(read.why));
        return kFailed;
    }
    head();
    if (read.undated > 0) {
        host.report(undatedRows(read.undated, "listed"));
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
        out.append(damaged + text::escapeControls(problem) + "\n");
    }
    if (integrity->more) {
        out.append(damaged + "and more that SQLite's integrity check found\n");
    }
    std::optional<days_off::RowFindings> findings;
    const auto begin = [&](Weekend weekend) {
        findings.emplace(weekend);
        out.append(weekendLine(weekend));
    };
    std::size_t rows = 0;
    std::size_t found = 0;
    const auto take = [&](days_off::StoredRow& row) {
        ++rows;
        if (const auto finding = findings->next(row)) {
            ++found;
            out.append("row " + std::to_string(finding->row) + ": " +
                       text::escapeControls(finding->text) + "\n");
        }
    };
    if (!days_off::eachStoredRow({}, begin, take, why)) {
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
