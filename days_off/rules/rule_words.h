// The words of a rules file: how a line is cut into words, and the words that name numbers,
// years and ordinals. The rules reader and its formulas read their words this way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/text/text.h"

namespace trellium::days_off {

// The line without its comment: a # begins a comment anywhere, and \# stands for a # itself.
// "July 4: Independence Day  # the Fourth" is "July 4: Independence Day  ".
std::string withoutComment(std::string_view line);

// The words of a part of a rule, split at blanks. A sign that follows a word of letters begins a
// word of its own, so that "Easter-2" reads as "Easter -2", while "2012-10-30" stays one word;
// a parenthesis begins a word that runs to the parenthesis that closes it, blanks and all, so
// that "March (20 + year / 4)" is two words.
std::vector<std::string_view> wordsOf(std::string_view text);

// A number of at most `mostDigits` decimal digits, nothing else.
std::optional<int> numberOf(std::string_view word, std::size_t mostDigits);

// 1 to 4 for first to fourth (or 1st to 4th), 0 for last.
std::optional<unsigned> ordinalOf(std::string_view word);

// Says why a rule is wrong, naming the word: `why` becomes "\"Mondy\": no weekday is named so
// (Monday to Sunday)". Always false, for a reader to return.
bool wrongWord(std::string& why, std::string_view word, const std::string& what);

// The words of a part of a rule, taken one at a time by a reader that says in `why` which word
// is wrong.
class WordCursor {
  public:
    explicit WordCursor(std::string& why) : why_(why) {}

    void reset(std::vector<std::string_view> words) {
        words_ = std::move(words);
        at_ = 0;
    }
    bool atEnd() const { return at_ == words_.size(); }
    std::string_view peek() const { return words_[at_]; }
    // The next word in lower case, or "" at the end.
    std::string peekLowered() const { return atEnd() ? std::string() : text::lowered(peek()); }
    std::string_view take() { return words_[at_++]; }
    // The next word into `word`; false when the words end before it, saying that `what` is
    // missing after the last.
    bool take(std::string_view& word, const std::string& what) {
        if (atEnd()) {
            return fail(words_.back(), what + " is missing after it");
        }
        word = take();
        return true;
    }
    bool fail(std::string_view word, const std::string& what) {
        return wrongWord(why_, word, what);
    }

  private:
    std::vector<std::string_view> words_;
    std::size_t at_ = 0;
    std::string& why_;
};

}  // namespace trellium::days_off
