// One whole calculation of the calculation form, apart from its widgets: from the date and
// work-day number the user entered to what the form then shows. The form applies the result in
// one screen-update batch; the command-line tool prints it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "trellium/host_services.h"

namespace trellium::forms {

// The texts of the two input fields, as typed.
struct CalculationInput {
    std::string date;        // "5/8/1995"
    std::string workDayNum;  // "" or "1" to "23"
};

// The eight result fields, by their paths from the page, in the order they are emptied.
inline constexpr std::array<const char*, 8> kResultFieldPaths{
    "CalcWorkDayNumBox.ThisDateField",
    "CalcWorkDayNumBox.PrevWorkDayField",
    "CalcWorkDayNumBox.TotalWorkDaysInThisMonthField",
    "CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField",
    "CalcDateBox.ThisWorkDayField",
    "CalcDateBox.PrevWorkDayField",
    "CalcDateBox.PrevMonthWorkDayField",
    "CalcDateBox.PrevYearWorkDayField",
};

// What a completed run shows: the result fields (in the order above), the notes and whether
// the notes box is shown, and the text of the first result's label.
struct CalculationDisplay {
    std::array<std::string, 8> fields;
    std::string notes;
    bool notesShown = false;
    std::string label;
};

inline constexpr const char* kDateWording = "This date work-day number..................";
inline constexpr const char* kNumberWording = "This work-day number..........................";
inline constexpr const char* kCalculatingMessage = "Calculating.  Please wait ...";

// Runs the calculation: opens the library by name for this run only, asks it for the figures
// and closes it again. Boxes go to host. nullopt when the run ends early (the library or the
// days-off table could not be opened, or the date names no calendar day): the result fields
// then stay empty, and the notes and the label stay as they were.
std::optional<CalculationDisplay> calculate(const CalculationInput& input, HostServices& host,
                                            std::string_view libraryName = "Trellium");

}  // namespace trellium::forms
