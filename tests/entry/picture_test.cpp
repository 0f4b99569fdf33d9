/*
 * Checks the compiler of the picture notation and the matching it yields against hand-written
 * tables and against plain enumeration. The tables pair a picture with its tree, its error or the
 * verdicts on a text. For broader checks, language() lists the texts a tree stands for,
 * beginningsOf() turns such a list into its prefixes with the characters that follow them, and
 * matches(), isBeginning() and nextCharacters() must agree with both. The exhaustive date and
 * work-day-number tests build their lists from integers instead, so their expectations do not
 * depend on a picture's tree.
 */
#include "trellium/entry/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace trellium::entry {
namespace {

using Kind = PictureNode::Kind;

// A text that does not compile marks the running test as failed but does not stop it: the date
// picture is handed back only so that the caller has a valid reference to go on with. Checks that
// follow such a failure say nothing about the text asked for.
const Picture& compiled(std::string_view text) {
    // Keeps every compiled picture alive for the whole run so that tests can hold references.
    static std::map<std::string, Picture, std::less<>> cache;
    // The transparent comparator std::less<> lets the map be searched with a string_view directly;
    // a std::string is built only when a new picture is stored.
    auto found = cache.find(text);
    if (found == cache.end()) {
        PictureResult result = compilePicture(text);
        if (!result) {
            ADD_FAILURE() << "\"" << text << "\" does not compile: " << result.error().message;
            return datePicture();
        }
        // A std::map never moves its elements, so references given out earlier stay valid as the
        // cache grows. A vector, which moves its elements when it reallocates, would break callers
        // that hold one.
        found = cache.emplace(std::string(text), result.picture()).first;
    }
    return found->second;
}

// A compact spelling of a tree: (a b) a sequence, {a|b} alternatives, [a] an optional part.
std::string describe(const PictureNode& node) {
    std::string out;
    // Appends to out, so it relies on out being empty, and recurses into describe() for each
    // child. The separator goes before every child but the first; a sequence without children
    // therefore comes out as "()", which is what the empty picture is expected to give.
    auto join = [&](const char* open, const char* separator, const char* close) {
        out += open;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            out += (i == 0 ? "" : separator) + describe(node.children[i]);
        }
        out += close;
    };
    switch (node.kind) {
        case Kind::kSequence:
            join("(", " ", ")");
            break;
        case Kind::kAlternatives:
            join("{", "|", "}");
            break;
        case Kind::kOptional:
            join("[", "", "]");
            break;
        case Kind::kDigit:
            out = "#";
            break;
        case Kind::kLiteral:
            out = std::string(1, node.literal);
            break;
    }
    return out;
}

// Every text the tree matches; the pictures used with it are small enough to list.
std::set<std::string> language(const PictureNode& node) {
    // The recursion builds complete sets, so its cost grows with the number of texts, not with the
    // size of the tree: four digits in a row already make 10,000 of them.
    switch (node.kind) {
        case Kind::kLiteral:
            return {std::string(1, node.literal)};
        case Kind::kDigit: {
            std::set<std::string> digits;
            for (char c = '0'; c <= '9'; ++c) {
                digits.insert(std::string(1, c));
            }
            return digits;
        }
        case Kind::kSequence: {
            // Starting from the empty text rather than from an empty set matters: each round joins
            // every head with every tail, and with no heads the result would stay empty. For
            // "[1]1" the set goes from {""} to {"", "1"} and then to {"1", "11"}. A sequence
            // without children matches just the empty text.
            std::set<std::string> texts{""};
            for (const PictureNode& child : node.children) {
                std::set<std::string> longer;
                for (const std::string& head : texts) {
                    for (const std::string& tail : language(child)) {
                        longer.insert(head + tail);
                    }
                }
                texts = std::move(longer);
            }
            return texts;
        }
        case Kind::kAlternatives: {
            std::set<std::string> texts;
            for (const PictureNode& child : node.children) {
                // Two alternatives may share a text, as in "{1,#}"; merge() leaves the duplicate
                // behind in the temporary, and the set holds it once.
                texts.merge(language(child));
            }
            return texts;
        }
        case Kind::kOptional: {
            // An optional node is read through its first child alone, so it must have one; front()
            // on an empty vector is undefined.
            std::set<std::string> texts = language(node.children.front());
            texts.insert("");
            return texts;
        }
    }
    return {};
}

