/*
 * Turns the text of a rules file into rules, and each line that cannot be read into a problem with
 * its line number. Every line gets a fresh rule and a fresh reader, which cuts it at the first
 * colon, takes the name, then the day, then the options between commas. The day and each option
 * are split into words in words_, and the reading methods share at_ as their place among them. The
 * first error ends its line, but the lines after it are still read.
 */
#include "days_off/holiday_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "days_off/text.h"
#include "trellium/calendar/names.h"

namespace trellium::days_off {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::weekday;
using std::chrono::year;

std::string quotedWord(std::string_view word) {
    return '"' + escapeControls(word) + '"';
}

std::string lowered(std::string_view word) {
    std::string low(word);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a UTF-8 letter can be where char is signed.
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone gives an empty view; substr at npos would throw.
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isLetters(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(),
                                        [](unsigned char c) { return std::isalpha(c) != 0; });
}

// The words of a part of a rule, split at blanks. A sign that follows a word of letters begins a
// word of its own, so that "Easter-2" reads as "Easter -2", while "2012-10-30" stays one word.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t start = kNone;
    // The loop runs one step past the text and counts the end as a blank, so that the last word is
    // closed like the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i] == ' ' || text[i] == '\t';
        const bool sign = !blank && (text[i] == '+' || text[i] == '-');
        // In "Easter-2" the sign at 6 closes "Easter" and opens "-2". In "2012-10-30" the open
        // word "2012" is not made of letters, so the sign is just one more character of it.
        if (blank || (sign && start != kNone && isLetters(text.substr(start, i - start)))) {
            if (start != kNone) {
                words.push_back(text.substr(start, i - start));
            }
            start = blank ? kNone : i;
        } else if (start == kNone) {
            start = i;
        }
    }
    return words;
}

