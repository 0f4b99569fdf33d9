// Month arithmetic that needs no days-off table.
#include "library_impl.h"

namespace trellium::detail {

SmallInt LibraryImpl::GetDaysInMonth(const Date& cdTheDate) {
    return cdTheDate.daysInMonth();
}

// Taking the day of the month away from any date of a month lands on the last day of the month
// before it, across year ends and leap days.
Date LibraryImpl::GetlastDateOfPrevMonth(const Date& cdTheDate) {
    return cdTheDate - cdTheDate.day();
}

Date LibraryImpl::GetFirstDateOfMonth(const Date& cdTheDate) {
    return GetlastDateOfPrevMonth(cdTheDate) + 1;
}

}  // namespace trellium::detail
