// The date some work days on from another. Through a cursor, the work days are counted by
// arithmetic on whole weeks and the listed days between, then month by month through each
// month's work days: a call costs the same for ten work days and for ten thousand, and never a
// look at each day. A snapshot held in memory looks the answer up in the index of its work days
// (WorkDayIndex), which a batch of many dates makes once.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "library_impl.h"

namespace trellium::detail {

namespace {

// A month's work days: bit d - 1 for day d, as MonthFigures::work holds them.
struct MonthWork {
    LongInt first = 0;  // the serial day number of its first day
    unsigned days = 0;
    std::uint32_t work = 0;
};

// [b]: how many bits b has; a table, since a bit count is a call on processors that lack the
// instruction for it.
constexpr auto kBitsIn = [] {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned b = 1; b < counts.size(); ++b) {
        counts[b] = static_cast<std::uint8_t>(counts[b >> 1] + (b & 1));
    }
    return counts;
}();

unsigned bitsIn(std::uint32_t bits) {
    return kBitsIn[bits & 0xFF] + kBitsIn[bits >> 8 & 0xFF] + kBitsIn[bits >> 16 & 0xFF] +
           kBitsIn[bits >> 24];
}

// The place of the n-th set bit (from 1) counted from the lowest, which is there.
unsigned nthLowest(std::uint32_t bits, unsigned n) {
    for (; n > 1; --n) {
        bits &= bits - 1;
    }
    return static_cast<unsigned>(std::countr_zero(bits));
}

// The place of the n-th set bit (from 1) counted from the highest, which is there.
unsigned nthHighest(std::uint32_t bits, unsigned n) {
    return nthLowest(bits, bitsIn(bits) - n + 1);
}

// Counting through the months of a cursor. `month` gives the month that holds a day,
// `listedBetween` the listed days after one day up to and including another; either is nullopt
// when the table could not be read (its box is shown).
template <typename Months>
class Counter {
  public:
    Counter(Months& months, Weekend weekend) : months_(months), weekend_(weekend) {}

    // Whether the day lies within the days the table is kept for.
    static bool holds(Date date) { return inTableRange(date); }
    // The first and the last day of the month of a day of the table.
    static std::pair<LongInt, LongInt> monthOf(Date date) {
        return {date.firstOfMonth().serial(), date.lastOfMonth().serial()};
    }

    // The n-th work day after the day numbered `after` (n >= 1), or before the day numbered
    // `before` (n <= -1); nullopt when the table could not be read, kPastRange when the answer lies
    // outside the days the table is kept for.
    std::optional<LongInt> nth(LongInt from, std::int64_t n) {
        return n > 0 ? after(from, n) : before(from, -n);
    }

    static constexpr LongInt kPastRange = INT32_MIN;

  private:
    // Whole weeks hold the work-week days less the listed days among them. Jumps of whole weeks
    // that hold fewer work days than are left never pass the answer; they stop when a few months
    // are left, which are counted month by month.
    static constexpr std::int64_t kWeeksCountedByMonth = 12;

    std::optional<LongInt> after(LongInt from, std::int64_t n) {
        const LongInt last = lastTableDate().serial();
        const std::int64_t perWeek = weekend_.workWeekDays();
        while ((n - 1) / perWeek > kWeeksCountedByMonth) {
            const std::int64_t weeks = (n - 1) / perWeek;
            const std::int64_t to = from + 7 * weeks;
            if (to > last) {
                return kPastRange;
            }
            const auto listed = months_.listedBetween(from, static_cast<LongInt>(to));
            if (!listed) {
                return std::nullopt;
            }
            n -= weeks * perWeek - *listed;
            from = static_cast<LongInt>(to);
        }
        for (LongInt day = from + 1; day <= last;) {
            const auto month = months_.month(day);
            if (!month) {
                return std::nullopt;
            }
            // The work days of the month from `day` on.
            const std::uint32_t left =
                month->work & ~((std::uint32_t{1} << (day - month->first)) - 1);
            const unsigned count = bitsIn(left);
            if (n <= count) {
                const LongInt answer =
                    month->first + static_cast<LongInt>(nthLowest(left, static_cast<unsigned>(n)));
                return answer <= last ? answer : kPastRange;
            }
            n -= count;
            day = month->first + static_cast<LongInt>(month->days);
        }
        return kPastRange;
    }

