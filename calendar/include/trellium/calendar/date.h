// Calendar dates of the work-day library: a day of the Gregorian calendar, or blank.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trellium {

// A count, a day number or a work-day number.
using SmallInt = std::int16_t;
// A date's serial day number.
using LongInt = std::int32_t;

// A day of the Gregorian calendar from 1/1/1000 to 12/31/9999 (earliest() to latest()), or blank
// (no date).
//
// Every operation on a blank date gives blank (or 0 where the answer is a number), and arithmetic
// that would leave the range gives blank, so no operation ever names a day that does not exist.
class Date {
  public:
    // The blank date.
    constexpr Date() = default;

    // Building a date: each fromX gives the day its values name, and blank where they name no
    // day of the range. A Date comes back whole in a register, where an optional is put together
    // in memory, so readers of many dates take the blank; orNothing turns it into nullopt where
    // an optional reads better.

    // The date of a calendar day; blank when the day lies outside the range.
    static Date fromDays(std::chrono::sys_days days);
    // The date of a serial day number (serial()); blank outside the range.
    static Date fromSerial(std::int64_t serial) {
        return fromDays(std::chrono::sys_days{std::chrono::days{serial}});
    }
    // The date with the given month, day and year: fromParts(5, 8, 1995) is 5/8/1995; blank when
    // they name no calendar day (2/30/1995, 13/1/1995) or a day outside the range.
    static Date fromParts(int month, int day, int year);
    // nullopt for a blank date, else the date: orNothing(fromParts(2, 30, 1995)) is nullopt.
    static std::optional<Date> orNothing(Date date) {
        return date.isBlank() ? std::nullopt : std::optional<Date>(date);
    }

    constexpr bool isBlank() const { return serial_ == kBlank; }

    // The years a Date holds: every day of kFirstYear to every day of kLastYear, and no other.
    static constexpr SmallInt kFirstYear = 1000;
    static constexpr SmallInt kLastYear = 9999;
    // True for kFirstYear to kLastYear.
    static constexpr bool holdsYear(int year) { return year >= kFirstYear && year <= kLastYear; }
    // The first and the last day a Date names: 1/1 of kFirstYear and 12/31 of kLastYear.
    static constexpr Date earliest() { return Date{serialOf(kFirstYear, 1, 1)}; }
    static constexpr Date latest() { return Date{serialOf(kLastYear, 12, 31)}; }
    // The range in the words of messages: "1000 to 9999" by years, "1000-01-01 to 9999-12-31"
    // by days in ISO text.
    static std::string yearRangeText();
    static std::string isoRangeText();

    // Day of the month 1 to 31, month 1 to 12, year; 0 for a blank date.
    SmallInt day() const;
    SmallInt month() const;
    SmallInt year() const;

    // Three-letter English day name ("Sun" .. "Sat"), whatever the user's language; "" when blank.
    std::string_view dow() const;
    // Day of the week: 1 Sunday, 2 Monday .. 7 Saturday; 0 when blank.
    SmallInt dowOrd() const;
    // Number of days in the date's month, 28 to 31; 0 when blank.
    SmallInt daysInMonth() const;
    // The first and the last day of the date's month; blank when blank.
    Date firstOfMonth() const { return *this - (day() - 1); }
    Date lastOfMonth() const { return firstOfMonth() + (daysInMonth() - 1); }

    // Serial day number: consecutive days differ by exactly 1, 1/1/1970 is 0. Meaningless for a
    // blank date; ask isBlank() first.
    constexpr LongInt serial() const { return serial_; }

    // The calendar day; only for a date that is not blank.
    std::chrono::sys_days days() const { return std::chrono::sys_days{std::chrono::days{serial_}}; }

    // The date n days later or earlier; blank stays blank.
    Date plusDays(LongInt n) const;
    Date minusDays(LongInt n) const { return plusDays(-n); }
    friend Date operator+(Date d, LongInt n) { return d.plusDays(n); }
    friend Date operator-(Date d, LongInt n) { return d.minusDays(n); }

    // Calendar order; a blank date comes before every day.
    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr std::strong_ordering operator<=>(Date a, Date b) {
        return a.serial_ <=> b.serial_;
    }

    // Month/day/four-digit year with no leading zeros ("5/8/1995"); "" when blank.
    std::string text() const;
    // Four-digit year, two-digit month and day ("1995-05-08"); "" when blank.
    std::string isoText() const;

