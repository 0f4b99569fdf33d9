// The weekend: the days of the week that are never work days, whatever the days-off table lists.
// Saturday and Sunday unless a table says otherwise; any one to six of the seven days, as the
// week is kept in other places (Friday and Saturday, or Sunday alone, or Friday alone).
//
//   Weekend{}                              Saturday and Sunday
//   Weekend::fromText("Friday Saturday")   Friday and Saturday
//   Weekend::fromText("0000011")           Saturday and Sunday, Monday first as spreadsheets
//                                          write a weekend
//   weekend.holds(day)                     whether the day is a weekend day
//   weekend.workWeekDaysBetween(a, b)      the days after a up to and including b that are not
//                                          weekend days
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "trellium/calendar/date.h"

namespace trellium {

class Weekend {
  public:
    // Saturday and Sunday.
    constexpr Weekend() = default;

    // The weekend of the days whose bits are set, bit w for the day that
    // std::chrono::weekday::c_encoding numbers w (0 Sunday to 6 Saturday); nullopt unless they
    // are one to six days.
    static constexpr std::optional<Weekend> ofBits(unsigned bits) {
        if (bits == 0 || bits >= kAllDays) {
            return std::nullopt;
        }
        return Weekend(static_cast<std::uint8_t>(bits));
    }
    // The weekend a text names: names of days of the week ("Friday Saturday", "fri, sat"; any
    // case, a full name or its first three letters, apart by blanks or commas), or seven digits
    // 0 and 1 from Monday to Sunday, 1 for a weekend day ("0000110" for Friday and Saturday).
    // nullopt, with the reason in `why`, for any other text, for seven days, and for none.
    static std::optional<Weekend> fromText(std::string_view text, std::string& why);

    // Bit w for the day of c_encoding w.
    constexpr unsigned bits() const { return bits_; }
    constexpr bool holds(std::chrono::weekday day) const {
        return (bits_ >> day.c_encoding() & 1U) != 0;
    }
    bool holds(std::chrono::sys_days day) const { return holds(std::chrono::weekday{day}); }
    // False for a blank date.
    bool holds(Date date) const { return !date.isBlank() && holds(date.days()); }
    // How many days of the week are work-week days: not of the weekend.
    constexpr unsigned workWeekDays() const { return 7 - kBitsIn[bits_]; }

    // The days of the 32 from a day of the week on (its c_encoding) that are not weekend days:
    // bit i for the day i days after the first.
    constexpr std::uint32_t workWeekBits(unsigned firstWeekday) const {
        std::uint64_t week = ~unsigned{bits_} & kAllDays;
        // Six weeks from Sunday reach 32 days past any first day of the week.
        for (int i = 0; i < 5; ++i) {
            week |= week << 7;
        }
        return static_cast<std::uint32_t>(week >> firstWeekday);
    }
    // The work-week days after the day numbered `after` up to and including `upTo` (serial day
    // numbers, which may lie outside the range of a Date); after <= upTo.
    std::int64_t workWeekDaysBetween(std::int64_t after, std::int64_t upTo) const;
    // The same between two dates that are not blank, earlier <= later.
    std::int64_t workWeekDaysAfter(Date earlier, Date later) const {
        return workWeekDaysBetween(earlier.serial(), later.serial());
    }

    // The days' names from Monday to Sunday, apart by blanks: "Saturday Sunday".
    std::string text() const;
    // The seven digits of fromText, Monday first: "0000011".
    std::string digits() const;

    friend constexpr bool operator==(Weekend, Weekend) = default;

  private:
    static constexpr unsigned kAllDays = 0x7F;
    static constexpr std::uint8_t kSaturdaySunday = 1U << 6 | 1U << 0;
    // [b]: the days among those of bits b; a table, since a bit count is a call on processors that
    // lack the instruction for it.
    static constexpr auto kBitsIn = [] {
        std::array<std::uint8_t, 128> counts{};
        for (unsigned b = 1; b < counts.size(); ++b) {
            counts[b] = static_cast<std::uint8_t>(counts[b >> 1] + (b & 1));
        }
        return counts;
    }();

    explicit constexpr Weekend(std::uint8_t bits) : bits_(bits) {}

    std::uint8_t bits_ = kSaturdaySunday;
};

}  // namespace trellium
