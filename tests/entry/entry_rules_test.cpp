// What an entry accepts and the words that say so: the range agrees with the pictures at both
// ends, each kind of date entry is told apart, and the texts are the forms' own.
#include <gtest/gtest.h>

#include "trellium/entry/entry_rules.h"
#include "trellium/entry/picture.h"

namespace trellium::entry {
namespace {

TEST(EntryRange, IsWhatTheDatePictureTakes) {
    EXPECT_EQ(firstDate().text(), "1/1/1900");
    EXPECT_EQ(lastDate().text(), "12/31/2099");
    // The picture takes both ends and neither day beyond them.
    EXPECT_TRUE(datePicture().matches(firstDate().text()));
    EXPECT_TRUE(datePicture().matches(lastDate().text()));
    EXPECT_FALSE(datePicture().matches((firstDate() - 1).text()));
    EXPECT_FALSE(datePicture().matches((lastDate() + 1).text()));
    EXPECT_TRUE(inDateRange(firstDate()));
    EXPECT_TRUE(inDateRange(lastDate()));
    EXPECT_FALSE(inDateRange(firstDate() - 1));
    EXPECT_FALSE(inDateRange(lastDate() + 1));
    // A default-constructed date must fail the check too, so a caller that tests only the range
    // also turns away a date that was never set.
    EXPECT_FALSE(inDateRange(Date{}));
    EXPECT_EQ(dateRangeText(" to "), "1/1/1900 to 12/31/2099");
}

// The loop crosses both limits: 0 and 24 are refused, 1 and 23 taken. The picture and the reader
// are held to the same answer for each number, so a limit changed in one place alone fails here.
TEST(EntryRange, WorkDayNumbersAreThePicturesNumbers) {
    for (int n = -1; n <= 30; ++n) {
        const std::string text = std::to_string(n);
        const bool inRange = n >= kFirstWorkDayNumber && n <= kLastWorkDayNumber;
        EXPECT_EQ(workDayNumberPicture().matches(text), inRange) << text;
        EXPECT_EQ(readWorkDayNumber(text), inRange ? std::optional<SmallInt>(n) : std::nullopt)
            << text;
    }
    // A lenient number parser would read "01" as 1 and "+5" or " 5" as 5. Here the text must be
    // spelled exactly as the picture has it, with no padding, sign or leading zero.
    for (const char* text : {"", "01", "00", "+5", " 5", "5 ", "1.0"}) {
        EXPECT_EQ(readWorkDayNumber(text), std::nullopt) << text;
    }
    EXPECT_EQ(workDayNumberRangeText(" - "), "1 - 23");
}

TEST(DateEntryReading, TellsEachKindApart) {
    using State = DateEntry::State;
    // The picture decides before the calendar does. "1/1/2100" is a real day but does not fit the
    // picture, so it counts as incomplete; "2/30/1995" fits, and only then fails as a day. 1900 is
    // no leap year (divisible by 100 but not by 400), while 2000 is.
    const struct {
        const char* text;
        State state;
        const char* date;
    } cases[] = {
        {"", State::kBlank, ""},
        {"5/8/19", State::kIncomplete, ""},
        {"5/", State::kIncomplete, ""},
        {"05/08/1995", State::kIncomplete, ""},
        {"5/8/1995 ", State::kIncomplete, ""},
        {"1/1/2100", State::kIncomplete, ""},
        {"2/30/1995", State::kNotACalendarDate, ""},
        {"2/29/1900", State::kNotACalendarDate, ""},
        {"4/31/1995", State::kNotACalendarDate, ""},
        {"2/29/2000", State::kDate, "2/29/2000"},
        {"5/8/1995", State::kDate, "5/8/1995"},
        {"12/31/2099", State::kDate, "12/31/2099"},
    };
    for (const auto& c : cases) {
        const DateEntry read = readDateEntry(c.text);
        EXPECT_EQ(read.state, c.state) << c.text;
        // Checked in every state: an entry that is not a date must give a date whose text is
        // empty, not a half-read one.
        EXPECT_EQ(read.date.text(), c.date) << c.text;
    }
}

TEST(MonthEntryReading, TakesTheMonthsOfTheRange) {
    EXPECT_EQ(readMonthEntry("5/1995"), (MonthOfYear{5, 1995}));
    EXPECT_EQ(readMonthEntry("12/2099"), (MonthOfYear{12, 2099}));
    EXPECT_EQ(readMonthEntry("1/1900"), (MonthOfYear{1, 1900}));
    // "5/19" is a month still being typed, not 1919 or 2019, and "05/1995" fails for its leading
    // zero alone.
    for (const char* text : {"", "5/19", "13/1995", "0/1995", "5/2100", "05/1995", "5/1899"}) {
        EXPECT_EQ(readMonthEntry(text), std::nullopt) << text;
    }
}

TEST(EntryTexts, AreTheFormsOwnWords) {
    EXPECT_EQ(incompleteDateMessage(), "Incomplete date.  Format: 5/8/1995.");
    EXPECT_EQ(incompleteWorkDayNumberMessage(), "Incomplete work-day number.  Range: 1 - 23.");
    EXPECT_EQ(incompleteMonthMessage(), "Incomplete month.  Format: 5/1995.");
    EXPECT_EQ(dateHelp(), "Enter Date.  Format: 5/8/1995.  Range:  1/1/1900 - 12/31/2099.");
    EXPECT_EQ(workDayNumberLabel(), "Work-Day No. [Range: 1 - 23] :");
    // Compared as characters, since EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(kMustEnterDate, "Must enter date.");
    EXPECT_EQ(notACalendarDate("2/30/1995"), "2/30/1995 is not a date of the calendar.");
    EXPECT_EQ(notAWorkDayNumber("24"), "24 is not a work-day number.");
}

}  // namespace
}  // namespace trellium::entry
