// What an entry accepts: the dates and work-day numbers that the forms' fields and the
// command-line tool take, the texts that tell the user so, and reading a field's whole text as an
// entry. Stated here once; the Qt fields, the calculation and workdays all ask this.
//
//   readDateEntry("")           blank
//   readDateEntry("5/8/19")     incomplete: only the beginning of a date
//   readDateEntry("2/30/1995")  not a calendar date: the picture lets every month have 31 days
//   readDateEntry("5/8/1995")   the date 5/8/1995
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "trellium/calendar/date.h"

namespace trellium::entry {

// The months of the dates an entry may name, as the date picture has them: those the days-off
// table is kept for.
inline constexpr MonthOfYear kFirstMonth = kFirstTableMonth;
inline constexpr MonthOfYear kLastMonth = kLastTableMonth;

// 1/1/1900 and 12/31/2099.
inline Date firstDate() {
    return firstTableDate();
}
inline Date lastDate() {
    return lastTableDate();
}
// True for a date from firstDate() to lastDate(); false for a blank one.
inline bool inDateRange(Date date) {
    return inTableRange(date);
}
// The range in words, the two dates joined by `between`: "1/1/1900 - 12/31/2099".
std::string dateRangeText(std::string_view between);

// The work-day numbers an entry may give.
inline constexpr SmallInt kFirstWorkDayNumber = 1;
inline constexpr SmallInt kLastWorkDayNumber = 23;
// "1 - 23" for " - ".
std::string workDayNumberRangeText(std::string_view between);

// The texts that tell the user what an entry must be.
//   "Incomplete date.  Format: 5/8/1995."
std::string incompleteDateMessage();
//   "Incomplete work-day number.  Range: 1 - 23."
std::string incompleteWorkDayNumberMessage();
//   "Incomplete month.  Format: 5/1995."
std::string incompleteMonthMessage();
// A pasted text refused whole, naming the form an entry must have:
//   "Not pasted: a date is month/day/year (5/8/1995), 1/1/1900 - 12/31/2099."
std::string datePasteRefusedMessage();
//   "Not pasted: a work-day number is a number from 1 to 23."
std::string workDayNumberPasteRefusedMessage();
//   "Not pasted: a month is month/year (5/1995), 1/1900 - 12/2099."
std::string monthPasteRefusedMessage();
// Typing that the slash fill reads as another date than the user may mean (25/12 typed day
// first gives 2/5/12...): "Dates are month/day/year: 5/8/1995 is May 8, 1995."
std::string dateOrderMessage();
//   "Enter Date.  Format: 5/8/1995.  Range:  1/1/1900 - 12/31/2099."
std::string dateHelp();
//   "Work-Day No. [Range: 1 - 23] :"
std::string workDayNumberLabel();
// A calculation asked for with the date field blank.
inline constexpr char kMustEnterDate[] = "Must enter date.";
//   "2/30/1995 is not a date of the calendar."
std::string notACalendarDate(std::string_view text);
//   "24 is not a work-day number."
std::string notAWorkDayNumber(std::string_view text);

// A date field's whole text, read as the field rule and the calendar read it.
struct DateEntry {
    enum class State {
        kBlank,             // nothing entered
        kIncomplete,        // anything but a whole match of the date picture
        kNotACalendarDate,  // a whole match that names no day (2/30/1995)
        kDate,              // a day of the calendar, in the range
    };
    State state = State::kBlank;
    Date date;  // only for kDate
};
DateEntry readDateEntry(std::string_view text);

// The month that the Days-Off form's month field names ("5/1995"), as the month picture takes it;
// nullopt for any other text.
std::optional<MonthOfYear> readMonthEntry(std::string_view text);

// A work-day number as the work-day-number picture takes it: 1 to 23, no leading zero, sign or
// space; nullopt for any other text, the blank one included.
std::optional<SmallInt> readWorkDayNumber(std::string_view text);

}  // namespace trellium::entry
