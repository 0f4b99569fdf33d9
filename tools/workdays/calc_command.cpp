#include "calc_command.h"

#include <array>
#include <nlohmann/json.hpp>

#include "arguments.h"
#include "calculation_procedure.h"
#include "open_library.h"

namespace trellium::workdays {

namespace {

using forms::CalculationDisplay;

// The labels of the result fields on the form, in the order of forms::kResultFieldPaths: the
// words and the number of full stops that lead the eye to the field. The first field's label is
// Label1, whose wording the calculation chooses.
struct Label {
    const char* words;
    int dots;
};
constexpr std::array<Label, 7> kLabelsAfterFirst{{
    {"The work-day number of the Previous work day", 46},
    {"Total number of work days in this month", 51},
    {"Total number of work days in the previous month", 36},
    {"This work day's date", 30},
    {"Previous work day's date", 23},
    {"The date of the same work day in the previous month", 38},
    {"The date of the same work day in the same month of the previous year", 10},
}};
// The headings of the form's boxes: the first four fields are work-day numbers, the other four
// dates.
constexpr const char* kNumbersHeading = "Work-Day Information";
constexpr const char* kDatesHeading = "Date Information";
constexpr const char* kNotesHeading = "Calculation Notes";

void appendField(std::string& text, std::string_view label, const std::string& value) {
    text.append(label).append(":");
    if (!value.empty()) {
        text.append(" ").append(value);
    }
    text.append("\n");
}

std::string asText(const CalculationDisplay& display) {
    std::string text;
    text.append(kNumbersHeading).append("\n");
    appendField(text, display.label, display.fields[0]);
    for (std::size_t i = 1; i < display.fields.size(); ++i) {
        if (i == 4) {
            text.append(kDatesHeading).append("\n");
        }
        const Label& label = kLabelsAfterFirst[i - 1];
        appendField(text, std::string(label.words) + std::string(label.dots, '.'),
                    display.fields[i]);
    }
    if (display.notesShown) {
        text.append(kNotesHeading).append("\n").append(display.notes).append("\n");
    }
    return text;
}

std::string asJson(const CalculationDisplay& display) {
    nlohmann::ordered_json object;
    for (std::size_t i = 0; i < display.fields.size(); ++i) {
        object[forms::kResultFieldPaths[i]] = display.fields[i];
    }
    object["label"] = display.label;
    object["notes"] = display.notes;
    object["notesShown"] = display.notesShown;
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

ExitStatus runCalc(const CalcRequest& request, ConsoleHost& host, std::FILE* out) {
    // The procedure gets the texts the form's fields would hold: the date as the form shows it,
    // the number without a leading zero.
    forms::CalculationInput input;
    input.date = dateArgument("DATE", request.date, kCalcDates).text();
    if (!request.workDayNum.empty()) {
        const auto number = readWorkDayNumber(request.workDayNum);
        if (!number) {
            throw UsageError("NUMBER: " + inQuotes(request.workDayNum) +
                             " is not a work-day number (1 to 23)");
        }
        input.workDayNum = toText(*number);
    }

    const std::optional<CalculationDisplay> display = forms::calculate(input, host, kLibraryName);
    if (display) {
        const std::string text = request.json ? asJson(*display) : asText(*display);
        std::fwrite(text.data(), 1, text.size(), out);
    }
    return host.anyBoxShown() ? kFailed : kRan;
}

}  // namespace trellium::workdays
