#include "trellium/entry/typing.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "trellium/entry/entry_rules.h"

namespace trellium::entry {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The separator that alone may follow the text, or '\0'. A separator is an ASCII character other
// than a digit that cannot follow itself; digits are always left to the user.
char separatorAfter(const Picture& picture, std::string_view text) {
    const std::string next = picture.nextCharacters(text);
    if (next.size() != 1) {
        return '\0';
    }
    const char c = next.front();
    if (static_cast<unsigned char>(c) >= 0x80 || isDigit(c)) {
        return '\0';
    }
    std::string longer(text);
    longer += c;
    if (picture.nextCharacters(longer).find(c) != std::string::npos) {
        return '\0';
    }
    return c;
}

// One keystroke's worth of change, as the picture takes it.
struct Keystroke {
    std::string text;
    std::size_t cursor = 0;
    bool separatorBefore = false;  // a separator went in front of the key
    std::size_t separatorsAfter = 0;
};

// The change from previous to input (the cursor at `cursor`) as a keystroke, or nullopt when the
// picture refuses it.
std::optional<Keystroke> keystroke(const Picture& picture, std::string input, std::size_t cursor,
                                   std::string_view previous) {
    const bool atEnd = cursor == input.size();
    Keystroke taken;
    if (!picture.isBeginning(input)) {
        // A text that is no beginning may be one with the separator missing in front of its last
        // character, as when a digit is typed after the slash was deleted.
        if (!atEnd || input.empty()) {
            return std::nullopt;
        }
        const std::string head = input.substr(0, input.size() - 1);
        const char separator = separatorAfter(picture, head);
        std::string withSeparator = head + separator + input.back();
        if (separator == '\0' || !picture.isBeginning(withSeparator)) {
            return std::nullopt;
        }
        input = std::move(withSeparator);
        taken.separatorBefore = true;
    }
    // A text that is a beginning of what the field held before has just been cut back
    // (Backspace, Delete, a cut): filling the separator in again would undo the user's deletion.
    if (atEnd && !previous.starts_with(input)) {
        for (char c = separatorAfter(picture, input); c != '\0';
             c = separatorAfter(picture, input)) {
            input += c;
            ++taken.separatorsAfter;
        }
    }
    taken.cursor = atEnd ? input.size() : cursor;
    taken.text = std::move(input);
    return taken;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Where a paste that made input from previous put its piece in: the lengths of the text before the
// piece and after it, which both texts share. The piece ends at the cursor; nullopt when input is
// no paste into previous.
std::optional<std::pair<std::size_t, std::size_t>> pastedPlace(std::string_view input,
                                                               std::size_t cursor,
                                                               std::string_view previous) {
    const std::string_view after = input.substr(std::min(cursor, input.size()));
    if (!previous.ends_with(after)) {
        return std::nullopt;
    }
    const std::size_t tail = after.size();
    std::size_t head = 0;
    while (head < cursor && head < previous.size() - tail && input[head] == previous[head]) {
        ++head;
    }
    return std::pair{head, tail};
}

EntryKind makeKind(const Picture& picture, std::string incomplete, std::string pasteRefused,
                   bool isDate) {
    return {&picture, std::move(incomplete), std::move(pasteRefused), isDate};
}

}  // namespace

const EntryKind& dateEntry() {
    static const EntryKind kind =
        makeKind(datePicture(), incompleteDateMessage(), datePasteRefusedMessage(), true);
    return kind;
}

const EntryKind& workDayNumberEntry() {
    static const EntryKind kind = makeKind(workDayNumberPicture(), incompleteWorkDayNumberMessage(),
                                           workDayNumberPasteRefusedMessage(), false);
    return kind;
}

const EntryKind& monthEntry() {
    static const EntryKind kind =
        makeKind(monthPicture(), incompleteMonthMessage(), monthPasteRefusedMessage(), false);
    return kind;
}

const EntryKind* entryKindOf(const Picture& picture) {
    for (const EntryKind* kind : {&dateEntry(), &workDayNumberEntry(), &monthEntry()}) {
        if (kind->picture->root() == picture.root()) {
            return kind;
        }
    }
    return nullptr;
}

EntryTyping::EntryTyping(const EntryKind& kind) : kind_(&kind) {}

Typed EntryTyping::taken(std::string text, std::size_t cursor, std::vector<bool> filled) {
    text_ = std::move(text);
    filled_ = std::move(filled);
    filled_.resize(text_.size(), false);
    const auto verdict =
        kind_->picture->matches(text_) ? Typed::Verdict::kWhole : Typed::Verdict::kBeginning;
    return {verdict, text_, cursor, {}};
}

Typed EntryTyping::refused(std::string notice) const {
    return {Typed::Verdict::kRefused, text_, text_.size(), std::move(notice)};
}

// A day above 12 typed where the month goes: the first digit of the month, then a second that
// makes 13 to 31 with it. The slash after the first digit, if the field filled it in, puts the
// second digit into the day.
std::string EntryTyping::dayWhereMonthGoes(char key) const {
    if (!kind_->isDate || !isDigit(key) || text_.empty() || text_[0] < '1' || text_[0] > '3') {
        return {};
    }
    const bool monthDigitOnly =
        text_.size() == 1 || (text_.size() == 2 && text_[1] == '/' && filled_[1]);
    const int number = (text_[0] - '0') * 10 + (key - '0');
    return monthDigitOnly && number >= 13 && number <= 31 ? dateOrderMessage() : std::string();
}

// A separator typed onto the one just filled in stands for it. When an earlier separator that
// the field filled in was typed past with a digit, the user's separators and the field's
// disagree, and the text is not the date the user is typing.
std::string EntryTyping::slashOntoFill(char key) {
    if (text_.empty() || text_.back() != key || !filled_.back()) {
        return {};
    }
    filled_.back() = false;
    const bool earlierFill = std::find(filled_.begin(), filled_.end(), true) != filled_.end();
    return kind_->isDate && earlierFill ? dateOrderMessage() : std::string();
}

Typed EntryTyping::key(std::string_view input, std::size_t cursor) {
    if (input == text_) {
        return taken(text_, cursor, filled_);
    }
    const bool appended =
        input.size() == text_.size() + 1 && input.starts_with(text_) && cursor == input.size();
    const char key = appended ? input.back() : '\0';
    std::string notice = appended ? dayWhereMonthGoes(key) : std::string();
    const auto typed = keystroke(*kind_->picture, std::string(input), cursor, text_);
    if (!typed) {
        if (appended && notice.empty()) {
            notice = slashOntoFill(key);
        }
        return refused(std::move(notice));
    }
    std::vector<bool> filled;
    if (appended) {
        filled = filled_;
        if (typed->separatorBefore) {
            filled.push_back(true);
        }
        filled.push_back(false);
        filled.insert(filled.end(), typed->separatorsAfter, true);
    } else if (text_.starts_with(input)) {
        filled.assign(filled_.begin(), filled_.begin() + static_cast<std::ptrdiff_t>(input.size()));
    }
    Typed result = taken(typed->text, typed->cursor, std::move(filled));
    result.notice = std::move(notice);
    return result;
}

Typed EntryTyping::paste(std::string_view input, std::size_t cursor) {
    // A paste leaves the cursor right after what it put in; anything else is no paste.
    const auto place = pastedPlace(input, cursor, text_);
    if (input == text_ || !place) {
        return key(input, cursor);
    }
    const auto [head, tail] = *place;
    const std::string_view piece = trimmed(input.substr(head, input.size() - head - tail));
    if (piece.empty()) {
        return refused({});  // blanks alone: nothing to put in
    }
    std::string entered(piece);
    std::string text = text_.substr(0, head) + text_.substr(text_.size() - tail);
    std::size_t at = head;
    // A paste that leaves an ISO date as the whole entry gives that date, month first.
    if (kind_->isDate) {
        const auto iso = dateFromIsoText(trimmed(input));
        if (iso && inDateRange(*iso)) {
            entered = iso->text();
            text.clear();
            at = 0;
        }
    }
    bool fillBehind = false;  // the last key taken brought a separator with it
    bool strayFill = false;   // a separator filled in between two characters of the piece
    for (const char c : entered) {
        const std::string typing = text.substr(0, at) + c + text.substr(at);
        const auto typed = keystroke(*kind_->picture, typing, at + 1, text);
        if (!typed) {
            // The slash of "5/8/1995" after the one that "5" filled in is no misfit.
            if (fillBehind && text[at - 1] == c) {
                fillBehind = false;
                continue;
            }
            return refused(kind_->pasteRefusedMessage);
        }
        strayFill = strayFill || fillBehind || typed->separatorBefore;
        fillBehind = typed->separatorsAfter > 0;
        text = typed->text;
        at = typed->cursor;
    }
    const bool ownSeparators =
        std::any_of(entered.begin(), entered.end(), [](char c) { return !isDigit(c); });
    if (strayFill && ownSeparators) {
        return refused(kind_->pasteRefusedMessage);
    }
    return taken(std::move(text), at, {});
}

}  // namespace trellium::entry
