#include "days_off/holiday_rules.h"

#include <algorithm>
#include <set>

#include "days_off/easter.h"

namespace trellium::days_off {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;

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

// A row to be: the date, the rule that gives it, and whether the holiday was moved to it.
struct Row {
    sys_days day;
    std::size_t rule;
    bool moved;
};

// The weekday that a holiday on a weekend is kept on. `taken` holds the weekdays that are days
// off already.
sys_days movedDay(HolidayRule::Move move, sys_days day, const std::set<sys_days>& taken) {
    if (move == HolidayRule::Move::kNearestWeekday) {
        return std::chrono::weekday{day} == std::chrono::Saturday ? day - days{1} : day + days{1};
    }
    sys_days next = day + days{1};
    while (isWeekend(next) || taken.contains(next)) {
        next += days{1};
    }
    return next;
}

}  // namespace

std::optional<sys_days> dayOfRule(const HolidayRule& rule, year y) {
    using Kind = HolidayRule::Kind;
    if (rule.kind == Kind::kDate) {
        return rule.date.year() == y ? std::optional<sys_days>(rule.date) : std::nullopt;
    }
    if (!holdsIn(rule, y)) {
        return std::nullopt;
    }
    sys_days day;
    switch (rule.kind) {
        case Kind::kMonthDay: {
            const std::chrono::year_month_day ymd{y, rule.month, rule.day};
            if (!ymd.ok()) {
                return std::nullopt;  // February 29 of a common year
            }
            day = ymd;
            break;
        }
        case Kind::kNthWeekday:
            day = rule.ordinal == 0 ? sys_days{y / rule.month / rule.weekday[std::chrono::last]}
                                    : sys_days{y / rule.month / rule.weekday[rule.ordinal]};
            break;
        case Kind::kEaster:
            day = westernEaster(y);
            break;
        case Kind::kDate:
            break;
    }
    return day + days{rule.offsetDays};
}

std::vector<DayOff> daysOffOf(const std::vector<HolidayRule>& rules, const Years& years) {
    // A holiday of the year before or after may be moved into the years (New Year's Day on a
    // Saturday is kept on the Friday before, December 31), and the days off around a moved
    // holiday decide where it goes, so the years on both sides are taken too.
    std::vector<Holiday> holidays;
    const int first = std::max(1000, years.first - 1);
    const int last = std::min(9999, years.last + 1);
    for (int y = first; y <= last; ++y) {
        for (std::size_t i = 0; i < rules.size(); ++i) {
            if (const auto day = dayOfRule(rules[i], year{y})) {
                holidays.push_back({*day, i});
            }
        }
    }

    std::vector<Row> rows;
    std::set<sys_days> taken;
    std::vector<Holiday> moving;
    for (const Holiday& h : holidays) {
        if (!isWeekend(h.day)) {
            rows.push_back({h.day, h.rule, false});
            taken.insert(h.day);
        } else if (rules[h.rule].move != HolidayRule::Move::kNone) {
            moving.push_back(h);
        }
    }
    std::sort(moving.begin(), moving.end(), [](const Holiday& a, const Holiday& b) {
        return a.day != b.day ? a.day < b.day : a.rule < b.rule;
    });
    for (const Holiday& h : moving) {
        const sys_days day = movedDay(rules[h.rule].move, h.day, taken);
        rows.push_back({day, h.rule, true});
        taken.insert(day);
    }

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
        const HolidayRule& rule = rules[row.rule];
        daysOff.push_back({date, row.moved ? rule.movedName : rule.name});
    }
    return daysOff;
}

}  // namespace trellium::days_off
