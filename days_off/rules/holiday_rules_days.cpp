#include <algorithm>
#include <cstdlib>
#include <set>

#include "trellium/days_off/rules/holiday_rules.h"

namespace trellium::days_off {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;

// A span is a year long at the most.
constexpr int kLongestSpan = 366;

bool holdsIn(const HolidayRule& rule, year y) {
    const auto n = static_cast<int>(y);
    return (!rule.firstYear || n >= *rule.firstYear) && (!rule.lastYear || n <= *rule.lastYear) &&
           std::find(rule.exceptYears.begin(), rule.exceptYears.end(), n) == rule.exceptYears.end();
}

// A holiday in one year: the day a rule gives, and which rule gives it.
struct Holiday {
    sys_days day;
    std::size_t rule;  // its place in the rules, which decides who names a shared date
};

// A row to be: the date, the rule that gives it, and the name it is given.
struct Row {
    sys_days day;
    std::size_t rule;
    const std::string* name;
};

// The move of a holiday on a weekend day: a Saturday's or a Sunday's; none for another day.
const HolidayRule::WeekendMove& moveOf(const HolidayRule& rule, sys_days day) {
    static const HolidayRule::WeekendMove kNoMove;
    const std::chrono::weekday weekday{day};
    return weekday == std::chrono::Saturday ? rule.saturday
           : weekday == std::chrono::Sunday ? rule.sunday
                                            : kNoMove;
}

// How many years before or after its own a rule's days may fall: an offset may count on for
// most of three years, a span lasts up to a year, and a move may cross a new year.
int reachInYears(const HolidayRule& rule) {
    const int offset = std::max(std::abs(rule.first.offsetDays), std::abs(rule.last.offsetDays));
    const int span = rule.kind == HolidayRule::Kind::kSpan ? kLongestSpan : 0;
    return (offset + span + 7) / 365 + 1;
}

// The days around the years asked for, one place each: which rule first names the day as its
// own (a date that several rules give is named by the first in the file), and whether the day
// is taken, a day off already. Holidays are laid down here as the rules give them, so memory
// follows the days, however many rules cover each.
class DayPlaces {
  public:
    static constexpr std::size_t kNoRule = SIZE_MAX;

    DayPlaces(sys_days first, sys_days last)
        : first_(first),
          namer_(static_cast<std::size_t>((last - first).count()) + 1, kNoRule),
          taken_(namer_.size(), false) {}

    bool holds(sys_days day) const {
        return day >= first_ && static_cast<std::size_t>((day - first_).count()) < namer_.size();
    }
    // The rule that first names the day as its own, or kNoRule.
    std::size_t namer(sys_days day) const { return holds(day) ? namer_[at(day)] : kNoRule; }
    bool isOwn(sys_days day) const { return namer(day) != kNoRule; }
    void name(sys_days day, std::size_t rule) {
        std::size_t& namer = namer_[at(day)];
        namer = std::min(namer, rule);
    }
    // A move may reach past the places by a few days: such a day was never taken.
    bool isTaken(sys_days day) const { return holds(day) && taken_[at(day)]; }
    void take(sys_days day) {
        if (holds(day)) {
            taken_[at(day)] = true;
        }
    }
    sys_days first() const { return first_; }
    sys_days last() const { return first_ + days{static_cast<int>(namer_.size()) - 1}; }

  private:
    std::size_t at(sys_days day) const { return static_cast<std::size_t>((day - first_).count()); }

