/*
 * Runs the work-day calculation for one date or for a batch of lines and prints what it displays.
 * Both ways read their words through entryOf, so they accept the same dates and numbers. A single
 * request is turned back into field texts and handed to calculate, which also reports a library
 * that did not open. A batch line goes straight to calculateWith on the library its answerer was
 * given. A UsageError leaves runCalc for its caller, while in a batch it is reported and costs
 * only its own line.
 */
#include "calc_command.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "arguments.h"
#include "batch_runner.h"
#include "trellium/calculation/calculation_procedure.h"
#include "trellium/calculation/result_fields.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

namespace {

using calculation::CalculationDisplay;
using calculation::kResultFields;

// An empty value leaves just the caption and its colon, with no trailing blank.
void appendField(std::string& text, std::string_view caption, const std::string& value) {
    text.append(caption).append(":");
    if (!value.empty()) {
        text.append(" ").append(text::escapeControls(value));
    }
    text.append("\n");
}

// As the form shows it: each box's heading, then its fields under the form's captions.
std::string asText(const CalculationDisplay& display) {
    std::string text;
    text.append(calculation::kNumbersHeading).append("\n");
    // The first field takes its caption from the display itself, not from captionOf, which is why
    // the loop starts at 1.
    appendField(text, display.label, display.fields[0]);
    for (std::size_t i = 1; i < display.fields.size(); ++i) {
        if (i == calculation::kFirstDateField) {
            text.append(calculation::kDatesHeading).append("\n");
        }
        appendField(text, calculation::captionOf(kResultFields[i]), display.fields[i]);
    }
    if (display.notesShown) {
        text.append(calculation::kNotesHeading)
            .append("\n")
            .append(text::escapeControls(display.notes))
            .append("\n");
    }
    return text;
}

// The ordered object keeps its keys as inserted: the fields, then label, notes and notesShown. An
// indent of -1 puts it all on one line, as a batch needs, and the replace handler substitutes
// invalid UTF-8 where dump would otherwise throw.
std::string asJson(const CalculationDisplay& display) {
    nlohmann::ordered_json object;
    for (std::size_t i = 0; i < display.fields.size(); ++i) {
        object[kResultFields[i].path] = display.fields[i];
    }
    object["label"] = display.label;
    object["notes"] = display.notes;
    object["notesShown"] = display.notesShown;
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The eight fields and the notes on one line, tab-separated.
void appendTabbed(std::string& line, const CalculationDisplay& display) {
    for (const std::string& field : display.fields) {
        text::appendEscaped(line, field);
        line.append("\t");
    }
    // Hidden notes still leave the tab after the last field, so the number of columns stays the
    // same.
    if (display.notesShown) {
        text::appendEscaped(line, display.notes);
    }
    line.append("\n");
}

// The entries as the form's fields would read them: a date the date field takes, a work-day
// number as its field takes it (none when not given). Throws UsageError.
calculation::CalculationEntry entryOf(std::string_view date,
                                      const std::optional<std::string_view>& number) {
    calculation::CalculationEntry entry;
    entry.date = dateArgument("DATE", date, kCalcDates);
    if (number) {
        const auto read = entry::readWorkDayNumber(*number);
        if (!read) {
            throw UsageError("NUMBER: " + text::inQuotes(*number) + " is not a work-day number (" +
                             entry::workDayNumberRangeText(" to ") + ")");
        }
        entry.workDayNum = *read;
    }
    return entry;
}

// The texts the form's fields would hold: the date as the form shows it, the number without a
// leading zero. Throws UsageError.
calculation::CalculationInput inputOf(std::string_view date,
                                      const std::optional<std::string_view>& number) {
    const calculation::CalculationEntry entry = entryOf(date, number);
    calculation::CalculationInput input;
    input.date = entry.date.text();
    if (number) {
        input.workDayNum = toText(entry.workDayNum);
    }
    return input;
}

}  // namespace

ExitStatus runCalc(const CalcRequest& request, ConsoleHost& host, Output& out) {
    // The arguments are read before the library is touched, so a bad date or number throws without
    // opening it.
    const calculation::CalculationInput input = inputOf(
        request.date,
        request.workDayNum ? std::optional<std::string_view>(*request.workDayNum) : std::nullopt);
    std::string whyNotOpened;
    const std::optional<CalculationDisplay> display =
        calculation::calculate(input, host, {}, &whyNotOpened);
    if (!whyNotOpened.empty()) {
        host.report("the library: " + whyNotOpened);
    }
    if (display) {
        out.append(request.json ? asJson(*display) : asText(*display));
    }
    // With a single calculation any box at all means failure; a batch has to compare counts
    // instead.
    return host.anyBoxShown() ? kFailed : kRan;
}

namespace {

// One DATE [NUMBER] a line.
class CalcAnswerer final : public LineAnswerer {
  public:
    CalcAnswerer(Library& lib, bool json) : lib_(lib), json_(json) {}

    ExitStatus answer(std::string_view line, ConsoleHost& host, std::string& out) override {
        // `out` may already hold the answers of earlier lines, so whether this line wrote anything
        // is told by the size.
        const std::size_t start = out.size();
        ExitStatus status = kRan;
        try {
            if (!words_.read(line)) {
                throw UsageError(std::string(words_.why()));
            }
            // The count covers the whole line though only two words are kept: three words give 3
            // and are refused.
            if (words_.count() == 0 || words_.count() > 2) {
                throw UsageError("expected a date and maybe a work-day number: DATE [NUMBER]");
            }
            const auto entry =
                entryOf(words_[0], words_.count() == 2 ? std::optional<std::string_view>(words_[1])
                                                       : std::nullopt);
            // The host serves many lines, so only boxes shown since this point belong to this one.
            const std::size_t boxesBefore = host.shownCount();
            const auto display = calculation::calculateWith(lib_, entry);
            if (display) {
                if (json_) {
                    out.append(asJson(*display));
                } else {
                    appendTabbed(out, *display);
                }
            }
            // A box fails the line even when a display was also written.
            if (host.shownCount() != boxesBefore) {
                status = kFailed;
            }
        } catch (const UsageError& e) {
            host.report(e.text());
            status = kUsageError;
        }
        // A refused line, or one without a display, is answered by an empty line, which keeps
        // answers and input lines in step.
        if (out.size() == start) {
            out.push_back('\n');
        }
        return status;
    }

  private:
    Library& lib_;
    bool json_;
    FirstWords<2> words_;
};

}  // namespace

ExitStatus runCalcBatch(bool json, int in, ConsoleHost& host, Output& out) {
    // Called for each processor's library, so the word storage is not shared between answerers.
    return runLibraryBatch(
        in, host, out, [json](Library& lib) { return std::make_unique<CalcAnswerer>(lib, json); });
}

}  // namespace trellium::workdays
