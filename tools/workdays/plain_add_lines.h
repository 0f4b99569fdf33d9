// The lines of an add batch as most are written, "M/D/YYYY N": one blank between the date and the
// number and nothing around them. Such a line is read in one pass, its date and number as
// readDate and readWorkDays read them (the dates of the table's days, counts that fit a LongInt),
// and its answer written as Date::text() writes it, by tables of the table's years rather than
// the calendar's arithmetic, which a batch would do for every line; every other line is read
// word by word. The reading comes in two forms that give the same answers, as byte_scans.h's do:
// one that looks at sixteen bytes in one step with SSE2, where the compiler targets it, and a
// portable one; the tests hold them against each other.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "trellium/calendar/date.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trellium::workdays {

// The days of the table's years as a batch reads and writes them: by tables of the years and of
// the days of a year, rather than the calendar's arithmetic, which a batch would do for every line.
// The table's years are whole years, and 1900 is their only century year that is not a leap year,
// so from 1901 on every fourth year is one.
inline constexpr unsigned kFirstYear = static_cast<unsigned>(kFirstTableMonth.year);
inline constexpr unsigned kLastYear = static_cast<unsigned>(kLastTableMonth.year);
inline constexpr unsigned kYears = kLastYear - kFirstYear + 1;
static_assert(kFirstTableMonth.month == 1 && kLastTableMonth.month == 12 && kFirstYear == 1900 &&
                  kLastYear < 2100,
              "the years are those that every fourth year from 1901 on is a leap year of");

inline constexpr bool isDigit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

inline constexpr bool isLeapYear(unsigned year) {
    return year % 4 == 0 && year != 1900;
}

// [leap][m]: the days of a year before the first of month m (1 to 12), and [13] all its days.
inline constexpr std::array<std::array<unsigned, 14>, 2> kDaysBeforeMonth = [] {
    constexpr std::array<unsigned, 13> kLengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<std::array<unsigned, 14>, 2> before{};
    for (unsigned leap = 0; leap < 2; ++leap) {
        for (unsigned m = 2; m <= 13; ++m) {
            before[leap][m] = before[leap][m - 1] + kLengths[m - 1] + (m - 1 == 2 ? leap : 0);
        }
    }
    return before;
}();

// [y - kFirstYear]: the serial day number of January 1 of year y; the last is that of the year
// after the last.
inline constexpr std::array<LongInt, kYears + 1> kYearStarts = [] {
    std::array<LongInt, kYears + 1> starts{};
    starts[0] = -25567;  // 1/1/1900, 25,567 days before 1/1/1970
    for (unsigned i = 0; i < kYears; ++i) {
        starts[i + 1] = starts[i] + (isLeapYear(kFirstYear + i) ? 366 : 365);
    }
    return starts;
}();
static_assert(kYearStarts[70] == 0, "1/1/1970 is day 0");

// [leap][day of the year, from 0]: "M/D/" of the day, its bytes and its size.
struct DayText {
    std::array<char, 8> bytes;
    std::uint8_t size;
};
inline constexpr std::array<std::array<DayText, 366>, 2> kDayTexts = [] {
    std::array<std::array<DayText, 366>, 2> texts{};
    for (unsigned leap = 0; leap < 2; ++leap) {
        for (unsigned m = 1; m <= 12; ++m) {
            const unsigned days = kDaysBeforeMonth[leap][m + 1] - kDaysBeforeMonth[leap][m];
            for (unsigned d = 1; d <= days; ++d) {
                DayText& text = texts[leap][kDaysBeforeMonth[leap][m] + d - 1];
                std::size_t at = 0;
                for (const unsigned n : {m, d}) {
                    if (n >= 10) {
                        text.bytes[at++] = static_cast<char>('0' + n / 10);
                    }
                    text.bytes[at++] = static_cast<char>('0' + n % 10);
                    text.bytes[at++] = '/';
                }
                text.size = static_cast<std::uint8_t>(at);
            }
        }
    }
    return texts;
}();

// [d]: day d (from 0) of four years from 1/1 of a year after a leap year, the last of them a leap
// year: its "M/D/" and the years before its own among the four.
struct FourYearsDay {
    DayText text;
    std::uint8_t years;
};
inline constexpr std::array<FourYearsDay, 1461> kFourYearsDays = [] {
    std::array<FourYearsDay, 1461> days{};
    for (unsigned d = 0; d < days.size(); ++d) {
        const unsigned years = std::min(d / 365, 3u);
        days[d] = {kDayTexts[years == 3 ? 1 : 0][d - 365 * years],
                   static_cast<std::uint8_t>(years)};
    }
    return days;
}();

// [y - kFirstYear]: "YYYY" and the line end.
inline constexpr std::array<std::array<char, 8>, kYears> kYearTexts = [] {
    std::array<std::array<char, 8>, kYears> texts{};
    for (unsigned i = 0; i < kYears; ++i) {
        const unsigned year = kFirstYear + i;
        texts[i] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                    static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10),
                    '\n'};
    }
    return texts;
}();