    std::optional<LongInt> before(LongInt from, std::int64_t n) {
        const LongInt first = firstTableDate().serial();
        const std::int64_t perWeek = weekend_.workWeekDays();
        while ((n - 1) / perWeek > kWeeksCountedByMonth) {
            const std::int64_t weeks = (n - 1) / perWeek;
            const std::int64_t to = from - 7 * weeks;
            if (to < first) {
                return kPastRange;
            }
            // The weeks from `to` up to the day before `from`.
            const auto listed =
                months_.listedBetween(static_cast<LongInt>(to - 1), static_cast<LongInt>(from - 1));
            if (!listed) {
                return std::nullopt;
            }
            n -= weeks * perWeek - *listed;
            from = static_cast<LongInt>(to);
        }
        for (LongInt day = from - 1; day >= first;) {
            const auto month = months_.month(day);
            if (!month) {
                return std::nullopt;
            }
            // The work days of the month up to and including `day`.
            const unsigned through = static_cast<unsigned>(day - month->first) + 1;
            const std::uint32_t left =
                through >= 32 ? month->work : month->work & ((std::uint32_t{1} << through) - 1);
            const unsigned count = bitsIn(left);
            if (n <= count) {
                const LongInt answer =
                    month->first + static_cast<LongInt>(nthHighest(left, static_cast<unsigned>(n)));
                return answer >= first ? answer : kPastRange;
            }
            n -= count;
            day = month->first - 1;
        }
        return kPastRange;
    }

    Months& months_;
    Weekend weekend_;
};

// Counting in the index of the work days of a snapshot held in memory, which no read can fail;
// the same answers as Counter gives.
class IndexCounter {
  public:
    explicit IndexCounter(MonthTable& months) : months_(months), index_(months.workDayIndex()) {}

    std::pair<LongInt, LongInt> monthOf(Date date) const {
        const MonthFigures& month = months_.of(date.serial());
        return {month.first, month.last};
    }

    bool holds(Date date) const {
        return !date.isBlank() && date.serial() >= index_.first() && date.serial() <= index_.last();
    }
    // Inline, as it is the whole of most calls of a batch.
    [[gnu::always_inline]] std::optional<LongInt> nth(LongInt from, std::int64_t n) const {
        return n > 0 ? index_.after(from, n) : index_.before(from, -n);
    }

    static constexpr LongInt kPastRange = WorkDayIndex::kPastRange;

  private:
    MonthTable& months_;
    const WorkDayIndex& index_;
};

// The date `workDays` work days on from the start under the roll rule, counted by the counter
// (Counter or IndexCounter); blank after the box when the answer lies outside the days the table
// is kept for, and blank when the table could not be read (its box is shown). A start to be
// rolled is a work day already with kRaise.
template <typename Count>
Date offsetFrom(Count& counter, HostServices& host, Date start, LongInt workDays,
                WorkDayRoll roll) {
    if (!counter.holds(start)) {
        host.msgStop(kOops, offsetOutOfRangeText(workDays, start));
        return {};
    }
    const LongInt s = start.serial();
    const auto forward = [&] { return counter.nth(s - 1, 1); };
    const auto backward = [&] { return counter.nth(s + 1, -1); };
    std::optional<LongInt> answer;
    if (roll == WorkDayRoll::kWorkday) {
        // The start is not counted: the n-th work day after it, or before it, or the start itself.
        answer = workDays == 0 ? std::optional<LongInt>(s) : counter.nth(s, workDays);
    } else {
        // The start rolled to a work day: the first from it on, or the last up to it.
        std::optional<LongInt> rolled;
        switch (roll) {
            case WorkDayRoll::kForward:
            case WorkDayRoll::kRaise:
                rolled = forward();
                break;
            case WorkDayRoll::kBackward:
                rolled = backward();
                break;
            case WorkDayRoll::kModifiedFollowing:
            case WorkDayRoll::kModifiedPreceding: {
                const bool following = roll == WorkDayRoll::kModifiedFollowing;
                rolled = following ? forward() : backward();
                const std::pair<LongInt, LongInt> month = counter.monthOf(start);
                const auto inAnotherMonth = [&month](LongInt day) {
                    return day == Count::kPastRange || day < month.first || day > month.second;
                };
                if (rolled && inAnotherMonth(*rolled)) {
                    rolled = following ? backward() : forward();
                }
                break;
            }
            case WorkDayRoll::kWorkday:
                break;
        }
        answer = rolled && *rolled != Count::kPastRange && workDays != 0
                     ? counter.nth(*rolled, workDays)
                     : rolled;
    }
    if (!answer) {
        return {};
    }
    const Date date = *answer == Count::kPastRange ? Date{} : Date::fromSerial(*answer);
    if (!counter.holds(date)) {
        host.msgStop(kOops, offsetOutOfRangeText(workDays, start));
        return {};
    }
    return date;
}

}  // namespace

