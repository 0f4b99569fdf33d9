// The one reader of a batch line's words, which calc, call and diff lines all go through.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/workdays/batch_input.h"

namespace trellium::workdays {
namespace {

struct Line {
    std::string text;
    std::size_t count;               // every word of the line
    std::vector<std::string> words;  // the first two, as read
    std::string why;                 // why the line is refused; "" when it is read
};

TEST(FirstWords, ReadsQuotedWordsAndCountsThemAll) {
    const std::vector<Line> lines{
        {"", 0, {}, ""},
        {" \t ", 0, {}, ""},
        {"5/8/1995", 1, {"5/8/1995"}, ""},
        {"12/31/1999", 1, {"12/31/1999"}, ""},
        {"\t5/8/1995  3 ", 2, {"5/8/1995", "3"}, ""},
        {R"("5/8/1995" "3")", 2, {"5/8/1995", "3"}, ""},
        {R"(x "a ""b"" c")", 2, {"x", "a \"b\" c"}, ""},
        {R"(x "")", 2, {"x", ""}, ""},
        {R"("""" x)", 2, {"\"", "x"}, ""},
        {"x \"tab\there\"", 2, {"x", "tab\there"}, ""},
        // past the second word only counted
        {"a b c d", 4, {"a", "b"}, ""},
        {R"(a b "c d" e)", 4, {"a", "b"}, ""},
        // a quote out of place refuses the line wherever it stands
        {"\"never closed", 0, {}, "a quote is never closed"},
        {R"(5/8/1995 "3"4)", 1, {"5/8/1995"}, "a closing quote must end its word"},
        {"a b c \"d", 3, {"a", "b"}, "a quote is never closed"},
        {R"(a b """)", 2, {"a", "b"}, "a quote is never closed"},
    };
    FirstWords<2> words;
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        EXPECT_EQ(words.read(line.text), line.why.empty());
        EXPECT_EQ(words.why(), line.why);
        if (line.why.empty()) {
            EXPECT_EQ(words.count(), line.count);
        }
        for (std::size_t i = 0; i < line.words.size(); ++i) {
            EXPECT_EQ(words[i], line.words[i]);
        }
    }
}

// A word that holds "" lives in the reader's own storage, which the next line reuses: each line's
// words are its own.
TEST(FirstWords, EachLineGetsItsOwnWords) {
    FirstWords<2> words;
    ASSERT_TRUE(words.read(R"("a ""1""" "b ""2""")"));
    EXPECT_EQ(words[0], "a \"1\"");
    EXPECT_EQ(words[1], "b \"2\"");
    ASSERT_TRUE(words.read(R"("c ""3""")"));
    EXPECT_EQ(words.count(), 1u);
    EXPECT_EQ(words[0], "c \"3\"");
}

}  // namespace
}  // namespace trellium::workdays
