#include "month_sheet.h"

#include <array>

namespace trellium::forms {

std::optional<MonthSheet> sheetOf(Library& library, MonthOfYear month) {
    const Date first = buildDate(month.month, 1, month.year);
    if (first.isBlank()) {
        return std::nullopt;
    }
    MonthSheet sheet{month, {}, 0};
    for (SmallInt day = 1; day <= first.daysInMonth(); ++day) {
        SheetDay entry{first + (day - 1), 0, {}};
        if (library.CalcWorkDayNum(entry.date, entry.workDayNumber, entry.kind) < 0) {
            return std::nullopt;
        }
        if (entry.kind != kWorkDayText) {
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

const char* monthName(SmallInt month) {
    static constexpr std::array<const char*, 12> kNames{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? kNames[static_cast<std::size_t>(month - 1)] : "";
}

}  // namespace trellium::forms
