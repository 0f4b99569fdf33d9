// Dates of numbered work days: the work day with a given number in a month, found by walking the
// month's days from its first.
#include "library_impl.h"

namespace trellium::detail {

namespace {

// "5/1995": a month's number and its year as the notes name them.
std::string monthAndYear(const Date& cdTheDate) {
    return toText(cdTheDate.month()) + "/" + toText(cdTheDate.year());
}

}  // namespace

// Stops at the day on which the count of work days reaches the target, whether or not that day is
// a work day, and otherwise runs to the month's last day. So a target of 0 gives the first of the
// month when that day is no work day, and the last day when it is; a negative target, or one that
// the month does not reach, gives the last day.
Date LibraryImpl::walkToWorkDay(const Date& cdFirstDay, SmallInt csiTarget) {
    // Each day of the month is its first day and as many days after it as its number less one;
    // the month's work days are known at once, from the figures held or through a cursor.
    std::optional<std::uint32_t> workDays;
    if (const MonthFigures* month = heldMonth(cdFirstDay)) {
        workDays = month->work;
    } else {
        TableCursor tcDaysOffTable;
        if (!IsOpenDaysOffTable(tcDaysOffTable)) {
            return Date{};
        }
        workDays = workDaysOf(tcDaysOffTable, cdFirstDay);
    }
    if (!workDays) {
        return Date{};
    }
    const SmallInt siDaysInMonth = cdFirstDay.daysInMonth();
    SmallInt siLastTested = 0;
    SmallInt siCount = 0;
    for (SmallInt siDay = 1; siDay <= siDaysInMonth; ++siDay) {
        siLastTested = siDay;
        if ((*workDays >> (siDay - 1) & 1) != 0) {
            ++siCount;
        }
        if (siCount == csiTarget) {
            break;
        }
    }
    return cdFirstDay + (siLastTested - 1);
}

Date LibraryImpl::GetWorkDayDate(const Date& cdTheDate, SmallInt siWorkDayNum, std::string& sMsg) {
    if (cdTheDate.isBlank()) {
        return Date{};
    }
    const SmallInt siDaysInMonth = GetDaysInMonth(cdTheDate);
    // A number beyond the month's days is refused without reading the table.
    if (siWorkDayNum > siDaysInMonth) {
        sMsg.append(monthAndYear(cdTheDate) + " has only " + toText(siDaysInMonth) + " days.");
        return Date{};
    }
    const SmallInt siWorkDays = CountWorkDaysInMonth(cdTheDate);
    if (siWorkDays == -1) {
        return Date{};
    }
    if (siWorkDayNum > siWorkDays) {
        sMsg.append(" The month " + monthAndYear(cdTheDate) + " has only " + toText(siWorkDays) +
                    " work days.");
        return Date{};
    }
    return walkToWorkDay(GetFirstDateOfMonth(cdTheDate), siWorkDayNum);
}

// A comparison month may have fewer work days than the month compared with it: a number beyond
// its count is lowered to its last work day, and that lowering leaves no note.
Date LibraryImpl::CalcWorkDayCompDate(const std::string& csThisMonth, const std::string& csThisYear,
                                      SmallInt csiWorkDayNum, [[maybe_unused]] std::string& sMsg) {
    const Date dFirstDay = buildDate(csThisMonth, toText(1), csThisYear);
    // Texts that name no month build no date.
    if (dFirstDay.isBlank()) {
        return Date{};
    }
    const SmallInt siWorkDays = CountWorkDaysInMonth(dFirstDay);
    if (siWorkDays == -1) {
        return Date{};
    }
    // Numbers of 0 and below are not raised.
    const SmallInt siTarget = csiWorkDayNum > siWorkDays ? siWorkDays : csiWorkDayNum;
    return walkToWorkDay(dFirstDay, siTarget);
}

Date LibraryImpl::GetPrevMonthSameWorkDayDate(const Date& dThisDate, SmallInt& siWorkDayNum,
                                              std::string& sMsg) {
    if (dThisDate.isBlank()) {
        return Date{};
    }
    const MonthOfYear prev = previousMonth({dThisDate.month(), dThisDate.year()});
    return CalcWorkDayCompDate(toText(prev.month), toText(prev.year), siWorkDayNum, sMsg);
}

Date LibraryImpl::GetPrevYearSameWorkDayDate(const Date& dThisDate, SmallInt& siWorkDayNum,
                                             std::string& sMsg) {
    if (dThisDate.isBlank()) {
        return Date{};
    }
    const MonthOfYear yearBefore = sameMonthYearBefore({dThisDate.month(), dThisDate.year()});
    return CalcWorkDayCompDate(toText(yearBefore.month), toText(yearBefore.year), siWorkDayNum,
                               sMsg);
}

// The work day before a month's first work day lies in the month before, so for a current number
// of 1 the previous number is sought there, from that month's last day.
Date LibraryImpl::GetPrevWorkDayDate(const Date& dTheDate, SmallInt siCurrWorkDayNum,
                                     SmallInt siPrevWorkDayNum, std::string& sMsg) {
    if (dTheDate.isBlank()) {
        return Date{};
    }
    const Date dReference = siCurrWorkDayNum == 1 ? dTheDate - dTheDate.day() : dTheDate;
    return GetWorkDayDate(dReference, siPrevWorkDayNum, sMsg);
}

}  // namespace trellium::detail
