// Editing the rows through the form as the user does: adding, changing and deleting rows, each
// one step of Undo and Redo; what the entry of a row refuses; the status line; the keyboard.
#include <QBrush>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

#include "tests/forms/days_off/days_off_form_fixture.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/common/picture_validator.h"
#include "trellium/forms/days_off/days_off_colours.h"

namespace trellium::testing {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

const Rows kExampleShown{{"5/29/1995", "Memorial Day"}, {"7/4/1995", "Independence Day"}};

class DaysOffEditingTest : public DaysOffFormTest {
  protected:
    void SetUp() override { openFormOn(kExampleRows); }
};

// A new row goes to its place in date order, whatever order the rows were added in.
TEST_F(DaysOffEditingTest, AddPutsTheRowInDateOrder) {
    enter("6/5/1995", "Company picnic");
    click("Page.EntryBox.AddButton");
    enter("1/2/1995", "New Year's Day observed");
    alt(Qt::Key_A);

    EXPECT_EQ(shownRows(), (Rows{{"1/2/1995", "New Year's Day observed"},
                                 kExampleShown[0],
                                 {"6/5/1995", "Company picnic"},
                                 kExampleShown[1]}));
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(
        form().document().rows().index(0, forms::DaysOffRows::kWeekdayColumn).data().toString(),
        QStringLiteral("Mon"));
}

// Each change is one step: Undo walks back through the states the rows went through, and Redo
// forward again, by the buttons and by Ctrl+Z and Ctrl+Shift+Z.
TEST_F(DaysOffEditingTest, EveryChangeIsOneStepOfUndoAndRedo) {
    std::vector<Rows> states{shownRows()};

    enter("6/5/1995", "Company picnic");
    click("Page.EntryBox.AddButton");
    states.push_back(shownRows());

    chooseRow(0);
    ASSERT_EQ(dateEdit()->text(), QStringLiteral("5/29/1995"));
    ASSERT_EQ(descriptionEdit()->text(), QStringLiteral("Memorial Day"));
    enter("5/29/1995", "Memorial Day (office closed)");
    alt(Qt::Key_C);
    states.push_back(shownRows());

    chooseRow(2);
    QTest::keyClick(form().rowsList(), Qt::Key_Delete);
    states.push_back(shownRows());

    ASSERT_EQ(states[1].size(), 3u);
    ASSERT_EQ(states[2][0].second, "Memorial Day (office closed)");
    ASSERT_EQ(states[3], (Rows{{"5/29/1995", "Memorial Day (office closed)"},
                               {"6/5/1995", "Company picnic"}}));

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        if (i % 2 == 0) {
            click("Page.UndoButton");
        } else {
            QTest::keyClick(form().rowsList(), Qt::Key_Z, Qt::ControlModifier);
        }
        EXPECT_EQ(shownRows(), states[i - 1]) << "undoing step " << i;
    }
    EXPECT_FALSE(form().document().hasUnsavedEdits());
    for (std::size_t i = 1; i < states.size(); ++i) {
        if (i % 2 == 0) {
            click("Page.RedoButton");
        } else {
            QTest::keyClick(form().rowsList(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        EXPECT_EQ(shownRows(), states[i]) << "redoing step " << i;
    }
    EXPECT_TRUE(shownBoxes().empty());
}

// Several rows chosen go in one Delete, and come back in one Undo.
TEST_F(DaysOffEditingTest, DeletesTheChosenRowsTogether) {
    QTableView* list = form().rowsList();
    list->selectAll();
    alt(Qt::Key_L);
    EXPECT_TRUE(shownRows().empty());
    alt(Qt::Key_U);
    EXPECT_EQ(shownRows(), kExampleShown);
}

// Changing a row to a later date moves it there, and Undo puts it back at its place.
TEST_F(DaysOffEditingTest, ChangingTheDateMovesTheRow) {
    chooseRow(0);
    enter("12/25/1995", "Christmas Day");
    click("Page.EntryBox.ChangeButton");
    EXPECT_EQ(shownRows(), (Rows{kExampleShown[1], {"12/25/1995", "Christmas Day"}}));
    click("Page.UndoButton");
    EXPECT_EQ(shownRows(), kExampleShown);
}

struct RefusedEntry {
    const char* name;
    QString date;
    QString description;
    std::optional<QString> message;  // on the status line, with a beep
    std::optional<QString> box;      // in a stop box
    const char* focus;               // where the focus is left
};

std::ostream& operator<<(std::ostream& out, const RefusedEntry& c) {
    return out << c.name;
}

class DaysOffRefusedEntryTest : public DaysOffEditingTest,
                                public ::testing::WithParamInterface<RefusedEntry> {};

// An entry that names no day, or a description that is not plain text on one line, adds nothing;
// the user is told what is wrong and finds the focus in that field.
TEST_P(DaysOffRefusedEntryTest, AddsNothingAndSaysWhy) {
    const RefusedEntry& c = GetParam();
    enter(c.date, QString());
    descriptionEdit()->setText(c.description);  // as a paste would leave it
    click("Page.EntryBox.AddButton");

    EXPECT_EQ(shownRows(), kExampleShown);
    EXPECT_FALSE(form().document().hasUnsavedEdits());
    if (c.message) {
        EXPECT_EQ(window.statusText(), *c.message);
        EXPECT_GE(beeps(), 1);
    }
    if (c.box) {
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_EQ(shownBoxes()[0].text, *c.box);
        EXPECT_EQ(shownBoxes()[0].title, QStringLiteral("Oops..."));
    } else {
        EXPECT_TRUE(shownBoxes().empty());
    }
    EXPECT_EQ(focused(), object(c.focus));
}

const QString kPlainTextMessage = QStringLiteral(
    "A description is plain text on one line: no tab, line break or other control character.");

INSTANTIATE_TEST_SUITE_P(
    Entries, DaysOffRefusedEntryTest,
    ::testing::Values(RefusedEntry{"BlankDate", "", "Picnic", QStringLiteral("Must enter date."),
                                   std::nullopt, "Page.EntryBox.DateField"},
                      RefusedEntry{"HalfADate", "6/5", "Picnic",
                                   QString::fromStdString(entry::incompleteDateMessage()),
                                   std::nullopt, "Page.EntryBox.DateField"},
                      RefusedEntry{"NoSuchDay", "2/30/1995", "Picnic", std::nullopt,
                                   QStringLiteral("2/30/1995 is not a date of the calendar."),
                                   "Page.EntryBox.DateField"},
                      RefusedEntry{"Tab", "6/5/1995", "Company\tpicnic", kPlainTextMessage,
                                   std::nullopt, "Page.EntryBox.DescriptionField"},
                      RefusedEntry{"LineBreak", "6/5/1995", "Company\npicnic", kPlainTextMessage,
                                   std::nullopt, "Page.EntryBox.DescriptionField"},
                      RefusedEntry{"Escape", "6/5/1995", QStringLiteral("Picnic\x1b[31m"),
                                   kPlainTextMessage, std::nullopt,
                                   "Page.EntryBox.DescriptionField"}),
    [](const auto& info) { return std::string(info.param.name); });

// The table takes any year of four digits, the date field only the years of its picture. A row
// beyond them leaves the field empty and says why, with no beep: its date is not cut down to what
// the field takes, and the field takes a date as before.
TEST_F(DaysOffFormTest, ARowBeyondTheYearsOfTheDateFieldLeavesTheFieldEmpty) {
    openFormOn({{"1995-05-29", "Memorial Day"}, {"2150-01-01", "New Year's Day"}});
    chooseRow(0);
    ASSERT_EQ(dateEdit()->text(), QStringLiteral("5/29/1995"));
    chooseRow(1);

    EXPECT_EQ(dateEdit()->text(), QString());
    EXPECT_EQ(descriptionEdit()->text(), QStringLiteral("New Year's Day"));
    EXPECT_EQ(window.statusText(), QStringLiteral("1/1/2150 lies outside the years the form takes "
                                                  "(1900 - 2099), so the date field is left "
                                                  "empty."));
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(form().calendar()->month(), (MonthOfYear{5, 1995}));

    enter("1/1/2099", "New Year's Day");
    alt(Qt::Key_C);
    EXPECT_EQ(shownRows(), (Rows{kExampleShown[0], {"1/1/2099", "New Year's Day"}}));
}

// Change and Delete need a row chosen in the list; without one they change nothing and say so.
TEST_F(DaysOffEditingTest, ChangeAndDeleteWantAChosenRow) {
    enter("6/5/1995", "Company picnic");
    click("Page.EntryBox.ChangeButton");
    EXPECT_EQ(window.statusText(), QStringLiteral("Choose the row to change in the list first."));
    click("Page.EntryBox.DeleteButton");
    EXPECT_EQ(window.statusText(), QStringLiteral("Choose the rows to delete in the list first."));
    EXPECT_EQ(shownRows(), kExampleShown);
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(focused(), form().rowsList());
}

// The status line counts the rows, the marked ones and the changes not saved yet.
TEST_F(DaysOffEditingTest, StatusLineCountsRowsMarksAndUnsavedChanges) {
    EXPECT_EQ(window.statusText(), QStringLiteral("2 rows, 0 marked, no unsaved changes"));
    enter("5/27/1995", "A Saturday");
    alt(Qt::Key_A);
    EXPECT_EQ(window.statusText(), QStringLiteral("3 rows, 1 marked, 1 unsaved change"));
    alt(Qt::Key_U);
    EXPECT_EQ(window.statusText(), QStringLiteral("2 rows, 0 marked, no unsaved changes"));
    alt(Qt::Key_R);
    form().rowsList()->selectAll();
    alt(Qt::Key_L);
    EXPECT_EQ(window.statusText(), QStringLiteral("0 rows, 0 marked, 2 unsaved changes"));
}

// A row that the table as saved does not hold stands out in the list (tinted, with a star beside
// it, and described so to assistive technology), and the window's title shows that something is
// unsaved; a save or an undo back to the table as saved takes both away.
TEST_F(DaysOffEditingTest, UnsavedRowsAndTheTitleShowWhatIsNotSaved) {
    const forms::DaysOffRows& rows = form().document().rows();
    auto unsavedShown = [&rows] {
        std::vector<std::string> shown;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QModelIndex date = rows.index(i, forms::DaysOffRows::kDateColumn);
            const bool tinted = date.data(Qt::BackgroundRole).value<QBrush>().color() ==
                                forms::colours::kUnsavedRowFill;
            const bool starred = rows.headerData(i, Qt::Vertical).toString() == QStringLiteral("*");
            const bool described = !date.data(Qt::AccessibleDescriptionRole).toString().isEmpty();
            EXPECT_EQ(tinted, starred) << i;
            EXPECT_EQ(tinted, described) << i;
            if (tinted) {
                shown.push_back(date.data().toString().toStdString());
            }
        }
        return shown;
    };
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("[*]")));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(unsavedShown(), std::vector<std::string>{});

