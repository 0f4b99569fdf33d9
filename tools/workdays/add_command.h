// workdays add, next and previous: the date some work days on from another, under a roll rule,
// for one date or for a batch of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"
#include "trellium/calendar/date.h"
#include "trellium/work_day_roll.h"

namespace trellium::workdays {

struct AddRequest {
    std::string date;
    std::string workDays;  // N, as typed
    WorkDayRoll roll = WorkDayRoll::kWorkday;
    bool json = false;
};

// The number of work days N: a whole number in decimal, an optional minus sign before its digits,
// that fits a LongInt; nullopt for anything else.
std::optional<LongInt> readWorkDays(std::string_view text);
// The one-line complaint about a text that readWorkDays refused, naming the argument.
std::string notWorkDays(std::string_view name, std::string_view text);

// The roll rule --roll names (work_day_roll.h), or a UsageError that names the text and the rules.
WorkDayRoll rollArgument(std::string_view text);

// One answer: the date, or an empty line with the library's box. Throws UsageError for a date or
// a number that the command does not take.
ExitStatus runAdd(const AddRequest& request, ConsoleHost& host, Output& out);

// One "DATE N" a line from standard input, one date a line (with json, one object a line), every
// line answered from the same snapshot of the table, taken once.
ExitStatus runAddBatch(WorkDayRoll roll, bool json, int in, ConsoleHost& host, Output& out);

}  // namespace trellium::workdays
