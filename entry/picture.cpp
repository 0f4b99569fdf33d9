#include "trellium/entry/picture.h"

#include <bitset>
#include <cstdint>
#include <exception>
#include <optional>

namespace trellium::entry {

namespace {

using Kind = PictureNode::Kind;

// Replaces a sequence of one element by that element, and alternatives with a single choice by
// that choice, so that equivalent spellings compile to the same tree.
PictureNode simplified(PictureNode node) {
    const bool wrapsOne = (node.kind == Kind::kSequence || node.kind == Kind::kAlternatives) &&
                          node.children.size() == 1;
    if (wrapsOne) {
        return std::move(node.children.front());
    }
    return node;
}

// Recursive-descent reader of a picture text. The first error found stops the reading.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The whole text as one picture; nullopt when it is malformed, with error() telling why.
    std::optional<PictureNode> parse() {
        PictureNode root = parseSequence(0);
        if (!error_ && pos_ < text_.size()) {
            // Only a closer or a comma stops a sequence early, and none of them belongs here.
            const char c = text_[pos_];
            fail(pos_, c == ',' ? "',' outside braces or brackets"
                                : std::string("'") + c + "' without a matching '" +
                                      (c == '}' ? '{' : '[') + "'");
        }
        if (error_) {
            return std::nullopt;
        }
        return root;
    }

    const PictureError& error() const { return *error_; }

  private:
    // Elements one after another, up to a closer, a comma or the end of the text.
    PictureNode parseSequence(std::size_t depth) {
        PictureNode sequence{Kind::kSequence, '\0', {}};
        while (!error_ && pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '}' || c == ']' || c == ',') {
                break;
            }
            if (c == '{' || c == '[') {
                sequence.children.push_back(parseGroup(depth + 1));
            } else if (c == '#') {
                sequence.children.push_back({Kind::kDigit, '\0', {}});
                ++pos_;
            } else {
                sequence.children.push_back({Kind::kLiteral, c, {}});
                ++pos_;
            }
        }
        return simplified(std::move(sequence));
    }

    // A brace or bracket group starting at the opener under pos_. Inside brackets a comma
    // separates alternatives, as inside braces; the brackets then make the whole choice optional.
    PictureNode parseGroup(std::size_t depth) {
        const std::size_t open = pos_;
        const char opener = text_[open];
        const char closer = opener == '{' ? '}' : ']';
        if (depth > kMaxPictureNesting) {
            fail(open, "braces and brackets nested deeper than " +
                           std::to_string(kMaxPictureNesting) + " levels");
            return {};
        }
        ++pos_;
        PictureNode alternatives{Kind::kAlternatives, '\0', {}};
        for (;;) {
            const std::size_t start = pos_;
            PictureNode alternative = parseSequence(depth);
            if (error_) {
                return {};
            }
            if (pos_ == text_.size()) {
                fail(open, std::string("'") + opener + "' is never closed");
                return {};
            }
            if (pos_ == start) {
                fail(start, "empty alternative");
                return {};
            }
            alternatives.children.push_back(std::move(alternative));
            const char c = text_[pos_++];
            if (c == closer) {
                break;
            }
            if (c != ',') {
                fail(pos_ - 1, std::string("'") + c + "' does not close the '" + opener +
                                   "' at offset " + std::to_string(open));
                return {};
            }
        }
        PictureNode choice = simplified(std::move(alternatives));
        if (opener == '{') {
            return choice;
        }
        PictureNode optional{Kind::kOptional, '\0', {}};
        optional.children.push_back(std::move(choice));
        return optional;
    }

    void fail(std::size_t position, std::string message) {
        error_ = PictureError{position, std::move(message)};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::optional<PictureError> error_;
};

// A set of positions in a text of fewer than 64 characters, one bit for each position: the
// texts of input fields, read without allocating anything.
class FewPositions {
  public:
    explicit FewPositions(std::size_t) {}
    void insert(std::size_t p) { bits_ |= std::uint64_t{1} << p; }
    bool contains(std::size_t p) const { return (bits_ >> p) & 1U; }
    bool empty() const { return bits_ == 0; }
    void unite(const FewPositions& other) { bits_ |= other.bits_; }

    static constexpr std::size_t kMaxTextLength = 63;

  private:
    std::uint64_t bits_ = 0;
};

// A set of positions in a text of any length.
class ManyPositions {
  public:
    explicit ManyPositions(std::size_t textLength) : bits_(textLength + 1, false) {}
    void insert(std::size_t p) {
        bits_[p] = true;
        empty_ = false;
    }
    bool contains(std::size_t p) const { return bits_[p]; }
    bool empty() const { return empty_; }
    void unite(const ManyPositions& other) {
        for (std::size_t p = 0; p < bits_.size(); ++p) {
            if (other.bits_[p]) {
                insert(p);
            }
        }
    }