    enter("6/5/1995", "Company picnic");
    alt(Qt::Key_A);
    chooseRow(0);
    enter("5/29/1995", "Decoration Day");
    alt(Qt::Key_C);
    EXPECT_EQ(unsavedShown(), (std::vector<std::string>{"5/29/1995", "6/5/1995"}));
    EXPECT_TRUE(window.isWindowModified());

    alt(Qt::Key_U);
    EXPECT_EQ(unsavedShown(), std::vector<std::string>{"6/5/1995"});
    alt(Qt::Key_U);
    EXPECT_EQ(unsavedShown(), std::vector<std::string>{});
    EXPECT_FALSE(window.isWindowModified());

    alt(Qt::Key_R);
    EXPECT_TRUE(window.isWindowModified());
    alt(Qt::Key_S);
    EXPECT_EQ(unsavedShown(), std::vector<std::string>{});
    EXPECT_FALSE(window.isWindowModified());
}

struct PastedCase {
    const char* name;
    QString pasted;
    const char* character;  // as the status line names it
};

class DaysOffPasteTest : public DaysOffEditingTest,
                         public ::testing::WithParamInterface<PastedCase> {};

// A pasted description holding a character that the field cannot show and a description may not
// hold is refused whole, with a beep and a line that names the character, so that no row is
// refused later for a character the user cannot see.
TEST_P(DaysOffPasteTest, APasteWithAControlCharacterIsRefusedAndSaysWhy) {
    const PastedCase& c = GetParam();
    enter("12/25/1995", "Christmas");
    QApplication::clipboard()->setText(c.pasted);
    ASSERT_TRUE(form().moveTo(object("Page.EntryBox.DescriptionField")));
    descriptionEdit()->end(false);
    const int before = beeps();

    QTest::keyClick(descriptionEdit(), Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(descriptionEdit()->text(), QStringLiteral("Christmas"));
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(window.statusText(),
              QStringLiteral("A description is plain text on one line: the text pasted holds "
                             "%1, so it was not taken.")
                  .arg(QString::fromUtf8(c.character)));

    // A paste of plain text goes in as it is.
    QApplication::clipboard()->setText(QStringLiteral(" Day"));
    QTest::keyClick(descriptionEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(descriptionEdit()->text(), QStringLiteral("Christmas Day"));
}

INSTANTIATE_TEST_SUITE_P(Characters, DaysOffPasteTest,
                         ::testing::Values(PastedCase{"Tab", QStringLiteral(" \tDay"), "a tab"},
                                           PastedCase{"Escape", QStringLiteral(" \x1b[1mDay"),
                                                      "a control character (U+001B)"},
                                           PastedCase{"NextLine", QStringLiteral(" Day\u0085"),
                                                      "a control character (U+0085)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row whose description holds such a character, as another program wrote it, is shown as it
// is, and the status line says what the field cannot show; typed afresh, the row can change.
TEST_F(DaysOffEditingTest, AChosenRowWithAControlCharacterSaysSo) {
    openFormOn({{"1995-12-25", "Christmas\tDay"}});
    const int before = beeps();
    chooseRow(0);
    EXPECT_EQ(beeps(), before);
    EXPECT_EQ(descriptionEdit()->text(), QStringLiteral("Christmas\tDay"));
    EXPECT_EQ(window.statusText(),
              QStringLiteral("The description holds a tab, which the field cannot show and a "
                             "description may not hold (the list shows it as Christmas\\tDay): "
                             "type the description afresh to change the row."));
    // Typing beside the tab is no paste of one: the field takes it.
    ASSERT_TRUE(form().moveTo(object("Page.EntryBox.DescriptionField")));
    descriptionEdit()->end(false);
    QTest::keyClicks(descriptionEdit(), QStringLiteral("!"));
    EXPECT_EQ(descriptionEdit()->text(), QStringLiteral("Christmas\tDay!"));
    alt(Qt::Key_C);
    EXPECT_EQ(shownRows()[0].second, "Christmas\\tDay");

    enter("12/25/1995", "Christmas Day");
    alt(Qt::Key_C);
    EXPECT_EQ(shownRows()[0].second, "Christmas Day");
}

// In a field, Ctrl+Z first undoes the field's own typing; with none left, it undoes the last
// change of the rows, so a change just made is undone from where the user made it.
TEST_F(DaysOffEditingTest, CtrlZInAFieldUndoesItsTypingThenTheRows) {
    chooseRow(0);
    enter("5/29/1995", "Decoration Day");
    alt(Qt::Key_C);
    ASSERT_EQ(shownRows()[0].second, "Decoration Day");
    ASSERT_TRUE(form().moveTo(object("Page.EntryBox.DescriptionField")));
    QTest::keyClicks(descriptionEdit(), QStringLiteral(" typed"));

    QTest::keyClick(descriptionEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(descriptionEdit()->text(), QStringLiteral("Decoration Day"));
    EXPECT_EQ(shownRows()[0].second, "Decoration Day");

    QTest::keyClick(descriptionEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shownRows(), kExampleShown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownRows()[0].second, "Decoration Day");
}

struct AltKey {
    Qt::Key key;
    const char* focus;  // the object that has the focus afterwards
};

// The Alt key of each field and of the list puts the focus there, from anywhere on the form.
TEST_F(DaysOffEditingTest, AltKeysReachEveryFieldAndTheList) {
    const AltKey keys[] = {{Qt::Key_T, "Page.EntryBox.DateField"},
                           {Qt::Key_E, "Page.EntryBox.DescriptionField"},
                           {Qt::Key_M, "Page.CalendarBox.MonthField"},
                           {Qt::Key_O, nullptr}};
    for (const AltKey& key : keys) {
        alt(key.key);
        EXPECT_EQ(focused(), key.focus != nullptr ? object(key.focus) : form().rowsList())
            << QKeySequence(key.key).toString().toStdString();
    }
}

// Tab visits the list, the entry, every button and the calendar, in that order, and comes round.
TEST_F(DaysOffEditingTest, TabVisitsEveryObjectInOrder) {
    const char* expected[] = {"Page.EntryBox.DateField",
                              "Page.EntryBox.DescriptionField",
                              "Page.EntryBox.AddButton",
                              "Page.EntryBox.ChangeButton",
                              "Page.EntryBox.DeleteButton",
                              "Page.UndoButton",
                              "Page.RedoButton",
                              "Page.ImportButton",
                              "Page.ExportButton",
                              "Page.NewFromRulesButton",
                              "Page.SaveButton",
                              "Page.DoneButton",
                              "Page.CalendarBox.PrevMonthButton",
                              "Page.CalendarBox.NextMonthButton"};
    ASSERT_TRUE(form().moveTo(form().rowsList()));
    for (const char* path : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), object(path)) << path;
        // The days of the weekend, Monday to Sunday, stand between the entry and the buttons.
        if (std::string_view(path) == "Page.EntryBox.DeleteButton") {
            for (QCheckBox* day : form().weekendDays()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), day) << day->text().toStdString();
            }
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), form().calendar());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), object("Page.CalendarBox.MonthField"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), form().rowsList());
}

