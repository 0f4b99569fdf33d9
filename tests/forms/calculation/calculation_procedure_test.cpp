// Whole calculations through the real form: inputs typed, Calculate pushed, the widgets read.
#include <QPushButton>
#include <vector>

#include "form_fixture.h"

namespace trellium::testing {
namespace {

// Drives the calculation form as a user would and compares the result widgets with fixed
// expectations. The fixture's enterAndCalculate fills both inputs and starts a run, shown() copies
// the widgets into a Shown value, and expectShown compares that copy with a row of kExamples;
// tests of failing runs inspect the copy themselves. Because a Shown holds copies, one taken
// before a run can be compared with one taken after it. Position ties the data together: kFields,
// Shown::fields and the expected lists in kExamples must keep the same order. A test that needs
// another library or table changes it before the run that should meet it.
constexpr const char* kOpening =
    "Calculations are made with respect to the specified work day that occurs in the month and "
    "year of the specified date.";
// The leading space is part of the expected text: it separates this sentence from whatever
// precedes it and stays there even when the note stands alone, as in example A.
constexpr const char* kFewer = " NOTE: The previous month has fewer working days then this month.";
// This wording goes with a blank number and kNumberWording with a typed one, whatever the outcome
// of the run; example C has the number wording although its number is rejected.
constexpr const char* kDateWording = "This date work-day number..................";
constexpr const char* kNumberWording = "This work-day number..........................";

// Serves both as the snapshot read from the form and as the expectation in kExamples, so the two
// can be compared member by member.
struct Shown {
    std::vector<QString> fields;  // in the order of the paths below
    bool notesShown;
    QString notes;
    QString label;
};

// Four counts come first, then four dates. Adding or moving a path means changing each expected
// list in kExamples the same way, since values are matched by index alone.
const std::vector<const char*> kFields{
    "Page.CalcWorkDayNumBox.ThisDateField",
    "Page.CalcWorkDayNumBox.PrevWorkDayField",
    "Page.CalcWorkDayNumBox.TotalWorkDaysInThisMonthField",
    "Page.CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField",
    "Page.CalcDateBox.PrevWorkDayField",
    "Page.CalcDateBox.ThisWorkDayField",
    "Page.CalcDateBox.PrevMonthWorkDayField",
    "Page.CalcDateBox.PrevYearWorkDayField",
};

class CalculationTest : public CalculationFormTest {
  protected:
    Shown shown() {
        Shown s;
        for (const char* path : kFields) {
            s.fields.push_back(value(path)->text());
        }
        s.notesShown = object("Page.NotesBox")->isVisible();
        s.notes = text("Page.NotesBox.MessageBox");
        s.label = text("Page.CalcWorkDayNumBox.ThisDateField.Label1");
        return s;
    }
    // Both inputs are emptied first so that nothing from an earlier run in the same test is left
    // in them; an empty number then means the field stays blank.
    void enterAndCalculate(const QString& date, const QString& number, bool altC) {
        dateEdit()->clear();
        numberEdit()->clear();
        type(dateEdit(), date);
        if (!number.isEmpty()) {
            type(numberEdit(), number);
        }
        if (altC) {
            // The key goes to whichever widget has the focus after typing, so the shortcut is
            // tried from an input rather than from the button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        } else {
            click("Page.CalcButton");
        }
    }
    // Holds for failed runs as well as successful ones: the pointer is back to an arrow, no update
    // is still held back, the result is read-only, and the waiting text remains on the status
    // line.
    void expectAfterEveryRun() {
        EXPECT_EQ(window.statusText(), "Calculating.  Please wait ...");
        EXPECT_EQ(window.mouseShape(), host::MouseShape::Arrow);
        EXPECT_TRUE(value("Page.CalcWorkDayNumBox.ThisDateField")->isReadOnly());
        EXPECT_FALSE(window.updatesDelayed());
    }
};

struct Example {
    const char* name;
    const char* date;
    const char* number;
    Shown expected;
};

// May 1995 has 22 work days and April 20, so A, B, C and F carry kFewer; July has 20 against
// June's 22, so D and E do not. In A, 5/1 to 5/5 are numbers 1 to 5, which makes 5/8 number 6; the
// sixth work day of April is 4/10. In B the typed 1 replaces the date's own number, giving 5/1,
// preceded by April's twentieth, 4/28. In C, 23 exceeds 22, so errors fill the counts. D and F
// fall on days off, whose description stands in place of a number.
const std::vector<Example> kExamples{
    {"A",
     "5/8/1995",
     "",
     {{"6", "5", "22", "20", "5/5/1995", "5/8/1995", "4/10/1995", "5/9/1994"},
      true,
      kFewer,
      kDateWording}},
    {"B",
     "5/8/1995",
     "1",
     {{"1", "20", "22", "20", "4/28/1995", "5/1/1995", "4/3/1995", "5/2/1994"},
      true,
      QString(kOpening) + kFewer,
      kNumberWording}},
    {"C",
     "5/8/1995",
     "23",
     {{"User Error!", "User Error!", "User Error!", "User Error!", "", "User Error!", "", ""},
      true,
      QString(kOpening) + " The month 5/1995 has only 22 work days." +
          " No work day has the number 23 in the month of the date specified above." +
          "You have entered an invalid value!" + kFewer,
      kNumberWording}},
    {"D",
     "7/1/1995",
     "",
     {{"Saturday", "22", "20", "22", "6/30/1995", "", "", ""}, false, "", kDateWording}},
    {"E",
     "7/1/1995",
     "3",
     {{"Saturday", "2", "20", "22", "7/5/1995", "7/6/1995", "6/5/1995", "7/5/1994"},
      true,
      kOpening,
      kNumberWording}},
    {"F",
     "5/29/1995",
     "",
     {{"Memorial Day", "20", "22", "20", "5/26/1995", "", "", ""}, true, kFewer, kDateWording}},
};

void expectShown(const Shown& actual, const Shown& expected, const char* name) {
    // The loop indexes both lists without a bounds check, so an expected list needs an entry for
    // each path, with an empty string where the field should be blank.
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        EXPECT_EQ(actual.fields[i], expected.fields[i]) << name << ": " << kFields[i];
    }
    EXPECT_EQ(actual.notesShown, expected.notesShown) << name;
    EXPECT_EQ(actual.notes, expected.notes) << name;
    EXPECT_EQ(actual.label, expected.label) << name;
}

TEST_F(CalculationTest, TheWorkedExamplesFieldForField) {
    // The second pass repeats the examples through the shortcut on the same form, so each run also
    // has to overwrite what the one before it left.
    for (const bool altC : {false, true}) {
        for (const auto& example : kExamples) {
            enterAndCalculate(example.date, example.number, altC);
            expectShown(shown(), example.expected, example.name);
            expectAfterEveryRun();
        }
    }
    // Even example C opens no box: a number too large for the month is reported in the fields and
    // notes.
    EXPECT_TRUE(window.shownBoxes().empty());
    // Six examples in two passes, with two batches counted for each run, give at least 2 * 2 * 6 =
    // 24; more are accepted.
    EXPECT_GE(window.updateBatches(), 2 * 2 * static_cast<int>(kExamples.size()));
}

TEST_F(CalculationTest, ARunWithoutNotesAfterOneWithNotesHidesAndEmptiesThem) {
    enterAndCalculate("5/8/1995", "23", false);
    ASSERT_TRUE(object("Page.NotesBox")->isVisible());
    enterAndCalculate("7/1/1995", "", false);
    // Index 3 is example D, so inserting a row before it in kExamples would change what this
    // compares.
    expectShown(shown(), kExamples[3].expected, "D after C");
}

TEST_F(CalculationTest, MissingLibraryShowsOneBoxAndKeepsNotesAndLabel) {
    enterAndCalculate("5/8/1995", "1", false);
    // Taken while the notes are visible and the label has the number wording. The next run leaves
    // the number blank, so a label rewritten by the failed run would show up as a difference.
    const Shown before = shown();
    form().setLibraryName("NoSuchLibrary");
    enterAndCalculate("5/8/1995", "", false);
    // Stops the test here if no box was recorded, because the next check reads element 0.
    ASSERT_EQ(window.shownBoxes().size(), 1u);
    EXPECT_EQ(window.shownBoxes()[0],
              (host::ShownBox{"stop", "Oops...", "Failed to open the library Trellium."}));
    const Shown after = shown();
    for (const auto& field : after.fields) {
        EXPECT_TRUE(field.isEmpty());
    }
    EXPECT_EQ(after.notesShown, before.notesShown);
    EXPECT_EQ(after.notes, before.notes);
    EXPECT_EQ(after.label, before.label);
    expectAfterEveryRun();
}

TEST_F(CalculationTest, MissingTableShowsTheLibrarysBoxAndEmptyResults) {
    enterAndCalculate("5/8/1995", "", false);
    // The first run succeeded with the table present, so empty fields afterwards show that the
    // second run neither kept old figures nor worked from an earlier reading of the table.
    std::filesystem::remove(dir.tablePath());
    enterAndCalculate("5/8/1995", "", true);
    ASSERT_EQ(window.shownBoxes().size(), 1u);
    EXPECT_EQ(window.shownBoxes()[0],
              (host::ShownBox{"stop", "Oops...", "Failed to open the Days-Off table."}));
    for (const auto& field : shown().fields) {
        EXPECT_TRUE(field.isEmpty());
    }
    expectAfterEveryRun();
}

TEST_F(CalculationTest, ADateThatNamesNoCalendarDayEndsTheRunWithABox) {
    for (const char* date : {"2/30/1995", "4/31/1995", "2/29/1995"}) {
        window.recordInsteadOfShowing();
        // Counted after the recording call and compared as a difference, so the check does not
        // depend on whether boxes from earlier dates are still in the list.
        const auto boxesBefore = window.shownBoxes().size();
        enterAndCalculate(date, "", false);
        ASSERT_EQ(window.shownBoxes().size(), boxesBefore + 1) << date;
        EXPECT_EQ(window.shownBoxes().back().title, "Oops...");
        EXPECT_TRUE(window.shownBoxes().back().text.contains(date)) << date;
        for (const auto& field : shown().fields) {
            EXPECT_TRUE(field.isEmpty()) << date;
        }
        expectAfterEveryRun();
    }
    // A leap day in a leap year is a date like any other.
    enterAndCalculate("2/29/1996", "", false);
    EXPECT_EQ(value("Page.CalcDateBox.ThisWorkDayField")->text(), "2/29/1996");
}

TEST_F(CalculationTest, AltCWithTheDateBlankEndsQuietlyWithEmptyResults) {
    enterAndCalculate("5/8/1995", "", false);
    // The first run was started by a click on the button, so the form is brought back to the date
    // field before its text is cleared and the shortcut sent.
    ASSERT_TRUE(form().moveTo(object("Page.UserInfoBox.DateField")));
    dateEdit()->clear();
    QTest::keyClick(dateEdit(), Qt::Key_C, Qt::AltModifier);
    for (const auto& field : shown().fields) {
        EXPECT_TRUE(field.isEmpty());
    }
    EXPECT_TRUE(window.shownBoxes().empty());
    expectAfterEveryRun();
}

// A company closed for the first weeks of a month: no work day precedes the date in its month,
// yet the date's day is at least the previous work day's number. The previous work day is the
// previous month's last, never a day of the date's own month that lies after it.
TEST_F(CalculationTest, PreviousWorkDayOfALateDateAfterAClosureIsInThePreviousMonth) {
    std::vector<Row> rows;
    // February 1995 with only five work days (2/20 to 2/24 open) ...
    for (int day = 1; day <= 28; ++day) {
        if (day < 20 || day > 24) {
            // The day is padded to two digits to keep the year-month-day form, so day 3 becomes
            // 1995-02-03. Weekends are listed too, which does not alter the count.
            rows.push_back(
                {"1995-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day), "Closed"});
        }
    }
    // ... and March 1995 closed from the 1st to the 10th (a Friday).
    for (int day = 1; day <= 10; ++day) {
        rows.push_back(
            {"1995-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day), "Closed"});
    }
    dir.writeTable(rows);
    enterAndCalculate("3/10/1995", "", false);
    EXPECT_EQ(value("Page.CalcWorkDayNumBox.ThisDateField")->text(), "Closed");
    // The work days 2/20 to 2/24 are numbers 1 to 5 of February, so the last of them supplies both
    // this 5 and the date below.
    EXPECT_EQ(value("Page.CalcWorkDayNumBox.PrevWorkDayField")->text(), "5");
    EXPECT_EQ(value("Page.CalcDateBox.PrevWorkDayField")->text(), "2/24/1995");
    EXPECT_EQ(text("Page.NotesBox.MessageBox"), kFewer);  // February has 5, March 15
}

}  // namespace
}  // namespace trellium::testing

namespace trellium::testing {
namespace {

// A description from the days-off table is shown as it is written, markup and all, and a long
// one is there in full for the user who moves into the field to read it.
TEST_F(CalculationTest, ADescriptionIsShownAsPlainTextInFull) {
    // The tags and the entity make a difference visible: if the text were interpreted as markup,
    // the field would no longer equal the string written to the table.
    const std::string description =
        "<b>Founders' Day</b> &amp; the company picnic, with the offices closed all day";
    dir.writeTable({{"1995-06-01", description}});
    enterAndCalculate("6/1/1995", "", false);
    QLineEdit* field = value("Page.CalcWorkDayNumBox.ThisDateField");
    EXPECT_EQ(field->text().toStdString(), description);
    // QLineEdit puts the cursor at the end when its text is set, which would scroll a long
    // description to its tail, so position 0 has to be set deliberately.
    EXPECT_EQ(field->cursorPosition(), 0);  // shown from its beginning
    click("Page.CalcWorkDayNumBox.ThisDateField");
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(field->cursorPosition(), static_cast<int>(field->text().size()));
}

}  // namespace
}  // namespace trellium::testing
