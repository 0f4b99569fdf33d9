// Which descriptions can be shown on one line, and how the others are shown.
#include "trellium/text/text.h"

#include <gtest/gtest.h>

#include <string>

namespace trellium::days_off {
namespace {

// The rows below fill these fields by position, so swapping the two bools would still compile and
// silently exchange their meanings.
struct TextCase {
    // A std::string with an explicit length keeps the byte after an embedded NUL; a C string would
    // end there.
    std::string text;
    // False for a NUL too, though UTF-8 can encode it: the "nul" row expects false here and true
    // for control.
    bool utf8;
    bool control;
    // A backslash already in the text is not doubled, so a real line feed and a typed \n both come
    // out as \n.
    std::string escaped;
};

TEST(DescriptionText, Utf8ControlsAndEscapes) {
    const std::vector<TextCase> cases{
        {"Memorial Day", true, false, "Memorial Day"},
        {"", true, false, ""},
        {"F\xC3\xAAte du Travail \xE2\x80\x94 \xF0\x9F\x8E\x89", true, false,
         "F\xC3\xAAte du Travail \xE2\x80\x94 \xF0\x9F\x8E\x89"},
        {"<b>x</b> \\n", true, false, "<b>x</b> \\n"},
        {"two\nlines", true, true, "two\\nlines"},
        {"a\r\nb\tc", true, true, "a\\r\\nb\\tc"},
        {"\x1b[31mred", true, true, "\\x1b[31mred"},
        {"del\x7f", true, true, "del\\x7f"},
        // A C1 control written as UTF-8 is a control all the same.
        {"csi\xC2\x9B"
         "2J",
         true, true, "csi\\u009b2J"},
        {std::string("nul\0x", 5), false, true, "nul\\x00x"},
        {"M\xE9morial", false, false, "M\\xe9morial"},
        {"cut \xE2\x80", false, false, "cut \\xe2\\x80"},
        {"surrogate \xED\xA0\x80", false, false, "surrogate \\xed\\xa0\\x80"},
        {"overlong \xC0\xAF", false, false, "overlong \\xc0\\xaf"},
    };
    for (const TextCase& c : cases) {
        // Escaped, so that a failure message carries no raw control bytes.
        SCOPED_TRACE(text::escapeControls(c.text));
        EXPECT_EQ(text::isUtf8Text(c.text), c.utf8);
        EXPECT_EQ(text::holdsControlCharacter(c.text), c.control);
        EXPECT_EQ(text::escapeControls(c.text), c.escaped);
        EXPECT_EQ(text::isPlainDescription(c.text), c.utf8 && !c.control);
    }
}

}  // namespace
}  // namespace trellium::days_off
