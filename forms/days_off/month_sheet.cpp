/*
 * Builds a month's sheet day by day from the library's answers; a blank first day or a negative
 * result from either library call gives no sheet rather than a partial one.
 */
#include "trellium/forms/days_off/month_sheet.h"

namespace trellium::forms {

std::optional<MonthSheet> sheetOf(Library& library, MonthOfYear month) {
    const Date first = Date::fromParts(month.month, 1, month.year);
    if (first.isBlank()) {
        return std::nullopt;
    }
    MonthSheet sheet{month, {}, 0};
    for (SmallInt day = 1; day <= first.daysInMonth(); ++day) {
        SheetDay entry{first + (day - 1), 0, {}};
        if (library.CalcWorkDayNum(entry.date, entry.workDayNumber, entry.kind) < 0) {
            return std::nullopt;
        }
        // Only work days keep a number; other kinds carry 0, whatever the call filled in.
        if (entry.kind != kWorkDay) {
            entry.workDayNumber = 0;
        }
        sheet.days.push_back(std::move(entry));
    }
    sheet.workDays = library.CountWorkDaysInMonth(first);
    if (sheet.workDays < 0) {
        return std::nullopt;
    }
    return sheet;
}

}  // namespace trellium::forms
