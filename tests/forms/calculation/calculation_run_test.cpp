// Whole calculations through the real form: inputs typed, Calculate pushed, the widgets read.
// What the procedure itself shows for each entry is tested without widgets, in tests/calculation.
#include <QPushButton>
#include <vector>

#include "tests/forms/calculation/form_fixture.h"
#include "tests/support/worked_examples.h"

namespace trellium::testing {
namespace {

// What the form shows, read from its widgets.
struct Shown {
    std::vector<QString> fields;  // in the order of kResultFields
    bool notesShown;
    QString notes;
    QString label;
};

class CalculationTest : public CalculationFormTest {
  protected:
    Shown shown() {
        Shown s;
        for (const char* path : kResultFields) {
            s.fields.push_back(value((std::string("Page.") + path).c_str())->text());
        }
        s.notesShown = object("Page.NotesBox")->isVisible();
        s.notes = text("Page.NotesBox.MessageBox");
        s.label = text("Page.CalcWorkDayNumBox.ThisDateField.Label1");
        return s;
    }
    void enterAndCalculate(const QString& date, const QString& number, bool altC) {
        dateEdit()->clear();
        numberEdit()->clear();
        type(dateEdit(), date);
        if (!number.isEmpty()) {
            type(numberEdit(), number);
        }
        if (altC) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        } else {
            click("Page.CalcButton");
        }
    }
    void expectAfterEveryRun() {
        EXPECT_EQ(window.statusText(), "Calculating.  Please wait ...");
        EXPECT_EQ(window.mouseShape(), host::MouseShape::Arrow);
        EXPECT_TRUE(value("Page.CalcWorkDayNumBox.ThisDateField")->isReadOnly());
        EXPECT_FALSE(window.updatesDelayed());
    }
};

void expectShown(const Shown& actual, const WorkedExample& expected) {
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
        EXPECT_EQ(actual.fields[i], expected.fields[i])
            << expected.name << ": " << kResultFields[i];
    }
    EXPECT_EQ(actual.notesShown, expected.notesShown) << expected.name;
    EXPECT_EQ(actual.notes, QString::fromStdString(expected.notes)) << expected.name;
    EXPECT_EQ(actual.label, expected.label) << expected.name;
}

TEST_F(CalculationTest, TheWorkedExamplesFieldForField) {
    for (const bool altC : {false, true}) {
        for (const auto& example : kWorkedExamples) {
            enterAndCalculate(example.date, example.number, altC);
            expectShown(shown(), example);
            expectAfterEveryRun();
        }
    }
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_GE(window.updateBatches(), 2 * 2 * static_cast<int>(kWorkedExamples.size()));
}

TEST_F(CalculationTest, ARunWithoutNotesAfterOneWithNotesHidesAndEmptiesThem) {
    enterAndCalculate("5/8/1995", "23", false);
    ASSERT_TRUE(object("Page.NotesBox")->isVisible());
    enterAndCalculate("7/1/1995", "", false);
    expectShown(shown(), kWorkedExamples[3]);  // D after C
}

// A run that ends early leaves no note of an earlier one beside its empty figures; the label
// stays as the last run left it.
TEST_F(CalculationTest, MissingLibraryShowsOneBoxAndLeavesNoFigureOrNote) {
    enterAndCalculate("5/8/1995", "1", false);
    const Shown before = shown();
    form().setLibraryLocation({"NoSuchLibrary", std::nullopt});
    enterAndCalculate("5/8/1995", "", false);
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0],
              (ShownBox{host::BoxKind::Stop, "Oops...", "Failed to open the library Trellium."}));
    const Shown after = shown();
    for (const auto& field : after.fields) {
        EXPECT_TRUE(field.isEmpty());
    }
    ASSERT_TRUE(before.notesShown);
    EXPECT_FALSE(after.notesShown);
    EXPECT_EQ(after.notes, QString());
    EXPECT_EQ(after.label, before.label);
    expectAfterEveryRun();
}