// The months as a cursor reads them.
class LibraryImpl::CursorMonths {
  public:
    CursorMonths(LibraryImpl& library, TableCursor& cursor) : library_(library), cursor_(cursor) {}
    std::optional<MonthWork> month(LongInt day) {
        const Date first = Date::fromSerial(day).firstOfMonth();
        const auto work = library_.workDaysOf(cursor_, first);
        if (!work) {
            return std::nullopt;
        }
        return MonthWork{first.serial(), static_cast<unsigned>(first.daysInMonth()), *work};
    }
    std::optional<std::int64_t> listedBetween(LongInt after, LongInt upTo) {
        TableReader& reader = *readerOf(cursor_);
        const auto listed = reader.countBetween(after, upTo);
        if (!listed) {
            library_.reportReadFailure(reader);
        }
        return listed;
    }

  private:
    LibraryImpl& library_;
    TableCursor& cursor_;
};

namespace {

// The answer of a held snapshot as a batch asks it line after line, from the places of the work
// days in the index: the start's place and the count give the answer's place, one look each, with
// no steps of the rolls between. kPastRange where there is no answer (a start outside the table's
// days, a start that raise refuses, an answer outside them); offsetFrom then gives the box, and
// otherwise the same answer.
LongInt lookedUp(MonthTable& months, LongInt s, LongInt workDays, WorkDayRoll roll) {
    const WorkDayIndex& index = months.workDayIndex();
    if (s < index.first() || s > index.last()) {
        return WorkDayIndex::kPastRange;
    }
    // The places of the first work day from the start on, and of the last up to it, which is
    // the one before the first from the day after.
    const std::int64_t from = index.placeFrom(s);
    const auto upTo = [&] { return index.placeFrom(s + 1) - 1; };
    std::int64_t place = 0;
    switch (roll) {
        case WorkDayRoll::kWorkday:
            // The start is not counted: after it, its own place is skipped if it is a work day.
            if (workDays == 0) {
                return s;
            }
            place = workDays > 0 ? upTo() + workDays : from + workDays;
            return index.at(place);
        case WorkDayRoll::kForward:
            place = from;
            break;
        case WorkDayRoll::kBackward:
            place = upTo();
            break;
        case WorkDayRoll::kRaise:
            if (upTo() != from) {
                return WorkDayIndex::kPastRange;  // no work day: offsetFrom refuses it
            }
            place = from;
            break;
        case WorkDayRoll::kModifiedFollowing:
        case WorkDayRoll::kModifiedPreceding: {
            const MonthFigures& month = months.of(s);
            const bool following = roll == WorkDayRoll::kModifiedFollowing;
            place = following ? from : upTo();
            const LongInt rolled = index.at(place);
            if (rolled == WorkDayIndex::kPastRange || rolled < month.first || rolled > month.last) {
                place = following ? upTo() : from;
            }
            break;
        }
    }
    // The rolled start must be a day of the table, as the answer must.
    return index.at(place) == WorkDayIndex::kPastRange ? WorkDayIndex::kPastRange
                                                       : index.at(place + workDays);
}

}  // namespace

// With the roll rule raise, the start must be a work day: its kind is asked first, as
// CalcWorkDayNum asks it, and a day off is named in the box.
Date LibraryImpl::WorkDayOffset(const Date& cdStartDate, LongInt cliWorkDays, WorkDayRoll cRoll) {
    if (held_ != nullptr && !cdStartDate.isBlank()) {
        const LongInt answer = lookedUp(*held_, cdStartDate.serial(), cliWorkDays, cRoll);
        if (answer != WorkDayIndex::kPastRange) {
            return Date::fromSerial(answer);
        }
    }
    if (cdStartDate.isBlank()) {
        return {};
    }
    if (cRoll == WorkDayRoll::kRaise) {
        SmallInt number = 0;
        std::string kind;
        const SmallInt found = CalcWorkDayNum(cdStartDate, number, kind);
        if (found < 0) {
            return {};  // the table could not be read, and the box said so
        }
        if (kind != kWorkDay) {
            host_.msgStop(kOops, notAWorkDayToRaiseText(cdStartDate, kind));
            return {};
        }
    }
    if (held_ != nullptr) {
        IndexCounter counter(*held_);
        return offsetFrom(counter, host_, cdStartDate, cliWorkDays, cRoll);
    }
    TableCursor tcDaysOffTable;
    if (!IsOpenDaysOffTable(tcDaysOffTable)) {
        return {};
    }
    CursorMonths months(*this, tcDaysOffTable);
    Counter<CursorMonths> counter(months, readerOf(tcDaysOffTable)->weekend());
    return offsetFrom(counter, host_, cdStartDate, cliWorkDays, cRoll);
}

}  // namespace trellium::detail