// For every beginning of the given texts, the characters that can follow it, in byte order.
std::map<std::string, std::string> beginningsOf(const std::set<std::string>& texts) {
    // Whether plain char is signed depends on the platform. Comparing as unsigned char gives one
    // order everywhere, and the strings built here are compared with nextCharacters() character by
    // character, order included.
    const auto byteLess = [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    };
    // The empty text is entered up front, so it counts as a beginning even when the given set is
    // empty.
    std::map<std::string, std::string> next{{"", ""}};
    for (const std::string& text : texts) {
        // A whole text is a beginning of itself, even if nothing can follow it. try_emplace()
        // leaves an existing entry alone, so followers already gathered are kept. From {"1", "12"}
        // come "" followed by "1", "1" followed by "2", and "12" followed by nothing.
        next.try_emplace(text);
        for (std::size_t length = 0; length < text.size(); ++length) {
            std::string& after = next[text.substr(0, length)];
            const char c = text[length];
            const auto at = std::lower_bound(after.begin(), after.end(), c, byteLess);
            // lower_bound() gives the place where c belongs; inserting there only if c is not
            // present keeps the string both sorted and free of repeats.
            if (at == after.end() || *at != c) {
                after.insert(at, c);
            }
        }
    }
    return next;
}

// Every text over the alphabet with at most maxLength characters, the empty text first.
std::vector<std::string> allTexts(std::string_view alphabet, std::size_t maxLength) {
    std::vector<std::string> texts{""};
    // The vector is read while it grows, so the loop goes by index: push_back() may reallocate and
    // would invalidate iterators. Texts of maxLength add nothing, which ends the loop. For "ab"
    // and 2 the order is "", a, b, aa, ab, ba, bb.
    for (std::size_t from = 0; from < texts.size(); ++from) {
        if (texts[from].size() == maxLength) {
            continue;
        }
        for (char c : alphabet) {
            texts.push_back(texts[from] + c);
        }
    }
    return texts;
}

