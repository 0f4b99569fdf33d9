/*
 * Turns the text of a rules file into rules, a problem for a line that is wrong, and at most one
 * weekend. readHolidayRules strips the comment from a line, tries it as a weekend declaration, and
 * otherwise gives it to a RuleReader made for that line alone. The reader settles the name first,
 * then the day, then the options, and last what depends on the whole line, since moved names are
 * built from the name and options may come in any order. Its steps share the half-filled rule, the
 * message and a word cursor; the first false ends the line, so a line yields at most one problem.
 */
#include <algorithm>
#include <array>
#include <chrono>

#include "holiday_rule_day.h"
#include "rule_words.h"
#include "trellium/calendar/date.h"
#include "trellium/calendar/names.h"
#include "trellium/days_off/rules/holiday_rules.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

// Given when the first word of a part opens no option. readOption also takes "until" and the
// plurals "weekends", "Saturdays" and "Sundays", which this text leaves out.
constexpr const char* kNoSuchOption =
    "no such option; the options are from YEAR, to YEAR, except YEAR, and a move for the "
    "weekend such as weekend to nearest weekday, weekend to next free weekday or Sunday to next "
    "free weekday";

// The parts of the text before the colon, cut at commas and trimmed.
std::vector<std::string_view> partsOf(std::string_view when) {
    // The result holds at least one part, even for empty text, so readLine may call front() on it.
    // Two commas in a row, or one at the end, leave an empty part for the caller to refuse.
    // Parentheses do not shield a comma, so the words of a moved day's name can hold none.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = when.find(',', start);
        // With no comma left, comma - start is still huge, and substr stops at the end of the
        // text.
        parts.push_back(text::trimmed(when.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// Whether a part holds only years (and "and"): the rest of an "except" that commas cut.
bool holdsOnlyYears(std::string_view part) {
    // An empty part is not taken for years: all_of is true of no words at all.
    const std::vector<std::string_view> words = wordsOf(part);
    return !words.empty() && std::all_of(words.begin(), words.end(), [](std::string_view w) {
        return text::lowered(w) == "and" || yearFromText(w);
    });
}

// Reads one rule line into a rule. Every step returns false once the line is found wrong, and
// why() then says why, naming the word.
class RuleReader {
  public:
    // Both references are kept, so the rule and the years must outlive the reader. A reader serves
    // one line: nothing resets the message or the rule between calls.
    RuleReader(HolidayRule& rule, const std::optional<Years>& asked)
        : rule_(rule), asked_(asked), words_(why_) {}

    // "" when the line is a good rule; otherwise what is wrong with it.
    std::string read(std::string_view line) {
        if (!readLine(line)) {
            return why_;
        }
        return {};
    }

  private:
    // Used as the return value of a failing step, so that recording the message and giving up are
    // one expression.
    bool fail(std::string_view word, const std::string& why) { return wrongWord(why_, word, why); }
    bool failLine(std::string why) {
        why_ = std::move(why);
        return false;
    }

    bool readLine(std::string_view line) {
        // Comes before the steps that quote words of the line in a message.
        if (!text::isUtf8Text(line)) {
            return failLine("the line is not UTF-8 text");
        }
        // The first colon ends the day and its options; later ones belong to the name, so
        // "2012-10-30: Office closed: storm" is named "Office closed: storm".
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return failLine(
                "no colon: write the day, a colon and its name, as in \"December 25: Christmas "
                "Day\"");
        }
        // Set before the options are read, because readMove builds the moved day's name from it.
        rule_.name = std::string(text::trimmed(line.substr(colon + 1)));
        if (rule_.name.empty()) {
            return failLine("the day has no name after the colon");
        }
        if (text::holdsControlCharacter(rule_.name)) {
            return failLine("the name " + text::inQuotes(text::escapeControls(rule_.name)) +
                            " holds a control character (a tab or the like)");
        }
        const std::vector<std::string_view> parts = partsOf(line.substr(0, colon));
        if (parts.front().empty()) {
            return failLine("the day is missing before the colon");
        }
        if (!readDay(parts.front())) {
            return false;
        }
        // True while the last option read was an "except", whose years may go on past a comma. In
        // "except 2019, 2020 and 2021, from 2000" the part "2020 and 2021" joins the excepted
        // years and leaves this true; "from 2000" then sets it to false. Years with no "except"
        // before them go to readOption, which refuses them.
        bool afterExcept = false;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parts[i].empty()) {
                return fail(",", "nothing stands between two commas, or after the last");
            }
            if (afterExcept && holdsOnlyYears(parts[i])) {
                readYearList(parts[i]);
                continue;
            }
            afterExcept = text::lowered(wordsOf(parts[i]).front()) == "except";
            if (!readOption(parts[i])) {
                return false;
            }
        }
        // Faults of the whole line have no single wrong word, so the first word of the day is
        // handed over to be named.
        return checkWholeRule(wordsOf(parts.front()).front());
    }

    bool readDay(std::string_view text) {
        const std::vector<std::string_view> words = wordsOf(text);
        // isBetweenHolidays has made sure of four words, so when the count is not four, words[4]
        // exists.
        if (isBetweenHolidays(words)) {
            rule_.kind = HolidayRule::Kind::kBetweenHolidays;
            return words.size() == 4 ||
                   fail(words[4], "nothing more belongs to the day between two holidays");
        }
        // The first "to" splits the span; a second one stays among the words of the last day.
        const auto to = std::find_if(words.begin(), words.end(),
                                     [](std::string_view w) { return text::lowered(w) == "to"; });
        if (to == words.end()) {
            rule_.kind = HolidayRule::Kind::kDay;
            return readRuleDay(words, rule_.first, why_);
        }
        rule_.kind = HolidayRule::Kind::kSpan;
        if (to == words.begin() || to + 1 == words.end()) {
            return fail(*to, "a span of days is written DAY to DAY: December 24 to December 31");
        }
        // The last day is read only once the first is good, so the message of a bad first day is
        // not overwritten.
        return readRuleDay(std::vector<std::string_view>(words.begin(), to), rule_.first, why_) &&
               readRuleDay(std::vector<std::string_view>(to + 1, words.end()), rule_.last, why_);
    }

    // Matches the opening words only, in any case of letters; readDay deals with what follows
    // them.
    static bool isBetweenHolidays(const std::vector<std::string_view>& words) {
        static constexpr std::array<const char*, 4> kWords{"day", "between", "two", "holidays"};
        return words.size() >= kWords.size() &&
               std::equal(kWords.begin(), kWords.end(), words.begin(),
                          [](const char* a, std::string_view b) { return text::lowered(b) == a; });
    }

    bool readOption(std::string_view text) {
        std::string_view words = text;
        std::optional<std::string_view> inParentheses;
        const std::size_t open = text.find('(');
        if (open != std::string_view::npos) {
            if (text.back() != ')') {
                return fail(text.substr(open), "the words in parentheses must end the option");
            }
            // The 2 stands for the two parentheses. In "weekend to nearest weekday (moved)", 34
            // characters long, open is 27, and 34 - 27 - 2 gives the 5 characters of "moved".
            inParentheses = text::trimmed(text.substr(open + 1, text.size() - open - 2));
            words = text::trimmed(text.substr(0, open));
            if (words.empty()) {
                return fail(text.substr(open), "the option is missing before the parentheses");
            }
        }
        // From here on the cursor holds the words outside the parentheses. The first is taken to
        // choose the option, and the readers below go on from the second.
        words_.reset(wordsOf(words));
        const std::string_view first = take();
        const std::string low = text::lowered(first);
        const bool moves = low == "weekend" || low == "weekends" || low == "saturday" ||
                           low == "saturdays" || low == "sunday" || low == "sundays";
        if (inParentheses && !moves) {
            return fail(text.substr(open),
                        "only the move for the weekend takes words in parentheses");
        }
        bool read = false;
        if (low == "from") {
            // Both years may stand in one part, "from 1980 to 2099", or in two, "from 1980, to
            // 2099". In the first form take() uses up the "to" and also passes it on as the word
            // to name if the last year is already set.
            read = readYear(first, rule_.firstYear) &&
                   (atEnd() || text::lowered(peek()) != "to" || readYear(take(), rule_.lastYear));
        } else if (low == "to" || low == "until") {
            read = readYear(first, rule_.lastYear);
        } else if (low == "except") {
            read = readExceptYears(first);
        } else if (moves) {
            read = readMove(first, inParentheses);
        } else {
            return fail(first, kNoSuchOption);
        }
        // Words left over are refused, such as the 1990 of "from 1986 1990". When the option
        // itself failed, its own message stays.
        return read && (atEnd() || fail(peek(), "nothing more belongs to this option"));
    }

    bool atEnd() const { return words_.atEnd(); }
    std::string_view peek() const { return words_.peek(); }
    std::string_view take() { return words_.take(); }
    bool take(std::string_view& word, const std::string& what) { return words_.take(word, what); }

    bool readYear(std::string_view keyword, std::optional<SmallInt>& into) {
        // A year already there means the option was repeated: "from 1980 to 2099, to 2100" fails
        // at the second "to" instead of replacing 2099.
        if (into) {
            return fail(keyword, "this year is given twice");
        }
        std::string_view word;
        if (!take(word, "a year")) {
            return false;
        }
        // Stores nullopt for a word that is no year; the rule is then dropped with its line.
        into = yearFromText(word);
        return into || fail(word, "a year has four digits (" + Date::yearRangeText() + ")");
    }

    bool readExceptYears(std::string_view keyword) {
        if (atEnd()) {
            return fail(keyword, "a year is missing after it");
        }
        while (!atEnd()) {
            const std::string_view word = take();
            if (text::lowered(word) == "and") {
                continue;
            }
            const auto y = yearFromText(word);
            if (!y) {
                return fail(word, "a year has four digits (" + Date::yearRangeText() + ")");
            }
            // Years are added to those already there, so several "except" options add up. A year
            // given twice does no harm, as the list is only searched for a match.
            rule_.exceptYears.push_back(*y);
        }
        return true;
    }

    // The years of a part that holds only years: the rest of "except".
    void readYearList(std::string_view part) {
        // Called only after holdsOnlyYears, so the words passed over here are "and".
        for (const std::string_view word : wordsOf(part)) {
            if (const auto y = yearFromText(word)) {
                rule_.exceptYears.push_back(*y);
            }
        }
    }

    bool readMove(std::string_view keyword, const std::optional<std::string_view>& words) {
        const std::string low = text::lowered(keyword);
        // "weekend" and "weekends" set both flags, a single day only its own. So "Saturday to
        // nearest weekday, Sunday to next free weekday" is accepted, while "weekend to nearest
        // weekday, Sunday to next free weekday" gives Sunday twice and is refused.
        const bool saturday = low != "sunday" && low != "sundays";
        const bool sunday = low != "saturday" && low != "saturdays";
        if ((saturday && rule_.saturday.move != HolidayRule::Move::kNone) ||
            (sunday && rule_.sunday.move != HolidayRule::Move::kNone)) {
            return fail(keyword, "the move for this weekend day is given twice");
        }
        std::string_view to;
        if (!take(to, "\"to\"")) {
            return false;
        }
        if (text::lowered(to) != "to") {
            return fail(to, "write weekend to nearest weekday, or weekend to next free weekday");
        }
        // Kept for the message, since the loop below uses up the words. When nothing follows "to",
        // the "to" itself is named.
        const std::string_view firstOfPhrase = atEnd() ? to : peek();
        std::string phrase;
        while (!atEnd()) {
            // Joined in lower case with single blanks, so letter case and spacing do not matter to
            // the comparisons below.
            phrase += (phrase.empty() ? "" : " ") + text::lowered(take());
        }
        HolidayRule::WeekendMove move;
        if (phrase == "nearest weekday") {
            move.move = HolidayRule::Move::kNearestWeekday;
        } else if (phrase == "next free weekday") {
            move.move = HolidayRule::Move::kNextFreeWeekday;
        } else {
            return fail(firstOfPhrase,
                        "a weekend day moves to the nearest weekday or to the next free weekday");
        }
        // Reached by "()" and by "( )", as the words were trimmed. No parentheses at all is the
        // other case: words is then nullopt and the name gets "observed".
        if (words && words->empty()) {
            return fail("()", "the parentheses hold no words");
        }
        // Gives "Children's Day (substitute holiday)" for an option that ends in those words, and
        // "New Year's Day (observed)" for one without any.
        move.movedName =
            rule_.name + " (" + (words ? std::string(*words) : std::string("observed")) + ")";
        if (saturday) {
            rule_.saturday = move;
        }
        if (sunday) {
            rule_.sunday = move;
        }
        return true;
    }

    // The checks that need the whole line.
    bool checkWholeRule(std::string_view firstWord) {
        using Kind = HolidayRule::Kind;
        const bool hasYears = rule_.firstYear || rule_.lastYear || !rule_.exceptYears.empty();
        // The last day counts only in a span; other rules leave it at its default.
        const bool ofADate = rule_.first.kind == RuleDay::Kind::kDate ||
                             (rule_.kind == Kind::kSpan && rule_.last.kind == RuleDay::Kind::kDate);
        if (ofADate && hasYears) {
            return fail(firstWord,
                        "a date holds in its own year only, so it takes no from, to or except");
        }
        const bool moves = rule_.saturday.move != HolidayRule::Move::kNone ||
                           rule_.sunday.move != HolidayRule::Move::kNone;
        if ((rule_.kind == Kind::kSpan || rule_.kind == Kind::kBetweenHolidays) && moves) {
            return fail(firstWord,
                        rule_.kind == Kind::kSpan
                            ? "a span of days takes no move for the weekend"
                            : "a day between two holidays takes no move for the weekend");
        }
        if (rule_.firstYear && rule_.lastYear && *rule_.lastYear < *rule_.firstYear) {
            return fail(
                std::to_string(*rule_.lastYear),
                "the last year comes before the first (" + std::to_string(*rule_.firstYear) + ")");
        }
        Years years{rule_.firstYear.value_or(Date::kFirstYear),
                    rule_.lastYear.value_or(Date::kLastYear)};
        // Narrows the check to the years that both the rule and the caller cover: a rule from 1980
        // to 2099 asked for 2090 to 2110 is checked for 2090 to 2099. Where the two do not
        // overlap, the first year comes out after the last.
        if (asked_) {
            years = {std::max(years.first, asked_->first), std::min(years.last, asked_->last)};
        }
        // A day that is not part of the rule keeps its default kind, a month and a day, and passes
        // at once.
        return checkFormula(rule_.first, years) && checkFormula(rule_.last, years);
    }

    bool checkFormula(const RuleDay& day, const Years& years) {
        if (day.kind != RuleDay::Kind::kFormula) {
            return true;
        }
        if (const std::string why = formulaFault(day, years); !why.empty()) {
            return fail("(" + day.formula.text() + ")", why);
        }
        return true;
    }

    HolidayRule& rule_;
    const std::optional<Years>& asked_;
    // Must stay declared before words_: members are initialised in this order, and the cursor is
    // constructed from it.
    std::string why_;
    WordCursor words_;
};

}  // namespace

