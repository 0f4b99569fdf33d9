// One month of the calendar as the work-day library answers it: for every day whether it is a work
// day and its work-day number, or the kind of day off it is, and the month's count of work days.
// Nothing is counted here: every figure is the library's own, so the calendar can never disagree
// with the forms or the command-line tool.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/library.h"

namespace trellium::forms {

struct SheetDay {
    Date date;
    // The work-day number, 0 for a day off.
    SmallInt workDayNumber = 0;
    // "FALSE" for a work day; otherwise "Saturday", "Sunday" or the day off's description.
    std::string kind;
    bool isWorkDay() const { return workDayNumber > 0; }
};

struct MonthSheet {
    MonthOfYear month;
    std::vector<SheetDay> days;  // from the 1st to the last of the month
    SmallInt workDays = 0;
};

// The sheet of the month, from the library's CalcWorkDayNum and CountWorkDaysInMonth; nullopt when
// the library fails (it has told the user why).
std::optional<MonthSheet> sheetOf(Library& library, MonthOfYear month);

}  // namespace trellium::forms
