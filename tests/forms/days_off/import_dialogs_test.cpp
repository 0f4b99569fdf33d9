// The dialogs of the Days-Off form that show what an import would add before anything is added:
// the events of an iCalendar file to tick, with the zone of its times in UTC to choose, and "New
// from Rules...", the days off of holiday rules for the years chosen. Driven as a user drives
// them, with keys and the mouse; OK adds the days as one step, Cancel nothing.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QCompleter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "forms/days_off/calendar_import_dialog.h"
#include "forms/days_off/rules_dialog.h"
#include "tests/forms/days_off/calendar_files.h"
#include "tests/forms/days_off/days_off_form_fixture.h"

namespace trellium::testing {
namespace {

using forms::CalendarEvents;
using forms::CalendarImportDialog;
using forms::RulesDialog;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Long enough for any reading of these tests, also under the sanitizers; no test waits for it
// unless something is wrong.
constexpr int kReadingWait = 120'000;

// A holiday the rows list already, an observance, and a holiday of two days.
const std::string kHolidays = calendar(
    "",
    allDay("1@test", "19950529", "19950530", "Memorial Day") +
        allDay("2@test", "19950214", "19950215", "Valentine's Day", "DESCRIPTION:Observance\r\n") +
        allDay("3@test", "19951123", "19951125", "Thanksgiving"));

// A day that a Berlin calendar wrote in UTC, in a calendar of Berlin.
const std::string kBerlinDay = calendar("X-WR-TIMEZONE:Europe/Berlin\r\n", kBerlinDayInUtc);

// Twenty thousand events, one a day from 1/1/1990 on.
std::string bigCalendar() {
    std::string events;
    std::chrono::sys_days day = std::chrono::year{1990} / std::chrono::January / 1;
    for (int i = 0; i < 20'000; ++i, day += std::chrono::days{1}) {
        const std::string start = Date::fromDays(day).isoText();
        const std::string end = Date::fromDays(day + std::chrono::days{1}).isoText();
        const auto compact = [](std::string iso) {
            std::erase(iso, '-');
            return iso;
        };
        events += allDay(std::to_string(i) + "@test", compact(start), compact(end),
                         "Day " + std::to_string(i));
    }
    return calendar("", events);
}

class ImportDialogsTest : public DaysOffFormTest {
  protected:
    QString write(const char* name, const std::string& text) {
        const std::filesystem::path path = dir.path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return QString::fromStdString(path.string());
    }
    static QByteArray bytesOf(const std::string& text) {
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }
    // Waits until the dialog has read its file.
    static void waitForEvents(CalendarImportDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isReading(); }, kReadingWait));
        QCoreApplication::processEvents();
    }
    // Shows the dialog as the form does, the keyboard in it.
    static void showActive(QDialog& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // What the window under it still had to do comes first.
        QCoreApplication::processEvents();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    static std::vector<bool> ticks(CalendarImportDialog& dialog) {
        std::vector<bool> ticked;
        for (std::size_t i = 0; i < dialog.events().events().size(); ++i) {
            ticked.push_back(dialog.events().isTicked(i));
        }
        return ticked;
    }
    static QString daysShown(CalendarImportDialog& dialog, int event) {
        return dialog.events().index(event, CalendarEvents::kDaysColumn).data().toString();
    }
    // Rules files for "New from Rules...", in the folder the form offers them from.
    void writeRules() {
        write("rules/office.rules",
              "January 1, weekend to nearest weekday: New Year's Day\n"
              "last Monday of May: Memorial Day\n");
        write("rules/company.rules", "December 25: Christmas Day\n");
        form().setRulesFolder(dir.path() / "rules");
    }
};

