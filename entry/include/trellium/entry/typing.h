// What typing and pasting do to an entry held to its picture, apart from any widget: the rules
// the forms' fields follow, stated once so that they can be checked without a window.
//
// Typing. A key that would leave no beginning of a match is refused, and the text stays as it
// was. Separators fill themselves in: when the cursor is at the end of the text and the only
// character that may come next is a separator (the slash of a date), it is appended at once, so
// "5" becomes "5/" and "12" becomes "12/", while "1" stays "1" because 0, 1, 2 or a slash may
// follow. Only characters other than digits are filled in, and only ones that cannot follow
// themselves, so the slash a user types anyway lands on the one filled in and the text is the
// same either way: "12/31/1995" and "12311995" both give 12/31/1995. Nothing is filled in when
// the user has just deleted back (Backspace over a filled-in slash removes it), and a digit
// typed where only the separator may go gets the separator put in front of it ("12" then 3
// gives "12/3"). Inside the text (cursor not at the end) nothing is filled in.
//
// A date typed day first would come out as another date: 25/12/1995 gives 2/5/1995, since the
// slash after the 2 is filled in before the 5 is typed. The fill stays, but it is never silent:
// when a day above 12 is typed where the month goes ("25", "31", "13"), or a slash is typed
// onto a filled-in one while an earlier filled-in slash was typed past (the user's slashes
// and the field's disagree), the user is told that dates are month/day/year.
//
// Pasting (or dropping) is taken whole or refused whole. The pasted piece, trimmed of blanks and
// line breaks at both ends, goes through the picture key by key at the place of the paste, as
// typing it would; if that would refuse any of its characters, or fill a separator in between
// two of them while the piece brings separators of its own ("25/1995" would become 2/5/1995),
// nothing of it is taken and the user is told what form the entry must have. A piece of digits
// alone may have its separators filled in ("12311995" gives 12/31/1995). A date in ISO form
// (1995-07-03) pasted as the whole entry is entered as month/day/year (7/3/1995).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/entry/picture.h"

namespace trellium::entry {

// One kind of entry: its picture and what the user is told about it.
struct EntryKind {
    const Picture* picture = nullptr;
    std::string incompleteMessage;    // leaving the field with only a beginning in it
    std::string pasteRefusedMessage;  // a paste refused whole
    // Dates: day-first typing is pointed out, and an ISO date pasted whole is taken.
    bool isDate = false;
};
const EntryKind& dateEntry();
const EntryKind& workDayNumberEntry();
const EntryKind& monthEntry();
// The kind whose picture this is, or nullptr.
const EntryKind* entryKindOf(const Picture& picture);

// What a change of the user's comes to.
struct Typed {
    enum class Verdict {
        kRefused,    // nothing of the change is taken; the text stays as it was
        kBeginning,  // the text is the beginning of an entry (the empty text included)
        kWhole,      // the text is a whole entry
    };
    Verdict verdict = Verdict::kRefused;
    std::string text;        // the text as it then stands
    std::size_t cursor = 0;  // the cursor's place in text, in bytes
    // A line for the status line, to be said with a beep; "" when there is nothing to say.
    std::string notice;
};

// The typing of one field. It remembers the text it last let through and which of its separators
// it filled in itself, which tells typing from deleting and the user's slashes from the field's:
// one EntryTyping for each field.
class EntryTyping {
  public:
    explicit EntryTyping(const EntryKind& kind);

    const EntryKind& kind() const { return *kind_; }
    // The text last let through.
    const std::string& text() const { return text_; }

    // A key, a deletion or a cut, or a text the program sets: input is the text that the change
    // would leave, with the cursor at byte `cursor`. Asked about the text as it stands, it
    // changes nothing and says nothing.
    [[nodiscard]] Typed key(std::string_view input, std::size_t cursor);
    // A paste or a drop of the user's that would leave input, the cursor after the pasted piece.
    [[nodiscard]] Typed paste(std::string_view input, std::size_t cursor);

  private:
    Typed taken(std::string text, std::size_t cursor, std::vector<bool> filled);
    Typed refused(std::string notice) const;
    std::string dayWhereMonthGoes(char key) const;
    std::string slashOntoFill(char key);

    const EntryKind* kind_;
    std::string text_;
    // For each character of text_: a separator that the field filled in and the user has not
    // typed over.
    std::vector<bool> filled_;
};

}  // namespace trellium::entry