// The Forms menu lists the form. Opened with the mouse and closed with Escape, it leaves the
// keyboard to the field clicked afterwards, an empty date field included.
TEST_F(DaysOffEditingTest, AfterTheFormsMenuAnEmptyDateTakesTyping) {
    QMenuBar* bar = window.menuBar();
    QStringList entries;
    for (QAction* action : bar->actions().front()->menu()->actions()) {
        entries << action->text();
    }
    EXPECT_TRUE(entries.contains(QStringLiteral("Days-&Off Table")))
        << entries.join(", ").toStdString();
    dateEdit()->clear();
    ASSERT_TRUE(form().moveTo(object("Page.EntryBox.DateField")));

    ASSERT_NO_FATAL_FAILURE(clickFormsMenuThenEscape());
    QTest::mouseClick(dateEdit(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5/8/1995"));

    EXPECT_EQ(dateEdit()->text(), QStringLiteral("5/8/1995"));
    EXPECT_EQ(focused(), object("Page.EntryBox.DateField"));
}

struct Closing {
    const char* name;
    std::optional<QString> answer;  // nullopt: no edits, so no question
    bool closes;
    bool saved;  // the table holds the edit afterwards
};

std::ostream& operator<<(std::ostream& out, const Closing& c) {
    return out << c.name;
}

class DaysOffClosingTest : public DaysOffEditingTest,
                           public ::testing::WithParamInterface<Closing> {};

// A window holding unsaved edits asks before it closes: Save writes them and closes, Discard
// closes without them, Cancel keeps the window and the edits. Without edits it just closes.
TEST_P(DaysOffClosingTest, AsksFirstWhenEditsAreUnsaved) {
    const Closing& c = GetParam();
    if (c.answer) {
        enter("6/5/1995", "Company picnic");
        alt(Qt::Key_A);
        alerts.answerWith(*c.answer);
    }

    alt(Qt::Key_D);

    EXPECT_EQ(alerts.asked().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(alerts.asked()[0].answers,
                  (QStringList{QStringLiteral("&Save"), QStringLiteral("&Discard"),
                               QStringLiteral("&Cancel")}));
    }
    EXPECT_EQ(window.isVisible(), !c.closes);
    EXPECT_EQ(storedRows().size(), c.saved ? 3u : 2u);
    if (!c.closes) {
        EXPECT_TRUE(form().document().hasUnsavedEdits());
        EXPECT_EQ(shownRows().size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DaysOffClosingTest,
    ::testing::Values(Closing{"NoEdits", std::nullopt, true, false},
                      Closing{"Save", QStringLiteral("&Save"), true, true},
                      Closing{"Discard", QStringLiteral("&Discard"), true, false},
                      Closing{"Cancel", QStringLiteral("&Cancel"), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the window from its frame asks the same question, and a failed Save keeps it open.
TEST_F(DaysOffEditingTest, AFailedSaveOnClosingKeepsTheWindowOpen) {
    enter("6/5/1995", "Company picnic");
    alt(Qt::Key_A);
    // Another program writes the table meanwhile, so Save will find it changed.
    dir.execute(R"(INSERT INTO "DAYS-OFF" VALUES ('1995-11-23', 'Thanksgiving Day'))");
    alerts.answerWith(QStringLiteral("&Save"));
    alerts.answerWith(QStringLiteral("&Keep Edits"));

    window.close();

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(form().document().hasUnsavedEdits());
    EXPECT_EQ(alerts.asked().size(), 2u);
}

}  // namespace
}  // namespace trellium::testing