TEST_F(CalculationTest, MissingTableShowsTheLibrarysBoxAndEmptyResults) {
    enterAndCalculate("5/8/1995", "", false);
    std::filesystem::remove(dir.tablePath());
    enterAndCalculate("5/8/1995", "", true);
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0],
              (ShownBox{host::BoxKind::Stop, "Oops...", "Failed to open the Days-Off table."}));
    for (const auto& field : shown().fields) {
        EXPECT_TRUE(field.isEmpty());
    }
    expectAfterEveryRun();
}

TEST_F(CalculationTest, ADateThatNamesNoCalendarDayEndsTheRunWithABox) {
    for (const char* date : {"2/30/1995", "4/31/1995", "2/29/1995"}) {
        const auto boxesBefore = shownBoxes().size();
        enterAndCalculate(date, "", false);
        ASSERT_EQ(shownBoxes().size(), boxesBefore + 1) << date;
        EXPECT_EQ(shownBoxes().back().title, "Oops...");
        EXPECT_TRUE(shownBoxes().back().text.contains(date)) << date;
        for (const auto& field : shown().fields) {
            EXPECT_TRUE(field.isEmpty()) << date;
        }
        expectAfterEveryRun();
    }
    // A leap day in a leap year is a date like any other.
    enterAndCalculate("2/29/1996", "", false);
    EXPECT_EQ(value("Page.CalcDateBox.ThisWorkDayField")->text(), "2/29/1996");
}

// Alt+C or Enter runs the calculation even while the date is blank. It has nothing to show: the
// results are empty, and the run ends as leaving the blank date does, with a beep, "Must enter
// date." on the status line and the focus in the date. Nothing else differs from any other run.
TEST_F(CalculationTest, CalculatingWithTheDateBlankEmptiesTheResultsAndAsksForADate) {
    const std::vector<std::pair<const char*, Qt::Key>> keys{
        {"Alt+C in the date", Qt::Key_C},
        {"Enter in the number", Qt::Key_Return},
    };
    for (const auto& [how, key] : keys) {
        SCOPED_TRACE(how);
        enterAndCalculate("5/8/1995", key == Qt::Key_Return ? "3" : "", false);
        ASSERT_TRUE(form().moveTo(object("Page.UserInfoBox.DateField")));
        dateEdit()->clear();
        if (key == Qt::Key_Return) {
            // Done may be reached with the date blank, and from it the number, with a click.
            QTest::keyClick(dateEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::mouseClick(numberEdit(), Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), numberEdit());
        }
        const int beepsBefore = beeps();
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_C ? Qt::AltModifier : Qt::NoModifier);
        for (const auto& field : shown().fields) {
            EXPECT_TRUE(field.isEmpty());
        }
        EXPECT_TRUE(shownBoxes().empty());
        EXPECT_EQ(beeps() - beepsBefore, 1);
        EXPECT_EQ(window.statusText(), "Must enter date.");
        EXPECT_EQ(QApplication::focusWidget(), dateEdit());
        EXPECT_EQ(window.mouseShape(), host::MouseShape::Arrow);
        EXPECT_TRUE(value("Page.CalcWorkDayNumBox.ThisDateField")->isReadOnly());
    }
}

// A description from the days-off table is shown as it is written, markup and all, and a long
// one is there in full for the user who moves into the field to read it.
TEST_F(CalculationTest, ADescriptionIsShownAsPlainTextInFull) {
    const std::string description =
        "<b>Founders' Day</b> &amp; the company picnic, with the offices closed all day";
    dir.writeTable({{"1995-06-01", description}});
    enterAndCalculate("6/1/1995", "", false);
    QLineEdit* field = value("Page.CalcWorkDayNumBox.ThisDateField");
    EXPECT_EQ(field->text().toStdString(), description);
    EXPECT_EQ(field->cursorPosition(), 0);  // shown from its beginning
    click("Page.CalcWorkDayNumBox.ThisDateField");
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(field->cursorPosition(), static_cast<int>(field->text().size()));
}

}  // namespace
}  // namespace trellium::testing
