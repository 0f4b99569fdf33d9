// The work-day library: the methods that callers reach through a handle opened by the name
// "Trellium".
//
// Conventions that every method follows:
// - No method throws or raises an error; a failure shows in the result: -1 from the counts and
//   work-day numbers, a blank date from the date methods, false from IsOpenDaysOffTable. The place
//   where a failure happens tells the user at once (a stop box titled "Oops..."); callers up the
//   chain only pass the failure value on.
// - Constant parameters (prefix c) are read only. By-reference parameters are C++ references and
//   are assigned only where a method says so.
// - The library keeps nothing between calls. Every method that needs the days-off table opens its
//   own cursor on DAYS-OFF.DB in the working directory and closes it before it returns.
// - A table that opens but cannot be read (a damaged page, an I/O error, a lost lock) is a
//   failure like a table that does not open: one stop box "Failed to read the Days-Off table."
//   under "Oops..." for the whole call, and the method's failure value. A day is never taken
//   for a work day because its row could not be read.
// - A snapshot (takeSnapshot, takeWholeSnapshot) reads one state of the table and answers the same
//   methods from it, with the answers and boxes that reading the unchanged table call by call
//   gives.
// - Every way of asking reads a month's rows the same way, so that one table gives one set of
//   answers, however it is asked.
// - A blank date names no day. A method given one answers at once without opening the days-off
//   table and without showing anything: the month methods give a blank date (GetDaysInMonth 0),
//   IsNonWorkDay gives "FALSE" (no row holds a blank date). The counts and work-day numbers give
//   -1, CalcWorkDayNum -1 with both its by-reference arguments as they were; the dates of numbered
//   work days give a blank date and append no note. GetPrevWorkDay with a number other than 0 and
//   1 still gives the number less one, because it never looks at the date. Texts or numbers that
//   name no month (CalcWorkDayCompDate with "13" and "1995", CalcLastWorkDayInPrevMonth with month
//   0) are answered the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/calendar/day_off.h"
#include "trellium/calendar/weekend.h"
#include "trellium/host_services.h"
#include "trellium/table_cursor.h"
#include "trellium/work_day_roll.h"

namespace trellium {

// The title of every stop box of the system.
inline constexpr const char* kOops = "Oops...";
// The stop boxes of the days-off table.
inline constexpr const char* kTableOpenFailedText = "Failed to open the Days-Off table.";
inline constexpr const char* kTableReadFailedText = "Failed to read the Days-Off table.";

// What WorkDayDiff's boxes say.
inline constexpr const char* kBlankDateText = "One of the dates is blank.";
inline constexpr const char* kDaysOffOpenErrorText = "Failed to open the Days-off table.";
inline constexpr const char* kDaysOffReadErrorText = "Failed to read the Days-off table.";
inline constexpr const char* kTooFarApartText =
    "The dates are too far apart: more than 32767 work days lie between them, too many to count.";

// What WorkDayOffset's boxes say: "12 work days after 12/20/2099 reach beyond the days the
// days-off table is kept for, 1/1/1900 to 12/31/2099." (also of a start outside them, or one that
// its roll moves outside) and "7/4/1995 is no work day (Independence Day), and the roll rule raise
// takes only a work day."
// The count is taken as a 64-bit number, so that the most negative LongInt has its size.
inline std::string offsetOutOfRangeText(LongInt workDays, Date start) {
    const std::int64_t count = workDays >= 0 ? std::int64_t{workDays} : -std::int64_t{workDays};
    return std::to_string(count) + (count == 1 ? " work day " : " work days ") +
           (workDays >= 0 ? "after " : "before ") + start.text() +
           (count == 1 ? " reaches" : " reach") +
           " beyond the days the days-off table is kept for, " + firstTableDate().text() + " to " +
           lastTableDate().text() + ".";
}
inline std::string notAWorkDayToRaiseText(Date start, std::string_view kind) {
    return start.text() + " is no work day (" + std::string(kind) +
           "), and the roll rule raise takes only a work day.";
}

class Library {
  public:
    virtual ~Library() = default;

    // Number of days in the date's month, 28 to 31.
    virtual SmallInt GetDaysInMonth(const Date& cdTheDate) = 0;
    // First day of the date's month.
    virtual Date GetFirstDateOfMonth(const Date& cdTheDate) = 0;
    // Last day of the month before the date's month.
    virtual Date GetlastDateOfPrevMonth(const Date& cdTheDate) = 0;

    // Opens the cursor on the days-off table and answers true; or shows the stop box "Failed to
    // open the Days-Off table." under "Oops...", leaves the cursor closed and answers false.
    virtual bool IsOpenDaysOffTable(TableCursor& tcDaysOffTable) = 0;
    // The name of a day of the table's weekend ("Saturday", "Sunday", or "Friday" in a table whose
    // weekend is Friday and Saturday), the description of the date's row for any other listed
    // day, or "FALSE" for a work day. The cursor must be open; it is neither opened nor closed
    // here (a closed one lists nothing, under the weekend of Saturday and Sunday).
    virtual std::string IsNonWorkDay(const TableCursor& ctcDaysOffTable, Date cdThisDate) = 0;

