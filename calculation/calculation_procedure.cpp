#include "trellium/calculation/calculation_procedure.h"

#include <memory>

#include "trellium/calendar/date.h"
#include "trellium/entry/entry_rules.h"

namespace trellium::calculation {

namespace {

constexpr const char* csUserErr = "User Error!";
constexpr const char* csErr = "Error!";

constexpr const char* kInvalidValueNote = "You have entered an invalid value!";
constexpr const char* kFewerDaysNote =
    " NOTE: The previous month has fewer working days then this month.";

std::string numberNote(SmallInt n) {
    return " No work day has the number " + toText(n) +
           " in the month of the date specified above.";
}

// Field indexes, as in kResultFields.
enum Field {
    kThisDate,
    kPrevWorkDayNumber,
    kTotalThisMonth,
    kTotalPrevMonth,
    kThisWorkDay,
    kPrevWorkDayDate,
    kPrevMonthWorkDay,
    kPrevYearWorkDay,
};

using Entry = CalculationEntry;

// The entered texts, read before the library is asked anything; nullopt after the box that
// refuses one. The entry picture lets through texts such as 2/30/1995 that name no calendar day;
// such a date ends the run rather than turn into another day.
std::optional<Entry> readEntry(const CalculationInput& input, HostServices& host) {
    Entry read;
    const entry::DateEntry date = entry::readDateEntry(input.date);
    if (date.state != entry::DateEntry::State::kBlank) {
        if (date.state != entry::DateEntry::State::kDate) {
            host.msgStop(kOops, entry::notACalendarDate(input.date));
            return std::nullopt;
        }
        read.date = date.date;
    }
    if (!input.workDayNum.empty()) {
        const auto number = entry::readWorkDayNumber(input.workDayNum);
        if (!number) {
            host.msgStop(kOops, entry::notAWorkDayNumber(input.workDayNum));
            return std::nullopt;
        }
        read.workDayNum = *number;
    }
    return read;
}

// The working values of one run. Each name begins with its type: d a date, si a small integer,
// s a text, l a logical.
struct WorkingValues {
    Date dGivenDate;                 // the date entered
    SmallInt siGivenWorkDayNum = 0;  // the work-day number entered; 0 when it was left blank
    // 1 when the given date is a work day, 0 when it is not.
    SmallInt siWorkDayFlag = 0;
    // The given date's kind of day off: "Saturday", "Sunday" or its description in the table.
    std::string sNonWorkDayType;
    // Starts as the number entered, which the given date's own work-day number replaces when the
    // date is a work day; then the reference work-day number.
    SmallInt siGivenDate_WorkDayNum = 0;
    // The number that every other figure is calculated against: the work-day number entered,
    // else the given date's own work-day number, which is 0 on a day off.
    SmallInt siReferenceWorkDayNum = 0;
    // The number of the work day before the reference work day: for work day 1 the last of the
    // month before, with no reference work day the latest work day before the given date. Not
    // above 0 when there is none, or when the table failed.
    SmallInt siPrevWorkDay_Num = 0;
    SmallInt siTotalWorkDaysInThisMonth = 0;  // in the given date's month; -1 on failure
    SmallInt siTotalWorkDaysInPrevMonth = 0;  // in the month before it; -1 on failure
    // The reference work day in the given date's month; blank when the month has no work day of
    // that number.
    Date dGivenWorkDayNum_Date;
    Date dPrevWorkDay_Date;       // the previous work day
    Date dPrevMonthWorkDay_Date;  // the work day of the reference number in the month before
    Date dPrevYearWorkDay_Date;   // the work day of the reference number a year before
    // True when the given date's month has no work day of the reference number.
    bool lBadGivenWorkDayNum = false;
    std::string sMsg;  // the notes of the run, in the order in which they arise
};

// The work-day numbers of the run and the reference work day's date. nullopt when the days-off
// table could not be opened: the library has shown its box, and the run ends.
std::optional<WorkingValues> askForNumbers(Library& lib, const Entry& entry) {
    WorkingValues v;
    v.dGivenDate = entry.date;
    v.siGivenWorkDayNum = entry.workDayNum;
    v.sMsg = v.siGivenWorkDayNum == 0 ? "" : kOpeningNote;
    v.siGivenDate_WorkDayNum = v.siGivenWorkDayNum;
    v.siWorkDayFlag = lib.CalcWorkDayNum(v.dGivenDate, v.siGivenDate_WorkDayNum, v.sNonWorkDayType);
    if (v.siWorkDayFlag < 0) {
        return std::nullopt;
    }
    v.siReferenceWorkDayNum =
        v.siGivenWorkDayNum != 0 ? v.siGivenWorkDayNum : v.siGivenDate_WorkDayNum;
    v.siGivenDate_WorkDayNum = v.siReferenceWorkDayNum;
    v.siPrevWorkDay_Num = lib.GetPrevWorkDay(v.dGivenDate, v.siReferenceWorkDayNum);
    v.siTotalWorkDaysInThisMonth = lib.CountWorkDaysInMonth(v.dGivenDate);
    v.siTotalWorkDaysInPrevMonth =
        lib.CountWorkDaysInMonth(lib.GetlastDateOfPrevMonth(v.dGivenDate));
    v.dGivenWorkDayNum_Date = lib.GetWorkDayDate(v.dGivenDate, v.siReferenceWorkDayNum, v.sMsg);
    return v;
}

// The previous work day, and the work days of the reference number a month and a year before.
void askForDates(Library& lib, WorkingValues& v) {
    // A previous work-day number that is not positive is a failure or a month without work
    // days: it has no date.
    if (v.siGivenWorkDayNum == 0 && v.siPrevWorkDay_Num > 0) {
        // The previous work day lies in the given date's own month exactly when that month's
        // work day of its number comes before the date; otherwise it is the previous month's.
        std::string scratch;
        const Date inThisMonth = lib.GetWorkDayDate(v.dGivenDate, v.siPrevWorkDay_Num, scratch);
        if (!inThisMonth.isBlank() && inThisMonth < v.dGivenDate) {
            v.dPrevWorkDay_Date = inThisMonth;
        } else {
            v.dPrevWorkDay_Date =
                lib.GetWorkDayDate(v.dGivenDate - v.dGivenDate.day(), v.siPrevWorkDay_Num, v.sMsg);
        }
    }
    if (v.dGivenWorkDayNum_Date.isBlank()) {
        v.lBadGivenWorkDayNum = true;
        return;
    }
    if (v.siReferenceWorkDayNum > 0) {
        v.dPrevWorkDay_Date = v.siPrevWorkDay_Num > 0
                                  ? lib.GetPrevWorkDayDate(v.dGivenDate, v.siReferenceWorkDayNum,
                                                           v.siPrevWorkDay_Num, v.sMsg)
                                  : Date{};
        v.dPrevMonthWorkDay_Date = lib.GetPrevMonthSameWorkDayDate(
            v.dGivenWorkDayNum_Date, v.siGivenDate_WorkDayNum, v.sMsg);
        v.dPrevYearWorkDay_Date = lib.GetPrevYearSameWorkDayDate(v.dGivenWorkDayNum_Date,
                                                                 v.siGivenDate_WorkDayNum, v.sMsg);
    }
}

// What the first result field shows: the kind of day off, or the reference work-day number
// when the month has a work day of that number ("User Error!" and the number note when not).
std::string thisDateFigure(WorkingValues& v) {
    if (v.siWorkDayFlag == 0) {
        return v.sNonWorkDayType;
    }
    // The month's work days, as counted for the numbers box.
    const SmallInt siWorkDaysInMonth = v.siTotalWorkDaysInThisMonth;
    if (siWorkDaysInMonth < 0) {
        return csErr;
    }
    if (v.siGivenWorkDayNum > siWorkDaysInMonth) {
        v.sMsg += numberNote(v.siGivenWorkDayNum);
        return csUserErr;
    }
    return toText(v.siReferenceWorkDayNum);
}

// A count of the numbers box: "User Error!" when the month has no work day of the reference
// number, "Error!" where the library failed.
std::string countFigure(const WorkingValues& v, SmallInt count, bool failed) {
    return v.lBadGivenWorkDayNum ? csUserErr : failed ? csErr : toText(count);
}

// The result fields in the order of kResultFields, the notes completed, and the label.
CalculationDisplay displayOf(WorkingValues& v) {
    CalculationDisplay display;
    auto& f = display.fields;
    f[kThisDate] = thisDateFigure(v);
    f[kPrevWorkDayNumber] = countFigure(v, v.siPrevWorkDay_Num, v.siPrevWorkDay_Num <= 0);
    f[kTotalThisMonth] =
        countFigure(v, v.siTotalWorkDaysInThisMonth, v.siTotalWorkDaysInThisMonth < 0);
    f[kTotalPrevMonth] =
        countFigure(v, v.siTotalWorkDaysInPrevMonth, v.siTotalWorkDaysInPrevMonth < 0);
    f[kPrevWorkDayDate] = v.dPrevWorkDay_Date.text();
    // Without a reference work day the three dates that follow from it stay empty.
    if (v.siReferenceWorkDayNum != 0) {
        if (v.dGivenWorkDayNum_Date.isBlank()) {
            f[kThisWorkDay] = csUserErr;
            v.sMsg += kInvalidValueNote;
        } else {
            f[kThisWorkDay] = v.dGivenWorkDayNum_Date.text();
        }
        f[kPrevMonthWorkDay] = v.dPrevMonthWorkDay_Date.text();
        f[kPrevYearWorkDay] = v.dPrevYearWorkDay_Date.text();
    }
    if (v.siTotalWorkDaysInPrevMonth < v.siTotalWorkDaysInThisMonth) {
        v.sMsg += kFewerDaysNote;
    }
    display.notesShown = !v.sMsg.empty();
    display.notes = std::move(v.sMsg);
    display.label = v.siGivenWorkDayNum == 0 ? kDateWording : kNumberWording;
    return display;
}

std::optional<CalculationDisplay> calculateFrom(Library& lib, const Entry& entry) {
    std::optional<WorkingValues> values = askForNumbers(lib, entry);
    if (!values) {
        return std::nullopt;
    }
    askForDates(lib, *values);
    return displayOf(*values);
}

}  // namespace

std::optional<CalculationDisplay> calculate(const CalculationInput& input, HostServices& host,
                                            const LibraryLocation& location,
                                            std::string* whyNotOpened) {
    LibraryHandle TrelliumLib;
    if (!openTrellium(TrelliumLib, host, location)) {
        if (whyNotOpened != nullptr) {
            *whyNotOpened = TrelliumLib.error();
        }
        return std::nullopt;
    }
    const auto entry = readEntry(input, host);
    if (!entry) {
        return std::nullopt;
    }
    // One read of the table for the whole calculation: every figure comes from the same state of
    // it, even while another program rewrites it.
    const std::unique_ptr<Library> snapshot = TrelliumLib->takeSnapshot();
    return calculateFrom(*snapshot, *entry);
}

std::optional<CalculationDisplay> calculateWith(Library& lib, const CalculationInput& input,
                                                HostServices& host) {
    const auto entry = readEntry(input, host);
    if (!entry) {
        return std::nullopt;
    }
    return calculateFrom(lib, *entry);
}

std::optional<CalculationDisplay> calculateWith(Library& lib, const CalculationEntry& entry) {
    return calculateFrom(lib, entry);
}

}  // namespace trellium::calculation
