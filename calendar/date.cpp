#include "trellium/calendar/date.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "trellium/calendar/names.h"

namespace trellium {

namespace {

namespace chr = std::chrono;
using chr::sys_days;
using chr::year_month_day;

constexpr LongInt kFirstSerial = Date::earliest().serial();
constexpr LongInt kLastSerial = Date::latest().serial();

// Reads an unsigned decimal number of minDigits to maxDigits digits that fills the whole text.
std::optional<int> readNumber(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
    if (text.size() < minDigits || text.size() > maxDigits) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

Date Date::fromDays(sys_days days) {
    const auto count = days.time_since_epoch().count();
    if (count < kFirstSerial || count > kLastSerial) {
        return Date{};
    }
    return Date{static_cast<LongInt>(count)};
}

std::string Date::yearRangeText() {
    return toText(kFirstYear) + " to " + toText(kLastYear);
}

std::string Date::isoRangeText() {
    return earliest().isoText() + " to " + latest().isoText();
}

// A day's serial number from its parts, by whole years and months rather than through the
// calendar types: batches and the SQL functions read a date for every line and every row. For
// years from 1000 on, every count below stays positive, so each division rounds down.
Date Date::fromParts(int m, int d, int y) {
    if (!holdsYear(y) || m < 1 || m > 12 || d < 1) {
        return Date{};
    }
    // Unsigned from here, and the leap year told without branches: the years of a batch come
    // in any order.
    const auto year = static_cast<unsigned>(y);
    const auto month = static_cast<std::size_t>(m);
    const bool leap = ((year % 4 == 0) & (year % 100 != 0)) | (year % 400 == 0);
    static constexpr std::array<std::uint8_t, 13> kDaysIn{0,  31, 28, 31, 30, 31, 30,
                                                          31, 31, 30, 31, 30, 31};
    static constexpr std::array<std::uint16_t, 13> kDaysBefore{0,   0,   31,  59,  90,  120, 151,
                                                               181, 212, 243, 273, 304, 334};
    if (static_cast<unsigned>(d) > kDaysIn[month] + static_cast<unsigned>((month == 2) & leap)) {
        return Date{};
    }
    // The leap days of the years before y, less those before 1970, whose first day is serial 0.
    const unsigned before = year - 1;
    constexpr unsigned kLeapDaysBefore1970 = 1969 / 4 - 1969 / 100 + 1969 / 400;
    const auto leapDays = static_cast<LongInt>(before / 4 - before / 100 + before / 400) -
                          static_cast<LongInt>(kLeapDaysBefore1970);
    const LongInt serial = static_cast<LongInt>(y - 1970) * 365 + leapDays + kDaysBefore[month] +
                           static_cast<LongInt>((month > 2) & leap) + d - 1;
    return Date{serial};
}

SmallInt Date::day() const {
    return isBlank() ? 0 : static_cast<SmallInt>(unsigned{year_month_day{days()}.day()});
}

SmallInt Date::month() const {
    return isBlank() ? 0 : static_cast<SmallInt>(unsigned{year_month_day{days()}.month()});
}

SmallInt Date::year() const {
    return isBlank() ? 0 : static_cast<SmallInt>(int{year_month_day{days()}.year()});
}

std::string_view Date::dow() const {
    return isBlank() ? std::string_view{} : weekdayName(chr::weekday{days()}).substr(0, 3);
}

SmallInt Date::dowOrd() const {
    return isBlank() ? 0 : static_cast<SmallInt>(chr::weekday{days()}.c_encoding() + 1);
}

SmallInt Date::daysInMonth() const {
    if (isBlank()) {
        return 0;
    }
    const year_month_day ymd{days()};
    const chr::year_month_day_last last{ymd.year(), chr::month_day_last{ymd.month()}};
    return static_cast<SmallInt>(unsigned{last.day()});
}

Date Date::plusDays(LongInt n) const {
    if (isBlank()) {
        return Date{};
    }
    const std::int64_t target = std::int64_t{serial_} + n;
    if (target < kFirstSerial || target > kLastSerial) {
        return Date{};
    }
    return Date{static_cast<LongInt>(target)};
}

std::string Date::text() const {
    if (isBlank()) {
        return {};
    }
    const year_month_day ymd{days()};
    // Month and day have one or two digits, the year always four.
    static_assert(kFirstYear >= 1000 && kLastYear < 10000, "every year of a Date has four digits");
    std::array<char, 10> buf{};
    std::size_t size = 0;
    auto put = [&buf, &size](unsigned n, bool twoDigits) {
        if (twoDigits) {
            buf[size++] = static_cast<char>('0' + n / 10);
        }
        buf[size++] = static_cast<char>('0' + n % 10);
    };
    const unsigned m = unsigned{ymd.month()};
    const unsigned d = unsigned{ymd.day()};
    const auto y = static_cast<unsigned>(int{ymd.year()});
    put(m, m >= 10);
    buf[size++] = '/';
    put(d, d >= 10);
    buf[size++] = '/';
    put(y / 100, true);
    put(y % 100, true);
    return std::string(buf.data(), size);
}

std::string Date::isoText() const {
    if (isBlank()) {
        return {};
    }
    std::array<char, 11> buf{};
    const int y = year();
    const int m = month();
    const int d = day();
    const std::array<int, 8> digits{y / 1000, y / 100 % 10, y / 10 % 10, y % 10,
                                    m / 10,   m % 10,       d / 10,      d % 10};
    constexpr std::array<std::size_t, 8> at{0, 1, 2, 3, 5, 6, 8, 9};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        buf[at[i]] = static_cast<char>('0' + digits[i]);
    }
    buf[4] = buf[7] = '-';
    return std::string(buf.data(), 10);
}

Date firstTableDate() {
    static const Date date = Date::fromParts(kFirstTableMonth.month, 1, kFirstTableMonth.year);
    return date;
}

Date lastTableDate() {
    static const Date date = Date::fromParts(kLastTableMonth.month, 31, kLastTableMonth.year);
    return date;
}

Date dayOfText(std::string_view text) {
    // One or two digits, a slash, one or two digits, a slash, exactly four digits; read in one
    // pass, since batches read hundreds of thousands of dates.
    const char* at = text.data();
    const char* const end = at + text.size();
    auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') <= 9; };
    auto shortNumber = [&at, end, &isDigit]() -> int {
        if (at == end || !isDigit(*at)) {
            return -1;
        }
        int n = *at++ - '0';
        if (at != end && isDigit(*at)) {
            n = n * 10 + (*at++ - '0');
        }
        return at != end && *at++ == '/' ? n : -1;
    };
    const int m = shortNumber();
    const int d = m < 0 ? -1 : shortNumber();
    if (d < 0 || end - at != 4 || !isDigit(at[0]) || !isDigit(at[1]) || !isDigit(at[2]) ||
        !isDigit(at[3])) {
        return Date{};
    }
    const int y = ((at[0] - '0') * 10 + (at[1] - '0')) * 100 + (at[2] - '0') * 10 + (at[3] - '0');
    return Date::fromParts(m, d, y);
}

// The eight digits are read at once, with one test for all of them: a database reads a date
// for every row it asks about.
Date dayOfIsoText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return Date{};
    }
    const auto digit = [text](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(text[at])) - unsigned{'0'};
    };
    const unsigned y0 = digit(0), y1 = digit(1), y2 = digit(2), y3 = digit(3);
    const unsigned m0 = digit(5), m1 = digit(6), d0 = digit(8), d1 = digit(9);
    // A byte below '0' wraps round to a large number, so one comparison each finds any non-digit.
    if ((y0 > 9) | (y1 > 9) | (y2 > 9) | (y3 > 9) | (m0 > 9) | (m1 > 9) | (d0 > 9) | (d1 > 9)) {
        return Date{};
    }
    return Date::fromParts(static_cast<int>(m0 * 10 + m1), static_cast<int>(d0 * 10 + d1),
                           static_cast<int>(((y0 * 10 + y1) * 10 + y2) * 10 + y3));
}

std::optional<SmallInt> yearFromText(std::string_view text) {
    // "0999" has four digits, but no Date holds its year.
    const auto year = readNumber(text, 4, 4);
    if (!year || !Date::holdsYear(*year)) {
        return std::nullopt;
    }
    return static_cast<SmallInt>(*year);
}

std::string toText(SmallInt n) {
    std::array<char, 8> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    return std::string(buf.data(), ec == std::errc{} ? end : buf.data());
}

// Joining the texts with "/" and reading them back as month/day/year names a day exactly when each
// text is a number of the digits that place takes (a slash inside one would shift the others
// out of their places), so the parts are read where they stand.
Date buildDate(std::string_view month, std::string_view day, std::string_view year) {
    const auto m = readNumber(month, 1, 2);
    const auto d = readNumber(day, 1, 2);
    const auto y = readNumber(year, 4, 4);
    if (!m || !d || !y) {
        return Date{};
    }
    return Date::fromParts(*m, *d, *y);
}

}  // namespace trellium
