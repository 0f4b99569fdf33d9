// What typing and pasting do to an entry, without a widget: a date typed day first is never
// changed into another date without a word, and a paste is taken whole or refused whole.
#include "trellium/entry/typing.h"

#include <gtest/gtest.h>

#include <string>

#include "trellium/entry/entry_rules.h"

namespace trellium::entry {
namespace {

// Types the keys at the end of the entry, one at a time; '\b' stands for Backspace. Gives the
// notices said on the way, one a line.
std::string type(EntryTyping& typing, const std::string& keys) {
    std::string notices;
    for (const char key : keys) {
        std::string input = typing.text();
        if (key == '\b') {
            if (!input.empty()) {
                input.pop_back();
            }
        } else {
            input += key;
        }
        const Typed typed = typing.key(input, input.size());
        if (!typed.notice.empty()) {
            notices += typed.notice + "\n";
        }
    }
    return notices;
}

struct TypingCase {
    const char* keys;
    const char* text;
    bool warned;  // told that dates are month/day/year
};

TEST(EntryTyping, ADateTypedDayFirstIsNeverChangedSilently) {
    const TypingCase cases[] = {
        // Month first, with slashes or without: nothing to say.
        {"5/8/1995", "5/8/1995", false},
        {"12/31/1995", "12/31/1995", false},
        {"12311995", "12/31/1995", false},
        {"581995", "5/8/1995", false},
        {"10/3/1995", "10/3/1995", false},
        {"1/15/1995", "1/15/1995", false},
        {"2/5/1995", "2/5/1995", false},
        // Day first: the slash fill makes another date of it, and says so.
        {"25/12/1995", "2/5/1995", true},
        {"31/12/1995", "3/1/1995", true},
        {"13/5/1995", "1/5/1995", true},
        {"20/5/1995", "2/5/1995", true},
        {"30/4/1995", "3/4/1995", true},
        // The user's slashes and the field's disagree: the first was typed past.
        {"1231/1995", "12/31/1995", true},
        // A slash deleted and a day typed where the month goes.
        {"2\b5", "2/5/", true},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.keys);
        EntryTyping typing(dateEntry());
        const std::string notices = type(typing, c.keys);
        EXPECT_EQ(typing.text(), c.text);
        if (c.warned) {
            EXPECT_NE(notices.find(dateOrderMessage()), std::string::npos) << notices;
        } else {
            EXPECT_EQ(notices, "");
        }
    }
}

TEST(EntryTyping, OnlyDatesHaveAnOrderToGetWrong) {
    EntryTyping number(workDayNumberEntry());
    EXPECT_EQ(type(number, "24"), "");
    EXPECT_EQ(number.text(), "2");
    EntryTyping month(monthEntry());
    EXPECT_EQ(type(month, "51995"), "");
    EXPECT_EQ(month.text(), "5/1995");
}

TEST(EntryTyping, TheTextAsItStandsChangesNothing) {
    EntryTyping typing(dateEntry());
    (void)type(typing, "25");
    for (int i = 0; i < 2; ++i) {
        const Typed again = typing.key("2/5/", 4);
        EXPECT_EQ(again.verdict, Typed::Verdict::kBeginning);
        EXPECT_EQ(again.text, "2/5/");
        EXPECT_EQ(again.notice, "");
    }
}

struct PasteCase {
    const EntryKind* kind;
    const char* before;  // replaced as a whole by the paste
    const char* pasted;
    const char* after;
    bool refused;
    const char* notice;
};

TEST(EntryPaste, APasteIsTakenWholeOrRefusedWhole) {
    const std::string date = datePasteRefusedMessage();
    const std::string number = workDayNumberPasteRefusedMessage();
    const std::string month = monthPasteRefusedMessage();
    const PasteCase cases[] = {
        {&dateEntry(), "", "5/8/1995", "5/8/1995", false, ""},
        {&dateEntry(), "", " 5/8/1995\r\n", "5/8/1995", false, ""},
        {&dateEntry(), "", "12311995", "12/31/1995", false, ""},
        {&dateEntry(), "1/1/1900", "12311995", "12/31/1995", false, ""},
        {&dateEntry(), "", "5/8/19", "5/8/19", false, ""},
        {&dateEntry(), "", "5/8", "5/8/", false, ""},
        // An ISO date pasted as the whole entry is entered month first.
        {&dateEntry(), "", "1995-07-03", "7/3/1995", false, ""},
        {&dateEntry(), "1/1/1900", " 1995-07-03\n", "7/3/1995", false, ""},
        {&dateEntry(), "", "2099-12-31", "12/31/2099", false, ""},
        // Anything that typing would change or cut down is refused, and the entry stays.
        {&dateEntry(), "", "31/12/1995", "", true, date.c_str()},
        {&dateEntry(), "7/4/1995", "31/12/1995", "7/4/1995", true, date.c_str()},
        {&dateEntry(), "", "5/32/1995", "", true, date.c_str()},
        {&dateEntry(), "", "25/1995", "", true, date.c_str()},
        {&dateEntry(), "", "5 / 8 / 1995", "", true, date.c_str()},
        {&dateEntry(), "", "5/8/1995x", "", true, date.c_str()},
        {&dateEntry(), "", "12/31/2100", "", true, date.c_str()},
        {&dateEntry(), "", "1995-02-30", "", true, date.c_str()},
        {&dateEntry(), "", "2100-01-01", "", true, date.c_str()},
        {&dateEntry(), "", "May 8, 1995", "", true, date.c_str()},
        // Blanks alone put nothing in and say nothing.
        {&dateEntry(), "7/4/1995", "\n", "7/4/1995", true, ""},
        {&workDayNumberEntry(), "", " 23\n", "23", false, ""},
        {&workDayNumberEntry(), "", "24", "", true, number.c_str()},
        {&workDayNumberEntry(), "7", "-1", "7", true, number.c_str()},
        {&monthEntry(), "", "5/1995", "5/1995", false, ""},
        {&monthEntry(), "", "1995-05", "", true, month.c_str()},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "'" << c.before << "' pasted over with '" << c.pasted << "'");
        EntryTyping typing(*c.kind);
        ASSERT_NE(typing.key(c.before, 0).verdict, Typed::Verdict::kRefused);
        const std::string input = c.pasted;
        const Typed typed = typing.paste(input, input.size());
        EXPECT_EQ(typed.verdict == Typed::Verdict::kRefused, c.refused);
        EXPECT_EQ(typed.notice, c.notice);
        EXPECT_EQ(typing.text(), c.after);
    }
}

