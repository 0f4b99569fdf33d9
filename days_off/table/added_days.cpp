/*
 * Appends new days off to a copy of the table's rows, leaving the existing rows unchanged and in
 * front, even those whose date cannot be read.
 */
#include "trellium/days_off/table/added_days.h"

#include <set>

#include "trellium/days_off/table/row_rules.h"
#include "trellium/days_off/table/writer.h"

namespace trellium::days_off {

AddedDays withDaysAdded(const std::vector<StoredRow>& rows, const std::vector<DayOff>& daysOff) {
    AddedDays result;
    result.rows = rows;
    std::set<Date> listed;
    for (const StoredRow& row : rows) {
        if (const auto day = dayOfStoredDate(row.date)) {
            listed.insert(*day);
        }
    }
    std::vector<DayOff> added;
    for (const DayOff& dayOff : daysOff) {
        // The set grows as days are accepted, so a date given twice but absent from the table
        // counts once as added and once as listedAlready.
        if (!listed.insert(dayOff.date).second) {
            ++result.listedAlready;
            continue;
        }
        added.push_back(dayOff);
    }
    const std::vector<StoredRow> addedRows = rowsOf(added);
    result.rows.insert(result.rows.end(), addedRows.begin(), addedRows.end());
    result.added = added.size();
    return result;
}

}  // namespace trellium::days_off