// Meant for 0 to 99: 7 gives "07" and 12 stays "12". A negative number would get its zero before
// the sign.
std::string padded(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// --- Compiling -------------------------------------------------------------------------------

struct TreeCase {
    const char* picture;
    const char* tree;
};

// Braces around a single alternative leave no node behind, so "{{1}}" is just the literal, while
// brackets always leave an optional node, even nested ones. Commas directly inside brackets put
// one alternatives node under the optional one.
TEST(PictureCompile, BuildsTheTreeOfEachElement) {
    const TreeCase cases[] = {
        {"", "()"},
        {"#", "#"},
        {"5-8", "(5 - 8)"},
        {"{1,2}", "{1|2}"},
        {"{1}", "1"},
        {"{{1}}", "1"},
        {"[1]", "[1]"},
        {"[[1]]", "[[1]]"},
        {"[0,1,2]", "[{0|1|2}]"},
        {"[{0,1,2}]", "[{0|1|2}]"},
        {"1[{0,1,2}]", "(1 [{0|1|2}])"},
        {"{19,20}##", "({(1 9)|(2 0)} # #)"},
        {"{{1,2}[#],3[{0,1}],4}", "{({1|2} [#])|(3 [{0|1}])|4}"},
        {"a{b,[c,d]e}", "(a {b|([{c|d}] e)})"},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(describe(compiled(c.picture).root()), c.tree);
    }
}

TEST(PictureCompile, AlternativesInsideBracketsEqualBracedAlternatives) {
    EXPECT_EQ(compiled("[0,1,2]").root(), compiled("[{0,1,2}]").root());
    // The unequal pair guards the line above: a comparison that held for any two trees would pass
    // there but fails here.
    EXPECT_NE(compiled("[0,1,2]").root(), compiled("[0,1]").root());
}

struct MalformedCase {
    const char* picture;
    // Zero-based offset where the error is reported. For a bracket that is never closed it is the
    // opening bracket, so "a{b[c]" gives 1; otherwise it is the character that cannot stand there,
    // so "{1,}" gives 3, the brace found where an alternative should begin.
    std::size_t position;
    const char* complaint;  // a part of the message
};

TEST(PictureCompile, ReportsMalformedPictures) {
    const MalformedCase cases[] = {
        {"{", 0, "never closed"},
        {"[", 0, "never closed"},
        {"{1", 0, "never closed"},
        {"{1,2", 0, "never closed"},
        {"{1,", 0, "never closed"},
        {"a{b[c]", 1, "never closed"},
        {"[1,{2}", 0, "never closed"},
        {"{1,[2}", 5, "does not close the '[' at offset 3"},
        {"}", 0, "without a matching '{'"},
        {"]", 0, "without a matching '['"},
        {"12}", 2, "without a matching"},
        {"{1}}", 3, "without a matching"},
        {"[1]]", 3, "without a matching"},
        {",", 0, "outside"},
        {"1,2", 1, "outside"},
        {"{1},2", 3, "outside"},
        {"{1]", 2, "does not close the '{' at offset 0"},
        {"[1}", 2, "does not close the '[' at offset 0"},
        {"{[1}]", 3, "does not close the '[' at offset 1"},
        {"{}", 1, "empty alternative"},
        {"[]", 1, "empty alternative"},
        {"{1,}", 3, "empty alternative"},
        {"{,1}", 1, "empty alternative"},
        {"[1,]", 3, "empty alternative"},
        {"[,]", 1, "empty alternative"},
        {"{1,,2}", 3, "empty alternative"},
        {"{{}}", 2, "empty alternative"},
        {"#/{1,2}/[]", 9, "empty alternative"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.picture);
        const PictureResult result = compilePicture(c.picture);
        // The assertion has to stop the test, because the lines below read error(), which has
        // meaning only for a failed result.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().position, c.position);
        EXPECT_NE(result.error().message.find(c.complaint), std::string::npos)
            << result.error().message;
    }
}

// Exactly kMaxPictureNesting brackets must compile and still match. With one more, the error
// points at the first bracket over the limit, whose zero-based offset equals the limit itself.
TEST(PictureCompile, NestingIsLimitedNotFatal) {
    const std::size_t limit = kMaxPictureNesting;
    for (const char* brackets : {"{}", "[]"}) {
        SCOPED_TRACE(brackets);
        const std::string deepest =
            std::string(limit, brackets[0]) + "1" + std::string(limit, brackets[1]);
        const PictureResult fits = compilePicture(deepest);
        ASSERT_TRUE(fits.ok()) << fits.error().message;
        EXPECT_TRUE(fits.picture().matches("1"));

        const std::string tooDeep =
            std::string(limit + 1, brackets[0]) + "1" + std::string(limit + 1, brackets[1]);
        const PictureResult refused = compilePicture(tooDeep);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().position, limit);

        // A million opening brackets must come back as an ordinary error. Without a limit on
        // depth, a recursive reader could run out of stack here and take the whole test run down.
        const PictureResult runaway = compilePicture(std::string(1'000'000, brackets[0]));
        EXPECT_FALSE(runaway.ok());
    }
}

// Every picture of up to four characters made of the notation's own characters either fails with
// an error pointing into it, or reads texts exactly as its tree's list of texts says.
TEST(PictureCompile, EverySmallPictureCompilesOrFailsCleanly) {
    // The alphabet covers three cases: '1' and 'a' can be literals of the pictures below, and '1'
    // can also be read by '#', whereas '5' occurs in no picture and can be matched only by '#'.
    // That makes 1 + 3 + 9 + 27 + 81 = 121 texts, tried against each of the 4,681 small pictures
    // that compiles.
    const std::vector<std::string> texts = allTexts("15a", 4);
    int compiledCount = 0;
    for (const std::string& text : allTexts("{}[],#1a", 4)) {
        const PictureResult result = compilePicture(text);
        if (!result) {
            // The offset may equal the length of the text, one past its last character.
            EXPECT_LE(result.error().position, text.size()) << text;
            EXPECT_FALSE(result.error().message.empty()) << text;
            continue;
        }
        ++compiledCount;
        const Picture& picture = result.picture();
        const std::set<std::string> matching = language(picture.root());
        const std::map<std::string, std::string> beginnings = beginningsOf(matching);
        for (const std::string& candidate : texts) {
            const auto beginning = beginnings.find(candidate);
            ASSERT_EQ(picture.matches(candidate), matching.contains(candidate))
                << "picture \"" << text << "\", text \"" << candidate << "\"";
            ASSERT_EQ(picture.isBeginning(candidate), beginning != beginnings.end())
                << "picture \"" << text << "\", text \"" << candidate << "\"";
            // A text that is no beginning and a whole text that nothing can follow both give an
            // empty string; the isBeginning() check above tells the two apart.
            ASSERT_EQ(picture.nextCharacters(candidate),
                      beginning == beginnings.end() ? "" : beginning->second)
                << "picture \"" << text << "\", text \"" << candidate << "\"";
        }
    }
    // Without this the test would pass if the compiler refused every picture, since the
    // comparisons would then never run.
    EXPECT_GT(compiledCount, 0);
}

