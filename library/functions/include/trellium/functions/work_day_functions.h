// The work-day functions of the database extensions, as the library answers them. The SQLite
// extension and the PostgreSQL one give these answers and no others: each reads its arguments
// its own way (ISO text, a date column), hands the days and numbers to the functions here, and
// gives its database the value, the NULL or the error that comes back.
//
// The library given to a function is a snapshot of the days off that the statement sees; its
// boxes go to a BoxRecorder, and a box shown during a call becomes that call's error, in the
// box's words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "trellium/calendar/date.h"
#include "trellium/host_services.h"
#include "trellium/library.h"
#include "trellium/work_day_roll.h"

namespace trellium::work_day_functions {

// A function as a database knows it: its name, which also begins each of its errors, and what
// its arguments are called in those errors.
struct Function {
    const char* name;
    int arguments;  // the most it takes
    const char* argument[3];
};

inline constexpr Function kWorkdayDiff{"workday_diff", 2, {"the start date", "the end date"}};
inline constexpr Function kWorkdayNumber{"workday_number", 1, {"the date", nullptr}};
inline constexpr Function kDayOffKind{"day_off_kind", 1, {"the date", nullptr}};
inline constexpr Function kWorkdayDate{"workday_date", 2, {"the date", "the work-day number"}};
inline constexpr Function kPrevWorkDay{"prev_work_day", 1, {"the date", nullptr}};
inline constexpr Function kWorkDaysInMonth{"work_days_in_month", 1, {"the date", nullptr}};
inline constexpr Function kWorkdayAdd{
    "workday_add", 3, {"the start date", "the number of work days", "the roll rule"}};

// The error of a date argument that names no day the functions answer for: what the function
// calls the argument, the value as the database shows it, the form that dates take there, if
// any, and the range of a Date: "the start date '5/1/1995' is not a date as YYYY-MM-DD from "
// followed by Date::isoRangeText().
std::string notADate(const char* what, std::string_view shown, std::string_view form);

// A text value as an error shows it: in single quotes, its first 40 bytes, with control
// characters as "?" and "..." after a longer one: 'sideways'.
std::string shownText(std::string_view text);

// The roll rule that a roll argument names, exactly as work_day_roll.h writes the names;
// nullopt for any other text.
std::optional<WorkDayRoll> rollNamed(std::string_view name);
// The error of a roll argument that names no rule: what the function calls the argument and the
// value as the database shows it, "the roll rule 'sideways' is not one of workday, forward
// (following), ..." (kWorkDayRollList).
std::string notARoll(const char* what, std::string_view shown);

// The host of the library inside a database. There is no one to show a box to: the first box
// that a library method shows is kept, to become the error of the function that called it.
class BoxRecorder final : public HostServices {
  public:
    void msgStop(std::string_view, std::string_view text) override { show(text); }
    void errorShow(std::string_view text) override { show(text); }

    // Forgets the box of the call before.
    void clear() { box_.reset(); }
    // The text of the first box shown since clear(), if any was.
    const std::optional<std::string>& box() const { return box_; }

  private:
    void show(std::string_view text) {
        if (!box_) {
            box_ = std::string(text);
        }
    }
    std::optional<std::string> box_;
};

// What a function answers: NULL, a number, a date, a text, or an error that says why there is
// no answer (without the function's name, which the database's error puts before it).
struct Answer {
    enum class Kind { kNull, kNumber, kDate, kText, kError };
    Kind kind = Kind::kNull;
    std::int64_t number = 0;
    Date date;
    std::string text;  // the text answer, or the error

    static Answer null() { return {}; }
    static Answer of(std::int64_t number) { return {Kind::kNumber, number, {}, {}}; }
    // NULL for a blank date.
    static Answer of(Date date) {
        return date.isBlank() ? null() : Answer{Kind::kDate, 0, date, {}};
    }
    static Answer ofText(std::string text) { return {Kind::kText, 0, {}, std::move(text)}; }
    static Answer error(std::string why) { return {Kind::kError, 0, {}, std::move(why)}; }
};

// What a function whose answer is always a number gives: the number, or the error that stands in
// its place. A database asks these for every row, so nothing here is built on the heap: the
// error is a fixed text or the text of the box in `boxes`, which lasts until they are cleared.
struct Count {
    bool answered = false;
    std::int64_t number = 0;
    std::string_view error;  // why there is no number, when not answered

    static Count of(std::int64_t number) { return {true, number, {}}; }
    static Count failed(std::string_view why) { return {false, 0, why}; }
};

// The same answer as an Answer: the number, or the error.
Answer answerOf(const Count& count);

// workday_diff(start, end): the work days after start up to and including end, negative when
// end comes first (WorkDayDiff).
Answer workdayDiff(Library& library, BoxRecorder& boxes, Date start, Date end);
Count countWorkdayDiff(Library& library, BoxRecorder& boxes, Date start, Date end);
// workday_number(date): the date's work-day number in its month, or 0 on a day off
// (CalcWorkDayNum). `kind` is room for the kind of day that the library also gives, which the
// answer does not use; a caller that asks row after row keeps one for all of them.
Answer workdayNumber(Library& library, BoxRecorder& boxes, Date date);
Count countWorkdayNumber(Library& library, BoxRecorder& boxes, Date date, std::string& kind);
// day_off_kind(date): "Saturday", "Sunday", the description of a listed weekday, or NULL for a
// work day (IsNonWorkDay).
Answer dayOffKind(Library& library, BoxRecorder& boxes, Date date);
// workday_date(date, n): the date of work day n of the date's month, or NULL when the month has
// fewer (GetWorkDayDate). Work days are numbered from 1, so there is no work day 0 or below, and
// no month has more than a small integer's worth. The library is not asked for those.
Answer workdayDate(Library& library, BoxRecorder& boxes, Date date, std::int64_t n);
// Whether workday_date answers NULL for n without asking the library.
bool noSuchWorkDay(std::int64_t n);
// prev_work_day(date): the latest work day before the date, maybe in an earlier month; NULL when
// no day of the calendar before it is one.
Answer prevWorkDay(Library& library, BoxRecorder& boxes, Date date);
// work_days_in_month(date): the work days of the date's month (CountWorkDaysInMonth).
Answer workDaysInMonth(Library& library, BoxRecorder& boxes, Date date);
Count countWorkDaysInMonth(Library& library, BoxRecorder& boxes, Date date);
// Why workday_add gave no date, for a database that tells its errors apart by a code.
enum class AddRefusal {
    kNone,
    kBeyondTheTable,  // the start or the answer lies outside the days the table is kept for
    kNotAWorkDay,     // the rule is raise, and the start is a day off
    kOther,
};
// workday_add(date, n, roll): the date n work days after the start, before it for a negative n,
// under the roll rule (WorkDayOffset). The error, in the box's words, when the start or the answer
// lies outside the days the table is kept for, or the rule is raise and the start is no work day;
// `refusal`, when given, says which. A number too large for the library is one whose answer lies
// beyond those days: its error names the number as given.
Answer workdayAdd(Library& library, BoxRecorder& boxes, Date start, std::int64_t n,
                  WorkDayRoll roll, AddRefusal* refusal = nullptr);

}  // namespace trellium::work_day_functions
