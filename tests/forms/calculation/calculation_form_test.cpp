// The calculation form's fields and its events, through real widgets.
#include <QClipboard>
#include <QPushButton>
#include <functional>
#include <vector>

#include "tests/forms/calculation/form_fixture.h"
#include "tests/support/worked_examples.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/common/picture_validator.h"

namespace trellium::testing {
namespace {

using host::Kind;

TEST_F(CalculationFormTest, FieldsCarryTheirPicturesTabStopsAndReadOnly) {
    struct FieldCase {
        const char* path;
        const char* picture;  // an accepted text, or nullptr for no picture
        bool tabStop;
        bool readOnly;
    };
    const std::vector<FieldCase> cases{
        {"Page.UserInfoBox.DateField", "12/31/2099", true, false},
        {"Page.UserInfoBox.WorkDayNumField", "23", true, false},
        {"Page.CalcWorkDayNumBox.ThisDateField", nullptr, true, true},
        {"Page.CalcWorkDayNumBox.PrevWorkDayField", nullptr, false, false},
        {"Page.CalcWorkDayNumBox.TotalWorkDaysInThisMonthField", nullptr, false, false},
        {"Page.CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField", nullptr, false, false},
        {"Page.CalcDateBox.ThisWorkDayField", nullptr, false, false},
        {"Page.CalcDateBox.PrevWorkDayField", nullptr, false, false},
        {"Page.CalcDateBox.PrevMonthWorkDayField", nullptr, false, false},
        {"Page.CalcDateBox.PrevYearWorkDayField", nullptr, false, false},
    };
    for (const auto& c : cases) {
        QLineEdit* edit = value(c.path);
        ASSERT_NE(edit, nullptr) << c.path;
        EXPECT_EQ((edit->focusPolicy() & Qt::TabFocus) != 0, c.tabStop) << c.path;
        EXPECT_EQ(edit->isReadOnly(), c.readOnly) << c.path;
        EXPECT_TRUE(edit->text().isEmpty()) << c.path;
        const auto* validator = qobject_cast<const forms::PictureValidator*>(edit->validator());
        ASSERT_EQ(validator != nullptr, c.picture != nullptr) << c.path;
        if (validator != nullptr) {
            EXPECT_TRUE(validator->picture().matches(c.picture)) << c.path;
        }
    }
    // The two input pictures differ: a date is no work-day number.
    EXPECT_FALSE(qobject_cast<const forms::PictureValidator*>(numberEdit()->validator())
                     ->picture()
                     .matches("5/8/1995"));
}

TEST_F(CalculationFormTest, OpeningSetsTheCaptionHidesHelpAndNotesAndClosingClearsIt) {
    EXPECT_EQ(window.windowTitle(), "Work-Day Calculation Form");
    for (const char* path : {"Page.WorkDayFieldBubbleInfo", "Page.DateFieldBubbleInfo",
                             "Page.ThisWorkDayBubbleInfo", "Page.NotesBox"}) {
        EXPECT_FALSE(object(path)->isVisible()) << path;
    }
    EXPECT_TRUE(text("Page.NotesBox.MessageBox").isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), dateEdit());  // ready for typing
    QTest::keyClicks(dateEdit(), "5/8/1995");
    EXPECT_EQ(dateEdit()->text(), "5/8/1995");
    window.close();
    EXPECT_EQ(window.windowTitle(), "");
}

TEST_F(CalculationFormTest, ABlankDateKeepsTheFocusExceptForDone) {
    struct Attempt {
        const char* how;
        std::function<void()> move;
    };
    const std::vector<Attempt> attempts{
        {"Tab", [&] { QTest::keyClick(dateEdit(), Qt::Key_Tab); }},
        {"click on the number", [&] { QTest::mouseClick(numberEdit(), Qt::LeftButton); }},
        {"click on the result", [&] { click("Page.CalcWorkDayNumBox.ThisDateField"); }},
        {"moveTo", [&] { form().moveTo(object("Page.UserInfoBox.WorkDayNumField")); }},
    };
    for (const auto& attempt : attempts) {
        const int before = beeps();
        attempt.move();
        EXPECT_EQ(beeps() - before, 1) << attempt.how;
        EXPECT_EQ(QApplication::focusWidget(), dateEdit()) << attempt.how;
        EXPECT_EQ(window.statusText(), "Must enter date.") << attempt.how;
        window.message("");
    }
    // A click on Calculate is refused too: the button is not pushed.
    click("Page.CalcButton");
    EXPECT_EQ(QApplication::focusWidget(), dateEdit());
    EXPECT_EQ(window.statusText(), "Must enter date.");
    EXPECT_TRUE(value("Page.CalcDateBox.ThisWorkDayField")->text().isEmpty());
    EXPECT_EQ(window.mouseShape(), host::MouseShape::Arrow);

    // Done is never refused: Shift+Tab, which leads back to it, may leave the blank date, and
    // a click on it closes the form.
    QTest::keyClick(dateEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), object("Page.DoneButton"));
    dateEdit()->setFocus();
    click("Page.DoneButton");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "");
}