// --- Matching: the notation --------------------------------------------------------------------

struct ReadCase {
    const char* picture;
    const char* text;
    bool matches;
    // True for a text that matches as well as for one that could still be completed, so a row with
    // matches set has this set too.
    bool beginning;
};

struct TextCase {
    const char* text;
    bool matches;
    bool beginning;
};

// Several rows fail for a reader that commits to the first choice that fits. In "{1,12}2", the
// text "12" needs the alternative 1 and "122" needs 12, and which one is right shows only after
// later characters.
TEST(PictureMatch, FollowsEveryChoiceAtOnce) {
    const ReadCase cases[] = {
        {"", "", true, true},
        {"", "1", false, false},
        {"#", "7", true, true},
        {"#", "x", false, false},
        {"#", "", false, true},
        {"ab", "ab", true, true},
        {"ab", "a", false, true},
        {"ab", "b", false, false},
        // A choice that fits the first character may have to give way later.
        {"{1,12}2", "12", true, true},
        {"{1,12}2", "122", true, true},
        {"{a,ab}b", "ab", true, true},
        {"{a,ab}b", "abb", true, true},
        {"[1]1", "1", true, true},
        {"[1]1", "11", true, true},
        {"[1]1", "111", false, false},
        {"[#]#", "5", true, true},
        {"[#]#", "55", true, true},
        // Nothing but optional parts may be left unread.
        {"1[2]", "1", true, true},
        {"1[2]3", "1", false, true},
        {"1[2]3", "13", true, true},
        {"[0,1,2]", "", true, true},
        {"[0,1,2]", "2", true, true},
        {"[0,1,2]", "3", false, false},
        {"{[a],b}c", "c", true, true},
        {"{[a],b}c", "bc", true, true},
        {"{[a],b}c", "abc", false, false},
        {"x{1[{0,1}],2}y", "x10y", true, true},
        {"x{1[{0,1}],2}y", "x12y", false, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string("picture \"") + c.picture + "\", text \"" + c.text + "\"");
        const Picture& picture = compiled(c.picture);
        EXPECT_EQ(picture.matches(c.text), c.matches);
        EXPECT_EQ(picture.isBeginning(c.text), c.beginning);
    }
}

// Texts of 64 characters and more are read with sets of another representation.
TEST(PictureMatch, ReadsLongTextsAlike) {
    std::string pictureText;
    // Each round adds one required and one optional digit, so the picture matches 40 to 80 digits.
    for (int i = 0; i < 40; ++i) {
        pictureText += "[#]#";
    }
    const Picture& picture = compiled(pictureText);
    struct LengthCase {
        std::size_t length;
        bool matches;
        bool beginning;
        const char* next;
    };
    // The lengths sit on both sides of each boundary: 39 and 40 for the shortest match, 63, 64 and
    // 65 for the change of representation, 80 and 81 for the longest match. At 80 nothing may
    // follow, although the text is still a beginning.
    const LengthCase cases[] = {
        {39, false, true, "0123456789"}, {40, true, true, "0123456789"},
        {63, true, true, "0123456789"},  {64, true, true, "0123456789"},
        {65, true, true, "0123456789"},  {80, true, true, ""},
        {81, false, false, ""},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string digits(c.length, '7');
        EXPECT_EQ(picture.matches(digits), c.matches);
        EXPECT_EQ(picture.isBeginning(digits), c.beginning);
        EXPECT_EQ(picture.nextCharacters(digits), c.next);
        // A letter fits nowhere in this picture, so one wrong character must be noticed after any
        // of these lengths.
        const std::string spoiled = digits + "x";
        EXPECT_FALSE(picture.isBeginning(spoiled));
    }
}

// --- The date picture ----------------------------------------------------------------------------

TEST(DatePicture, IsTheCompiledDatePictureText) {
    EXPECT_EQ(datePicture().root(), compiled(kDatePictureText).root());
    // Both calls must give the same object, not merely equal ones. Code that recognises a picture
    // by its address depends on this.
    EXPECT_EQ(&datePicture(), &datePicture());
}

