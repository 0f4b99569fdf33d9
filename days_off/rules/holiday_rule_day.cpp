/*
 * Reads the words of a holiday rule's day into a RuleDay, and works out which calendar day that is
 * in a given year. Reading is one pass forward: either a date that stands alone, or a base day
 * followed by an optional count of days. Working out the day branches on the kind that the reader
 * stored, uses the fields that go with that kind, and adds the count last. A new kind therefore
 * needs a branch on both sides. A rule may well have no day in some year, which is an empty result
 * and not an error; for formulas a whole range of years can be checked, with a message for the
 * first year that fails.
 */
#include "holiday_rule_day.h"

#include <cmath>

#include "easter.h"
#include "rule_words.h"
#include "trellium/calendar/names.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;

constexpr const char* kWhatADayIs =
    "a day is a month and a day (December 25), a weekday of a month (last Monday of May), a "
    "weekday near a day (Friday on or after June 19), Easter, Orthodox Easter, a month and a "
    "formula (March (20 + year / 4)), a date (2012-10-30), or \"day between two holidays\"";

// Reads the words of one day. Every step returns false once the words are found wrong, and
// why_ then says why, naming the word.
class DayReader {
  public:
    // The cursor is given the same why as the reader, so a reason ends up in one place whichever
    // of the two finds the fault.
    DayReader(const std::vector<std::string_view>& words, RuleDay& day, std::string& why)
        : words_(why), day_(day), why_(why) {
        words_.reset(words);
    }

    bool read() {
        const std::string_view first = take();
        if (const auto date = dateFromIsoText(first)) {
            day_.kind = RuleDay::Kind::kDate;
            day_.date = std::chrono::year_month_day{date->days()};
            return atEnd() || fail(peek(), "a date stands alone: write the date of the day itself");
        }
        if (!readBase(first) || !readOffset()) {
            return false;
        }
        return atEnd() || fail(peek(), "nothing more belongs to the day here");
    }

  private:
    bool fail(std::string_view word, const std::string& why) { return words_.fail(word, why); }
    bool atEnd() const { return words_.atEnd(); }
    std::string_view peek() const { return words_.peek(); }
    std::string_view take() { return words_.take(); }
    bool take(std::string_view& word, const std::string& what) { return words_.take(word, what); }
    std::string peekLowered() const { return words_.peekLowered(); }

    bool readBase(std::string_view first) {
        const std::string low = text::lowered(first);
        if (low == "easter") {
            day_.kind = RuleDay::Kind::kEaster;
            return true;
        }
        if (low == "orthodox") {
            std::string_view easter;
            if (!take(easter, "\"Easter\"")) {
                return false;
            }
            if (text::lowered(easter) != "easter") {
                return fail(easter, "Orthodox Easter is written so");
            }
            day_.kind = RuleDay::Kind::kOrthodoxEaster;
            return true;
        }
        if (const auto ordinal = ordinalOf(first)) {
            return readNthWeekday(*ordinal);
        }
        if (const auto wd = weekdayNamed(first)) {
            return readWeekdayNear(*wd);
        }
        if (const auto m = monthNamed(first)) {
            std::string_view dayWord;
            if (!take(dayWord, "the day of the month")) {
                return false;
            }
            return dayWord.front() == '(' ? readFormula(*m, dayWord) : readMonthDay(*m, dayWord);
        }
        // The day may also come first, as in 25 December. The month is only peeked at in the test,
        // so no word is used up when the number is followed by something else.
        if (numberOf(first, 2) && !atEnd() && monthNamed(peek())) {
            return readMonthDay(*monthNamed(take()), first);
        }
        // Gets its own message because many months have no fifth Monday, for example; a rule for
        // the end of the month is written with last.
        if (low == "fifth" || low == "5th") {
            return fail(first, "a weekday of a month is its first, second, third, fourth or last");
        }
        return fail(first, kWhatADayIs);
    }

    bool readMonthDay(month m, std::string_view dayWord) {
        const auto d = numberOf(dayWord, 2);
        if (!d || *d < 1) {
            return fail(dayWord, "a day of the month is a number from 1 to 31");
        }
        // February 29 is a day of the leap years; every other day must exist in every year.
        const std::chrono::year_month_day inLeapYear{year{2000}, m, day{static_cast<unsigned>(*d)}};
        if (!inLeapYear.ok()) {
            return fail(dayWord, std::string(monthName(static_cast<unsigned>(m))) + " has no day " +
                                     std::to_string(*d));
        }
        // readWeekdayNear() sets its kind before it calls this method for the month and day.
        // Overwriting it would turn "Monday before May 25" into plain May 25.
        if (day_.kind != RuleDay::Kind::kWeekdayNear) {
            day_.kind = RuleDay::Kind::kMonthDay;
        }
        day_.month = m;
        day_.day = day{static_cast<unsigned>(*d)};
        return true;
    }

