// What the tests of the database extensions ask about and what they expect: random dates, each
// with a work-day number, and random pairs of dates; and the answers of the five functions of one
// date as the work-day library gives them, in the order workday_number, day_off_kind,
// prev_work_day, work_days_in_month, workday_date.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/calendar/day_off.h"
#include "trellium/library.h"

namespace trellium::testing {

inline Date isoDate(const std::string& text) {
    return dateFromIsoText(text).value();
}

// A date as ISO text, or nullopt (NULL) for a blank date.
inline std::optional<std::string> isoOrNull(Date date) {
    return date.isBlank() ? std::nullopt : std::optional<std::string>(date.isoText());
}

class RandomDays {
  public:
    explicit RandomDays(unsigned seed) : random_(seed) {}

    Date between(Date from, Date to) {
        std::uniform_int_distribution<LongInt> pick(from.serial(), to.serial());
        return from + (pick(random_) - from.serial());
    }

    // Dates from `from` to `to`, each with a work-day number from 1 to 24.
    std::vector<std::pair<Date, int>> datesWithNumbers(int count, Date from, Date to) {
        std::uniform_int_distribution<int> number(1, 24);
        std::vector<std::pair<Date, int>> dates;
        for (int i = 0; i < count; ++i) {
            const Date date = between(from, to);
            dates.emplace_back(date, number(random_));
        }
        return dates;
    }

    // Pairs of dates: near ones from `from` to `to`, to meet the days off, and far ones across two
    // centuries, up to a hundred years apart so that every count fits.
    std::vector<std::pair<Date, Date>> pairs(int count, Date from, Date to) {
        std::vector<std::pair<Date, Date>> pairs;
        for (int i = 0; i < count; ++i) {
            const bool near = i % 2 == 0;
            const Date a =
                near ? between(from, to) : between(isoDate("1901-01-01"), isoDate("2099-12-31"));
            const LongInt reach = near ? 400 : 36500;
            std::uniform_int_distribution<LongInt> span(-reach, reach);
            Date b = a + span(random_);
            if (b.isBlank() || b.year() > 2099 || b.year() < 1901) {
                b = a;
            }
            pairs.emplace_back(a, b);
        }
        return pairs;
    }

  private:
    std::mt19937 random_;
};

// The previous work day as the calculation form finds it, from work-day numbers: the number of
// the work day before, and whether that work day lies in the date's month or the one before.
inline Date previousWorkDayByNumbers(Library& library, Date date) {
    SmallInt number = 0;
    std::string kind;
    const SmallInt flag = library.CalcWorkDayNum(date, number, kind);
    const SmallInt previous = library.GetPrevWorkDay(date, flag == 1 ? number : SmallInt{0});
    std::string note;
    const Date inThisMonth = library.GetWorkDayDate(date, previous, note);
    if (!inThisMonth.isBlank() && inThisMonth < date) {
        return inThisMonth;
    }
    return library.GetWorkDayDate(date - date.day(), previous, note);
}

// The answers of the five functions of one date (and work-day number n), as text or NULL.
inline std::vector<std::optional<std::string>> libraryAnswers(Library& library, Date date, int n) {
    SmallInt workDayNumber = 0;
    std::string kind;
    const SmallInt flag = library.CalcWorkDayNum(date, workDayNumber, kind);
    std::string note;
    return {
        std::to_string(flag == 1 ? workDayNumber : 0),
        kind == kWorkDay ? std::nullopt : std::optional<std::string>(kind),
        isoOrNull(previousWorkDayByNumbers(library, date)),
        std::to_string(library.CountWorkDaysInMonth(date)),
        isoOrNull(library.GetWorkDayDate(date, SmallInt(n), note)),
    };
}

}  // namespace trellium::testing