TEST(EntryPaste, APasteInsideTheTextGoesInAtTheCursor) {
    EntryTyping typing(dateEntry());
    (void)type(typing, "1/");
    const Typed typed = typing.paste("1/ 31 ", 6);
    EXPECT_EQ(typed.text, "1/31/");
    EXPECT_EQ(typed.cursor, 5u);
    (void)type(typing, "1995");
    EXPECT_EQ(typing.text(), "1/31/1995");

    // A day put in between month and year, the rest of the date standing on both sides.
    EntryTyping middle(dateEntry());
    ASSERT_EQ(middle.key("5/8/1995", 0).verdict, Typed::Verdict::kWhole);
    EXPECT_EQ(middle.paste("5/18/1995", 3).text, "5/18/1995");
    EXPECT_EQ(middle.paste("5/918/1995", 3).verdict, Typed::Verdict::kRefused);
    EXPECT_EQ(middle.text(), "5/18/1995");
}

TEST(EntryPaste, AfterAPasteTheFieldsSlashesAreTheUsers) {
    // The slash that the paste of "5" brought is the user's now: typing on gives no notice.
    EntryTyping typing(dateEntry());
    EXPECT_EQ(typing.paste("5", 1).text, "5/");
    EXPECT_EQ(type(typing, "/8/1995"), "");
    EXPECT_EQ(typing.text(), "5/8/1995");
}

TEST(EntryKinds, EachPictureHasItsKind) {
    EXPECT_EQ(entryKindOf(datePicture()), &dateEntry());
    EXPECT_EQ(entryKindOf(workDayNumberPicture()), &workDayNumberEntry());
    EXPECT_EQ(entryKindOf(monthPicture()), &monthEntry());
    EXPECT_EQ(entryKindOf(compilePicture("##").picture()), nullptr);
    EXPECT_EQ(dateEntry().incompleteMessage, incompleteDateMessage());
}

TEST(EntryMessages, SayTheFormAnEntryMustHave) {
    EXPECT_EQ(dateOrderMessage(), "Dates are month/day/year: 5/8/1995 is May 8, 1995.");
    EXPECT_EQ(datePasteRefusedMessage(),
              "Not pasted: a date is month/day/year (5/8/1995), 1/1/1900 - 12/31/2099.");
    EXPECT_EQ(workDayNumberPasteRefusedMessage(),
              "Not pasted: a work-day number is a number from 1 to 23.");
    EXPECT_EQ(monthPasteRefusedMessage(),
              "Not pasted: a month is month/year (5/1995), 1/1900 - 12/2099.");
}

}  // namespace
}  // namespace trellium::entry
