// The C++ side of the bridge (bridge.h): the days off, the work-day library's snapshot of them,
// and the answers of the functions, given as outcomes and never thrown.
#include "bridge.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "calendar_value.h"
#include "module_library.h"
#include "trellium/functions/work_day_functions.h"

namespace wf = trellium::work_day_functions;
using trellium::Date;
using trellium::pg::Calendar;

// One set of days off with all that is built from it. madeOf fills the calendar once and nothing
// here changes it afterwards, so a snapshot taken from it never goes stale. The snapshot stays
// null until the first answer; making, encoding or printing a calendar therefore doesn't need the
// library to open. The caller owns the object and hands it back to trellium_days_free.
struct TrelliumDays {
    Calendar calendar;
    std::unique_ptr<trellium::Library> snapshot;
    std::string text;  // the last text answer, or the calendar's text
};

namespace {

// PostgreSQL counts its days from 2000-01-01, the library from 1970-01-01.
constexpr std::int64_t kPostgresEpoch =
    std::chrono::sys_days{std::chrono::year{2000} / 1 / 1}.time_since_epoch().count();

// The epoch is serial 10957, so day 0 becomes 10957 and day -10957 becomes 0, which is 1970-01-01.
// The sum is taken in 64 bits, so no 32-bit day number can overflow it.
Date dateOfDay(std::int32_t day) {
    return Date::fromSerial(kPostgresEpoch + day);
}

// The inverse of dateOfDay: serial 10958, which is 2000-01-02, gives 1.
std::int32_t dayOfDate(Date date) {
    return static_cast<std::int32_t>(date.serial() - kPostgresEpoch);
}

// The message of an outcome lives here until the next call.
std::string& message() {
    static std::string text;
    return text;
}

TrelliumOutcome outcome(TrelliumStatus status, std::string text = {}) {
    // The text is stored before its pointer is taken, since the assignment may move the buffer. An
    // outcome without a text still replaces the last message by an empty one.
    message() = std::move(text);
    return {status, 0, 0, message().c_str(), message().size()};
}

const wf::Function& functionOf(TrelliumFunction function) {
    // Indexed by the enumerator's value, so the order must follow TrelliumFunction:
    // TRELLIUM_WORKDAY_DIFF is 0 and TRELLIUM_WORKDAY_ADD is 6. A new function needs its entry at
    // the same place in both.
    static constexpr const wf::Function* kFunctions[] = {
        &wf::kWorkdayDiff, &wf::kWorkdayNumber,   &wf::kDayOffKind, &wf::kWorkdayDate,
        &wf::kPrevWorkDay, &wf::kWorkDaysInMonth, &wf::kWorkdayAdd,
    };
    return *kFunctions[function];
}

// The library's snapshot of the days, made when they first answer; false, with the outcome,
// when the library cannot be opened.
bool snapshotFor(TrelliumDays& days, TrelliumOutcome& result) {
    if (days.snapshot) {
        return true;
    }
    std::string why;
    // A failed opening is not remembered in the days: the snapshot stays null, and the next answer
    // asks for the library again.
    trellium::Library* library = trellium::pg::moduleLibrary(why);
    if (library == nullptr) {
        result = outcome(TRELLIUM_NO_LIBRARY, why);
        return false;
    }
    days.snapshot = library->snapshotOf(days.calendar.days, days.calendar.weekend);
    return true;
}

TrelliumDays* madeOf(Calendar calendar) {
    // The unique_ptr frees the object if moving the calendar in throws; release then passes
    // ownership to the C caller.
    auto made = std::make_unique<TrelliumDays>();
    made->calendar = std::move(calendar);
    return made.release();
}

// A view of the caller's bytes, bounded by the length and not by a terminating zero. It must be
// copied to outlive the call.
std::string_view textAt(const TrelliumTexts& texts, int i) {
    return {texts.texts[i], static_cast<std::size_t>(texts.lengths[i])};
}

// Runs `work`, whose exceptions become the outcome: in `result`, and as the answer where the
// work gives an outcome (otherwise the answer is empty).
template <class Work>
auto guarded(TrelliumOutcome* result, Work work) noexcept -> decltype(work()) {
    // The handlers fill the outcome from literals instead of calling outcome(), whose string
    // assignment might allocate and throw again; an exception leaving this noexcept function would
    // end the process. The 27 is the length of the literal beside it and must change with it.
    try {
        return work();
    } catch (const std::bad_alloc&) {
        *result = {TRELLIUM_OUT_OF_MEMORY, 0, 0, "", 0};
    } catch (...) {
        *result = {TRELLIUM_FAILED, 0, 0, "the work-day library failed", 27};
    }
    // Reached only after an exception. Work that gives a pointer or a size answers null or 0 here.
    if constexpr (std::is_same_v<decltype(work()), TrelliumOutcome>) {
        return *result;
    } else {
        return {};
    }
}

TrelliumOutcome answered(TrelliumDays& days, const wf::Function& function, wf::Answer answer) {
    switch (answer.kind) {
        case wf::Answer::Kind::kNull:
            return outcome(TRELLIUM_NULL);
        case wf::Answer::Kind::kNumber: {
            TrelliumOutcome result = outcome(TRELLIUM_VALUE);
            // Counts and dates share `value` and the status TRELLIUM_VALUE, so the caller has to
            // know from the function it asked which of the two it got.
            result.value = static_cast<std::int32_t>(answer.number);
            return result;
        }
        case wf::Answer::Kind::kDate: {
            TrelliumOutcome result = outcome(TRELLIUM_VALUE);
            result.value = dayOfDate(answer.date);
            return result;
        }
        case wf::Answer::Kind::kText:
            // The answer dies with this call, so its text moves into the days, and the outcome
            // points there instead of at message().
            days.text = std::move(answer.text);
            return {TRELLIUM_TEXT, 0, 0, days.text.c_str(), days.text.size()};
        case wf::Answer::Kind::kError:
            break;
    }
    // The library tells this failure only by its text, so the message must arrive here unaltered
    // to get its own status.
    const TrelliumStatus status =
        answer.text == trellium::kTooFarApartText ? TRELLIUM_TOO_FAR_APART : TRELLIUM_FAILED;
    return outcome(status, std::string(function.name) + ": " + answer.text);
}

TrelliumOutcome answerOf(TrelliumDays& days, TrelliumFunction function, Date first,
                         std::int32_t second) {
    // Needs a snapshot, so snapshotFor must have returned true first.
    trellium::Library& library = *days.snapshot;
    wf::BoxRecorder& boxes = trellium::pg::moduleBoxes();
    const wf::Function& f = functionOf(function);
    switch (function) {
        case TRELLIUM_WORKDAY_DIFF:
            // Here `second` is a day number to convert; for workday_date it is passed on as a
            // plain number, and the other functions ignore it.
            return answered(days, f, wf::workdayDiff(library, boxes, first, dateOfDay(second)));
        case TRELLIUM_WORKDAY_NUMBER:
            return answered(days, f, wf::workdayNumber(library, boxes, first));
        case TRELLIUM_DAY_OFF_KIND:
            return answered(days, f, wf::dayOffKind(library, boxes, first));
        case TRELLIUM_WORKDAY_DATE:
            return answered(days, f, wf::workdayDate(library, boxes, first, second));
        case TRELLIUM_PREV_WORK_DAY:
            return answered(days, f, wf::prevWorkDay(library, boxes, first));
        case TRELLIUM_WORK_DAYS_IN_MONTH:
            return answered(days, f, wf::workDaysInMonth(library, boxes, first));
        case TRELLIUM_WORKDAY_ADD:
            // workday_add also needs a roll rule, which this call has no room for;
            // trellium_add_work_days answers it.
            break;
    }
    return outcome(TRELLIUM_FAILED, "no such function");
}

// workday_add's answer, its refusals told apart for their SQLSTATEs.
TrelliumOutcome addedOf(TrelliumDays& days, Date start, std::int32_t n,
                        trellium::WorkDayRoll roll) {
    wf::AddRefusal refusal = wf::AddRefusal::kNone;
    TrelliumOutcome result = answered(
        days, wf::kWorkdayAdd,
        wf::workdayAdd(*days.snapshot, trellium::pg::moduleBoxes(), start, n, roll, &refusal));
    // answered() has already given the refusal a general failure status and its message. Only the
    // status is made more exact; the text stays.
    if (refusal == wf::AddRefusal::kBeyondTheTable) {
        result.status = TRELLIUM_BEYOND_TABLE;
    } else if (refusal == wf::AddRefusal::kNotAWorkDay) {
        result.status = TRELLIUM_NOT_A_WORK_DAY;
    }
    return result;
}

}  // namespace