// Every event is offered, ticked, with its days; Space on an event unticks and ticks it, the
// buttons and the texts tick them all, none, or by what they hold; Enter is OK.
TEST_F(ImportDialogsTest, TheKeysTickAndUntickTheEventsAndEnterIsOk) {
    openFormOn(kExampleRows);
    CalendarImportDialog dialog(QStringLiteral("holidays.ics"), bytesOf(kHolidays),
                                form().document(), &window);
    showActive(dialog);
    waitForEvents(dialog);
    ASSERT_EQ(dialog.events().rowCount(), 3);
    EXPECT_EQ(ticks(dialog), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(daysShown(dialog, 2), QStringLiteral("11/23/1995, 11/24/1995"));
    EXPECT_EQ(dialog.summaryText()->text(),
              QStringLiteral("3 of 3 events ticked: 3 days off to add (1 listed already, left "
                             "out)."));
    ASSERT_EQ(QApplication::focusWidget(), dialog.list());

    QTest::keyClick(dialog.list(), Qt::Key_Down);
    QTest::keyClick(dialog.list(), Qt::Key_Space);
    EXPECT_EQ(ticks(dialog), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(dialog.summaryText()->text(),
              QStringLiteral("2 of 3 events ticked: 2 days off to add (1 listed already, left "
                             "out)."));
    QTest::keyClick(dialog.list(), Qt::Key_Space);
    EXPECT_EQ(ticks(dialog), (std::vector<bool>{true, true, true}));

    // A button's Alt key pushes it as a click does, let go a moment later.
    QTest::keyClick(dialog.list(), Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.events().tickedCount() == 0; }));
    EXPECT_EQ(ticks(dialog), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.events().tickedCount() == 3; }));
    EXPECT_EQ(ticks(dialog), (std::vector<bool>{true, true, true}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), dialog.skipEdit());
    QTest::keyClicks(dialog.skipEdit(), QStringLiteral("observance"));
    EXPECT_EQ(ticks(dialog), (std::vector<bool>{true, false, true}));

    QTest::keyClick(dialog.skipEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.daysOff(), (std::vector<DayOff>{{D("5/29/1995"), "Memorial Day"},
                                                     {D("11/23/1995"), "Thanksgiving"},
                                                     {D("11/24/1995"), "Thanksgiving"}}));
}

