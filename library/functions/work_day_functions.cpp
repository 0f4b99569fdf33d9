#include "trellium/functions/work_day_functions.h"

#include <cstdint>
#include <limits>

#include "trellium/calendar/day_off.h"
#include "trellium/table_cursor.h"

namespace trellium::work_day_functions {

namespace {

// The error of a call that showed a box, in the box's words; nullopt when it showed none.
std::optional<Answer> boxShown(const BoxRecorder& boxes) {
    if (const auto& box = boxes.box()) {
        return Answer::error(*box);
    }
    return std::nullopt;
}

// Opens a cursor on the statement's library. That library is a snapshot of rows already read, so
// the open does not fail; should it all the same, the call fails with the library's box.
std::optional<Answer> openCursor(Library& library, BoxRecorder& boxes, TableCursor& cursor) {
    if (library.IsOpenDaysOffTable(cursor)) {
        return std::nullopt;
    }
    return boxShown(boxes).value_or(Answer::error(kTableOpenFailedText));
}

}  // namespace

std::string notADate(const char* what, std::string_view shown, std::string_view form) {
    std::string text = std::string(what) + " " + std::string(shown) + " is not a date ";
    if (!form.empty()) {
        text += std::string(form) + " ";
    }
    return text + "from " + Date::isoRangeText();
}

std::string shownText(std::string_view text) {
    constexpr std::size_t kShownBytes = 40;
    std::string quoted = "'";
    for (const char c : text.substr(0, kShownBytes)) {
        quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    return quoted + (text.size() > kShownBytes ? "...'" : "'");
}

std::optional<WorkDayRoll> rollNamed(std::string_view name) {
    return workDayRollNamed(name);
}

std::string notARoll(const char* what, std::string_view shown) {
    return std::string(what) + " " + std::string(shown) + " is not one of " +
           std::string(kWorkDayRollList);
}

Answer answerOf(const Count& count) {
    return count.answered ? Answer::of(count.number) : Answer::error(std::string(count.error));
}

Count countWorkdayDiff(Library& library, BoxRecorder& boxes, Date start, Date end) {
    boxes.clear();
    const auto count = library.WorkDayDiff(start, end);
    if (const auto& box = boxes.box()) {
        return Count::failed(*box);
    }
    if (!count) {
        return Count::failed("the work days could not be counted");
    }
    return Count::of(std::int64_t{*count});
}

Answer workdayDiff(Library& library, BoxRecorder& boxes, Date start, Date end) {
    return answerOf(countWorkdayDiff(library, boxes, start, end));
}

Count countWorkdayNumber(Library& library, BoxRecorder& boxes, Date date, std::string& kind) {
    boxes.clear();
    SmallInt number = 0;
    const SmallInt found = library.CalcWorkDayNum(date, number, kind);
    if (const auto& box = boxes.box()) {
        return Count::failed(*box);
    }
    if (found < 0) {
        return Count::failed("the work-day number could not be found");
    }
    return Count::of(std::int64_t{found == 1 ? number : SmallInt{0}});
}

Answer workdayNumber(Library& library, BoxRecorder& boxes, Date date) {
    std::string kind;
    return answerOf(countWorkdayNumber(library, boxes, date, kind));
}

Answer dayOffKind(Library& library, BoxRecorder& boxes, Date date) {
    boxes.clear();
    TableCursor cursor;
    if (auto failed = openCursor(library, boxes, cursor)) {
        return *failed;
    }
    std::string kind = library.IsNonWorkDay(cursor, date);
    cursor.close();
    if (auto failed = boxShown(boxes)) {
        return *failed;
    }
    return kind == kWorkDay ? Answer::null() : Answer::ofText(std::move(kind));
}

bool noSuchWorkDay(std::int64_t n) {
    return n < 1 || n > std::numeric_limits<SmallInt>::max();
}

Answer workdayDate(Library& library, BoxRecorder& boxes, Date date, std::int64_t n) {
    if (noSuchWorkDay(n)) {
        return Answer::null();
    }
    boxes.clear();
    std::string note;
    const Date day = library.GetWorkDayDate(date, static_cast<SmallInt>(n), note);
    if (auto failed = boxShown(boxes)) {
        return *failed;
    }
    return Answer::of(day);
}

Answer prevWorkDay(Library& library, BoxRecorder& boxes, Date date) {
    boxes.clear();
    TableCursor cursor;
    if (auto failed = openCursor(library, boxes, cursor)) {
        return *failed;
    }
    // The walk ends at a work day, or at the blank date before the calendar begins. The empty
    // text is a day off of an empty kind, and also what a read that failed gives: then the box
    // says so, and the walk stops there.
    Date day = date - 1;
    for (; !day.isBlank(); day = day - 1) {
        const std::string kind = library.IsNonWorkDay(cursor, day);
        if (kind == kWorkDay) {
            break;
        }
        if (kind.empty()) {
            if (auto failed = boxShown(boxes)) {
                return *failed;
            }
        }
    }
    return Answer::of(day);
}

Count countWorkDaysInMonth(Library& library, BoxRecorder& boxes, Date date) {
    boxes.clear();
    const SmallInt count = library.CountWorkDaysInMonth(date);
    if (const auto& box = boxes.box()) {
        return Count::failed(*box);
    }
    if (count < 0) {
        return Count::failed("the work days could not be counted");
    }
    return Count::of(std::int64_t{count});
}

Answer workDaysInMonth(Library& library, BoxRecorder& boxes, Date date) {
    return answerOf(countWorkDaysInMonth(library, boxes, date));
}

Answer workdayAdd(Library& library, BoxRecorder& boxes, Date start, std::int64_t n,
                  WorkDayRoll roll, AddRefusal* refusal) {
    AddRefusal ignored;
    AddRefusal& why = refusal != nullptr ? *refusal : ignored;
    why = AddRefusal::kNone;
    // No date lies more than a LongInt's worth of work days from another, so a larger number is
    // asked as the largest (whose negation is a LongInt too), which reaches beyond the table just
    // the same; the library's words then name the number as given.
    constexpr std::int64_t kLargest = std::numeric_limits<LongInt>::max();
    const auto asked = static_cast<LongInt>(n < -kLargest  ? -kLargest
                                            : n > kLargest ? kLargest
                                                           : n);
    boxes.clear();
    const Date day = library.WorkDayOffset(start, asked, roll);
    if (const auto& box = boxes.box()) {
        if (*box == offsetOutOfRangeText(asked, start)) {
            why = AddRefusal::kBeyondTheTable;
            if (asked != n) {
                // The box begins with the count asked; the error, with the count given.
                const auto magnitude = n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n)
                                             : static_cast<std::uint64_t>(n);
                const std::size_t askedDigits = std::to_string(kLargest).size();
                return Answer::error(std::to_string(magnitude) + box->substr(askedDigits));
            }
            return Answer::error(*box);
        }
        // The words around the kind of day off that raise refused.
        const std::string refused = notAWorkDayToRaiseText(start, "");
        const std::string_view before = std::string_view(refused).substr(0, refused.find('(') + 1);
        const std::string_view after = std::string_view(refused).substr(refused.find('(') + 1);
        const std::string_view said = *box;
        why = roll == WorkDayRoll::kRaise && said.size() >= refused.size() &&
                      said.substr(0, before.size()) == before &&
                      said.substr(said.size() - after.size()) == after
                  ? AddRefusal::kNotAWorkDay
                  : AddRefusal::kOther;
        return Answer::error(*box);
    }
    if (day.isBlank()) {
        why = AddRefusal::kOther;
        return Answer::error("the date could not be found");
    }
    return Answer::of(day);
}

}  // namespace trellium::work_day_functions