  private:
    std::vector<bool> bits_;
    bool empty_ = true;
};

// Reads a text with a picture by position sets: a set holds every position in the text that
// some choice of alternatives and optional parts can have reached at a given point of the
// picture. All choices are followed at once, so nothing has to be undone when a choice that
// fitted the first characters fails later on.
//
// Position n (the length of the text) in any set means a reading has used the whole text up; as
// every part of a picture can read some text, the rest of the picture can always be completed,
// so the text is a beginning. A digit or literal reached at position n names a character that
// may come next.
template <typename Positions>
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Reads the text with the whole picture; the positions reached at its end.
    Positions readAll(const PictureNode& root) {
        Positions start(text_.size());
        start.insert(0);
        note(start);
        return read(root, start);
    }

    bool reachedEnd() const { return reachedEnd_; }

    std::string nextCharacters() const {
        std::string characters;
        for (std::size_t c = 0; c < next_.size(); ++c) {
            if (next_[c]) {
                characters.push_back(static_cast<char>(c));
            }
        }
        return characters;
    }

  private:
    Positions read(const PictureNode& node, const Positions& from) {
        if (from.empty()) {
            return from;  // no reading gets this far; nothing after it can be reached either
        }
        Positions to(text_.size());
        switch (node.kind) {
            case Kind::kDigit:
            case Kind::kLiteral:
                to = readCharacter(node, from);
                break;
            case Kind::kSequence:
                to = from;
                for (const PictureNode& child : node.children) {
                    to = read(child, to);
                }
                break;
            case Kind::kAlternatives:
                for (const PictureNode& child : node.children) {
                    to.unite(read(child, from));
                }
                break;
            case Kind::kOptional:
                to = from;
                to.unite(read(node.children.front(), from));
                break;
        }
        note(to);
        return to;
    }

    Positions readCharacter(const PictureNode& node, const Positions& from) {
        const std::size_t end = text_.size();
        Positions to(end);
        for (std::size_t p = 0; p < end; ++p) {
            if (from.contains(p) && accepts(node, text_[p])) {
                to.insert(p + 1);
            }
        }
        if (from.contains(end)) {
            noteNext(node);
        }
        return to;
    }

    static bool accepts(const PictureNode& node, char c) {
        return node.kind == Kind::kDigit ? c >= '0' && c <= '9' : c == node.literal;
    }

    void note(const Positions& positions) {
        if (positions.contains(text_.size())) {
            reachedEnd_ = true;
        }
    }

    void noteNext(const PictureNode& node) {
        if (node.kind == Kind::kDigit) {
            for (char c = '0'; c <= '9'; ++c) {
                next_.set(static_cast<unsigned char>(c));
            }
        } else {
            next_.set(static_cast<unsigned char>(node.literal));
        }
    }

    std::string_view text_;
    bool reachedEnd_ = false;
    std::bitset<256> next_;
};

// What one reading of the text with the picture finds out.
struct Reading {
    bool matches = false;
    bool reachedEnd = false;
    std::string next;
};

template <typename Positions>
Reading readWith(const PictureNode& root, std::string_view text, bool wantNext) {
    Reader<Positions> reader(text);
    Reading reading;
    reading.matches = reader.readAll(root).contains(text.size());
    reading.reachedEnd = reader.reachedEnd();
    if (wantNext) {
        reading.next = reader.nextCharacters();
    }
    return reading;
}

Reading readText(const PictureNode& root, std::string_view text, bool wantNext = false) {
    return text.size() <= FewPositions::kMaxTextLength
               ? readWith<FewPositions>(root, text, wantNext)
               : readWith<ManyPositions>(root, text, wantNext);
}

}  // namespace

bool Picture::matches(std::string_view text) const {
    return readText(root_, text).matches;
}

bool Picture::isBeginning(std::string_view text) const {
    return readText(root_, text).reachedEnd;
}

std::string Picture::nextCharacters(std::string_view text) const {
    return readText(root_, text, true).next;
}

PictureResult compilePicture(std::string_view text) {
    try {
        Parser parser(text);
        std::optional<PictureNode> root = parser.parse();
        if (!root) {
            return PictureResult(parser.error());
        }
        return PictureResult(Picture(std::move(*root)));
    } catch (const std::exception&) {
        // Only running out of memory can get here; the caller still gets a value, not a throw.
        return PictureResult(PictureError{0, "picture too large to compile"});
    }
}

const Picture& datePicture() {
    static const Picture picture = compilePicture(kDatePictureText).picture();
    return picture;
}

const Picture& workDayNumberPicture() {
    static const Picture picture = compilePicture(kWorkDayNumberPictureText).picture();
    return picture;
}

const Picture& monthPicture() {
    static const Picture picture = [] {
        const std::string_view date = kDatePictureText;
        const std::string text = std::string(date.substr(0, date.find('/'))) + "/" +
                                 std::string(date.substr(date.rfind('/') + 1));
        return compilePicture(text).picture();
    }();
    return picture;
}

}  // namespace trellium::entry