// A click on an event's box ticks it as Space does.
TEST_F(ImportDialogsTest, AClickOnTheBoxUnticksTheEvent) {
    openFormOn(kExampleRows);
    CalendarImportDialog dialog(QStringLiteral("holidays.ics"), bytesOf(kHolidays),
                                form().document(), &window);
    showActive(dialog);
    waitForEvents(dialog);
    QTableView* list = dialog.list();
    const QRect cell = list->visualRect(dialog.events().index(1, CalendarEvents::kEventColumn));
    // The box stands at the start of the cell.
    const QPoint box(cell.left() + cell.height() / 2, cell.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(ticks(dialog), (std::vector<bool>{true, false, true}));
}

// The zone of the times in UTC is shown with where it came from; another zone chosen reads the
// file again, and Enter in the zone's field takes the zone, it does not close the dialog. A name
// that is no zone is refused as --zone refuses it, and the days stay those of the zone shown.
TEST_F(ImportDialogsTest, ChoosingAnotherZoneReadsTheFileAgain) {
    openFormOn(kExampleRows);
    CalendarImportDialog dialog(QStringLiteral("office.ics"), bytesOf(kBerlinDay),
                                form().document(), &window);
    showActive(dialog);
    waitForEvents(dialog);
    EXPECT_EQ(dialog.notesText()->text(),
              QStringLiteral("Times in UTC are counted in Europe/Berlin, the calendar's zone "
                             "(X-WR-TIMEZONE)."));
    EXPECT_EQ(dialog.zoneBox()->currentText(), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(daysShown(dialog, 0), QStringLiteral("7/4/1995"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
    QComboBox* zone = dialog.zoneBox();
    ASSERT_EQ(QApplication::focusWidget(), zone);
    zone->lineEdit()->selectAll();
    QTest::keyClicks(zone, QStringLiteral("America/New_York"));
    QTest::keyClick(zone, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    waitForEvents(dialog);
    EXPECT_EQ(daysShown(dialog, 0), QStringLiteral("7/3/1995, 7/4/1995"));
    EXPECT_EQ(dialog.notesText()->text(),
              QStringLiteral("Times in UTC are counted in America/New_York, the zone given."));
    EXPECT_TRUE(dialog.isVisible());

    zone->setFocus();
    zone->lineEdit()->selectAll();
    QTest::keyClicks(zone, QStringLiteral("Mars/Base"));
    QTest::keyClick(zone, Qt::Key_Return);
    EXPECT_FALSE(dialog.isReading());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.zoneProblem()->isHidden());
    EXPECT_EQ(dialog.zoneProblem()->text(),
              QStringLiteral("\"Mars/Base\" is no zone of the system's time-zone database (such "
                             "as Europe/Berlin or America/New_York): the times stay counted in "
                             "America/New_York."));
    EXPECT_EQ(daysShown(dialog, 0), QStringLiteral("7/3/1995, 7/4/1995"));

    // A zone taken from the choice's list, or from the names offered while typing, is read at
    // once.
    const int tokyo = zone->findText(QStringLiteral("Asia/Tokyo"));
    ASSERT_GE(tokyo, 0);
    zone->setCurrentIndex(tokyo);
    emit zone->activated(tokyo);
    waitForEvents(dialog);
    EXPECT_EQ(daysShown(dialog, 0), QStringLiteral("7/4/1995, 7/5/1995"));
    EXPECT_TRUE(dialog.zoneProblem()->isHidden());
    emit zone->completer()->activated(QStringLiteral("Europe/Berlin"));
    waitForEvents(dialog);
    EXPECT_EQ(daysShown(dialog, 0), QStringLiteral("7/4/1995"));
}

// A big file is read away from the window: the dialog is up at once with its controls waiting,
// and Cancel closes it before the reading has ended; read, its twenty thousand events are listed.
TEST_F(ImportDialogsTest, ABigFileLeavesTheDialogAnswering) {
    openFormOn(kExampleRows);
    const QByteArray big = bytesOf(bigCalendar());
    {
        CalendarImportDialog dialog(QStringLiteral("big.ics"), big, form().document(), &window);
        dialog.show();
        EXPECT_TRUE(dialog.isReading());
        EXPECT_EQ(dialog.notesText()->text(), QStringLiteral("Reading big.ics ..."));
        EXPECT_FALSE(dialog.list()->isEnabled());
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
    CalendarImportDialog dialog(QStringLiteral("big.ics"), big, form().document(), &window);
    dialog.show();
    waitForEvents(dialog);
    EXPECT_EQ(dialog.events().rowCount(), 20'000);
    EXPECT_TRUE(dialog.list()->isEnabled());
    EXPECT_EQ(dialog.summaryText()->text(),
              QStringLiteral("20000 of 20000 events ticked: 14284 days off to add (2 listed "
                             "already, left out)."));
}

// Whether the widget is a part of a choice (its field, its list), which is read as the choice.
bool withinChoice(const QWidget* widget) {
    for (const QWidget* above = widget->parentWidget(); above != nullptr;
         above = above->parentWidget()) {
        if (qobject_cast<const QComboBox*>(above) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(above) != nullptr) {
            return true;
        }
    }
    return false;
}

// The names of the controls of a dialog that the keyboard reaches (its buttons, fields, choices
// and lists), as a screen reader takes them. On Linux Qt gives a choice the text chosen as its
// name, and its label by the relation "labelled by"; its own name is the label's words.
std::vector<std::string> controlNames(const QDialog& dialog) {
    std::vector<std::string> names;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        const bool reached = qobject_cast<QAbstractButton*>(control) != nullptr ||
                             qobject_cast<QComboBox*>(control) != nullptr ||
                             qobject_cast<QAbstractSpinBox*>(control) != nullptr ||
                             qobject_cast<QAbstractItemView*>(control) != nullptr ||
                             qobject_cast<QLineEdit*>(control) != nullptr;
        if (!reached || withinChoice(control) || (control->focusPolicy() & Qt::TabFocus) == 0) {
            continue;
        }
        if (qobject_cast<QComboBox*>(control) != nullptr) {
            names.push_back(control->accessibleName().toStdString());
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        names.push_back(accessible == nullptr ? std::string()
                                              : accessible->text(QAccessible::Name).toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every control of the two dialogs is named for a screen reader.
TEST_F(ImportDialogsTest, EveryControlIsNamed) {
    openFormOn(kExampleRows);
    writeRules();
    CalendarImportDialog events(QStringLiteral("holidays.ics"), bytesOf(kHolidays),
                                form().document(), &window);
    waitForEvents(events);
    EXPECT_EQ(controlNames(events),
              (std::vector<std::string>{"Cancel", "Events of holidays.ics", "OK",
                                        "Only events that hold", "Skip events that hold",
                                        "Tick All", "Untick All", "Zone of times in UTC"}));
    RulesDialog rules(forms::shippedRulesChoices(dir.path() / "rules"), 1995, form().document(),
                      &window);
    EXPECT_EQ(controlNames(rules),
              (std::vector<std::string>{"Cancel", "Choose a File...", "From year", "OK", "Rules",
                                        "To year"}));
}

// Importing an iCalendar file offers its events first; OK adds the days of those left ticked, as
// one step, a date listed already left out and said so.
TEST_F(ImportDialogsTest, AnImportAddsTheDaysOfTheEventsLeftTicked) {
    openFormOn(kExampleRows);
    const QString path = write("holidays.ics", kHolidays);
    whenShown<CalendarImportDialog>([](CalendarImportDialog& dialog) {
        waitForEvents(dialog);
        dialog.events().setTicked(1, false);
        QTest::keyClick(dialog.list(), Qt::Key_Return);
    });
    EXPECT_TRUE(form().importFrom(path));
    EXPECT_EQ(shownRows(), (Rows{{"5/29/1995", "Memorial Day"},
                                 {"7/4/1995", "Independence Day"},
                                 {"11/23/1995", "Thanksgiving"},
                                 {"11/24/1995", "Thanksgiving"}}));
    EXPECT_TRUE(window.statusText().startsWith(
        QStringLiteral("2 rows added from holidays.ics (1 listed already). 4 rows,")))
        << window.statusText().toStdString();
    backToForm();
    alt(Qt::Key_U);
    EXPECT_EQ(shownRows().size(), 2u);
    EXPECT_FALSE(form().document().hasUnsavedEdits());
}

TEST_F(ImportDialogsTest, ACancelledImportAddsNothing) {
    openFormOn(kExampleRows);
    const QString path = write("holidays.ics", kHolidays);
    whenShown<CalendarImportDialog>([](CalendarImportDialog& dialog) {
        waitForEvents(dialog);
        QTest::keyClick(dialog.list(), Qt::Key_Escape);
    });
    EXPECT_FALSE(form().importFrom(path));
    EXPECT_EQ(shownRows().size(), 2u);
    EXPECT_FALSE(form().document().hasUnsavedEdits());
    EXPECT_EQ(window.statusText(), QStringLiteral("Nothing was added from holidays.ics. 2 rows, 0 "
                                                  "marked, no unsaved changes"));
}

// A calendar whose events cannot be listed is one box that says why, as for any import.
TEST_F(ImportDialogsTest, ACalendarThatCannotBeListedIsABox) {
    openFormOn(kExampleRows);
    const QString path =
        write("bad.ics", calendar("", "BEGIN:VEVENT\r\nSUMMARY:No date\r\nEND:VEVENT\r\n"));
    EXPECT_FALSE(form().importFrom(path));
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.startsWith(
        QStringLiteral("bad.ics has 1 bad line, so nothing of it was added:\n\nline 4: ")))
        << shownBoxes()[0].text.toStdString();
    EXPECT_EQ(shownRows().size(), 2u);
}

// The shipped rules are offered by name for the five years from this one; what they give, and
// what of it the rows list already, shows as the rules and the years change.
TEST_F(ImportDialogsTest, TheRulesDialogCountsWhatTheRulesGive) {
    openFormOn(kExampleRows);
    writeRules();
    RulesDialog dialog(forms::shippedRulesChoices(dir.path() / "rules"), 1995, form().document(),
                       &window);
    showActive(dialog);
    ASSERT_EQ(dialog.rulesBox()->count(), 2);
    EXPECT_EQ(dialog.rulesBox()->itemText(0), QStringLiteral("company"));
    EXPECT_EQ(dialog.fromYear()->value(), 1995);
    EXPECT_EQ(dialog.toYear()->value(), 1999);
    EXPECT_EQ(dialog.countText()->text(),
              QStringLiteral("company, 1995 to 1999 gives 4 days off, all to add."));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(dialog.rulesBox(), Qt::Key_Down);
    EXPECT_EQ(dialog.rulesBox()->currentText(), QStringLiteral("office"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), dialog.toYear());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1995"));
    EXPECT_EQ(dialog.toYear()->value(), 1995);
    EXPECT_EQ(dialog.countText()->text(),
              QStringLiteral("office, 1995 gives 2 days off: 1 to add, 1 listed already and "
                             "left out."));
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    dialog.fromYear()->setValue(1996);
    EXPECT_EQ(dialog.countText()->text(),
              QStringLiteral("The to-year 1995 comes before the from-year 1996."));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.fromYear()->setValue(1995);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.source(), QStringLiteral("office, 1995"));
    EXPECT_EQ(dialog.daysOff(), (std::vector<DayOff>{{D("1/2/1995"), "New Year's Day (observed)"},
                                                     {D("5/29/1995"), "Memorial Day"}}));
}

// A rules file chosen from disk with lines that are no rules gives nothing; the box lists every
// such line as an import's box lists its bad lines.
TEST_F(ImportDialogsTest, ARulesFileWithBadLinesIsListedInABox) {
    openFormOn(kExampleRows);
    writeRules();
    const QString bad = write("mine.rules",
                              "January 1: New Year's Day\n"
                              "last Mondy of May: Memorial Day\n");
    whenShown<RulesDialog>([bad](RulesDialog& dialog) {
        dialog.chooseFile(bad);
        EXPECT_EQ(dialog.rulesBox()->currentText(), QStringLiteral("mine.rules"));
        EXPECT_EQ(dialog.countText()->text(),
                  QStringLiteral("mine.rules has 1 bad line; it gives no days off."));
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        dialog.reject();
    });
    alt(Qt::Key_W);
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.startsWith(
        QStringLiteral("mine.rules has 1 bad line, so nothing of it was added:\n\nline 2: ")))
        << shownBoxes()[0].text.toStdString();
    EXPECT_EQ(shownRows().size(), 2u);
}

// The rules chosen first are read once the form listens: a first file with lines that are no
// rules is told of in the same box as a file chosen later.
TEST_F(ImportDialogsTest, AFirstRulesFileWithBadLinesIsListedInABox) {
    openFormOn(kExampleRows);
    write("rules/broken.rules", "last Mondy of May: Memorial Day\n");
    form().setRulesFolder(dir.path() / "rules");
    whenShown<RulesDialog>([](RulesDialog& dialog) {
        EXPECT_EQ(dialog.rulesBox()->currentText(), QStringLiteral("broken"));
        EXPECT_EQ(dialog.countText()->text(),
                  QStringLiteral("broken has 1 bad line; it gives no days off."));
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        dialog.reject();
    });
    alt(Qt::Key_W);
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.startsWith(
        QStringLiteral("broken has 1 bad line, so nothing of it was added:\n\nline 1: ")))
        << shownBoxes()[0].text.toStdString();
}

// "New from Rules..." (Alt+W) adds the days off of the rules and years chosen as one step, a date
// listed already left out; Cancel adds nothing.
TEST_F(ImportDialogsTest, NewFromRulesAddsTheDaysAsOneStep) {
    openFormOn(kExampleRows);
    writeRules();
    whenShown<RulesDialog>([](RulesDialog& dialog) {
        dialog.rulesBox()->setCurrentIndex(1);
        dialog.toYear()->setValue(1996);
        dialog.reject();
    });
    alt(Qt::Key_W);
    EXPECT_EQ(shownRows().size(), 2u);
    EXPECT_TRUE(window.statusText().startsWith(QStringLiteral("Nothing was added from rules.")))
        << window.statusText().toStdString();
    backToForm();

    whenShown<RulesDialog>([](RulesDialog& dialog) {
        dialog.rulesBox()->setCurrentIndex(1);
        dialog.toYear()->setValue(1996);
        QTest::keyClick(dialog.okButton(), Qt::Key_Space);
    });
    alt(Qt::Key_W);
    EXPECT_EQ(shownRows(), (Rows{{"1/2/1995", "New Year's Day (observed)"},
                                 {"5/29/1995", "Memorial Day"},
                                 {"7/4/1995", "Independence Day"},
                                 {"1/1/1996", "New Year's Day"},
                                 {"5/27/1996", "Memorial Day"}}));
    EXPECT_TRUE(window.statusText().startsWith(
        QStringLiteral("3 rows added from office, 1995 to 1996 (1 listed already). 5 rows,")))
        << window.statusText().toStdString();
    EXPECT_EQ(form().document().unsavedSteps(), 1);
    backToForm();
    alt(Qt::Key_U);
    EXPECT_EQ(shownRows().size(), 2u);
}

}  // namespace
}  // namespace trellium::testing
