// What a person who sees poorly, or not at all, gets of the Days-Off form: every text the form
// chooses reads at a contrast of at least 4.5:1 (WCAG 2, level AA) against what it stands on; the
// keyboard focus shows in the calendar; and over accessibility the calendar is a list of its
// days, each named by what it is, with the current day the focused one.
#include <QAccessible>
#include <QBrush>
#include <QPushButton>
#include <algorithm>

#include "tests/forms/days_off/days_off_form_fixture.h"
#include "tests/support/contrast.h"
#include "trellium/forms/days_off/days_off_colours.h"
#include "trellium/host/objects.h"

namespace trellium::testing {
namespace {

// What a text of the form stands on: its own fill, or that of the nearest box, field or button
// around it, or the page.
QColor backgroundOf(const QWidget* widget, const QWidget* page) {
    for (const QWidget* w = widget; w != nullptr && w != page; w = w->parentWidget()) {
        if (const auto* text = qobject_cast<const host::TextObject*>(w); text && text->fill()) {
            return *text->fill();
        }
        if (const auto* panel = qobject_cast<const host::Panel*>(w); panel && panel->fill()) {
            return *panel->fill();
        }
        if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            return button->palette().color(QPalette::Button);
        }
    }
    return page->palette().color(QPalette::Window);
}

class DaysOffReadabilityTest : public DaysOffFormTest {
  protected:
    forms::MonthCalendar& calendar() { return *form().calendar(); }
};

// Every heading, label, button and line of text of the form, against what it stands on.
TEST_F(DaysOffReadabilityTest, EveryTextReadsWellOnItsBackground) {
    openFormOn(kExampleRows);
    form().showMonth({5, 1995});
    const QList<host::TextObject*> texts = window.form().page()->findChildren<host::TextObject*>();
    ASSERT_FALSE(texts.isEmpty());
    for (const host::TextObject* text : texts) {
        const QColor ink = text->palette().color(QPalette::WindowText);
        const QColor ground = backgroundOf(text, window.form().page());
        EXPECT_GE(contrast(ink, ground), kTextContrast)
            << text->text().toStdString() << ": " << ink.name().toStdString() << " on "
            << ground.name().toStdString();
    }
}

// The rows of the list, saved, unsaved and marked, as the list draws them.
TEST_F(DaysOffReadabilityTest, EveryRowReadsWell) {
    openFormOn({{"1995-05-27", "A Saturday"}, {"1995-05-29", "Memorial Day"}});
    enter("5/28/1995", "A Sunday, not saved");
    alt(Qt::Key_A);
    enter("6/5/1995", "Company picnic, not saved");
    alt(Qt::Key_A);
    const forms::DaysOffRows& rows = form().document().rows();
    ASSERT_EQ(rows.rowCount(), 4);
    for (int row = 0; row < rows.rowCount(); ++row) {
        for (int column = 0; column < forms::DaysOffRows::kColumnCount; ++column) {
            const QModelIndex cell = rows.index(row, column);
            const QColor ink = cell.data(Qt::ForegroundRole).value<QBrush>().color();
            const QColor ground = cell.data(Qt::BackgroundRole).value<QBrush>().color();
            EXPECT_GE(contrast(ink, ground), kTextContrast)
                << "row " << row << " column " << column;
        }
    }
}

// Every kind of day of the calendar: a work day, a day off, Saturday and Sunday, and the days of
// a table that could not be read, which the calendar shows without figures.
TEST_F(DaysOffReadabilityTest, EveryDayReadsWell) {
    openFormOn(kExampleRows);
    form().showMonth({5, 1995});
    ASSERT_TRUE(calendar().sheet().has_value());
    for (const char* date : {"5/26/1995", "5/27/1995", "5/28/1995", "5/29/1995", "5/30/1995"}) {
        const auto colours = calendar().coloursOf(D(date));
        EXPECT_GE(contrast(colours.text, colours.fill), kTextContrast) << date;
    }
    dir.writeBytes("no table\n");
    openForm();
    ASSERT_FALSE(calendar().sheet().has_value());
    for (const char* date : {"5/26/1995", "5/27/1995"}) {
        const auto colours = calendar().coloursOf(D(date));
        EXPECT_GE(contrast(colours.text, colours.fill), kTextContrast) << date;
    }
}

// While the calendar has the keyboard focus, the current day is ringed in its text's colour, all
// round the day: on a work day, on a day off, on a weekend day, and on today, whose yellow frame
// still shows inside the ring.
TEST_F(DaysOffReadabilityTest, TheFocusShowsOnTheCurrentDay) {
    openFormOn(kExampleRows);
    form().showMonth({5, 1995});
    for (const char* date : {"5/26/1995", "5/29/1995", "5/27/1995", "5/30/1995"}) {
        SCOPED_TRACE(date);
        calendar().setCurrentDay(D(date));
        const QRect cell = calendar().cellRect(D(date));
        const QColor ring = calendar().coloursOf(D(date)).text;
        ASSERT_TRUE(form().moveTo(&calendar()));
        const QImage focused = calendar().grab(cell).toImage();
        calendar().clearFocus();
        const QImage unfocused = calendar().grab(cell).toImage();
        const int ringLength = 2 * (cell.width() + cell.height()) - 8;
        EXPECT_GE(pixelsNear(focused, ring, 8) - pixelsNear(unfocused, ring, 8), ringLength);
        if (D(date) == calendar().today()) {
            EXPECT_GE(pixelsNear(focused, forms::colours::kTodayFrame, 8), ringLength);
        }
    }
}

// The names of the days, as the calendar gives them to assistive technology.
TEST_F(DaysOffReadabilityTest, TheCalendarIsAListOfItsDays) {
    openFormOn(kExampleRows);
    form().showMonth({5, 1995});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&calendar());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_FALSE(list->text(QAccessible::Description).isEmpty());
    ASSERT_EQ(list->childCount(), 31);
    const std::pair<int, const char*> names[] = {
        {0, "Monday 5/1/1995, work day 1"},
        {26, "Saturday 5/27/1995, weekend"},
        {28, "Monday 5/29/1995, day off: Memorial Day"},
        {29, "Tuesday 5/30/1995, work day 21, today"},
    };
    for (const auto& [index, name] : names) {
        ASSERT_NE(list->child(index), nullptr) << name;
        EXPECT_EQ(list->child(index)->text(QAccessible::Name), QString::fromUtf8(name));
        EXPECT_EQ(list->child(index)->role(), QAccessible::ListItem);
        EXPECT_EQ(list->indexOfChild(list->child(index)), index);
    }

