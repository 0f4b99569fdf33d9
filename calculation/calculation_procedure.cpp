#include "calculation/calculation_procedure.h"

#include <memory>

#include "entry/entry_rules.h"
#include "trellium/calendar/date.h"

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

// The two entries as the calculation takes them: a blank date or a day of the calendar, and 0 for
// no work-day number.
struct Entry {
    Date date;
    SmallInt workDayNum = 0;
};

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

std::optional<CalculationDisplay> calculateFrom(Library& lib, const Entry& entry) {
    const Date D = entry.date;
    const SmallInt N = entry.workDayNum;
    Date dPrevWorkDay_Date;
    Date dPrevMonthWorkDay_Date;
    Date dPrevYearWorkDay_Date;
    bool lBadGivenWorkDayNum = false;
    SmallInt siGivenDate_WorkDayNum = N;
    std::string sMsg = N == 0 ? "" : kOpeningNote;
    std::string sNonWorkDayType;

    const SmallInt flag = lib.CalcWorkDayNum(D, siGivenDate_WorkDayNum, sNonWorkDayType);
    if (flag < 0) {
        return std::nullopt;
    }
    const SmallInt R = N != 0 ? N : siGivenDate_WorkDayNum;
    siGivenDate_WorkDayNum = R;
    const SmallInt P = lib.GetPrevWorkDay(D, R);
    const SmallInt T = lib.CountWorkDaysInMonth(D);
    const SmallInt TP = lib.CountWorkDaysInMonth(lib.GetlastDateOfPrevMonth(D));
    const Date G = lib.GetWorkDayDate(D, R, sMsg);

    // A previous work-day number that is not positive is a failure or a month without work
    // days: it has no date.
    if (N == 0 && P > 0) {
        // The previous work day lies in the date's own month exactly when that month's work day
        // numbered P comes before the date; otherwise it is the previous month's.
        std::string scratch;
        const Date inThisMonth = lib.GetWorkDayDate(D, P, scratch);
        if (!inThisMonth.isBlank() && inThisMonth < D) {
            dPrevWorkDay_Date = inThisMonth;
        } else {
            dPrevWorkDay_Date = lib.GetWorkDayDate(D - D.day(), P, sMsg);
        }
    }
    if (!G.isBlank() && R > 0) {
        dPrevWorkDay_Date = P > 0 ? lib.GetPrevWorkDayDate(D, R, P, sMsg) : Date{};
        dPrevMonthWorkDay_Date = lib.GetPrevMonthSameWorkDayDate(G, siGivenDate_WorkDayNum, sMsg);
        dPrevYearWorkDay_Date = lib.GetPrevYearSameWorkDayDate(G, siGivenDate_WorkDayNum, sMsg);
    } else if (G.isBlank()) {
        lBadGivenWorkDayNum = true;
    }

    CalculationDisplay display;
    auto& f = display.fields;
    if (flag == 0) {
        f[kThisDate] = sNonWorkDayType;
    } else {
        const SmallInt count = lib.CountWorkDaysInMonth(D);
        if (count < 0) {
            f[kThisDate] = csErr;
        } else if (N > count) {
            f[kThisDate] = csUserErr;
            sMsg += numberNote(N);
        } else {
            f[kThisDate] = toText(R);
        }
    }
    f[kPrevWorkDayNumber] = lBadGivenWorkDayNum ? csUserErr : P > 0 ? toText(P) : csErr;
    f[kTotalThisMonth] = lBadGivenWorkDayNum ? csUserErr : T < 0 ? csErr : toText(T);
    f[kTotalPrevMonth] = lBadGivenWorkDayNum ? csUserErr : TP < 0 ? csErr : toText(TP);
    f[kPrevWorkDayDate] = dPrevWorkDay_Date.text();
    if (R != 0) {
        if (G.isBlank()) {
            f[kThisWorkDay] = csUserErr;
            sMsg += kInvalidValueNote;
        } else {
            f[kThisWorkDay] = G.text();
        }
        f[kPrevMonthWorkDay] = dPrevMonthWorkDay_Date.text();
        f[kPrevYearWorkDay] = dPrevYearWorkDay_Date.text();
    }
    if (TP < T) {
        sMsg += kFewerDaysNote;
    }

    display.notes = sMsg;
    display.notesShown = !sMsg.empty();
    display.label = N == 0 ? kDateWording : kNumberWording;
    return display;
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

}  // namespace trellium::calculation
