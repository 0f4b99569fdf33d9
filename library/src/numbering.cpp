// Work-day numbering within a month: a work day's number is its day of the month less the
// non-work days from the first of the month up to it.
#include "library_impl.h"

namespace trellium::detail {

SmallInt LibraryImpl::CountNonWorkDays(const Date& cdEndDate) {
    if (cdEndDate.isBlank()) {
        return -1;
    }
    TableCursor tcDaysOffTable;
    if (!IsOpenDaysOffTable(tcDaysOffTable)) {
        return -1;
    }
    // Counting from the last day of the month before tests the first of the month up to and
    // including the date, each once, in calendar order.
    const Date dDayZero = GetlastDateOfPrevMonth(cdEndDate);
    const SmallInt siDaysToTest = cdEndDate.day();
    SmallInt siCount = 0;
    for (SmallInt i = 1; i <= siDaysToTest; ++i) {
        if (IsNonWorkDay(tcDaysOffTable, dDayZero + i) != kWorkDay) {
            ++siCount;
        }
    }
    tcDaysOffTable.close();
    return siCount;
}

SmallInt LibraryImpl::CountWorkDaysInMonth(const Date& cdTheDate) {
    if (cdTheDate.isBlank()) {
        return -1;
    }
    const SmallInt siDaysInMonth = GetDaysInMonth(cdTheDate);
    const Date dLastDay =
        buildDate(toText(cdTheDate.month()), toText(siDaysInMonth), toText(cdTheDate.year()));
    const SmallInt siNonWorkDays = CountNonWorkDays(dLastDay);
    if (siNonWorkDays < 0) {
        return -1;
    }
    return static_cast<SmallInt>(siDaysInMonth - siNonWorkDays);
}

// The caller sets both by-reference arguments before the call and reads them afterwards, so each
// is assigned only where the answer gives it a value: the kind of day once the table has answered,
// the number once the count has.
SmallInt LibraryImpl::CalcWorkDayNum(const Date& cdTheDate, SmallInt& siWorkDayNum,
                                     std::string& sNonWorkDayType) {
    if (cdTheDate.isBlank()) {
        return -1;
    }
    TableCursor tcDaysOffTable;
    if (!IsOpenDaysOffTable(tcDaysOffTable)) {
        return -1;
    }
    sNonWorkDayType = IsNonWorkDay(tcDaysOffTable, cdTheDate);
    // Closed before counting, which opens a cursor of its own.
    tcDaysOffTable.close();
    if (sNonWorkDayType != kWorkDay) {
        return 0;
    }
    // The date itself is a work day, so the count holds only days before it.
    const SmallInt siNonWorkDays = CountNonWorkDays(cdTheDate);
    if (siNonWorkDays < 0) {
        return -1;
    }
    siWorkDayNum = static_cast<SmallInt>(cdTheDate.day() - siNonWorkDays);
    return 1;
}

}  // namespace trellium::detail
