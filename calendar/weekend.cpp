/*
 * Turns a weekend into text and back, and counts the work-week days in a span of days. Everything
 * goes through the seven-bit mask, where bit 0 is Sunday, while the digit form runs from Monday,
 * so kWeekOrder translates between the two. What text and digits write, fromText reads back as the
 * same weekend.
 */
#include "trellium/calendar/weekend.h"

#include "trellium/calendar/names.h"

namespace trellium {

namespace {

namespace chr = std::chrono;

// Monday to Sunday, the order in which a week is written out.
constexpr std::array<unsigned, 7> kWeekOrder{1, 2, 3, 4, 5, 6, 0};

std::string quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

}  // namespace

std::optional<Weekend> Weekend::fromText(std::string_view text, std::string& why) {
    const auto isApart = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    unsigned bits = 0;
    if (text.size() == 7 && text.find_first_not_of("01") == std::string_view::npos) {
        for (std::size_t i = 0; i < 7; ++i) {
            // The digit's place picks the day, not the bit: "0000110" has ones at i = 4 and 5,
            // which set bits 5 and 6, Friday and Saturday.
            bits |= text[i] == '1' ? 1U << kWeekOrder[i] : 0;
        }
    } else {
        std::size_t at = 0;
        while (at < text.size()) {
            if (isApart(text[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && !isApart(text[end])) {
                ++end;
            }
            const std::string_view word = text.substr(at, end - at);
            const std::optional<chr::weekday> day = weekdayNamed(word);
            if (!day) {
                why = quoted(word) + " is no day of the week (Monday to Sunday)";
                return std::nullopt;
            }
            // A day named twice sets the same bit again, so "fri, Friday" is Friday alone.
            bits |= 1U << day->c_encoding();
            at = end;
        }
    }
    if (bits == 0) {
        why = "a weekend is one to six days of the week, and none is named";
        return std::nullopt;
    }
    if (bits == kAllDays) {
        why = "a weekend of all seven days leaves no work day";
        return std::nullopt;
    }
    return Weekend(static_cast<std::uint8_t>(bits));
}

std::int64_t Weekend::workWeekDaysBetween(std::int64_t after, std::int64_t upTo) const {
    const std::int64_t span = upTo - after;
    const auto extraDays = static_cast<unsigned>(span % 7);
    // Any seven days in a row hold every day of the week once; the extra days are the first days
    // after the earlier one, and whole weeks fill the rest of the span.
    const unsigned first = chr::weekday{chr::sys_days{chr::days{after + 1}}}.c_encoding();
    const unsigned week = ~unsigned{bits_} & kAllDays;
    // The extra days may run past Saturday, so the week is laid down twice: from first = 6, six
    // extra days still reach only bit 11.
    const unsigned twoWeeks = week | week << 7;
    const unsigned extra = twoWeeks >> first & ((1U << extraDays) - 1);
    // With Saturday and Sunday off, ten days after a Thursday are one whole week, 5, and Friday to
    // Sunday, 1, which gives 6.
    return span / 7 * workWeekDays() + kBitsIn[extra];
}

std::string Weekend::text() const {
    std::string names;
    for (const unsigned day : kWeekOrder) {
        if (holds(chr::weekday{day})) {
            names += names.empty() ? "" : " ";
            names += weekdayName(chr::weekday{day});
        }
    }
    return names;
}

std::string Weekend::digits() const {
    std::string digits;
    for (const unsigned day : kWeekOrder) {
        digits += holds(chr::weekday{day}) ? '1' : '0';
    }
    return digits;
}

}  // namespace trellium