    // The current day is the focused one, and moves with the keys.
    calendar().setCurrentDay(D("5/29/1995"));
    ASSERT_TRUE(form().moveTo(&calendar()));
    QTest::keyClick(&calendar(), Qt::Key_Right);
    ASSERT_NE(list->focusChild(), nullptr);
    EXPECT_EQ(list->focusChild()->text(QAccessible::Name),
              QStringLiteral("Tuesday 5/30/1995, work day 21, today"));
    EXPECT_TRUE(list->focusChild()->state().focused);
    EXPECT_FALSE(list->child(28)->state().focused);

    // Another month, other days; and an edit renames its day.
    QTest::keyClick(&calendar(), Qt::Key_PageDown);
    ASSERT_EQ(list->childCount(), 30);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name),
              QStringLiteral("Thursday 6/1/1995, work day 1"));
    EXPECT_FALSE(list->child(30) != nullptr && list->child(30)->isValid());
    enter("6/1/1995", "Company picnic");
    alt(Qt::Key_A);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name),
              QStringLiteral("Thursday 6/1/1995, day off: Company picnic"));
}

// Without the library's figures, a day is named by its date alone, claiming nothing about it.
TEST_F(DaysOffReadabilityTest, ADayWithoutFiguresIsNamedByItsDate) {
    dir.writeBytes("no table\n");
    openForm();
    form().showMonth({5, 1995});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&calendar());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("Monday 5/1/1995"));
}

// The list of rows is described to assistive technology, and each field by the help that the
// pointer resting on it brings to the status line.
TEST_F(DaysOffReadabilityTest, TheListAndTheFieldsAreDescribed) {
    openFormOn(kExampleRows);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form().rowsList());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->text(QAccessible::Description).isEmpty());
    for (const char* path : {"Page.EntryBox.DateField", "Page.EntryBox.DescriptionField",
                             "Page.CalendarBox.MonthField"}) {
        FormTest::enter(object(path));
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(value(path));
        ASSERT_NE(field, nullptr) << path;
        EXPECT_FALSE(window.statusText().isEmpty()) << path;
        EXPECT_EQ(field->text(QAccessible::Description), window.statusText()) << path;
        leave(object(path));
    }
}

}  // namespace
}  // namespace trellium::testing