// The gate keeps the focus in a blank date field; it must never keep the keyboard away from it.
// After the Forms menu was opened and closed with the mouse and Escape, the menu bar holds the
// keyboard: a click back into the date field gives the field the keyboard and typing shows, and
// a click elsewhere is refused but also hands the keyboard back to the date field.
TEST_F(CalculationFormTest, AfterTheMenuTheBlankDateFieldTakesTypingAgain) {
    const std::vector<std::pair<const char*, const char*>> clicks{
        {"Page.UserInfoBox.DateField", "click back into the date"},
        {"Page.UserInfoBox.WorkDayNumField", "click into the number"},
    };
    for (const auto& [path, how] : clicks) {
        SCOPED_TRACE(how);
        dateEdit()->clear();
        clickFormsMenuThenEscape();
        click(path);
        typeKeys("5/8/1995");
        EXPECT_EQ(dateEdit()->text(), "5/8/1995");
        EXPECT_EQ(QApplication::focusWidget(), dateEdit());
    }
    // Closing the menu gives the keyboard back to the form: Tab goes on from the date at once.
    clickFormsMenuThenEscape();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), numberEdit());

    // With a date in the field, the same steps leave the keyboard with the field as well.
    clickFormsMenuThenEscape();
    click("Page.UserInfoBox.DateField");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(dateEdit()->text(), "5/8/199");
}

TEST_F(CalculationFormTest, ClosingIsNeverRefused) {
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(beeps(), 0);
}

TEST_F(CalculationFormTest, TabRunsFromTheDateToTheNumberAndSkipsTheResults) {
    QTest::keyClicks(dateEdit(), "5/8/1995");
    QTest::keyClick(dateEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), numberEdit());
    std::vector<QWidget*> stops;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> expected{value("Page.CalcWorkDayNumBox.ThisDateField"),
                                         object("Page.CalcButton"), object("Page.DoneButton"),
                                         dateEdit(), numberEdit()};
    EXPECT_EQ(stops, expected);
    EXPECT_EQ(beeps(), 0);
}

TEST_F(CalculationFormTest, AFieldHoldingOnlyTheBeginningOfAnEntryKeepsTheFocus) {
    QTest::keyClicks(dateEdit(), "5/8/19");
    QTest::keyClick(dateEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dateEdit());
    EXPECT_EQ(window.statusText(), QString::fromStdString(entry::incompleteDateMessage()));
    EXPECT_EQ(beeps(), 1);
    QTest::keyClicks(dateEdit(), "95");
    QTest::keyClick(dateEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), numberEdit());
}

// Half a date is never calculated with. Whichever way the user asks for the calculation, the
// answer is the one that leaving the field gives: a beep, the incomplete-entry message, and the
// focus in the date; no box, no run. Only a whole date that names no day gets the box that
// says so (the calculation's tests).
TEST_F(CalculationFormTest, HalfADateGetsTheIncompleteMessageByEveryRoad) {
    // Done takes the focus from half a date; from Done the keyboard reaches Calculate.
    auto toCalculateThroughDone = [&] {
        QTest::keyClick(dateEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), object("Page.CalcButton"));
    };
    const std::vector<std::pair<const char*, std::function<void()>>> roads{
        {"Alt+C", [&] { alt(Qt::Key_C); }},
        {"Enter in the date", [&] { QTest::keyClick(dateEdit(), Qt::Key_Return); }},
        {"click on Calculate", [&] { click("Page.CalcButton"); }},
        {"Space on Calculate",
         [&] {
             toCalculateThroughDone();
             QTest::keyClick(object("Page.CalcButton"), Qt::Key_Space);
         }},
        {"Enter on Calculate",
         [&] {
             toCalculateThroughDone();
             QTest::keyClick(object("Page.CalcButton"), Qt::Key_Return);
         }},
    };
    for (const auto& [how, road] : roads) {
        SCOPED_TRACE(how);
        dateEdit()->setFocus();
        dateEdit()->clear();
        QTest::keyClicks(dateEdit(), "5/8/19");
        window.message("");
        const int beepsBefore = beeps();
        road();
        EXPECT_EQ(beeps() - beepsBefore, 1);
        EXPECT_EQ(window.statusText(), QString::fromStdString(entry::incompleteDateMessage()));
        EXPECT_EQ(QApplication::focusWidget(), dateEdit());
        EXPECT_EQ(dateEdit()->text(), "5/8/19");
    }
    EXPECT_TRUE(shownBoxes().empty());
}