    bool readNthWeekday(unsigned ordinal) {
        std::string_view dayWord;
        if (!take(dayWord, "a weekday")) {
            return false;
        }
        const auto wd = weekdayNamed(dayWord);
        if (!wd) {
            return fail(dayWord, "no weekday is named so (Monday to Sunday)");
        }
        std::string_view of;
        if (!take(of, "\"of\" and a month")) {
            return false;
        }
        if (text::lowered(of) != "of" && text::lowered(of) != "in") {
            return fail(of, "\"of\" and a month come after the weekday");
        }
        std::string_view monthWord;
        if (!take(monthWord, "a month")) {
            return false;
        }
        const auto m = monthNamed(monthWord);
        if (!m) {
            return fail(monthWord, "no month is named so (January to December)");
        }
        day_.kind = RuleDay::Kind::kNthWeekday;
        day_.ordinal = ordinal;
        day_.weekday = *wd;
        day_.month = *m;
        return true;
    }

    // "Friday on or after June 19", "Monday before May 25".
    bool readWeekdayNear(std::chrono::weekday wd) {
        std::string_view word;
        if (!take(word, "\"on or after\", \"on or before\", \"after\" or \"before\"")) {
            return false;
        }
        bool onTheDay = false;
        if (text::lowered(word) == "on") {
            std::string_view orWord;
            if (!take(orWord, "\"or after\" or \"or before\"")) {
                return false;
            }
            if (text::lowered(orWord) != "or") {
                return fail(orWord, "write on or after, or on or before");
            }
            // The same variable is filled again, so both spellings end with after or before in
            // word: "on or after" leaves after with onTheDay set, and "after" leaves it unset.
            if (!take(word, "\"after\" or \"before\"")) {
                return false;
            }
            onTheDay = true;
        }
        const std::string low = text::lowered(word);
        if (low != "after" && low != "before") {
            return fail(word,
                        "a weekday is found on or after, on or before, after or before a day "
                        "(Friday on or after June 19)");
        }
        using Near = RuleDay::Near;
        day_.kind = RuleDay::Kind::kWeekdayNear;
        day_.weekday = wd;
        day_.near = low == "after" ? (onTheDay ? Near::kOnOrAfter : Near::kAfter)
                                   : (onTheDay ? Near::kOnOrBefore : Near::kBefore);
        std::string_view first;
        if (!take(first, "a month and a day")) {
            return false;
        }
        if (const auto m = monthNamed(first)) {
            std::string_view dayWord;
            return take(dayWord, "the day of the month") && readMonthDay(*m, dayWord);
        }
        if (numberOf(first, 2) && !atEnd() && monthNamed(peek())) {
            return readMonthDay(*monthNamed(take()), first);
        }
        return fail(first, "a month and a day come here (June 19)");
    }

    bool readFormula(month m, std::string_view word) {
        // The formula has to arrive as one word with its blanks inside, such as (20 + year / 4).
        // The outer parentheses are cut off before it is read, and the length test keeps size() -
        // 2 from wrapping around.
        if (word.size() < 2 || word.back() != ')') {
            return fail(word, "the parenthesis is never closed");
        }
        std::string why;
        auto formula = YearFormula::read(word.substr(1, word.size() - 2), why);
        if (!formula) {
            why_ = "the formula " + text::inQuotes(text::escapeControls(word)) + ": " + why;
            return false;
        }
        day_.kind = RuleDay::Kind::kFormula;
        day_.month = m;
        day_.formula = std::move(*formula);
        return true;
    }

    // "+ 1", "-2", "+ 3 days": days counted on from the day.
    bool readOffset() {
        if (atEnd() || (peek().front() != '+' && peek().front() != '-')) {
            return true;
        }
        const std::string_view sign = take();
        // The number may be joined to the sign or be the next word: "-2" leaves 2 here, while "-
        // 2" leaves nothing and the next word is taken. Easter - 2 days stores -2, which for 2025
        // leads from April 20 to April 18.
        std::string_view count = sign.substr(1);
        if (count.empty() && !take(count, "a number of days")) {
            return false;
        }
        const auto n = numberOf(count, 3);
        if (!n) {
            return fail(count, "after " + std::string(1, sign.front()) + " comes a number of days");
        }
        day_.offsetDays = sign.front() == '-' ? -*n : *n;
        if (peekLowered() == "day" || peekLowered() == "days") {
            take();
        }
        return true;
    }

    WordCursor words_;
    RuleDay& day_;
    std::string& why_;
};

// The weekday on or after the day, or on or before it.
sys_days weekdayOnOrAfter(sys_days from, std::chrono::weekday wd) {
    // Subtracting weekdays in std::chrono counts around the week and gives 0 to 6 days, never a
    // negative number. June 19, 2024 is a Wednesday, so the Friday on or after it is 2 days on,
    // June 21.
    return from + (wd - std::chrono::weekday{from});
}
sys_days weekdayOnOrBefore(sys_days from, std::chrono::weekday wd) {
    // The operands are swapped to count backwards, again by 0 to 6 days.
    return from - (std::chrono::weekday{from} - wd);
}

