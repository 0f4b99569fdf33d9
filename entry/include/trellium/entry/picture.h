// Entry pictures: the patterns that fix which texts an input field accepts.
//
// A picture is read from left to right:
//   #            one decimal digit, 0 to 9
//   {a,b,...}    exactly one of the alternatives a, b, ...
//   [a]          a or nothing; [a,b,...] is one of a, b, ... or nothing, so [0,1,2] and [{0,1,2}]
//                mean the same
//   any other character stands for itself
// Braces and brackets nest; every alternative is itself a picture and may not be empty. Outside
// braces and brackets a comma has no meaning and is an error, so the characters # { } [ ] , can
// never be literal characters of a picture.
//
// Pure C++: the typing rules of the Qt fields are built on top of this in
// forms/common/picture_validator.h, and entry/entry_rules.h reads whole entries with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace trellium::entry {

// The date field's picture: month 1 to 12, day 1 to 31, year 1900 to 2099, without leading zeros
// ("5/8/1995"). Only the shape is checked: every month takes the days 1 to 31.
inline constexpr std::string_view kDatePictureText =
    "{1[{0,1,2}],2,3,4,5,6,7,8,9}/{{1,2}[#],3[{0,1}],4,5,6,7,8,9}/{19,20}##";

// The work-day-number field's picture: 1 to 23 without a leading zero.
inline constexpr std::string_view kWorkDayNumberPictureText =
    "{1[0,1,2,3,4,5,6,7,8,9],2[0,1,2,3],3,4,5,6,7,8,9}";

// One node of a compiled picture.
struct PictureNode {
    enum class Kind {
        kSequence,      // children read their parts of the text one after another (at least
                        // two, except in the empty picture)
        kAlternatives,  // exactly one of the children reads the text (at least two children)
        kOptional,      // the single child reads the text, or nothing is read
        kDigit,         // one decimal digit
        kLiteral,       // the character `literal`
    };

    Kind kind = Kind::kSequence;
    char literal = '\0';  // only for kLiteral
    std::vector<PictureNode> children;

    friend bool operator==(const PictureNode&, const PictureNode&) = default;
};

class PictureResult;
PictureResult compilePicture(std::string_view text);

// A picture compiled into a tree.
//
// The tree is kept in a normal form: a sequence of one element and braces around a single
// alternative are replaced by their content, so equivalent spellings such as "[0,1,2]" and
// "[{0,1,2}]" give equal trees. Only the whole picture can be an empty sequence (the picture "",
// which matches the empty text alone).
//
// Every part of a well-formed picture can read at least one text, which is what lets the
// beginning test stop anywhere inside the picture.
class Picture {
  public:
    const PictureNode& root() const { return root_; }

    // True when the picture reads the whole text: every character consumed and nothing of the
    // picture left unread except optional parts.
    bool matches(std::string_view text) const;

    // True when the text is the beginning of at least one text that matches. The empty text and
    // every matching text are beginnings.
    bool isBeginning(std::string_view text) const;

    // The characters that may follow the text so that it stays a beginning, each once, in
    // ascending order of their byte values; empty when the text is not a beginning or nothing can
    // follow it.
    std::string nextCharacters(std::string_view text) const;

  private:
    friend PictureResult compilePicture(std::string_view text);
    explicit Picture(PictureNode root) : root_(std::move(root)) {}

    PictureNode root_;
};

// What is wrong with a picture text that does not compile.
struct PictureError {
    std::size_t position = 0;  // offset in the picture text, 0 for its first character
    std::string message;

    friend bool operator==(const PictureError&, const PictureError&) = default;
};

// The outcome of compiling a picture text: the compiled picture or the reason it is malformed.
class PictureResult {
  public:
    bool ok() const { return std::holds_alternative<Picture>(outcome_); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const Picture& picture() const { return std::get<Picture>(outcome_); }
    // Only when !ok().
    const PictureError& error() const { return std::get<PictureError>(outcome_); }

  private:
    friend PictureResult compilePicture(std::string_view text);
    explicit PictureResult(Picture picture) : outcome_(std::move(picture)) {}
    explicit PictureResult(PictureError error) : outcome_(std::move(error)) {}

    std::variant<Picture, PictureError> outcome_;
};

// Braces and brackets may be nested up to this depth; deeper nesting is reported as an error
// rather than risking the stack.
inline constexpr std::size_t kMaxPictureNesting = 200;

// Compiles a picture text. Malformed text (unbalanced or mismatched braces and brackets, a comma
// outside them, an empty alternative such as in "{1,}", "{}" or "[]") gives an error; this never
// throws.
PictureResult compilePicture(std::string_view text);

// The pictures of the forms, compiled on first use: the date, the work-day number, and the month
// of the Days-Off form's calendar, which is the date picture without its day ("5/1995").
const Picture& datePicture();
const Picture& workDayNumberPicture();
const Picture& monthPicture();

}  // namespace trellium::entry