// Enter in an input field calculates as Alt+C does; Enter on a focused button pushes it, as Space
// does. Enter elsewhere does nothing.
TEST_F(CalculationFormTest, EnterCalculatesInAnInputFieldAndPushesAFocusedButton) {
    QLineEdit* result = value("Page.CalcWorkDayNumBox.ThisDateField");
    QTest::keyClicks(dateEdit(), "5/8/1995");
    const std::vector<std::pair<const char*, QWidget*>> calculating{
        {"the date", dateEdit()},
        {"the number", numberEdit()},
        {"Calculate", object("Page.CalcButton")},
    };
    for (const auto& [where, widget] : calculating) {
        SCOPED_TRACE(where);
        window.message("");
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_EQ(result->text(), "6");
        EXPECT_EQ(window.statusText(), "Calculating.  Please wait ...");
        QTest::keyClick(widget, Qt::Key_C, Qt::AltModifier);  // empties nothing: the same figures
    }
    // In the result field Enter is only a key.
    window.message("");
    result->setFocus();
    QTest::keyClick(result, Qt::Key_Enter);
    EXPECT_EQ(window.statusText(), "");
    // On Done it closes the form.
    object("Page.DoneButton")->setFocus();
    QTest::keyClick(object("Page.DoneButton"), Qt::Key_Enter);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(beeps(), 0);
}

// A paste is taken whole or refused whole: a date pasted with spaces or a line break around it,
// without its slashes or in ISO form is entered; one that typing would change or cut down is
// refused with a beep and the form a date must have, and the entry stays as it was.
TEST_F(CalculationFormTest, APastedDateIsTakenWholeOrRefusedWhole) {
    const QString refused = QString::fromStdString(entry::datePasteRefusedMessage());
    const std::vector<std::tuple<const char*, const char*, bool>> cases{
        {" 5/8/1995 ", "5/8/1995", false}, {"12311995\n", "12/31/1995", false},
        {"5/8/1995x", "12/31/1995", true}, {"31/12/1995", "12/31/1995", true},
        {"1995-07-03", "7/3/1995", false}, {"5/32/1995", "7/3/1995", true},
        {"hello", "7/3/1995", true},
    };
    for (const auto& [pasted, shown, beeped] : cases) {
        SCOPED_TRACE(pasted);
        window.message("");
        const int beepsBefore = beeps();
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        QTest::keyClick(dateEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dateEdit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(dateEdit()->text(), shown);
        EXPECT_EQ(beeps() - beepsBefore, beeped ? 1 : 0);
        EXPECT_EQ(window.statusText(), beeped ? refused : QString());
    }
    // A work-day number that typing would cut down is refused too.
    QApplication::clipboard()->setText(QStringLiteral("24"));
    QTest::keyClick(numberEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(numberEdit()->text(), QString());
    EXPECT_EQ(window.statusText(),
              QString::fromStdString(entry::workDayNumberPasteRefusedMessage()));
}

// Typed day first, a date comes out as another one, and the status line says at once how dates
// are written.
TEST_F(CalculationFormTest, ADateTypedDayFirstIsPointedOut) {
    const int beepsBefore = beeps();
    QTest::keyClicks(dateEdit(), "25/12/1995");
    EXPECT_EQ(dateEdit()->text(), QStringLiteral("2/5/1995"));
    EXPECT_EQ(window.statusText(), QString::fromStdString(entry::dateOrderMessage()));
    EXPECT_GT(beeps(), beepsBefore);
}

// The focus shows clearly on the teal inputs, on the navy result field that takes the focus,
// and on both buttons.
TEST_F(CalculationFormTest, TheFocusIsPlainToSeeWhereverItIs) {
    QTest::keyClicks(dateEdit(), "5/8/1995");
    for (const char* path :
         {"Page.UserInfoBox.WorkDayNumField", "Page.CalcWorkDayNumBox.ThisDateField",
          "Page.CalcButton", "Page.DoneButton"}) {
        SCOPED_TRACE(path);
        expectFocusShows(path);
    }
    dateEdit()->clear();
    expectFocusShows("Page.UserInfoBox.DateField");
}

TEST_F(CalculationFormTest, ThisDateFieldTakesTheFocusButNotTyping) {
    QTest::keyClicks(dateEdit(), "5/8/1995");
    click("Page.CalcWorkDayNumBox.ThisDateField");
    QLineEdit* result = value("Page.CalcWorkDayNumBox.ThisDateField");
    EXPECT_EQ(QApplication::focusWidget(), result);
    QTest::keyClicks(result, "12");
    EXPECT_TRUE(result->text().isEmpty());
}

TEST_F(CalculationFormTest, HoverShowsEachBubbleInFrontAndHidesIt) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Page.UserInfoBox.DateField", "Page.DateFieldBubbleInfo"},
        {"Page.UserInfoBox.WorkDayNumField", "Page.WorkDayFieldBubbleInfo"},
        {"Page.CalcWorkDayNumBox.ThisDateField", "Page.ThisWorkDayBubbleInfo"},
    };
    QWidget* page = object("Page");
    for (const auto& [field, bubble] : cases) {
        enter(object(field));
        EXPECT_TRUE(object(bubble)->isVisible()) << field;
        EXPECT_EQ(page->children().last(), object(bubble)) << "in front: " << field;
        for (const auto& [otherField, otherBubble] : cases) {
            EXPECT_EQ(object(otherBubble)->isVisible(), otherBubble == bubble) << otherBubble;
        }
        leave(object(field));
        EXPECT_FALSE(object(bubble)->isVisible()) << field;
        EXPECT_EQ(page->children().first(), object(bubble)) << "at the back: " << field;
    }
    enter(object("Page.CalcButton"));
    EXPECT_EQ(window.statusText(), "Calculate and display the Work-Day number of the given date.");
    leave(object("Page.CalcButton"));
    EXPECT_EQ(window.statusText(), "");
}

