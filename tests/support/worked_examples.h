// The worked examples of the calculation form, on the table that lists only Monday 5/29/1995 and
// Tuesday 7/4/1995: what the user enters, and what the form then shows. The form's tests and the
// command-line tool's tests both hold the answers to these.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace trellium::testing {

inline constexpr const char* kOpeningNote =
    "Calculations are made with respect to the specified work day that occurs in the month and "
    "year of the specified date.";
inline constexpr const char* kFewerDaysNote =
    " NOTE: The previous month has fewer working days then this month.";
inline constexpr const char* kDateWording = "This date work-day number..................";
inline constexpr const char* kNumberWording = "This work-day number..........................";

// The result fields by their paths from the page, in the order of `fields` below.
inline const std::array<const char*, 8> kResultFields{
    "CalcWorkDayNumBox.ThisDateField",
    "CalcWorkDayNumBox.PrevWorkDayField",
    "CalcWorkDayNumBox.TotalWorkDaysInThisMonthField",
    "CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField",
    "CalcDateBox.ThisWorkDayField",
    "CalcDateBox.PrevWorkDayField",
    "CalcDateBox.PrevMonthWorkDayField",
    "CalcDateBox.PrevYearWorkDayField",
};

struct WorkedExample {
    const char* name;
    const char* date;
    const char* number;  // "" when the work-day number is left blank
    std::array<const char*, 8> fields;
    std::string notes;
    bool notesShown;
    const char* label;
};

inline const std::vector<WorkedExample> kWorkedExamples{
    {"A",
     "5/8/1995",
     "",
     {"6", "5", "22", "20", "5/8/1995", "5/5/1995", "4/10/1995", "5/9/1994"},
     kFewerDaysNote,
     true,
     kDateWording},
    {"B",
     "5/8/1995",
     "1",
     {"1", "20", "22", "20", "5/1/1995", "4/28/1995", "4/3/1995", "5/2/1994"},
     std::string(kOpeningNote) + kFewerDaysNote,
     true,
     kNumberWording},
    {"C",
     "5/8/1995",
     "23",
     {"User Error!", "User Error!", "User Error!", "User Error!", "User Error!", "", "", ""},
     std::string(kOpeningNote) + " The month 5/1995 has only 22 work days." +
         " No work day has the number 23 in the month of the date specified above." +
         "You have entered an invalid value!" + kFewerDaysNote,
     true,
     kNumberWording},
    {"D",
     "7/1/1995",
     "",
     {"Saturday", "22", "20", "22", "", "6/30/1995", "", ""},
     "",
     false,
     kDateWording},
    {"E",
     "7/1/1995",
     "3",
     {"Saturday", "2", "20", "22", "7/6/1995", "7/5/1995", "6/5/1995", "7/5/1994"},
     kOpeningNote,
     true,
     kNumberWording},
    {"F",
     "5/29/1995",
     "",
     {"Memorial Day", "20", "22", "20", "", "5/26/1995", "", ""},
     kFewerDaysNote,
     true,
     kDateWording},
};

}  // namespace trellium::testing