// A number of at most `mostDigits` decimal digits, nothing else.
std::optional<int> numberOf(std::string_view word, std::size_t mostDigits) {
    // Signs are refused along with everything else that is no digit, so "-5" is not a number here.
    // The limit on digits, at most 4 among the callers, also keeps the value well inside an int.
    if (word.empty() || word.size() > mostDigits ||
        !std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

std::optional<SmallInt> yearOf(std::string_view word) {
    const auto y = numberOf(word, 4);
    // Exactly four digits, the first not 0: "999" fails by its length and "0999" by its value.
    if (!y || word.size() != 4 || *y < 1000) {
        return std::nullopt;
    }
    return static_cast<SmallInt>(*y);
}

// 1 to 4 for first to fourth, 0 for last.
std::optional<unsigned> ordinalOf(std::string_view word) {
    static constexpr std::array<std::pair<const char*, unsigned>, 9> kOrdinals{{
        {"first", 1},
        {"second", 2},
        {"third", 3},
        {"fourth", 4},
        {"last", 0},
        {"1st", 1},
        {"2nd", 2},
        {"3rd", 3},
        {"4th", 4},
    }};
    const std::string low = lowered(word);
    // The value for "last" is 0, so a caller must test whether the optional holds something, not
    // whether the number is nonzero.
    for (const auto& [name, value] : kOrdinals) {
        if (low == name) {
            return value;
        }
    }
    return std::nullopt;
}

constexpr const char* kWhatADayIs =
    "a day is a month and a day (December 25), a weekday of a month (last Monday of May), "
    "Easter, or a date (2012-10-30)";

// Reads one rule line into a rule. Every step returns false once the line is found wrong, and
// why() then says why, naming the word.
class RuleReader {
  public:
    // The rule is filled in while the line is read, so after an error it is left half-filled and
    // must not be used. It must also start out fresh, because values already set are how a
    // repeated from, to or weekend option is noticed.
    explicit RuleReader(HolidayRule& rule) : rule_(rule) {}

    // "" when the line is a good rule; otherwise what is wrong with it.
    std::string read(std::string_view line) {
        if (!readLine(line)) {
            return why_;
        }
        return {};
    }

  private:
    // Returns false in every case, so a check can end with "return fail(...)" or "atEnd() ||
    // fail(...)".
    bool fail(std::string_view word, const std::string& why) {
        why_ = quotedWord(word) + ": " + why;
        return false;
    }
    bool failLine(std::string why) {
        why_ = std::move(why);
        return false;
    }

    bool readLine(std::string_view line) {
        // Checked before anything is cut out of the line, so the words quoted in later messages
        // come from valid text.
        if (!isUtf8Text(line)) {
            return failLine("the line is not UTF-8 text");
        }
        // Only the first colon divides the line: "2012-10-30: Office closed: storm" gives the name
        // "Office closed: storm".
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return failLine(
                "no colon: write the day, a colon and its name, as in \"December 25: Christmas "
                "Day\"");
        }
        // The name has to be set before the options are read, because readMove() builds movedName
        // from it.
        rule_.name = std::string(trimmed(line.substr(colon + 1)));
        if (rule_.name.empty()) {
            return failLine("the day has no name after the colon");
        }
        if (holdsControlCharacter(rule_.name)) {
            return failLine("the name " + quotedWord(rule_.name) +
                            " holds a control character (a tab or the like)");
        }
        const std::string_view when = line.substr(0, colon);
        std::vector<std::string_view> parts;
        for (std::size_t start = 0;;) {
            const std::size_t comma = when.find(',', start);
            // At the last part `comma` is npos, and substr cuts the oversized count down to the
            // end of the text. There is at least one part, so parts.front() exists even when
            // nothing stands before the colon.
            parts.push_back(trimmed(when.substr(start, comma - start)));
            if (comma == std::string_view::npos) {
                break;
            }
            start = comma + 1;
        }
        // A part that is not empty after trimming has at least one word, which readDay() and the
        // call of checkYears() below rely on when they take the first.
        if (parts.front().empty()) {
            return failLine("the day is missing before the colon");
        }
        if (!readDay(parts.front())) {
            return false;
        }
        for (std::size_t i = 1; i < parts.size(); ++i) {
            // "January 1,, from 1986" and "January 1, from 1986," both end up here.
            if (parts[i].empty()) {
                return fail(",", "nothing stands between two commas, or after the last");
            }
            if (!readOption(parts[i])) {
                return false;
            }
        }
        // Runs last because "from" and "to" may stand in separate options and in either order.
        return checkYears(wordsOf(parts.front()).front());
    }

    bool atEnd() const { return at_ == words_.size(); }
    // Neither peek() nor the plain take() checks for the end; ask atEnd() first, or use the take()
    // below, which reports a missing word.
    std::string_view peek() const { return words_[at_]; }
    std::string_view take() { return words_[at_++]; }
    // The next word into `word`, or false when the part ends before `what`.
    bool take(std::string_view& word, const std::string& what) {
        if (atEnd()) {
            // Names the last word of the part, the one after which something is missing. words_ is
            // not empty here, since a first word was taken before.
            return fail(words_.back(), what + " is missing after it");
        }
        word = take();
        return true;
    }

    bool readDay(std::string_view text) {
        words_ = wordsOf(text);
        at_ = 0;
        const std::string_view first = take();
        // Tried first, and returns before readOffset(), so "2012-10-30 + 1" is refused at the "+".
        if (const auto date = dateFromIsoText(first)) {
            rule_.kind = HolidayRule::Kind::kDate;
            rule_.date = std::chrono::year_month_day{date->days()};
            return atEnd() || fail(peek(), "a date stands alone: write the date of the day itself");
        }
        bool read = false;
        if (lowered(first) == "easter") {
            rule_.kind = HolidayRule::Kind::kEaster;
            // An ordinal or a month name decides what must follow, and a wrong word after it gets
            // its own message instead of the general kWhatADayIs.
            read = true;
        } else if (const auto ordinal = ordinalOf(first)) {
            read = readNthWeekday(*ordinal);
        } else if (const auto m = monthNamed(first)) {
            std::string_view dayWord;
            read = take(dayWord, "the day of the month") && readMonthDay(*m, dayWord);
        } else if (numberOf(first, 2) && !atEnd() && monthNamed(peek())) {
            // The day-first order, as in "25 December". The month is only looked at in the
            // condition and is taken here, while the number was taken already as `first`. A number
            // with no month after it falls through to the general message.
            read = readMonthDay(*monthNamed(take()), first);
        } else if (lowered(first) == "fifth" || lowered(first) == "5th") {
            return fail(first, "a weekday of a month is its first, second, third, fourth or last");
        } else {
            return fail(first, kWhatADayIs);
        }
        if (!read || !readOffset()) {
            return false;
        }
        // Catches leftovers such as the last word of "December 25 2020".
        return atEnd() || fail(peek(), "nothing more belongs to the day here");
    }

    bool readMonthDay(month m, std::string_view dayWord) {
        const auto d = numberOf(dayWord, 2);
        // Only the lower bound is tested here. Two digits allow up to 99, and the calendar check
        // below refuses whatever the month lacks, such as April 31.
        if (!d || *d < 1) {
            return fail(dayWord, "a day of the month is a number from 1 to 31");
        }
        // February 29 is a rule of the leap years; every other day must exist in every year.
        const std::chrono::year_month_day inLeapYear{year{2000}, m, day{static_cast<unsigned>(*d)}};
        if (!inLeapYear.ok()) {
            return fail(dayWord, std::string(monthName(static_cast<unsigned>(m))) + " has no day " +
                                     std::to_string(*d));
        }
        rule_.kind = HolidayRule::Kind::kMonthDay;
        rule_.month = m;
        rule_.day = day{static_cast<unsigned>(*d)};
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
        if (lowered(of) != "of" && lowered(of) != "in") {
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
        // The rule is changed only once all four words are good. The ordinal 0 is stored as it is
        // and stands for the last such weekday.
        rule_.kind = HolidayRule::Kind::kNthWeekday;
        rule_.ordinal = ordinal;
        rule_.weekday = *wd;
        rule_.month = *m;
        return true;
    }

    // "+ 1", "-2", "+ 3 days": days counted on from the day.
    bool readOffset() {
        // No offset is no error. Calling front() is possible because wordsOf() gives no empty
        // words.
        if (atEnd() || (peek().front() != '+' && peek().front() != '-')) {
            return true;
        }
        const std::string_view sign = take();
        // "+1" is one word and leaves "1" as the count; "+ 1" is two, so the count is empty and
        // comes from the next word.
        std::string_view count = sign.substr(1);
        if (count.empty() && !take(count, "a number of days")) {
            return false;
        }
        const auto n = numberOf(count, 3);
        if (!n) {
            return fail(count, "after " + std::string(1, sign.front()) + " comes a number of days");
        }
        // The digits were read without their sign: "-2" gives the count 2 and the offset -2. With
        // three digits at most, offsets run from -999 to 999.
        rule_.offsetDays = sign.front() == '-' ? -*n : *n;
        if (!atEnd() && (lowered(peek()) == "day" || lowered(peek()) == "days")) {
            take();
        }
        return true;
    }

    bool readOption(std::string_view text) {
        std::string_view words = text;
        std::optional<std::string_view> inParentheses;
        const std::size_t open = text.find('(');
        // The parentheses are cut off before the option is split into words, so the text in them
        // keeps its capitals and inner blanks for the moved day's name.
        if (open != std::string_view::npos) {
            if (text.back() != ')') {
                return fail(text.substr(open), "the words in parentheses must end the option");
            }
            // Drops both parentheses. In "weekend to next free weekday (substitute day)" the
            // opening one is at 29 of 45 characters, which leaves 45 - 29 - 2 = 14, "substitute
            // day". The check that the text ends in ")" also keeps this count from going below
            // zero.
            inParentheses = trimmed(text.substr(open + 1, text.size() - open - 2));
            words = trimmed(text.substr(0, open));
            if (words.empty()) {
                return fail(text.substr(open), "the option is missing before the parentheses");
            }
        }
        words_ = wordsOf(words);
        at_ = 0;
        const std::string_view first = take();
        const std::string low = lowered(first);
        if (inParentheses && low != "weekend" && low != "weekends") {
            return fail(text.substr(open),
                        "only the move for the weekend takes words in parentheses");
        }
        bool read = false;
        if (low == "from") {
            // Accepts "from 1986" and also "from 1986 to 1999" in one option. When another word
            // follows the year, this still succeeds, and the check for leftover words at the end
            // reports it. The "to" is taken as the keyword that a message about the second year
            // would name.
            read = readYear(first, rule_.firstYear) &&
                   (atEnd() || lowered(peek()) != "to" || readYear(take(), rule_.lastYear));
        } else if (low == "to" || low == "until") {
            read = readYear(first, rule_.lastYear);
        } else if (low == "except") {
            read = readExceptYears(first);
        } else if (low == "weekend" || low == "weekends") {
            read = readMove(first, inParentheses);
        } else {
            return fail(first,
                        "no such option; the options are from YEAR, to YEAR, except YEAR, "
                        "weekend to nearest weekday, and weekend to next free weekday");
        }
        // When `read` is false the rest is skipped, so the first message is not replaced by one
        // about leftover words.
        return read && (atEnd() || fail(peek(), "nothing more belongs to this option"));
    }

    bool readYear(std::string_view keyword, std::optional<SmallInt>& into) {
        // Covers "from 1986, from 1990" as well as "from 1986 to 1999, to 2005".
        if (into) {
            return fail(keyword, "this year is given twice");
        }
        std::string_view word;
        if (!take(word, "a year")) {
            return false;
        }
        into = yearOf(word);
        return into || fail(word, "a year has four digits (1000 to 9999)");
    }

    bool readExceptYears(std::string_view keyword) {
        if (atEnd()) {
            return fail(keyword, "a year is missing after it");
        }
        while (!atEnd()) {
            const std::string_view word = take();
            if (lowered(word) == "and") {
                continue;
            }
            const auto y = yearOf(word);
            if (!y) {
                return fail(word, "a year has four digits (1000 to 9999)");
            }
            // Years are added to those already there, so "except 2001 and 2004" and "except 2001,
            // except 2004" give the same rule.
            rule_.exceptYears.push_back(*y);
        }
        return true;
    }

    bool readMove(std::string_view keyword, const std::optional<std::string_view>& words) {
        // Works because both moves set a value other than kNone, the value a fresh rule starts
        // with.
        if (rule_.move != HolidayRule::Move::kNone) {
            return fail(keyword, "the move for the weekend is given twice");
        }
        std::string_view to;
        if (!take(to, "\"to\"")) {
            return false;
        }
        if (lowered(to) != "to") {
            return fail(to, "write weekend to nearest weekday, or weekend to next free weekday");
        }
        // Kept for the error message, since the loop below uses up the words; when nothing follows
        // "to", the message names "to" itself.
        const std::string_view firstOfPhrase = atEnd() ? to : peek();
        std::string phrase;
        while (!atEnd()) {
            // Joined again in small letters with single blanks, so capitals and extra spacing in
            // the file make no difference to the comparison.
            phrase += (phrase.empty() ? "" : " ") + lowered(take());
        }
        if (phrase == "nearest weekday") {
            rule_.move = HolidayRule::Move::kNearestWeekday;
        } else if (phrase == "next free weekday") {
            rule_.move = HolidayRule::Move::kNextFreeWeekday;
        } else {
            return fail(firstOfPhrase,
                        "a weekend day moves to the nearest weekday or to the next free weekday");
        }
        if (words && words->empty()) {
            return fail("()", "the parentheses hold no words");
        }
        // "Boxing Day" becomes "Boxing Day (substitute day)" with words given, and "Boxing Day
        // (observed)" without.
        rule_.movedName =
            rule_.name + " (" + (words ? std::string(*words) : std::string("observed")) + ")";
        return true;
    }

    // The checks that need the whole line.
    bool checkYears(std::string_view firstWord) {
        const bool hasYears = rule_.firstYear || rule_.lastYear || !rule_.exceptYears.empty();
        // dayOfRule() answers for a date before it looks at the rule's years, so years given here
        // would have no effect. A weekend move is still allowed.
        if (rule_.kind == HolidayRule::Kind::kDate && hasYears) {
            return fail(firstWord,
                        "a date holds in its own year only, so it takes no from, to or except");
        }
        // Equal years pass: "from 2020 to 2020" holds for one year.
        if (rule_.firstYear && rule_.lastYear && *rule_.lastYear < *rule_.firstYear) {
            return fail(
                std::to_string(*rule_.lastYear),
                "the last year comes before the first (" + std::to_string(*rule_.firstYear) + ")");
        }
        return true;
    }

    HolidayRule& rule_;
    // Views into the caller's line, which must stay alive while the rule is read. The rule itself
    // keeps its names as strings of its own.
    std::vector<std::string_view> words_;
    std::size_t at_ = 0;
    std::string why_;
};

}  // namespace

HolidayRules readHolidayRules(std::string_view text) {
    HolidayRules read;
    const std::vector<std::string_view> lines = linesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        HolidayRule rule;
        // Counted from 1 over all lines, with blank lines and comments included, so that the
        // number matches what an editor shows.
        rule.line = i + 1;
        // An empty answer means success. Only then is the rule kept, so the list never holds a
        // half-read one.
        if (std::string why = RuleReader(rule).read(line); !why.empty()) {
            read.problems.push_back({i + 1, std::move(why)});
            continue;
        }
        read.rules.push_back(std::move(rule));
    }
    return read;
}

}  // namespace trellium::days_off
