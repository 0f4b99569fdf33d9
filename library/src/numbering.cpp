// Work-day numbering within a month: a work day's number is its day of the month less the
// non-work days from the first of the month up to it.
#include "library_impl.h"

namespace trellium::detail {

// The non-work days from the first of the month up to and including the date are its weekend
// days, which the calendar gives under the table's weekend, and its listed days, which the table
// gives: the same count
// as asking IsNonWorkDay about each of those days, read through one cursor in one pass.
SmallInt LibraryImpl::CountNonWorkDays(const Date& cdEndDate) {
    if (cdEndDate.isBlank()) {
        return -1;
    }
    if (const MonthFigures* month = heldMonth(cdEndDate)) {
        const unsigned day = month->dayOf(cdEndDate.serial());
        return static_cast<SmallInt>(day - month->workThrough[day]);
    }
    TableCursor tcDaysOffTable;
    if (!IsOpenDaysOffTable(tcDaysOffTable)) {
        return -1;
    }
    // Day zero is the last day of the month before; the days counted are the first of the month
    // up to and including the date.
    const LongInt dayZero = cdEndDate.serial() - cdEndDate.day();
    TableReader& reader = *readerOf(tcDaysOffTable);
    const auto listed = reader.countBetween(dayZero, cdEndDate.serial());
    if (!listed) {
        reportReadFailure(reader);
        return -1;
    }
    const std::int64_t weekendDays =
        cdEndDate.day() - reader.weekend().workWeekDaysBetween(dayZero, cdEndDate.serial());
    tcDaysOffTable.close();
    return static_cast<SmallInt>(weekendDays + *listed);
}

SmallInt LibraryImpl::CountWorkDaysInMonth(const Date& cdTheDate) {
    if (cdTheDate.isBlank()) {
        return -1;
    }
    if (const MonthFigures* month = heldMonth(cdTheDate)) {
        return static_cast<SmallInt>(month->workDays());
    }
    const SmallInt siDaysInMonth = GetDaysInMonth(cdTheDate);
    const Date dLastDay = Date::fromParts(cdTheDate.month(), siDaysInMonth, cdTheDate.year());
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
    if (const MonthFigures* month = heldMonth(cdTheDate)) {
        const unsigned day = month->dayOf(cdTheDate.serial());
        // A caller that asks date after date with the same string finds it holding the kind it
        // had: a text that is already there is not copied over itself.
        const auto setKind = [&sNonWorkDayType](std::string_view kind) {
            if (sNonWorkDayType != kind) {
                sNonWorkDayType = kind;
            }
        };
        // A listed weekday's kind is its row's.
        if (month->isListed(day)) {
            setKind(held_->listedKind(*month, day));
            return 0;
        }
        // Any other day is a work day or a Saturday or a Sunday, told apart without a branch:
        // dates come in any order, and which of the three a day is cannot be foreseen.
        const bool work = month->isWorkDay(day);
        const std::string_view weekend = weekendKind(month->weekdayOf(day));
        setKind(work ? kWorkDay : weekend);
        siWorkDayNum = work ? static_cast<SmallInt>(month->workThrough[day]) : siWorkDayNum;
        return work ? 1 : 0;
    }
    TableCursor tcDaysOffTable;
    if (!IsOpenDaysOffTable(tcDaysOffTable)) {
        return -1;
    }
    std::string sType = IsNonWorkDay(tcDaysOffTable, cdTheDate);
    if (readFailed(tcDaysOffTable)) {
        return -1;
    }
    sNonWorkDayType = std::move(sType);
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
