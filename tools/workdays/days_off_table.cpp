#include "tools/workdays/days_off_table.h"

#include <algorithm>

#include "days_off/row_rules.h"
#include "days_off/schema.h"
#include "days_off/text.h"

namespace trellium::workdays {

std::optional<days_off::TableRows> readTable(ConsoleHost& host, std::string_view consequence) {
    std::string why;
    auto table = days_off::readStoredRows({}, why);
    if (!table) {
        host.report(cannotReadTable(why) + std::string(consequence));
    }
    return table;
}

std::string cannotReadTable(std::string_view why) {
    return std::string("cannot read the days-off table ") + days_off::kFileName + ": " +
           std::string(why);
}

DatedRows rowsInDateOrder(const days_off::TableRows& table) {
    DatedRows dated;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        days_off::StoredRow row = table.rows[i];
        addDatedRow(dated, i + 1, row);
    }
    putInDateOrder(dated);
    return dated;
}

void addDatedRow(DatedRows& dated, std::size_t position, days_off::StoredRow& row) {
    if (const auto day = days_off::dayOfStoredDate(row.date)) {
        dated.rows.push_back(
            {position, {*day, std::move(row.description).value_or(std::string())}});
    } else {
        ++dated.undated;
    }
}

void putInDateOrder(DatedRows& dated) {
    std::stable_sort(
        dated.rows.begin(), dated.rows.end(),
        [](const DatedRow& a, const DatedRow& b) { return a.dayOff.date < b.dayOff.date; });
}

std::string notPlainDescription(const DatedRow& row) {
    return "row " + std::to_string(row.position) + ": the description of " +
           row.dayOff.date.isoText() + " (" + days_off::escapeControls(row.dayOff.description) +
           ") holds a control character or is not UTF-8 text";
}

std::string undatedRows(std::size_t count, std::string_view leftOut) {
    return std::to_string(count) + " rows have no date the library reads and are not " +
           std::string(leftOut) + "; workdays days-off check shows them";
}

}  // namespace trellium::workdays