namespace {

// What follows "weekend:" on a line that declares the weekend ("Weekend: Friday Saturday"), or
// nullopt for any other line.
std::optional<std::string_view> weekendLine(std::string_view line) {
    constexpr std::string_view kWord = "weekend";
    // The word alone, without a colon, is no declaration. One that is followed by something other
    // than a colon, as in "weekend to ...", goes on to be read as a rule. Blanks before the colon
    // are allowed.
    if (line.size() <= kWord.size() || text::lowered(line.substr(0, kWord.size())) != kWord) {
        return std::nullopt;
    }
    const std::string_view rest = text::trimmed(line.substr(kWord.size()));
    if (rest.empty() || rest.front() != ':') {
        return std::nullopt;
    }
    return text::trimmed(rest.substr(1));
}

// Takes the weekend that a line declares; why it cannot, or "".
std::string readWeekendLine(std::string_view days, std::size_t line, HolidayRules& read) {
    // The first good declaration stands, and a later one becomes a problem that points back to it.
    if (read.weekend) {
        return "the weekend is declared already, on line " + std::to_string(read.weekendLine);
    }
    std::string why;
    const std::optional<Weekend> weekend = Weekend::fromText(days, why);
    if (!weekend) {
        return "weekend: " + why;
    }
    // Set only once the days were understood, so a faulty declaration does not block a good one
    // further down.
    read.weekend = weekend;
    read.weekendLine = line;
    return {};
}

}  // namespace

HolidayRules readHolidayRules(std::string_view text, const std::optional<Years>& years) {
    HolidayRules read;
    const std::vector<std::string_view> lines = text::linesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Must live as long as the views into it, line and weekend, hence a named string and not a
        // temporary.
        const std::string kept = withoutComment(lines[i]);
        const std::string_view line = text::trimmed(kept);
        if (line.empty()) {
            continue;
        }
        // Tried before the rules, because a declaration has a colon too and would otherwise be
        // read as a day called "weekend".
        if (const auto weekend = weekendLine(line)) {
            if (std::string why = readWeekendLine(*weekend, i + 1, read); !why.empty()) {
                read.problems.push_back({i + 1, std::move(why)});
            }
            continue;
        }
        HolidayRule rule;
        // Counted from 1 over all lines, blank and comment lines included, so that it matches the
        // file.
        rule.line = i + 1;
        if (std::string why = RuleReader(rule, years).read(line); !why.empty()) {
            // Drops the half-filled rule and goes on, so one reading reports the problems of the
            // whole file and still returns the good rules.
            read.problems.push_back({i + 1, std::move(why)});
            continue;
        }
        read.rules.push_back(std::move(rule));
    }
    return read;
}

}  // namespace trellium::days_off