    // Non-work days from the first of the date's month up to and including the date; -1 on failure.
    virtual SmallInt CountNonWorkDays(const Date& cdEndDate) = 0;
    // Work days in the date's month; -1 on failure.
    virtual SmallInt CountWorkDaysInMonth(const Date& cdTheDate) = 0;
    // 1 for a work day (its number to siWorkDayNum, "FALSE" to sNonWorkDayType), 0 for a day off
    // (its kind to sNonWorkDayType), -1 on failure (after "FALSE" when only the count fails).
    virtual SmallInt CalcWorkDayNum(const Date& cdTheDate, SmallInt& siWorkDayNum,
                                    std::string& sNonWorkDayType) = 0;

    // Number of the work day before work day csiTheWorkDayNum (0: no work day); -1 on failure.
    virtual SmallInt GetPrevWorkDay(const Date& cdThisDate, SmallInt csiTheWorkDayNum) = 0;
    // Work days in the month before the given one (its last work day's number); -1 on failure.
    virtual SmallInt CalcLastWorkDayInPrevMonth(SmallInt csiThisMonth, SmallInt csiThisYear) = 0;
    // Number of the latest work day before the date, maybe in the month before; -1 on failure.
    virtual SmallInt CalcPrevWorkDayByDate(const Date& cdThisDate) = 0;

    // Date of work day siWorkDayNum of the date's month; blank, with a note, if the month lacks it.
    virtual Date GetWorkDayDate(const Date& cdTheDate, SmallInt siWorkDayNum,
                                std::string& sMsg) = 0;
    // Date of work day csiWorkDayNum, or the last, of the month the texts name; never writes sMsg.
    virtual Date CalcWorkDayCompDate(const std::string& csThisMonth, const std::string& csThisYear,
                                     SmallInt csiWorkDayNum, std::string& sMsg) = 0;
    // CalcWorkDayCompDate for the month before the date's; changes no by-reference argument.
    virtual Date GetPrevMonthSameWorkDayDate(const Date& dThisDate, SmallInt& siWorkDayNum,
                                             std::string& sMsg) = 0;
    // CalcWorkDayCompDate for the date's month a year before; changes no by-reference argument.
    virtual Date GetPrevYearSameWorkDayDate(const Date& dThisDate, SmallInt& siWorkDayNum,
                                            std::string& sMsg) = 0;
    // GetWorkDayDate of siPrevWorkDayNum in the date's month, or the month before for current 1.
    virtual Date GetPrevWorkDayDate(const Date& dTheDate, SmallInt siCurrWorkDayNum,
                                    SmallInt siPrevWorkDayNum, std::string& sMsg) = 0;

    // Work days after the earlier date up to and including the later one, negative when the
    // start date is the later; blank (nullopt) when a date is blank, the days-off table cannot be
    // opened, or the count does not fit a small integer. Each failure shows its own box.
    virtual std::optional<SmallInt> WorkDayDiff(const Date& cdStartDate, const Date& cdEndDate) = 0;

    // The date cliWorkDays work days after the start date (before it for a negative number),
    // under the roll rule (work_day_roll.h): with kWorkday the start is not counted and 0 gives the
    // start itself; with the others the start is first rolled to a work day and the work days are
    // counted from there, as numpy's busday_offset counts them. Blank for a blank start, without a
    // box. Blank after a stop box when the table cannot be read, when the answer would lie outside
    // firstTableDate() to lastTableDate(), and, with kRaise, when the start is no work day.
    virtual Date WorkDayOffset(const Date& cdStartDate, LongInt cliWorkDays, WorkDayRoll cRoll) = 0;

    // Not a work-day method: a snapshot of the days-off table as it is now, for one calculation.
    // The snapshot holds one read transaction on the table from now until it is closed, and reads
    // each month that a method asks about once, in that transaction: every answer comes from one
    // state of the table, the same answers and boxes as this library would give on the unchanged
    // table, and only the months asked about are read. Since the transaction keeps writers waiting
    // (for up to their busy timeout), close the snapshot when the calculation is done. A table that
    // cannot be opened or read shows the box of that failure once, at the method that meets it,
    // after which every method gives its failure value. Close the snapshot before this library.
    virtual std::unique_ptr<Library> takeSnapshot() = 0;
    // As takeSnapshot, for many calculations: every month of the table is read now, in one read
    // transaction that ends before this returns, and the library given back answers from memory
    // and holds nothing of the file.
    virtual std::unique_ptr<Library> takeWholeSnapshot() = 0;
    // As takeSnapshot, from the given days off and weekend instead of the file, as if a table
    // listed them in this order under that weekend (the rules of the table apply: weekend days
    // change nothing, the first of a date describes it).
    virtual std::unique_ptr<Library> snapshotOf(const std::vector<DayOff>& daysOff,
                                                Weekend weekend) = 0;
    // The same library showing its boxes through another host: for a snapshot, the same state of
    // the table (of takeSnapshot's, every month of it, read now). A library object is used by one
    // thread at a time; a copy lets another thread answer from the same state beside it.
    virtual std::unique_ptr<Library> copyFor(HostServices& host) = 0;
    // Whether the library can answer from the table: for a snapshot, whether the table was read;
    // a library that reads the file call by call answers true.
    virtual bool tableRead() const = 0;
};

}  // namespace trellium