// 1 or 2 digits and a slash from `at`: the number, and `at` past the slash; -1 for anything else.
inline int shortNumber(const char*& at, const char* end) {
    if (end - at < 2 || !isDigit(at[0])) {
        return -1;
    }
    if (at[1] == '/') {
        const int n = at[0] - '0';
        at += 2;
        return n;
    }
    if (end - at < 3 || !isDigit(at[1]) || at[2] != '/') {
        return -1;
    }
    const int n = (at[0] - '0') * 10 + (at[1] - '0');
    at += 3;
    return n;
}

// What both forms of reading make of the numbers of a plain line: the start and the count, or
// false where readDate or readWorkDays would refuse them.
[[gnu::always_inline]] inline bool takePlainLine(unsigned month, unsigned day, unsigned year,
                                                 bool negative, std::uint64_t count, Date& start,
                                                 LongInt& workDays) {
    constexpr std::uint64_t kMost = std::numeric_limits<LongInt>::max();
    if (count > kMost + (negative ? 1 : 0) || year < kFirstYear || year > kLastYear || month < 1 ||
        month > 12 || day < 1) {
        return false;
    }
    const bool leap = isLeapYear(year);
    if (day > kDaysBeforeMonth[leap ? 1 : 0][month + 1] - kDaysBeforeMonth[leap ? 1 : 0][month]) {
        return false;
    }
    start = Date::fromSerial(kYearStarts[year - kFirstYear] +
                             static_cast<LongInt>(kDaysBeforeMonth[leap ? 1 : 0][month] + day - 1));
    workDays = static_cast<LongInt>(negative ? -static_cast<std::int64_t>(count)
                                             : static_cast<std::int64_t>(count));
    return true;
}

// The start and the count of a line "M/D/YYYY N", read byte by byte; false for a line of any
// other shape, or one whose date or number readDate or readWorkDays would refuse, which the words
// of the line then tell about.
inline bool readPlainLinePortable(std::string_view line, Date& start, LongInt& workDays) {
    const char* at = line.data();
    const char* const end = at + line.size();
    const int month = shortNumber(at, end);
    const int day = month < 0 ? -1 : shortNumber(at, end);
    if (day < 0 || end - at < 6 || !isDigit(at[0]) || !isDigit(at[1]) || !isDigit(at[2]) ||
        !isDigit(at[3]) || at[4] != ' ') {
        return false;
    }
    const auto year = static_cast<unsigned>(((at[0] - '0') * 10 + (at[1] - '0')) * 100 +
                                            (at[2] - '0') * 10 + (at[3] - '0'));
    at += 5;
    const bool negative = *at == '-';
    at += negative ? 1 : 0;
    // At most ten digits; a longer number, with leading zeros, is left to readWorkDays.
    if (at == end || end - at > 10) {
        return false;
    }
    std::uint64_t count = 0;
    for (; at != end; ++at) {
        if (!isDigit(*at)) {
            return false;
        }
        count = count * 10 + static_cast<unsigned>(*at - '0');
    }
    return takePlainLine(static_cast<unsigned>(month), static_cast<unsigned>(day), year, negative,
                         count, start, workDays);
}

#if defined(__SSE2__)
// readPlainLinePortable, with the sixteen bytes from the line's start looked at in one step: where
// its slashes, blank, minus sign and digits stand, and its count's digits joined eight at a time.
// `readable` is where the bytes that may be read end, at or after the line's end; a line of which
// sixteen bytes cannot be read is copied first. A line longer than sixteen bytes is read by
// readPlainLinePortable.
// The line of `size` bytes, 10 to 16, that begins the sixteen bytes `v` loaded from `bytes`.
[[gnu::always_inline]] inline bool readPlainBytesSse2(__m128i v, const char* bytes,
                                                      std::size_t size, Date& start,
                                                      LongInt& workDays) {
    const auto maskOf = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); };
    const unsigned own = (1u << size) - 1;
    const unsigned slashes = maskOf(_mm_cmpeq_epi8(v, _mm_set1_epi8('/'))) & own;
    const unsigned blanks = maskOf(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))) & own;
    const unsigned minus = maskOf(_mm_cmpeq_epi8(v, _mm_set1_epi8('-'))) & own;
    // A digit less '0' is 0 to 9; with its top bit turned, below -118 as a signed byte.
    const __m128i turned =
        _mm_xor_si128(_mm_sub_epi8(v, _mm_set1_epi8('0')), _mm_set1_epi8(static_cast<char>(0x80)));
    const unsigned digits =
        maskOf(_mm_cmplt_epi8(turned, _mm_set1_epi8(static_cast<char>(10 - 128)))) & own;
    const unsigned second = slashes & (slashes - 1);
    if (slashes == 0 || second == 0 || (second & (second - 1)) != 0 || blanks == 0 ||
        (blanks & (blanks - 1)) != 0) {
        return false;
    }
    const auto first = static_cast<unsigned>(std::countr_zero(slashes));  // 1 or 2
    const auto daySlash = static_cast<unsigned>(std::countr_zero(second));
    const auto blank = static_cast<unsigned>(std::countr_zero(blanks));
    const bool negative = minus != 0;
    if (first - 1 > 1 || daySlash - first - 2 > 1 || blank != daySlash + 5 ||
        (negative && minus != 1u << (blank + 1)) || digits != (own & ~slashes & ~blanks & ~minus)) {
        return false;
    }
    // The count's digits, the last of them at the line's end: the eight bytes that end there,
    // those before the count cleared, are eight digits with leading zeros, the first in the
    // lowest byte, and are joined in pairs, fours and eights.
    const unsigned countDigits = static_cast<unsigned>(size) - blank - 1 - (negative ? 1 : 0);
    if (countDigits == 0) {
        return false;  // no digit after the blank or the minus sign
    }
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + size - 8, 8);
    // Cleared before '0' is taken from each, so that no byte borrows from the next.
    const std::uint64_t count = ~std::uint64_t{0} << (8 * (8 - countDigits));
    word = (word & count) - (0x3030303030303030 & count);
    word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
    word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
    word = (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
    const auto digit = [bytes](unsigned at) { return static_cast<unsigned>(bytes[at] - '0'); };
    const unsigned month = first == 1 ? digit(0) : digit(0) * 10 + digit(1);
    const unsigned day =
        daySlash - first == 2 ? digit(first + 1) : digit(first + 1) * 10 + digit(first + 2);
    const unsigned year = digit(daySlash + 1) * 1000 + digit(daySlash + 2) * 100 +
                          digit(daySlash + 3) * 10 + digit(daySlash + 4);
    return takePlainLine(month, day, year, negative, word, start, workDays);
}