std::optional<sys_days> weekdayNear(const RuleDay& d, year y) {
    const std::chrono::year_month_day base{y, d.month, d.day};
    if (!base.ok()) {
        return std::nullopt;  // February 29 of a common year
    }
    const sys_days from{base};
    using Near = RuleDay::Near;
    switch (d.near) {
        case Near::kOnOrAfter:
            return weekdayOnOrAfter(from, d.weekday);
        case Near::kAfter:
            // Starting one day later leaves out the day itself: if it already falls on the wanted
            // weekday, the result is a full week on. kBefore does the same backwards: May 25, 2026
            // is a Monday, so the Monday before it is counted from Sunday, May 24, and is May 18.
            return weekdayOnOrAfter(from + days{1}, d.weekday);
        case Near::kOnOrBefore:
            return weekdayOnOrBefore(from, d.weekday);
        case Near::kBefore:
            return weekdayOnOrBefore(from - days{1}, d.weekday);
    }
    return std::nullopt;
}

// The day of the month that the formula gives in the year, if the month has it.
std::optional<sys_days> formulaDay(const RuleDay& d, year y) {
    const auto value = d.formula.valueIn(static_cast<int>(y));
    // The range is tested before the cast, because converting a double that does not fit an
    // unsigned is undefined. Written as a negated "inside", the test also turns away a NaN, for
    // which every comparison is false. The cast then drops the fraction, so 20.97 means day 20.
    if (!value || !(*value >= 1 && *value < 32)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{y, d.month, day{static_cast<unsigned>(*value)}};
    // A value up to 31 can still be missing from the month, as April 31 is.
    return ymd.ok() ? std::optional<sys_days>(ymd) : std::nullopt;
}

std::optional<sys_days> baseDay(const RuleDay& d, year y) {
    using Kind = RuleDay::Kind;
    switch (d.kind) {
        case Kind::kMonthDay: {
            const std::chrono::year_month_day ymd{y, d.month, d.day};
            return ymd.ok() ? std::optional<sys_days>(ymd) : std::nullopt;
        }
        case Kind::kNthWeekday:
            // Ordinal 0 stands for the last such weekday: the last Monday of May 2024 is May 27.
            // First to fourth exist in every month, so no ok() test is needed.
            return d.ordinal == 0 ? sys_days{y / d.month / d.weekday[std::chrono::last]}
                                  : sys_days{y / d.month / d.weekday[d.ordinal]};
        case Kind::kWeekdayNear:
            return weekdayNear(d, y);
        case Kind::kEaster:
            return sys_days{westernEaster(y)};
        case Kind::kOrthodoxEaster:
            return sys_days{orthodoxEaster(y)};
        case Kind::kFormula:
            return formulaDay(d, y);
        case Kind::kDate:
            // A written date counts in its own year only: 2012-10-30 gives nothing for 2013.
            return d.date.year() == y ? std::optional<sys_days>(d.date) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Pass a fresh RuleDay: only the fields that the words call for are set, so an old offset or kind
// could stay behind. When the result is false, the day may be half filled and only why is of use.
bool readRuleDay(const std::vector<std::string_view>& words, RuleDay& day, std::string& why) {
    return DayReader(words, day, why).read();
}

std::optional<sys_days> dayIn(const RuleDay& d, year y) {
    const auto base = baseDay(d, y);
    if (!base) {
        return std::nullopt;
    }
    // The offset can cross into another year: December 31 + 1 asked for 2024 gives January 1,
    // 2025. A caller that wants all days of one year must not take y for the year of the result.
    return *base + days{d.offsetDays};
}

// Tries each year of the range, both ends included, and reports the first that fails; an empty
// result means that the formula gives a day in all of them. It is for a day that holds a formula,
// since an empty one has no value either and would be reported as a division by zero.
std::string formulaFault(const RuleDay& d, const Years& years) {
    for (int y = years.first; y <= years.last; ++y) {
        const auto value = d.formula.valueIn(y);
        if (!value) {
            return "the formula divides by zero in " + std::to_string(y);
        }
        if (!formulaDay(d, year{y})) {
            const double shown = std::floor(*value);
            return "the formula gives " + std::string(monthName(static_cast<unsigned>(d.month))) +
                   " " + (std::abs(shown) < 1e9 ? std::to_string(static_cast<long>(shown)) : "?") +
                   " in " + std::to_string(y) +
                   ", which is no day of the month; \"from\" and \"to\" give the years the "
                   "formula holds for";
        }
    }
    return {};
}

}  // namespace trellium::days_off