TEST(DatePicture, AcceptsAndRejectsTheShapeOfADate) {
    const TextCase cases[] = {
        {"1/1/1900", true, true},
        {"12/31/2099", true, true},
        {"5/7/1989", true, true},
        {"5/8/1995", true, true},
        {"10/31/2000", true, true},
        {"1/15/1995", true, true},
        {"11/9/2050", true, true},
        // Only the shape is checked.
        {"2/30/1995", true, true},
        {"4/31/1995", true, true},
        {"2/29/1995", true, true},

        {"12/31/2100", false, false},
        {"1/1/1899", false, false},
        {"01/05/1995", false, false},
        {"5/08/1995", false, false},
        {"5/8/95", false, false},
        {"13/1/1995", false, false},
        {"0/1/1995", false, false},
        {"1/0/1995", false, false},
        {"1/32/1995", false, false},
        {"5-8-1995", false, false},
        {"5/8/19950", false, false},
        {"1/1/1900/", false, false},
        {" 1/1/1900", false, false},
        {"1/1/1900 ", false, false},
        {"1 /1/1900", false, false},
        {"1/ 1/1900", false, false},
        {"1/1/19 00", false, false},
        {" ", false, false},

        {"", false, true},
        {"1", false, true},
        {"1/", false, true},
        {"10/3", false, true},
        {"12/31/20", false, true},
        {"5/8/19", false, true},
        {"12", false, true},
        {"9/9/209", false, true},
        {"13", false, false},
        {"0", false, false},
        {"/", false, false},
        {"1//", false, false},
        {"1/1/18", false, false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(datePicture().matches(c.text), c.matches);
        EXPECT_EQ(datePicture().isBeginning(c.text), c.beginning);
    }
}

struct NextCase {
    const char* text;
    // The expected characters in byte order, in which '/' comes before the digits: "/012", not
    // "012/".
    const char* next;
};

// After "1/3" the day may end or become 30 or 31, hence "/01". The last three rows are all empty
// for two reasons: "1/1/1900" is complete, while "13" and the date with a trailing blank are no
// beginnings.
TEST(DatePicture, TellsWhatMayComeNext) {
    const NextCase cases[] = {
        {"", "123456789"},
        {"1", "/012"},
        {"12", "/"},
        {"5", "/"},
        {"1/", "123456789"},
        {"1/1", "/0123456789"},
        {"1/3", "/01"},
        {"1/31", "/"},
        {"1/4", "/"},
        {"1/1/", "12"},
        {"1/1/1", "9"},
        {"1/1/2", "0"},
        {"1/1/19", "0123456789"},
        {"1/1/1900", ""},
        {"13", ""},
        {"1/1/1900 ", ""},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(datePicture().nextCharacters(c.text), c.next);
    }
}

// The texts the date picture should accept: month/day/year without leading zeros.
std::set<std::string> expectedDates() {
    std::set<std::string> dates;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            // Days run to 31 in every month because the picture does not know month lengths, so
            // the set holds 12 * 31 * 200 = 74,400 texts, 2/30 and 4/31 among them.
            for (int year = 1900; year <= 2099; ++year) {
                dates.insert(std::to_string(month) + "/" + std::to_string(day) + "/" +
                             std::to_string(year));
            }
        }
    }
    return dates;
}

// Spellings of a number: plain and, below ten, with a leading zero.
std::vector<std::string> spellings(int number) {
    // 5 gives "5" and "05", 0 gives "0" and "00", and 12 gives only "12".
    std::vector<std::string> forms{std::to_string(number)};
    if (number < 10) {
        forms.push_back(padded(number));
    }
    return forms;
}

