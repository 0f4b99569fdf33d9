#include "icalendar_repeats.h"

#include <algorithm>
#include <memory>

#include "icalendar_clock.h"
#include "libical_handles.h"

namespace trellium::days_off {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using Frequency = icalrecurrencetype_frequency;

// libical expands a month or a year at a time: each step takes it as long as this many steps of
// a day.
std::int64_t weightOf(Frequency f) {
    return f == ICAL_MONTHLY_RECURRENCE ? 25 : f == ICAL_YEARLY_RECURRENCE ? 5 : 1;
}

bool expandsPeriods(Frequency f) {
    return f == ICAL_MONTHLY_RECURRENCE || f == ICAL_YEARLY_RECURRENCE;
}

// The length of a step of the frequencies that step by a fixed time, in seconds.
std::int64_t stepSeconds(Frequency f) {
    switch (f) {
        case ICAL_SECONDLY_RECURRENCE:
            return 1;
        case ICAL_MINUTELY_RECURRENCE:
            return 60;
        case ICAL_HOURLY_RECURRENCE:
            return 3600;
        case ICAL_WEEKLY_RECURRENCE:
            return 7 * kSecondsOfDay;
        default:
            return kSecondsOfDay;
    }
}

std::int64_t intervalOf(const icalrecurrencetype& rule) {
    return std::max<std::int64_t>(1, rule.interval);
}

// The steps the rule takes from one time to another, both on the clock of DTSTART, with the one
// it begins on.
std::int64_t stepsBetween(const icalrecurrencetype& rule, const icaltimetype& from,
                          const icaltimetype& to) {
    std::int64_t units = 0;
    if (rule.freq == ICAL_MONTHLY_RECURRENCE) {
        units = (to.year * 12 + to.month) - (from.year * 12 + from.month);
    } else if (rule.freq == ICAL_YEARLY_RECURRENCE) {
        units = to.year - from.year;
    } else {
        units = (clockSecondsOf(to) - clockSecondsOf(from)) / stepSeconds(rule.freq);
    }
    return std::max<std::int64_t>(0, units) / intervalOf(rule) + 1;
}

// The work of those steps.
std::int64_t workOf(const icalrecurrencetype& rule, const icaltimetype& from,
                    const icaltimetype& to) {
    return stepsBetween(rule, from, to) * weightOf(rule.freq);
}

// The last moment of a day on the clock of `like` (a date for a date).
icaltimetype endOfDay(sys_days day, const icaltimetype& like) {
    return atClockSeconds((day.time_since_epoch().count() + 1) * kSecondsOfDay - 1, like);
}

// DTSTART moved on by whole steps of the rule, so that the instances keep their places.
icaltimetype afterSteps(const icalrecurrencetype& rule, const icaltimetype& dtstart,
                        std::int64_t steps) {
    icaltimetype t = dtstart;
    const std::int64_t units = steps * intervalOf(rule);
    if (rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE) {
        const std::int64_t months =
            dtstart.month - 1 + (rule.freq == ICAL_MONTHLY_RECURRENCE ? units : units * 12);
        t.year = static_cast<int>(dtstart.year + months / 12);
        t.month = static_cast<int>(months % 12 + 1);
        t.day = 1;
        return t;
    }
    return atClockSeconds(clockSecondsOf(dtstart) + units * stepSeconds(rule.freq), dtstart);
}

// Where a rule without COUNT may begin so as to give every instance from `from` on: a whole
// number of steps after DTSTART, or the start of the month or year before (libical keeps a
// rule's INTERVAL from there itself).
icaltimetype startBefore(const icalrecurrencetype& rule, const icaltimetype& dtstart,
                         sys_days from) {
    const icaltimetype at =
        atClockSeconds(from.time_since_epoch().count() * kSecondsOfDay, dtstart);
    if (expandsPeriods(rule.freq)) {
        icaltimetype t = at;
        t.day = 1;
        t.month = rule.freq == ICAL_YEARLY_RECURRENCE ? 1 : t.month;
        t.year -= 1;
        if (!t.is_date) {
            t.hour = t.minute = t.second = 0;
        }
        return t;
    }
    const std::int64_t step = stepSeconds(rule.freq) * intervalOf(rule);
    const std::int64_t steps = (clockSecondsOf(at) - clockSecondsOf(dtstart)) / step;
    return atClockSeconds(clockSecondsOf(dtstart) + steps * step, dtstart);
}

// The values of one BY part of a rule, up to its end mark.
std::vector<short> valuesOf(const short* part, std::size_t size) {
    std::vector<short> values;
    for (std::size_t i = 0; i < size && part[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        values.push_back(part[i]);
    }
    return values;
}

// The days that a MONTHLY rule names in a month of `length` days whose first day is `first`
// (0 for Sunday): BYMONTHDAY, narrowed by BYDAY (the n-th weekday counted from either end), then
// BYSETPOS; the day of DTSTART when neither BYMONTHDAY nor BYDAY is given.
std::vector<int> daysNamedIn(const icalrecurrencetype& rule, int dtstartDay, int length,
                             int first) {
    const std::vector<short> monthDays = valuesOf(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const std::vector<short> weekdays = valuesOf(rule.by_day, ICAL_BY_DAY_SIZE);
    const std::vector<short> positions = valuesOf(rule.by_set_pos, ICAL_BY_SETPOS_SIZE);
    std::vector<int> days;
    for (int day = 1; day <= length; ++day) {
        const bool byMonthDay = monthDays.empty()
                                    ? (!weekdays.empty() || day == dtstartDay)
                                    : std::any_of(monthDays.begin(), monthDays.end(), [&](short d) {
                                          return d > 0 ? d == day : length + 1 + d == day;
                                      });
        const int weekday = (first + day - 1) % 7 + 1;  // libical's 1 for Sunday
        const bool byDay =
            weekdays.empty() || std::any_of(weekdays.begin(), weekdays.end(), [&](short w) {
                const int n = icalrecurrencetype_day_position(w);
                return static_cast<int>(icalrecurrencetype_day_day_of_week(w)) == weekday &&
                       (n == 0 || (n > 0 ? (day - 1) / 7 + 1 == n : (length - day) / 7 + 1 == -n));
            });
        if (byMonthDay && byDay) {
            days.push_back(day);
        }
    }
    if (positions.empty()) {
        return days;
    }
    std::vector<int> chosen;
    for (const short p : positions) {
        const long at = p > 0 ? p - 1 : static_cast<long>(days.size()) + p;
        if (at >= 0 && at < static_cast<long>(days.size())) {
            chosen.push_back(days[static_cast<std::size_t>(at)]);
        }
    }
    return chosen;
}

// Whether a MONTHLY rule names a day in any month. libical searches month after month up to the
// year 20000 for the first that has a day of the rule before it gives an iterator, which takes
// seconds for a rule that names none (the sixth Monday of a month); the months of the calendar
// come in 28 shapes (28 to 31 days, beginning on any weekday), so a look at each says the same at
// once.
bool namesADayOfAMonth(const icalrecurrencetype& rule, const icaltimetype& dtstart) {
    for (int length = 28; length <= 31; ++length) {
        for (int first = 0; first < 7; ++first) {
            if (!daysNamedIn(rule, dtstart.day, length, first).empty()) {
                return true;
            }
        }
    }
    return false;
}

// Every instance libical gives for the rule from `start`, counted as work.
FollowedRule::Outcome collect(const icalrecurrencetype& rule, const icaltimetype& dtstart,
                              const icaltimetype& start, RepeatWork& work,
                              std::vector<icaltimetype>& starts) {
    starts.clear();
    const IteratorPtr it(icalrecur_iterator_new(rule, dtstart));
    if (it == nullptr) {
        return FollowedRule::Outcome::kCannotFollow;
    }
    if (icaltime_compare(start, dtstart) > 0 &&
        icalrecur_iterator_set_start(it.get(), start) == 0) {
        return FollowedRule::Outcome::kCannotFollow;
    }
    for (icaltimetype t = icalrecur_iterator_next(it.get()); !icaltime_is_null_time(t);
         t = icalrecur_iterator_next(it.get())) {
        if (!work.spend(1)) {
            return FollowedRule::Outcome::kTooMuchWork;
        }
        starts.push_back(t);
    }
    return FollowedRule::Outcome::kFollowed;
}

// A rule with COUNT must be followed from DTSTART; it is followed over spans of COUNT steps,
// then twice as many, and so on, until it gives COUNT instances or reaches `end`.
FollowedRule::Outcome followCounted(const icalrecurrencetype& rule, const icaltimetype& dtstart,
                                    const icaltimetype& end, RepeatWork& work,
                                    std::vector<icaltimetype>& starts) {
    const std::int64_t total = stepsBetween(rule, dtstart, end);
    for (std::int64_t steps = std::max(1, rule.count);; steps *= 2) {
        const bool whole = steps >= total;
        icalrecurrencetype span = rule;
        span.until = whole ? end : afterSteps(rule, dtstart, steps);
        if (!work.spend(static_cast<std::size_t>(std::min(steps, total) * weightOf(rule.freq)))) {
            return FollowedRule::Outcome::kTooMuchWork;
        }
        const auto outcome = collect(span, dtstart, dtstart, work, starts);
        if (outcome != FollowedRule::Outcome::kFollowed || whole ||
            starts.size() >= static_cast<std::size_t>(rule.count)) {
            return outcome;
        }
    }
}

}  // namespace

FollowedRule followRule(icalrecurrencetype rule, const icaltimetype& dtstart,
                        const std::optional<NeededDays>& needed, RepeatWork& work) {
    FollowedRule followed;
    const bool endless = rule.count == 0 && icaltime_is_null_time(rule.until);
    if (endless && !needed) {
        followed.outcome = FollowedRule::Outcome::kEndless;
        return followed;
    }
    if (work.passed()) {
        followed.outcome = FollowedRule::Outcome::kTooMuchWork;
        return followed;
    }
    // Where following ends: at the end of the needed days, or at libical's last day, or at the
    // rule's own UNTIL when that comes first (compared as moments, UTC with UTC).
    const bool neededPastLast = !needed || needed->last > kLastFollowedDay;
    icaltimetype end = endOfDay(neededPastLast ? kLastFollowedDay : needed->last, dtstart);
    const bool untilFirst =
        !icaltime_is_null_time(rule.until) && icaltime_compare(rule.until, end) <= 0;
    if (untilFirst) {
        end = rule.until;
    }
    rule.until = end;
    if (rule.freq == ICAL_MONTHLY_RECURRENCE && rule.rscale == nullptr &&
        !namesADayOfAMonth(rule, dtstart)) {
        followed.outcome = FollowedRule::Outcome::kCannotFollow;
        return followed;
    }
    if (rule.count > 0) {
        followed.outcome = followCounted(rule, dtstart, end, work, followed.starts);
        followed.cut = neededPastLast && !untilFirst &&
                       followed.starts.size() < static_cast<std::size_t>(rule.count);
    } else {
        icaltimetype start = dtstart;
        if (needed) {
            const icaltimetype later = startBefore(rule, dtstart, needed->first);
            if (icaltime_compare(later, dtstart) > 0) {
                start = later;
            }
        }
        followed.outcome = work.spend(static_cast<std::size_t>(workOf(rule, start, end)))
                               ? collect(rule, dtstart, start, work, followed.starts)
                               : FollowedRule::Outcome::kTooMuchWork;
        followed.cut = neededPastLast && !untilFirst;
    }
    if (followed.outcome != FollowedRule::Outcome::kFollowed) {
        followed.starts.clear();
        followed.cut = false;
    }
    return followed;
}

}  // namespace trellium::days_off