TEST_F(CalculationFormTest, BubblesNeverTakeThePointerFromTheirField) {
    for (const char* bubble : {"Page.DateFieldBubbleInfo", "Page.WorkDayFieldBubbleInfo",
                               "Page.ThisWorkDayBubbleInfo"}) {
        EXPECT_TRUE(object(bubble)->testAttribute(Qt::WA_TransparentForMouseEvents)) << bubble;
    }
}

TEST_F(CalculationFormTest, AltCRunsTheCalculationFromAnyField) {
    QTest::keyClicks(dateEdit(), "5/8/1995");
    for (QWidget* from : std::vector<QWidget*>{
             dateEdit(), numberEdit(), value("Page.CalcWorkDayNumBox.ThisDateField"),
             object("Page.CalcButton"), object("Page.DoneButton")}) {
        from->setFocus();
        value("Page.CalcWorkDayNumBox.ThisDateField")->setReadOnly(false);
        value("Page.CalcWorkDayNumBox.ThisDateField")->setText("stale");
        value("Page.CalcWorkDayNumBox.ThisDateField")->setReadOnly(true);
        window.message("");
        QTest::keyClick(from, Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(window.statusText(), "Calculating.  Please wait ...");
        EXPECT_EQ(value("Page.CalcWorkDayNumBox.ThisDateField")->text(), "6");
        EXPECT_TRUE(value("Page.CalcWorkDayNumBox.ThisDateField")->isReadOnly());
        EXPECT_EQ(window.mouseShape(), host::MouseShape::Arrow);
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(CalculationFormTest, AltDClosesFromAnyFieldAndOtherAltKeysAreLeftAlone) {
    QTest::keyClick(dateEdit(), Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(dateEdit(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.statusText(), "");
    QTest::keyClick(dateEdit(), Qt::Key_C);  // no Alt: just a refused keystroke
    EXPECT_EQ(window.statusText(), "");
    // Alt+D closes even while the date is blank.
    QTest::keyClick(dateEdit(), Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "");

    for (const char* path : {"Page.UserInfoBox.WorkDayNumField", "Page.CalcButton",
                             "Page.CalcWorkDayNumBox.ThisDateField"}) {
        window.openForm();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClicks(dateEdit(), "5/8/1995");
        QWidget* target = host::kindOf(object(path)) == Kind::Field ? value(path) : object(path);
        ASSERT_TRUE(form().moveTo(object(path))) << path;
        QTest::keyClick(target, Qt::Key_D, Qt::AltModifier);
        EXPECT_FALSE(window.isVisible()) << path;
    }
}

// What the form shows of a calculation, all of it: the eight figures and the notes.
struct Figures {
    std::vector<QString> fields;
    bool notesShown;
    QString notes;
};

// Figures and notes belong to the entries they were calculated from. Whatever the user does next,
// a run that ends early or an entry that changes leaves nothing of them beside the entries.
TEST_F(CalculationFormTest, NoFigureOrNoteOfAnEarlierCalculationStaysBesideOtherEntries) {
    const auto figures = [this] {
        Figures shown{{}, object("Page.NotesBox")->isVisible(), text("Page.NotesBox.MessageBox")};
        for (const char* path : kResultFields) {
            shown.fields.push_back(value((std::string("Page.") + path).c_str())->text());
        }
        return shown;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> nextSteps{
        {"a half-typed date and Alt+C",
         [this] {
             dateEdit()->selectAll();
             QTest::keyClicks(dateEdit(), "5/9");
             alt(Qt::Key_C);
         }},
        {"a blank date and Alt+C",
         [this] {
             dateEdit()->clear();
             alt(Qt::Key_C);
         }},
        {"a date that names no day and Alt+C",
         [this] {
             dateEdit()->selectAll();
             QTest::keyClicks(dateEdit(), "2/30/1995");
             alt(Qt::Key_C);
         }},
        {"the date edited", [this] { QTest::keyClick(dateEdit(), Qt::Key_Backspace); }},
        {"the number edited", [this] { QTest::keyClick(numberEdit(), Qt::Key_Backspace); }},
    };
    for (const auto& [step, doStep] : nextSteps) {
        SCOPED_TRACE(step);
        dateEdit()->setText(QStringLiteral("5/8/1995"));
        numberEdit()->setText(QStringLiteral("23"));
        ASSERT_TRUE(form().moveTo(object("Page.UserInfoBox.DateField")));
        alt(Qt::Key_C);
        ASSERT_TRUE(figures().notesShown);
        ASSERT_EQ(figures().fields[0], QStringLiteral("User Error!"));
        doStep();
        const Figures after = figures();
        EXPECT_EQ(after.fields, std::vector<QString>(kResultFields.size()));
        EXPECT_FALSE(after.notesShown);
        EXPECT_EQ(after.notes, QString());
        EXPECT_TRUE(value("Page.CalcWorkDayNumBox.ThisDateField")->isReadOnly());
        EXPECT_FALSE(window.updatesDelayed());
    }
}

// "Must enter date." asks for a date; it goes as soon as the user types one.
TEST_F(CalculationFormTest, ThePromptForADateGoesOnceOneIsTyped) {
    QTest::keyClick(dateEdit(), Qt::Key_Tab);
    ASSERT_EQ(window.statusText(), QString::fromUtf8(entry::kMustEnterDate));
    QTest::keyClicks(dateEdit(), "5");
    EXPECT_EQ(window.statusText(), QString());
    // What the typing itself says stays.
    dateEdit()->clear();
    QTest::keyClick(dateEdit(), Qt::Key_Tab);
    QTest::keyClicks(dateEdit(), "3");
    QTest::keyClicks(dateEdit(), "1");
    EXPECT_EQ(window.statusText(), QString::fromStdString(entry::dateOrderMessage()));
}

// The figures came from the table of the folder the program worked in: in another folder they go,
// and the entries stay for a calculation there.
TEST_F(CalculationFormTest, AnotherWorkingFolderTakesTheFiguresAwayAndKeepsTheEntries) {
    QTest::keyClicks(dateEdit(), "5/8/1995");
    alt(Qt::Key_C);
    ASSERT_EQ(value("Page.CalcWorkDayNumBox.ThisDateField")->text(), QStringLiteral("6"));
    window.followWorkingFolder();
    EXPECT_EQ(&window.form(), &form());
    EXPECT_EQ(value("Page.CalcWorkDayNumBox.ThisDateField")->text(), QString());
    EXPECT_FALSE(object("Page.NotesBox")->isVisible());
    EXPECT_EQ(dateEdit()->text(), QStringLiteral("5/8/1995"));
}

}  // namespace
}  // namespace trellium::testing
