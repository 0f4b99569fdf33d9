/*
 * Cuts rule text down to words and reads numbers and ordinals from them. A line first loses its
 * comment through withoutComment, and wordsOf then returns views into the text it is given, so
 * that text must outlive the words. The readers of single words give nullopt for a word that does
 * not fit, and wrongWord turns such a word into a message.
 */
#include "rule_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

bool isLetters(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(),
                                        [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Where the parenthesis that opens at `open` is closed, or the end of the text.
std::size_t closingOf(std::string_view text, std::size_t open) {
    // An unclosed parenthesis yields the last index, so the word that wordsOf cuts from it runs to
    // the end of the text.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth == 0) {
            return i;
        }
    }
    return text.size() - 1;
}

}  // namespace

std::string withoutComment(std::string_view line) {
    std::string kept;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Only a backslash directly before # is dropped; any other backslash is kept as it stands.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '#') {
            kept += '#';
            ++i;
        } else if (line[i] == '#') {
            break;
        } else {
            kept += line[i];
        }
    }
    return kept;
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t start = kNone;
    // The index goes one past the last character, where the end counts as a blank and so pushes
    // the final word.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '(') {
            if (start != kNone) {
                words.push_back(text.substr(start, i - start));
                start = kNone;
            }
            const std::size_t close = closingOf(text, i);
            words.push_back(text.substr(i, close - i + 1));
            i = close;
            continue;
        }
        const bool blank = i == text.size() || text[i] == ' ' || text[i] == '\t';
        const bool sign = !blank && (text[i] == '+' || text[i] == '-');
        // In "Easter-2" the sign at index 6 follows "Easter", so that word is pushed and the next
        // starts at the sign. In "2012-10-30" the part before the sign is digits, and nothing is
        // split.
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

std::optional<int> numberOf(std::string_view word, std::size_t mostDigits) {
    if (word.empty() || word.size() > mostDigits ||
        !std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    int value = 0;
    // Every character is known to be a digit here, so the whole word is consumed; up to nine
    // digits fit a 32-bit int.
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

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
    const std::string low = text::lowered(word);
    for (const auto& [name, value] : kOrdinals) {
        if (low == name) {
            return value;
        }
    }
    return std::nullopt;
}

bool wrongWord(std::string& why, std::string_view word, const std::string& what) {
    why = text::inQuotes(text::escapeControls(word)) + ": " + what;
    return false;
}

}  // namespace trellium::days_off
