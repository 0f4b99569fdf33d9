// How the rows of the days-off table count. Every reader of the table (the library's cursor and
// snapshot, the row report, the Days-Off form) goes by these rules, and nothing else states them:
//
// - A row names a day only when its "Day-Off Date" is stored as text of exactly the form
//   YYYY-MM-DD and names a calendar day. A NULL, a number, "5/29/1995", "1995-5-29" or a time
//   added: the row is passed over, as if it were not there.
// - A row for a day of the weekend (Saturday and Sunday, or the days that the table names as its
//   weekend: weekend_table.h) changes nothing: weekends are days off anyway.
// - A weekday listed in several rows is one day off; the first row in table order describes it.
// - A NULL description reads as the empty text: a day off of an empty kind.
// - A description that is the word FALSE would pass for a work day, so it reads as "Day off".
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/calendar/weekend.h"
#include "trellium/days_off/table/stored_value.h"

namespace trellium::days_off {

// What a listed weekday whose description is the word FALSE is called.
inline constexpr const char* kDayOffNamedFalse = "Day off";

// The day that a stored "Day-Off Date" names, or nullopt when the row is passed over.
std::optional<Date> dayOfStoredDate(const StoredValue& date);
std::optional<Date> dayOfStoredDate(bool storedAsText, std::string_view text);

// The kind of day off that a listed weekday's description gives.
std::string kindOfDayOff(std::optional<std::string_view> description);

// A day listed more than once is listed once, by its first listing: the entries, taken in table
// (or file) order, are put in day order, and of the entries of one day only the first is kept.
// `dayOf` gives an entry's day (a Date, a serial day number).
template <typename Entry, typename DayOf>
void keepFirstOfEachDay(std::vector<Entry>& entries, DayOf dayOf) {
    const auto byDay = [&dayOf](const Entry& a, const Entry& b) { return dayOf(a) < dayOf(b); };
    // Rows read through an index on the date come in day order already.
    if (!std::is_sorted(entries.begin(), entries.end(), byDay)) {
        std::stable_sort(entries.begin(), entries.end(), byDay);
    }
    entries.erase(
        std::unique(entries.begin(), entries.end(),
                    [&dayOf](const Entry& a, const Entry& b) { return dayOf(a) == dayOf(b); }),
        entries.end());
}

// The same rule for rows taken one at a time in table order, for a table too long to hold: the
// first row of a day describes it. What it keeps grows with the days, not with the rows.
class FirstRowOfDay {
  public:
    // The position of the row that describes the day of a row at `position`: that row's own
    // when it is the first of its day.
    std::size_t describing(LongInt day, std::size_t position) {
        return rows_.emplace(day, position).first->second;
    }
    // Room for the days of that many rows, taken at once.
    void reserve(std::size_t rows) { rows_.reserve(rows); }

  private:
    std::unordered_map<LongInt, std::size_t> rows_;
};

// The listed days of some rows that are not weekend days, each with its kind: the rules above
// applied to rows taken in table order, under the table's weekend. A lookup costs the same however
// many days are listed: the days are indexed by runs of 32 days, each with the position of its
// first listed day and a bit for every listed day in it, so that the memory of the index grows with
// the span of dates the days cover (8 bytes for every 32 days, at most 830 KB for every day a date
// can name).
class ListedDays {
  public:
    explicit ListedDays(Weekend weekend) : weekend_(weekend) {}

    // The weekend under which the rows were taken: its days are never listed.
    Weekend weekend() const { return weekend_; }
    // Takes the next row in table order.
    void add(std::optional<Date> day, std::optional<std::string_view> description);
    // Ends the adding; lookups are valid after this.
    void finish();

    // The kind of the listed weekday, or nullptr when the day is not a listed weekday.
    const std::string* kindOf(Date day) const;
    // The listed weekdays in order: the position of the first on or after a serial day number,
    // and the day and kind at a position.
    std::size_t firstFrom(LongInt serial) const;
    LongInt serialAt(std::size_t position) const { return serials_[position]; }
    const std::string& kindAt(std::size_t position) const { return kinds_[position]; }
    // How many listed weekdays lie after the day numbered `after` up to and including `upTo`
    // (serial day numbers; after <= upTo).
    std::int64_t countBetween(LongInt after, LongInt upTo) const;
    // The listed days from `first` to `last`, at most 32 days: bit i for the day i days after
    // `first`.
    std::uint32_t listedBits(LongInt first, LongInt last) const;
    std::size_t size() const { return serials_.size(); }

  private:
    struct Pending {
        LongInt serial;
        std::string kind;
    };
    // A run of 32 days from base_ + 32 * i: the position of its first listed day, and a bit for
    // each of its days that is listed (the lowest for its first day).
    struct Run {
        std::uint32_t first;
        std::uint32_t listed;
    };
    Weekend weekend_;
    std::vector<Pending> pending_;
    std::vector<LongInt> serials_;
    std::vector<std::string> kinds_;
    LongInt base_ = 0;  // the first listed day
    std::vector<Run> runs_;
};

}  // namespace trellium::days_off
