// The work-day number of the work day before a date or before a work-day number. Numbers restart
// at 1 in every month, so the work day before a month's first is the previous month's last, and
// its number is that month's count of work days.
#include <limits>

#include "library_impl.h"

namespace trellium::detail {

SmallInt LibraryImpl::GetPrevWorkDay(const Date& cdThisDate, SmallInt csiTheWorkDayNum) {
    // Only numbers 1 and 0 look at the date.
    if (cdThisDate.isBlank() && (csiTheWorkDayNum == 1 || csiTheWorkDayNum == 0)) {
        return -1;
    }
    if (csiTheWorkDayNum == 1) {
        return CalcLastWorkDayInPrevMonth(cdThisDate.month(), cdThisDate.year());
    }
    if (csiTheWorkDayNum == 0) {
        return CalcPrevWorkDayByDate(cdThisDate);
    }
    // Any other number is taken as it is, not compared with the month's count and not refused when
    // negative. The smallest small integer has none below it and stays as it is.
    if (csiTheWorkDayNum == std::numeric_limits<SmallInt>::min()) {
        return csiTheWorkDayNum;
    }
    return static_cast<SmallInt>(csiTheWorkDayNum - 1);
}

SmallInt LibraryImpl::CalcLastWorkDayInPrevMonth(SmallInt csiThisMonth, SmallInt csiThisYear) {
    // A number outside 1 to 12 names no month, so there is no month before it.
    if (csiThisMonth < 1 || csiThisMonth > 12) {
        return -1;
    }
    const MonthOfYear prev = previousMonth({csiThisMonth, csiThisYear});
    // A year outside the calendar builds no date, which CountWorkDaysInMonth answers with -1.
    const Date dFirstDay = Date::fromParts(prev.month, 1, prev.year);
    return CountWorkDaysInMonth(dFirstDay);
}

SmallInt LibraryImpl::CalcPrevWorkDayByDate(const Date& cdThisDate) {
    if (cdThisDate.isBlank()) {
        return -1;
    }
    const SmallInt siMonth = cdThisDate.month();
    const SmallInt siYear = cdThisDate.year();
    // A first of the month is never looked at in its own month.
    if (cdThisDate.day() == 1) {
        return CalcLastWorkDayInPrevMonth(siMonth, siYear);
    }
    // The latest work day before the date is numbered by the work days up to it, which are all
    // the month's work days before the date.
    if (const MonthFigures* month = heldMonth(cdThisDate)) {
        const unsigned before = month->workThrough[month->dayOf(cdThisDate.serial()) - 1];
        return before > 0 ? static_cast<SmallInt>(before)
                          : CalcLastWorkDayInPrevMonth(siMonth, siYear);
    }
    TableCursor tcDaysOffTable;
    if (!IsOpenDaysOffTable(tcDaysOffTable)) {
        return -1;
    }
    // Back from the day before the date; the date itself is never tested. The walk's cursor stays
    // open while the count opens its own, so two cursors are open at once here.
    bool lFound = false;
    SmallInt siWorkDayNum = -1;
    const Date dFirstDay = Date::fromParts(siMonth, 1, siYear);
    const auto workDays = workDaysOf(tcDaysOffTable, dFirstDay);
    if (!workDays) {
        return -1;
    }
    for (SmallInt siDay = static_cast<SmallInt>(cdThisDate.day() - 1); siDay >= 1; --siDay) {
        const Date dDay = dFirstDay + (siDay - 1);
        if ((*workDays >> (siDay - 1) & 1) != 0) {
            lFound = true;
            const SmallInt siNonWorkDays = CountNonWorkDays(dDay);
            siWorkDayNum =
                siNonWorkDays < 0 ? SmallInt{-1} : static_cast<SmallInt>(siDay - siNonWorkDays);
            break;
        }
    }
    tcDaysOffTable.close();
    if (lFound) {
        return siWorkDayNum;
    }
    // No earlier day of the month is a work day: the one before lies in the previous month, and
    // that month is counted with the walk's cursor closed.
    return CalcLastWorkDayInPrevMonth(siMonth, siYear);
}

}  // namespace trellium::detail