inline bool readPlainLineSse2(std::string_view line, const char* readable, Date& start,
                              LongInt& workDays) {
    const std::size_t size = line.size();
    if (size < 10 || size > 16) {
        return size > 16 && readPlainLinePortable(line, start, workDays);
    }
    std::array<char, 16> copy{};
    const char* bytes = line.data();
    if (readable - bytes < 16) {
        std::memcpy(copy.data(), bytes, size);
        bytes = copy.data();
    }
    return readPlainBytesSse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), bytes, size,
                              start, workDays);
}

// The plain line that begins at `at`, its line end among the sixteen bytes from there, which may
// all be read (before `end`): its size without the line end, its start and its count. false where
// the line is no plain line, is longer, or fewer than sixteen bytes are left; then the line is
// read as any other. A plain line holds no CR, and is not too long to keep: LineReader::finishLine
// leaves it as it is.
inline bool readPlainLineAtSse2(const char* at, const char* end, std::size_t& size, Date& start,
                                LongInt& workDays) {
    if (end - at < 16) {
        return false;
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto ends =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
    if (ends == 0) {
        return false;
    }
    size = static_cast<std::size_t>(std::countr_zero(ends));
    return size >= 10 && readPlainBytesSse2(v, at, size, start, workDays);
}
#endif

// The forms the batches take. Where there is no SSE2, readPlainLineAt finds none, and every line
// is read by readPlainLine.
inline bool readPlainLineAt(const char* at, const char* end, std::size_t& size, Date& start,
                            LongInt& workDays) {
#if defined(__SSE2__)
    return readPlainLineAtSse2(at, end, size, start, workDays);
#else
    (void)at, (void)end, (void)size, (void)start, (void)workDays;
    return false;
#endif
}

inline bool readPlainLine(std::string_view line, const char* readable, Date& start,
                          LongInt& workDays) {
#if defined(__SSE2__)
    return readPlainLineSse2(line, readable, start, workDays);
#else
    (void)readable;
    return readPlainLinePortable(line, start, workDays);
#endif
}

// putAnswer for a date outside the table's days, which no answer is; kept out of its way.
[[gnu::noinline, gnu::cold]] inline char* putOtherAnswer(char* to, Date date) {
    const std::string text = date.text() + "\n";
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

// Writes "M/D/YYYY" and the line end at `to`, which has room for sixteen bytes, of which eight
// past the end may be written over; the end of what it wrote. A date is found among the years
// four at a time from 1901 on, three years of 365 days and a leap year, and its day among the
// four in a table.
inline char* putAnswer(char* to, Date date) {
    const LongInt serial = date.serial();
    if (serial < kYearStarts.front() || serial >= kYearStarts.back()) {
        return putOtherAnswer(to, date);
    }
    unsigned year = 0;  // from kFirstYear
    const DayText* text = nullptr;
    if (serial < kYearStarts[1]) {
        text = &kDayTexts[0][static_cast<std::size_t>(serial - kYearStarts[0])];
    } else {
        const auto since = static_cast<unsigned>(serial - kYearStarts[1]);
        const unsigned fours = since / 1461;
        const FourYearsDay& day = kFourYearsDays[since - fours * 1461];
        year = 1 + 4 * fours + day.years;
        text = &day.text;
    }
    std::memcpy(to, text->bytes.data(), 8);
    to += text->size;
    std::memcpy(to, kYearTexts[year].data(), 8);
    return to + 5;
}

}  // namespace trellium::workdays