extern "C" {

TrelliumDays* trellium_days_of_rows(int count, const int32_t* days, TrelliumTexts descriptions,
                                    TrelliumTexts weekend, TrelliumOutcome* result) {
    // On success the outcome is left unwritten, so the caller must judge by the returned pointer
    // and read the outcome only for null.
    return guarded(result, [&]() -> TrelliumDays* {
        std::vector<std::string> weekdays;
        for (int i = 0; i < weekend.count; ++i) {
            weekdays.emplace_back(textAt(weekend, i));
        }
        std::string why;
        // The weekend is settled before the rows are read, because the table's rules are applied
        // to them under it.
        const auto named = trellium::pg::weekendOfRows(weekdays, why);
        if (!named) {
            *result = outcome(TRELLIUM_BAD_WEEKEND, "trellium.weekend " + why);
            return nullptr;
        }
        std::vector<trellium::DayOff> rows;
        rows.reserve(static_cast<std::size_t>(count));
        // `count` governs both arrays, so the descriptions must hold at least as many texts as
        // there are days.
        for (int i = 0; i < count; ++i) {
            rows.push_back({dateOfDay(days[i]), std::string(textAt(descriptions, i))});
        }
        return madeOf({trellium::pg::byTheTablesRules(rows, *named), *named});
    });
}

TrelliumDays* trellium_days_of_calendar(const void* payload, size_t size, TrelliumOutcome* result) {
    return guarded(result, [&]() -> TrelliumDays* {
        auto days =
            trellium::pg::decodeCalendar(std::string_view(static_cast<const char*>(payload), size));
        if (!days) {
            *result = outcome(TRELLIUM_CORRUPT, "the calendar value is damaged");
            return nullptr;
        }
        return madeOf(std::move(*days));
    });
}

TrelliumDays* trellium_days_of_text(const char* text, TrelliumOutcome* result) {
    return guarded(result, [&]() -> TrelliumDays* {
        std::string why;
        auto days = trellium::pg::readCalendarText(text, why);
        if (!days) {
            *result = outcome(TRELLIUM_BAD_TEXT, why);
            return nullptr;
        }
        return madeOf(std::move(*days));
    });
}

void trellium_days_free(TrelliumDays* days) {
    // Takes the snapshot and the text along, so a text answer taken from these days ends here too.
    // Null is allowed.
    delete days;
}

size_t trellium_calendar_size(const TrelliumDays* days) {
    TrelliumOutcome ignored;
    // Encodes the whole value just to measure it. A failure shows only as size 0.
    return guarded(&ignored,
                   [&]() -> size_t { return trellium::pg::encodeCalendar(days->calendar).size(); });
}

void trellium_calendar_write(const TrelliumDays* days, void* payload) {
    TrelliumOutcome ignored;
    guarded(&ignored, [&]() -> int {
        // The payload must have room for trellium_calendar_size bytes. Encoding comes first, so if
        // it throws, nothing has been written.
        const std::string bytes = trellium::pg::encodeCalendar(days->calendar);
        std::memcpy(payload, bytes.data(), bytes.size());
        // The value is unused; guarded needs a type that it can return as empty.
        return 0;
    });
}

uint64_t trellium_calendar_fingerprint(const void* payload, size_t size) {
    return trellium::pg::fingerprintOf(std::string_view(static_cast<const char*>(payload), size));
}

const char* trellium_calendar_text(TrelliumDays* days) {
    TrelliumOutcome ignored;
    return guarded(&ignored, [&]() -> const char* {
        days->text = trellium::pg::calendarText(days->calendar);
        return days->text.c_str();
    });
}

TrelliumOutcome trellium_answer(TrelliumDays* days, TrelliumFunction function, int32_t first,
                                int32_t second) {
    TrelliumOutcome result{};
    const auto refused = [&](int argument) {
        // Carries no message: only a day number is known here, and trellium_date_refusal words the
        // refusal from the date as shown.
        TrelliumOutcome refusal = outcome(TRELLIUM_DATE_REFUSED);
        refusal.argument = argument;
        return refusal;
    };
    const Date date = dateOfDay(first);
    if (date.isBlank()) {
        return refused(0);
    }
    // Only workday_diff has a date as its second argument, so other functions' numbers are not
    // tested as one.
    if (function == TRELLIUM_WORKDAY_DIFF && dateOfDay(second).isBlank()) {
        return refused(1);
    }
    return guarded(&result, [&] {
        // When the snapshot fails, snapshotFor has put the reason in `result`, which is then the
        // answer.
        return snapshotFor(*days, result) ? answerOf(*days, function, date, second) : result;
    });
}

TrelliumOutcome trellium_add_work_days(TrelliumDays* days, int32_t start, int32_t n,
                                       const char* roll, size_t roll_length) {
    TrelliumOutcome result{};
    const Date date = dateOfDay(start);
    // The date is tested before the roll, so a call with both wrong is refused for its date.
    if (date.isBlank()) {
        TrelliumOutcome refusal = outcome(TRELLIUM_DATE_REFUSED);
        refusal.argument = 0;
        return refusal;
    }
    return guarded(&result, [&] {
        auto rule = std::optional<trellium::WorkDayRoll>(trellium::WorkDayRoll::kWorkday);
        // Only a null roll means the default; an empty text is looked up as a name like any other.
        if (roll != nullptr) {
            const std::string_view name(roll, roll_length);
            rule = wf::rollNamed(name);
            if (!rule) {
                const wf::Function& f = wf::kWorkdayAdd;
                return outcome(
                    TRELLIUM_BAD_ROLL,
                    std::string(f.name) + ": " + wf::notARoll(f.argument[2], wf::shownText(name)));
            }
        }
        return snapshotFor(*days, result) ? addedOf(*days, date, n, *rule) : result;
    });
}

TrelliumOutcome trellium_date_refusal(TrelliumFunction function, int argument, const char* shown) {
    TrelliumOutcome result{};
    return guarded(&result, [&] {
        const wf::Function& f = functionOf(function);
        // `argument` counts from 0, as in the outcome of a refused date, and picks the argument's
        // entry in the function's description.
        return outcome(TRELLIUM_DATE_REFUSED,
                       std::string(f.name) + ": " + wf::notADate(f.argument[argument], shown, ""));
    });
}
}