  private:
    static constexpr LongInt kBlank = INT32_MIN;
    explicit constexpr Date(LongInt serial) : serial_(serial) {}
    // The serial number of a calendar day, through the calendar types.
    static constexpr LongInt serialOf(int year, unsigned month, unsigned day) {
        const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month},
                                              std::chrono::day{day}};
        return static_cast<LongInt>(std::chrono::sys_days{ymd}.time_since_epoch().count());
    }
    LongInt serial_ = kBlank;
};

// The date that text of the form month/day/four-digit year names ("5/8/1995", "12/31/2099"),
// read that way whatever the user's settings. One- and two-digit months and days are accepted.
// Text that names no calendar day ("2/30/1995", "13/1/1995", "", "abc") gives nullopt: not a date.
Date dayOfText(std::string_view text);  // blank where dateFromText gives nullopt
inline std::optional<Date> dateFromText(std::string_view text) {
    return Date::orNothing(dayOfText(text));
}

// The date that ISO text "YYYY-MM-DD" names, exactly ten characters; nullopt otherwise.
Date dayOfIsoText(std::string_view text);  // blank where dateFromIsoText gives nullopt
inline std::optional<Date> dateFromIsoText(std::string_view text) {
    return Date::orNothing(dayOfIsoText(text));
}

// The year that text of exactly four decimal digits names ("1995"), as the rules files and the
// commands take a year; nullopt for any other text ("995", "0999", "+995", "19950", "").
std::optional<SmallInt> yearFromText(std::string_view text);

// A small integer as decimal text: a minus sign when negative, no leading zeros, no spaces.
std::string toText(SmallInt n);

// The month before month/year (December of the year before for January), and the same month one
// year earlier. Both name a month only, never a day.
struct MonthOfYear {
    SmallInt month;
    SmallInt year;
    friend bool operator==(MonthOfYear, MonthOfYear) = default;
};
constexpr MonthOfYear previousMonth(MonthOfYear m) {
    return m.month == 1 ? MonthOfYear{12, static_cast<SmallInt>(m.year - 1)}
                        : MonthOfYear{static_cast<SmallInt>(m.month - 1), m.year};
}
constexpr MonthOfYear nextMonth(MonthOfYear m) {
    return m.month == 12 ? MonthOfYear{1, static_cast<SmallInt>(m.year + 1)}
                         : MonthOfYear{static_cast<SmallInt>(m.month + 1), m.year};
}
constexpr MonthOfYear sameMonthYearBefore(MonthOfYear m) {
    return MonthOfYear{m.month, static_cast<SmallInt>(m.year - 1)};
}

// The dates that the days-off table is kept for and every entry takes: the months from 1/1900 to
// 12/2099. A Date names days far beyond them (Date::earliest() to Date::latest()); an answer that
// counts work days on from a date stays within them, since the table says nothing of other days.
inline constexpr MonthOfYear kFirstTableMonth{1, 1900};
inline constexpr MonthOfYear kLastTableMonth{12, 2099};
// 1/1/1900 and 12/31/2099.
Date firstTableDate();
Date lastTableDate();
// True for a date from firstTableDate() to lastTableDate(); false for a blank one.
inline bool inTableRange(Date date) {
    return !date.isBlank() && date >= firstTableDate() && date <= lastTableDate();
}

// The months counted one after the other, twelve to a year: monthNumber({1, 1995}) is one more
// than monthNumber({12, 1994}), so two numbers put months in order and count the months between.
constexpr int monthNumber(MonthOfYear m) {
    return m.year * 12 + (m.month - 1);
}
// The number of the month of a date that is not blank.
inline int monthNumber(Date day) {
    return monthNumber(MonthOfYear{day.month(), day.year()});
}
// The month that monthNumber gives the number.
constexpr MonthOfYear monthOfNumber(int number) {
    return MonthOfYear{static_cast<SmallInt>(number % 12 + 1), static_cast<SmallInt>(number / 12)};
}

// The date built from the decimal texts of a month, a day and a year joined by "/", read with
// dateFromText: blank when they name no calendar day. Numbers rather than texts build a date
// with Date::fromParts.
Date buildDate(std::string_view month, std::string_view day, std::string_view year);

}  // namespace trellium
