/*
 * Builds the CSV text for a list of days off: the header line, then one line for each day whose
 * description passes isPlainDescription, while the other rows go to leftOut.
 */
#include "trellium/days_off/csv/rows_csv.h"

#include "trellium/days_off/csv/csv.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

std::optional<std::string> csvLineOf(const DayOff& dayOff) {
    if (!text::isPlainDescription(dayOff.description)) {
        return std::nullopt;
    }
    return csvLine(dayOff);
}

RowsCsv csvOf(const std::vector<DatedRow>& rows) {
    RowsCsv csv;
    csv.text = std::string(kCsvHeader) + "\n";
    for (const DatedRow& row : rows) {
        auto line = csvLineOf(row.dayOff);
        if (!line) {
            csv.leftOut.push_back(row);
            continue;
        }
        csv.text += *line;
        ++csv.written;
    }
    return csv;
}

RowsCsv csvOf(const std::vector<DayOff>& daysOff) {
    std::vector<DatedRow> rows;
    rows.reserve(daysOff.size());
    for (std::size_t i = 0; i < daysOff.size(); ++i) {
        // Plain days carry no row number, so they are numbered by place from 1, and leftOut can
        // still tell which was refused.
        rows.push_back({i + 1, daysOff[i]});
    }
    return csvOf(rows);
}

}  // namespace trellium::days_off
