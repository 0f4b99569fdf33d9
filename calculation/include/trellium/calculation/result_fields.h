// The calculation form's results as a table: each result field with its path from the page and
// the caption beside it on the form. The form builds its labels from this table and the
// command-line tool prints its results under the same captions.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace trellium::calculation {

struct ResultField {
    // From the page: "CalcWorkDayNumBox.ThisDateField".
    const char* path;
    // The caption's words and the full stops that lead the eye from them to the value. The
    // first field's caption is the text of its label Label1, which each calculation chooses.
    const char* words;
    int dots;
};

inline constexpr std::size_t kResultFieldCount = 8;

// In the order the calculation empties and fills them: four work-day numbers, then four dates.
inline constexpr std::array<ResultField, kResultFieldCount> kResultFields{{
    {"CalcWorkDayNumBox.ThisDateField", "This work-day number", 26},
    {"CalcWorkDayNumBox.PrevWorkDayField", "The work-day number of the Previous work day", 46},
    {"CalcWorkDayNumBox.TotalWorkDaysInThisMonthField", "Total number of work days in this month",
     51},
    {"CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField",
     "Total number of work days in the previous month", 36},
    {"CalcDateBox.ThisWorkDayField", "This work day's date", 30},
    {"CalcDateBox.PrevWorkDayField", "Previous work day's date", 23},
    {"CalcDateBox.PrevMonthWorkDayField", "The date of the same work day in the previous month",
     38},
    {"CalcDateBox.PrevYearWorkDayField",
     "The date of the same work day in the same month of the previous year", 10},
}};

// The first result's label: with a work-day number entered, and with the date alone.
inline constexpr const char* kNumberWording = "This work-day number..........................";
inline constexpr const char* kDateWording = "This date work-day number..................";

// The first four fields are work-day numbers, the other four dates; each group has its box.
inline constexpr std::size_t kFirstDateField = 4;
inline constexpr const char* kNumbersHeading = "Work-Day Information";
inline constexpr const char* kDatesHeading = "Date Information";
inline constexpr const char* kNotesHeading = "Calculation Notes";

// The caption as the form shows it: the words and their full stops.
inline std::string captionOf(const ResultField& field) {
    return std::string(field.words) + std::string(static_cast<std::size_t>(field.dots), '.');
}

}  // namespace trellium::calculation
