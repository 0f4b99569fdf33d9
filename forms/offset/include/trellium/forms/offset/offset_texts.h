// What the work-day offset form says and takes, apart from its widgets: the roll rules as it
// offers them, the entry of a number of work days, the due date as it shows it, the hover help,
// and the note on a start that is a day off.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "trellium/calendar/date.h"
#include "trellium/entry/typing.h"
#include "trellium/work_day_roll.h"

namespace trellium::forms {

// A roll rule as the list offers it: its line in the list, which starts with the rule's own name
// (and numpy's other name for it), and the words beneath the list that say what it does.
struct RollRuleText {
    WorkDayRoll roll;
    const char* item;
    const char* explanation;
};

// The rules in the order of the list; the first, the spreadsheet's WORKDAY, is chosen at first.
inline constexpr std::array<RollRuleText, 6> kRollRuleTexts{{
    {WorkDayRoll::kWorkday, "workday: the start itself is not counted (WORKDAY)",
     "As the spreadsheet's WORKDAY counts: the start is not counted, so 1 gives the first work day "
     "after it, -1 the last one before it, and 0 the start itself."},
    {WorkDayRoll::kForward, "forward (following): a day off moves on to the next work day",
     "A start that is a day off moves on to the next work day, and the count runs from there: 0 "
     "gives that work day, 1 the one after it."},
    {WorkDayRoll::kBackward, "backward (preceding): a day off moves back to the work day before",
     "A start that is a day off moves back to the work day before it, and the count runs from "
     "there: 0 gives that work day, -1 the one before it."},
    {WorkDayRoll::kModifiedFollowing, "modifiedfollowing: forward, unless that leaves the month",
     "As forward, but where the next work day lies in another month, a start that is a day off "
     "moves back to the work day before it instead."},
    {WorkDayRoll::kModifiedPreceding, "modifiedpreceding: backward, unless that leaves the month",
     "As backward, but where the work day before lies in another month, a start that is a day off "
     "moves on to the next work day instead."},
    {WorkDayRoll::kRaise, "raise: the start must be a work day",
     "The start must be a work day, and the count runs from it: a start that is a day off is "
     "refused with a box."},
}};

// The hover help of the fields and the list, which assistive technology reads as their
// descriptions.
inline constexpr const char* kOffsetStartHelp = "Enter the date to count from.  Format: 5/8/1995.";
QString workDaysHelp();
inline constexpr const char* kRollRuleHelp =
    "Choose what a start that is a day off becomes before the count.";
inline constexpr const char* kDueDateHelp = "The date that many work days on, with its weekday.";

// What Calculate asks for while an entry is blank.
inline constexpr const char* kOffsetMustEnterStart = "Must enter start date.";
inline constexpr const char* kOffsetMustEnterWorkDays = "Must enter the number of work days.";

// The number of work days: a whole number without a leading zero, negative for work days before
// the start date, as many as the days-off table's two hundred years can hold.
inline constexpr LongInt kMostWorkDays = 99'999;
inline constexpr std::string_view kWorkDayCountPictureText =
    "{0,[-]{1,2,3,4,5,6,7,8,9}[#[#[#[#]]]]}";
// Its picture and what the user is told of it:
//   "Incomplete number of work days.  Range: -99999 - 99999."
//   "Not pasted: a number of work days is a whole number from -99999 to 99999."
const entry::EntryKind& workDayCountEntry();
// The number a whole entry gives; nullopt for any other text, the blank one included.
std::optional<LongInt> readWorkDayCount(const QString& text);

// The due date as the form shows it: "Friday 7/14/1995".
QString dueDateText(Date date);

// The note on a start that is a day off, of the kind the library names for it (a description, or
// the weekday's name for a day of the weekend), saying how the rule counts from it; rolled is the
// work day the rule moves the start to (blank for workday and raise, which move no start):
//   "Tuesday 7/4/1995 is a day off: Independence Day. The rule workday does not count the start:
//    work day 1 is the first work day after it."
//   "Saturday 7/8/1995 is a weekend day. The rule forward moves the start on to the
//    next work day, Monday 7/10/1995, and counts from there."
QString dayOffNote(Date start, const std::string& kind, WorkDayRoll roll, LongInt workDays,
                   Date rolled);

}  // namespace trellium::forms