    sys_days first_;
    std::vector<std::size_t> namer_;
    std::vector<bool> taken_;
};

// The work-week day that a holiday on a weekend day is kept on, among the days not taken yet.
sys_days movedDay(HolidayRule::Move move, sys_days day, const DayPlaces& places, Weekend weekend) {
    if (move == HolidayRule::Move::kNearestWeekday) {
        const days step{std::chrono::weekday{day} == std::chrono::Saturday ? -1 : 1};
        sys_days nearest = day + step;
        while (weekend.holds(nearest)) {
            nearest += step;
        }
        return nearest;
    }
    sys_days next = day + days{1};
    while (weekend.holds(next) || places.isTaken(next)) {
        next += days{1};
    }
    return next;
}

// The days between two holidays on their own dates that are no day off yet, for each rule that
// gives them.
void addDaysBetween(const std::vector<HolidayRule>& rules, DayPlaces& places,
                    std::vector<Row>& rows, Weekend weekend) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].kind != HolidayRule::Kind::kBetweenHolidays) {
            continue;
        }
        for (sys_days day = places.first() + days{1}; day < places.last(); day += days{1}) {
            const year y = std::chrono::year_month_day{day}.year();
            if (!places.isOwn(day - days{1}) || places.isOwn(day) || !places.isOwn(day + days{1}) ||
                weekend.holds(day) || places.isTaken(day) || !holdsIn(rules[i], y)) {
                continue;
            }
            rows.push_back({day, i, &rules[i].name});
            places.take(day);
        }
    }
}

}  // namespace

std::vector<sys_days> daysOfRule(const HolidayRule& rule, year y) {
    using Kind = HolidayRule::Kind;
    if (rule.kind == Kind::kBetweenHolidays || !holdsIn(rule, y)) {
        return {};
    }
    const auto first = dayIn(rule.first, y);
    if (!first) {
        return {};
    }
    if (rule.kind == Kind::kDay) {
        return {*first};
    }
    auto last = dayIn(rule.last, y);
    if (!last || *last < *first) {
        last = dayIn(rule.last, y + std::chrono::years{1});
    }
    if (!last || *last < *first) {
        return {};
    }
    std::vector<sys_days> span;
    for (sys_days day = *first; day <= *last && span.size() < kLongestSpan; day += days{1}) {
        span.push_back(day);
    }
    return span;
}

std::vector<DayOff> daysOffOf(const std::vector<HolidayRule>& rules, const Years& years,
                              Weekend weekend) {
    // A holiday of the years before or after may be moved or counted into the years (New Year's
    // Day on a Saturday is kept on the Friday before, December 31), and the days off around a
    // moved holiday decide where it goes, so the years on both sides are taken too.
    int reach = 1;
    for (const HolidayRule& rule : rules) {
        reach = std::max(reach, reachInYears(rule));
    }
    const int firstYear = std::max<int>(Date::kFirstYear, years.first - reach);
    const int lastYear = std::min<int>(Date::kLastYear, years.last + reach);
    DayPlaces places(year{firstYear} / std::chrono::January / 1,
                     year{lastYear} / std::chrono::December / 31);
    std::vector<Holiday> moving;
    for (int y = firstYear; y <= lastYear; ++y) {
        for (std::size_t i = 0; i < rules.size(); ++i) {
            for (const sys_days day : daysOfRule(rules[i], year{y})) {
                if (!places.holds(day)) {
                    continue;
                }
                places.name(day, i);
                if (weekend.holds(day) && moveOf(rules[i], day).move != HolidayRule::Move::kNone) {
                    moving.push_back({day, i});
                }
            }
        }
    }
    std::vector<Row> rows;
    for (sys_days day = places.first(); day <= places.last(); day += days{1}) {
        if (const std::size_t rule = places.namer(day);
            rule != DayPlaces::kNoRule && !weekend.holds(day)) {
            rows.push_back({day, rule, &rules[rule].name});
            places.take(day);
        }
    }
    std::sort(moving.begin(), moving.end(), [](const Holiday& a, const Holiday& b) {
        return a.day != b.day ? a.day < b.day : a.rule < b.rule;
    });
    for (const Holiday& h : moving) {
        const HolidayRule::WeekendMove& move = moveOf(rules[h.rule], h.day);
        const sys_days day = movedDay(move.move, h.day, places, weekend);
        rows.push_back({day, h.rule, &move.movedName});
        places.take(day);
    }
    addDaysBetween(rules, places, rows, weekend);

    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.day != b.day ? a.day < b.day : a.rule < b.rule;
    });
    std::vector<DayOff> daysOff;
    for (const Row& row : rows) {
        const Date date = Date::fromDays(row.day);
        if (!years.holds(row.day) || date.isBlank() ||
            (!daysOff.empty() && daysOff.back().date == date)) {
            continue;
        }
        daysOff.push_back({date, *row.name});
    }
    return daysOff;
}

}  // namespace trellium::days_off