TEST(DatePicture, AcceptsExactlyTheDatesFrom1900To2099) {
    // Years reach ten past both ends of the range, and two-digit years are added because a short
    // year must not match. Months 0 and 13 and days 0 and 32 do the same for the other parts.
    std::vector<std::string> years;
    for (int year = 1890; year <= 2110; ++year) {
        years.push_back(std::to_string(year));
    }
    for (int year = 0; year <= 99; ++year) {
        years.push_back(padded(year));
    }
    std::set<std::string> accepted;
    int matchCount = 0;
    for (int month = 0; month <= 13; ++month) {
        for (const std::string& m : spellings(month)) {
            for (int day = 0; day <= 32; ++day) {
                for (const std::string& d : spellings(day)) {
                    for (const std::string& y : years) {
                        const std::string text = m + "/" + d + "/" + y;
                        if (datePicture().matches(text)) {
                            ++matchCount;
                            accepted.insert(text);
                        }
                    }
                }
            }
        }
    }
    // No text is generated twice, so the count equals the size of the set. The number shows how
    // many were accepted; the comparison below shows that they are the right ones.
    EXPECT_EQ(matchCount, 74'400);
    EXPECT_TRUE(accepted == expectedDates());
}

TEST(DatePicture, BeginningsAreExactlyThePrefixesOfDates) {
    const std::set<std::string> dates = expectedDates();
    const std::map<std::string, std::string> beginnings = beginningsOf(dates);
    // Digits and '/' can continue a date; '-', blank and '.' never can, so they must turn any
    // beginning into a non-beginning.
    const std::string extensions = "0123456789/- .";
    // Counts full dates only: the && in the condition below skips the increment for shorter
    // beginnings. Every 53rd full date is thus tried with the extensions, 1,403 of the 74,400.
    std::size_t checked = 0;
    for (const auto& [beginning, next] : beginnings) {
        ASSERT_TRUE(datePicture().isBeginning(beginning)) << beginning;
        ASSERT_EQ(datePicture().nextCharacters(beginning), next) << beginning;
        // A full date can only be followed by characters that make non-beginnings; a sample of
        // them is enough, while every shorter beginning is tried with every extension.
        if (dates.contains(beginning) && ++checked % 53 != 0) {
            continue;
        }
        for (char c : extensions) {
            const std::string longer = beginning + c;
            ASSERT_EQ(datePicture().isBeginning(longer), beginnings.contains(longer)) << longer;
        }
    }
}

// --- The work-day-number picture ---------------------------------------------------------------

TEST(WorkDayNumberPicture, IsTheCompiledWorkDayNumberPictureText) {
    // Trees are compared, not objects, since compiled() keeps pictures of its own.
    EXPECT_EQ(workDayNumberPicture().root(), compiled(kWorkDayNumberPictureText).root());
}

TEST(WorkDayNumberPicture, AcceptsAndRejectsTheShapeOfANumber) {
    const TextCase cases[] = {
        {"1", true, true},     {"9", true, true},    {"10", true, true},   {"19", true, true},
        {"20", true, true},    {"23", true, true},   {"2", true, true},    {"3", true, true},
        {"0", false, false},   {"00", false, false}, {"01", false, false}, {"24", false, false},
        {"30", false, false},  {"-1", false, false}, {"+5", false, false}, {"1.0", false, false},
        {"100", false, false}, {" 1", false, false}, {"1 ", false, false}, {"1 0", false, false},
        {"", false, true},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(workDayNumberPicture().matches(c.text), c.matches);
        EXPECT_EQ(workDayNumberPicture().isBeginning(c.text), c.beginning);
    }
}

// "3" and "0" both give nothing, but "3" is a whole number that cannot grow, while "0" does not
// begin any.
TEST(WorkDayNumberPicture, OneAndTwoAlsoBeginLongerNumbers) {
    const NextCase cases[] = {
        {"", "123456789"}, {"1", "0123456789"}, {"2", "0123"}, {"3", ""},
        {"9", ""},         {"23", ""},          {"0", ""},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(workDayNumberPicture().nextCharacters(c.text), c.next);
    }
}

TEST(WorkDayNumberPicture, AcceptsExactlyOneTo23AndTheirBeginnings) {
    std::set<std::string> numbers;
    for (int number = 1; number <= 23; ++number) {
        numbers.insert(std::to_string(number));
    }
    const std::map<std::string, std::string> beginnings = beginningsOf(numbers);
    std::set<std::string> accepted;
    // Three characters are one more than the longest number has, so an accepted text that is too
    // long would show up as well. The signs, the point and the blank check that no other spelling
    // of a number gets in.
    for (const std::string& text : allTexts("0123456789-+. ", 3)) {
        if (workDayNumberPicture().matches(text)) {
            accepted.insert(text);
        }
        const auto beginning = beginnings.find(text);
        ASSERT_EQ(workDayNumberPicture().isBeginning(text), beginning != beginnings.end()) << text;
        ASSERT_EQ(workDayNumberPicture().nextCharacters(text),
                  beginning == beginnings.end() ? "" : beginning->second)
            << text;
    }
    EXPECT_EQ(accepted.size(), 23u);
    EXPECT_TRUE(accepted == numbers);
}

}  // namespace
}  // namespace trellium::entry
