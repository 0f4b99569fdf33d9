// The weekend on the Days-Off form: the boxes of its seven days show the table's weekend as read,
// a tick is one step of Undo and Redo that the calendar follows at once, Save writes it with the
// rows, a weekend of all seven days or of none is refused, and New from Rules... with rules that
// name their own weekend says so before OK and sets it in the same step.
#include <QCheckBox>
#include <QLabel>
#include <fstream>

#include "forms/days_off/rules_dialog.h"
#include "tests/forms/days_off/days_off_form_fixture.h"
#include "trellium/days_off/table/writer.h"

namespace trellium::testing {
namespace {

using forms::RulesDialog;

// Monday to Sunday, as the boxes stand.
constexpr const char* kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
constexpr std::size_t kFriday = 4;
constexpr std::size_t kSaturday = 5;
constexpr std::size_t kSunday = 6;

Weekend weekendOf(const char* text) {
    std::string why;
    return Weekend::fromText(text, why).value_or(Weekend{});
}

class WeekendTest : public DaysOffFormTest {
  protected:
    void openOn(const char* weekend) {
        dir.writeTable(kExampleRows);
        ASSERT_TRUE(days_off::replaceWeekend(dir.tablePath(), weekendOf(weekend)).ok());
        openForm();
        form().showMonth({7, 1995});
    }
    QCheckBox* day(std::size_t i) { return form().weekendDays()[i]; }
    // The days ticked, by name, apart by blanks: "Saturday Sunday".
    std::string ticked() {
        std::string names;
        for (std::size_t i = 0; i < 7; ++i) {
            if (day(i)->isChecked()) {
                names += (names.empty() ? "" : " ") + std::string(kDays[i]);
            }
        }
        return names;
    }
    // Ticks or unticks a day as the user does: a click on its box.
    void clickDay(std::size_t i) { QTest::mouseClick(day(i), Qt::LeftButton); }
    // What the calendar says of a day of July 1995, as a screen reader hears it.
    QString calendarOf(const char* date) { return form().calendar()->accessibleTextOf(D(date)); }
    QString monthSummary() {
        return static_cast<QLabel*>(object("Page.CalendarBox.MonthSummary"))->text();
    }
};

// The boxes show the table's weekend as read, whatever it is.
TEST_F(WeekendTest, TheBoxesShowTheTablesWeekendAsRead) {
    for (const char* weekend : {"Saturday Sunday", "Friday Saturday", "Sunday", "Friday"}) {
        SCOPED_TRACE(weekend);
        openOn(weekend);
        EXPECT_EQ(ticked(), weekend);
        EXPECT_FALSE(form().document().hasUnsavedEdits());
    }
}

// A tick makes the weekend another at once: the calendar draws and counts under it (7/7/1995 is
// a Friday, 7/9/1995 a Sunday), the status line says so, the title carries the star. Each tick
// is one step: Undo takes them back one by one, boxes and calendar with them, and Redo again.
TEST_F(WeekendTest, ATickIsOneStepThatTheCalendarFollowsAtOnce) {
    openOn("Saturday Sunday");
    ASSERT_EQ(calendarOf("7/7/1995"), QStringLiteral("Friday 7/7/1995, work day 4"));
    ASSERT_EQ(monthSummary(), QStringLiteral("20 work days in July 1995"));

    clickDay(kFriday);

    EXPECT_EQ(ticked(), "Friday Saturday Sunday");
    EXPECT_EQ(form().document().weekend(), weekendOf("Friday Saturday Sunday"));
    EXPECT_EQ(calendarOf("7/7/1995"), QStringLiteral("Friday 7/7/1995, weekend"));
    EXPECT_EQ(monthSummary(), QStringLiteral("16 work days in July 1995"));
    EXPECT_TRUE(window.statusText().startsWith(QStringLiteral(
        "The weekend is Friday Saturday Sunday now; Undo takes it back. 2 rows, 0 marked, 1 "
        "unsaved change")))
        << window.statusText().toStdString();
    EXPECT_TRUE(window.isWindowModified());

    clickDay(kSunday);
    EXPECT_EQ(ticked(), "Friday Saturday");
    EXPECT_EQ(calendarOf("7/9/1995"), QStringLiteral("Sunday 7/9/1995, work day 5"));
    EXPECT_EQ(form().document().unsavedSteps(), 2);

    click("Page.UndoButton");
    EXPECT_EQ(ticked(), "Friday Saturday Sunday");
    EXPECT_EQ(calendarOf("7/9/1995"), QStringLiteral("Sunday 7/9/1995, weekend"));
    QTest::keyClick(form().rowsList(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ticked(), "Saturday Sunday");
    EXPECT_EQ(calendarOf("7/7/1995"), QStringLiteral("Friday 7/7/1995, work day 4"));
    EXPECT_FALSE(form().document().hasUnsavedEdits());
    EXPECT_FALSE(window.isWindowModified());
    click("Page.RedoButton");
    EXPECT_EQ(ticked(), "Friday Saturday Sunday");
    EXPECT_EQ(beeps(), 0);
    EXPECT_TRUE(shownBoxes().empty());
}

// A row on a day that becomes a weekend day is marked so at once, and the choice of rows in the
// list stays as it was.
TEST_F(WeekendTest, TheRowsMarksFollowAndTheChoiceStays) {
    openOn("Saturday Sunday");
    chooseRow(1);
    ASSERT_EQ(dateEdit()->text(), QStringLiteral("7/4/1995"));
    const auto mark = [this] {
        return form().document().rows().index(1, forms::DaysOffRows::kMarkColumn).data().toString();
    };
    ASSERT_EQ(mark(), QString());

    clickDay(1);  // Tuesday

    EXPECT_NE(mark(), QString()) << "7/4/1995 is a Tuesday, a weekend day now";
    EXPECT_TRUE(form().rowsList()->selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_EQ(dateEdit()->text(), QStringLiteral("7/4/1995"));
}

// None, or all seven: refused with a beep and the reason, the box as it was and nothing to undo.
TEST_F(WeekendTest, AWeekendOfNoneOrOfAllSevenIsRefused) {
    openOn("Sunday");
    clickDay(kSunday);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(window.statusText(),
              QStringLiteral("The weekend stays Sunday: a weekend is one to six days of the "
                             "week, and none is named."));
    EXPECT_EQ(ticked(), "Sunday");
    EXPECT_FALSE(form().document().hasUnsavedEdits());

    for (std::size_t i = 0; i < 5; ++i) {
        clickDay(i);
    }
    ASSERT_EQ(ticked(), "Monday Tuesday Wednesday Thursday Friday Sunday");
    ASSERT_EQ(beeps(), 1);
    clickDay(kSaturday);
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(window.statusText(),
              QStringLiteral("The weekend stays Monday Tuesday Wednesday Thursday Friday Sunday: "
                             "a weekend of all seven days leaves no work day."));
    EXPECT_FALSE(day(kSaturday)->isChecked());
    EXPECT_EQ(form().document().weekend(),
              weekendOf("Monday Tuesday Wednesday Thursday Friday Sunday"));
    EXPECT_EQ(form().document().unsavedSteps(), 5);
}

// Save writes the weekend with the rows, in one write; the table reads back both.
TEST_F(WeekendTest, SaveWritesTheWeekendWithTheRows) {
    openOn("Saturday Sunday");
    clickDay(kFriday);
    clickDay(kSunday);
    enter("7/10/1995", "Inventory");
    click("Page.EntryBox.AddButton");

    alt(Qt::Key_S);

    EXPECT_FALSE(form().document().hasUnsavedEdits());
    EXPECT_EQ(storedWeekendOf(dir.tablePath()), weekendOf("Friday Saturday"));
    EXPECT_EQ(storedRows().size(), 3U);
    EXPECT_TRUE(shownBoxes().empty());
}

// A weekend set by another program since the form read the table is not written over unasked:
// the box names it among what writing over would undo.
TEST_F(WeekendTest, AWeekendSetElsewhereIsNamedInTheConflictBox) {
    openOn("Saturday Sunday");
    clickDay(kFriday);
    ASSERT_TRUE(days_off::replaceWeekend(dir.tablePath(), weekendOf("Sunday")).ok());
    alerts.answerWith(QStringLiteral("&Keep Edits"));

    alt(Qt::Key_S);

    ASSERT_EQ(alerts.asked().size(), 1U);
    const QString text = alerts.asked()[0].text;
    EXPECT_TRUE(text.contains(
        QStringLiteral("the weekend Sunday    (set there: it would be Friday Saturday Sunday)")))
        << text.toStdString();
    EXPECT_EQ(storedWeekendOf(dir.tablePath()), weekendOf("Sunday"));
    EXPECT_TRUE(form().document().hasUnsavedEdits());
}

// Alt+K reaches the first day of the weekend; Space there unticks it, as a click does; every box
// is named for a screen reader after its day and described.
TEST_F(WeekendTest, TheKeysReachTheWeekendAndEveryDayIsNamed) {
    openOn("Friday Saturday");
    alt(Qt::Key_K);
    ASSERT_EQ(QApplication::focusWidget(), day(kFriday));
    QTest::keyClick(day(kFriday), Qt::Key_Space);
    EXPECT_EQ(ticked(), "Saturday");
    QTest::keyClick(day(kFriday), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), day(kSaturday));
    const auto* label = static_cast<QLabel*>(object("Page.WeekendBox.Label"));
    EXPECT_TRUE(label->text().contains(QStringLiteral("<u>k</u>"))) << label->text().toStdString();
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(day(i)->accessibleName(), QString::fromUtf8(kDays[i]) + " of the weekend");
        EXPECT_TRUE(day(i)->accessibleDescription().contains(QString::fromUtf8(kDays[i])));
    }
}

// The day that has the keyboard focus shows it plainly: a black frame around it, which the day
// without the focus does not have.
TEST_F(WeekendTest, TheFocusOnADayIsPlainToSee) {
    openOn("Saturday Sunday");
    for (std::size_t i : {kFriday, kSunday}) {
        SCOPED_TRACE(kDays[i]);
        ASSERT_TRUE(form().moveTo(day(i)));
        const QImage focused = day(i)->grab().toImage();
        form().moveTo(form().rowsList());
        const QImage unfocused = day(i)->grab().toImage();
        EXPECT_GE(pixelsNear(focused, Qt::black, 16) - pixelsNear(unfocused, Qt::black, 16),
                  2 * (day(i)->width() + day(i)->height()));
    }
}

// A table that could not be read is never changed: a tick is refused as every edit is.
TEST_F(WeekendTest, AnUnreadableTableTakesNoTick) {
    dir.writeBytes("this is no SQLite file");
    openForm();
    const int before = beeps();
    clickDay(kFriday);
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(ticked(), "Saturday Sunday");
    EXPECT_FALSE(form().document().hasUnsavedEdits());
}

class RulesWeekendTest : public DaysOffFormTest {
  protected:
    void writeRules(const std::string& text) {
        std::filesystem::create_directories(dir.path() / "rules");
        std::ofstream(dir.path() / "rules" / "gulf.rules", std::ios::binary) << text;
        form().setRulesFolder(dir.path() / "rules");
    }
};

// Rules that name a weekend other than the table's say so before OK, and count their days under
// it; OK sets it with the days off, one step that Undo takes back whole.
TEST_F(RulesWeekendTest, RulesThatNameAnotherWeekendSayItAndOkSetsIt) {
    openFormOn(kExampleRows);
    writeRules("weekend: Friday Saturday\nDecember 1: National Day\n");
    QString said;
    whenShown<RulesDialog>([&said](RulesDialog& dialog) {
        dialog.fromYear()->setValue(1995);
        dialog.toYear()->setValue(1996);
        said = dialog.countText()->text();
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        QTest::keyClick(dialog.okButton(), Qt::Key_Space);
    });
    alt(Qt::Key_W);

    // 12/1/1995 is a Friday, of the rules' weekend: only 12/1/1996, a Sunday, is off.
    EXPECT_EQ(said, QStringLiteral("gulf, 1995 to 1996 gives 1 day off, all to add. The rules name "
                                   "a weekend of Friday Saturday: OK makes it the table's (it is "
                                   "Saturday Sunday now)."));
    EXPECT_EQ(form().document().weekend(), weekendOf("Friday Saturday"));
    EXPECT_EQ(shownRows().size(), 3U);
    EXPECT_EQ(form().weekendDays()[kFriday]->isChecked(), true);
    EXPECT_EQ(form().weekendDays()[kSunday]->isChecked(), false);
    EXPECT_TRUE(window.statusText().startsWith(
        QStringLiteral("1 row added from gulf, 1995 to 1996, and the weekend is Friday Saturday "
                       "now. ")))
        << window.statusText().toStdString();
    EXPECT_EQ(form().document().unsavedSteps(), 1);
    backToForm();

    alt(Qt::Key_U);
    EXPECT_EQ(form().document().weekend(), Weekend{});
    EXPECT_EQ(shownRows().size(), 2U);
    EXPECT_TRUE(form().weekendDays()[kSunday]->isChecked());
    EXPECT_FALSE(form().document().hasUnsavedEdits());
}

// Rules that name the table's own weekend, or none, say nothing of it and leave it.
TEST_F(RulesWeekendTest, RulesOfTheTablesWeekendLeaveIt) {
    openFormOn(kExampleRows);
    for (const char* rules :
         {"weekend: Saturday Sunday\nDecember 1: National Day\n", "December 1: National Day\n"}) {
        SCOPED_TRACE(rules);
        writeRules(rules);
        QString said;
        whenShown<RulesDialog>([&said](RulesDialog& dialog) {
            dialog.fromYear()->setValue(1995);
            dialog.toYear()->setValue(1995);
            said = dialog.countText()->text();
            dialog.reject();
        });
        alt(Qt::Key_W);
        EXPECT_EQ(said, QStringLiteral("gulf, 1995 gives 1 day off, all to add."));
        EXPECT_EQ(form().document().weekend(), Weekend{});
        backToForm();
    }
}

// With every day of the rules listed already, their weekend is still theirs to set: OK stays
// open for it alone.
TEST_F(RulesWeekendTest, AWeekendAloneIsStillSomethingToAdd) {
    openFormOn({{"1995-12-01", "National Day"}});
    writeRules("weekend: Sunday\nDecember 1: National Day\n");
    whenShown<RulesDialog>([](RulesDialog& dialog) {
        dialog.fromYear()->setValue(1995);
        dialog.toYear()->setValue(1995);
        EXPECT_EQ(dialog.countText()->text(),
                  QStringLiteral("gulf, 1995 gives 1 day off, every one listed already. The "
                                 "rules name a weekend of Sunday: OK makes it the table's (it is "
                                 "Saturday Sunday now)."));
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        QTest::keyClick(dialog.okButton(), Qt::Key_Space);
    });
    alt(Qt::Key_W);
    EXPECT_EQ(form().document().weekend(), weekendOf("Sunday"));
    EXPECT_EQ(shownRows().size(), 1U);
}

}  // namespace
}  // namespace trellium::testing
