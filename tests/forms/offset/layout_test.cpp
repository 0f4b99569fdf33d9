// What a person sees of the work-day offset form as built: nothing clipped or lying over anything
// else, the list of rules in its box with every line readable, the colours of the forms' palette
// at a contrast that reads, the focus plain to see, and the names a screen reader hears.
#include <QAbstractItemView>
#include <QFontMetrics>

#include "tests/forms/offset/offset_form_fixture.h"
#include "tests/support/contrast.h"
#include "tests/support/layout_checks.h"
#include "trellium/host/objects.h"

namespace trellium::testing {
namespace {

using namespace design;

// Nothing sticks out of its parent or lies over its neighbour, every text shows whole in the
// form's fonts, and every field and button can be seen and clicked: as the form opens, and with
// the longest note and rule text shown.
TEST_F(OffsetFormTest, WhatAPersonSeesHoldsTogether) {
    QWidget* page = form().page();
    {
        SCOPED_TRACE("as the form opens");
        expectWhatAPersonSeesHoldsTogether(page);
    }
    for (const forms::RollRuleText& rule : forms::kRollRuleTexts) {
        SCOPED_TRACE(rule.item);
        chooseRule(rule.roll);
        EXPECT_EQ(textsThatDoNotFit(page), std::vector<std::string>{});
    }
    fill(QStringLiteral("9/30/1995"), QStringLiteral("-99"));
    chooseRule(WorkDayRoll::kModifiedFollowing);
    alt(Qt::Key_C);
    ASSERT_TRUE(note().contains(QStringLiteral("another month")));
    {
        SCOPED_TRACE("with the longest note");
        expectWhatAPersonSeesHoldsTogether(page);
    }
    // The longest due date there is.
    value(kDue)->setText(QStringLiteral("Wednesday 12/31/2099"));
    EXPECT_LE(QFontMetrics(value(kDue)->font()).horizontalAdvance(value(kDue)->text()),
              value(kDue)->contentsRect().width() - 6);
}

// The list of rules stands inside its box, apart from the label beside it and the words beneath
// it, and shows every rule's line whole, closed and open.
TEST_F(OffsetFormTest, TheListOfRulesFitsItsBoxAndItsLines) {
    QWidget* box = object(kRollBox);
    ASSERT_EQ(rules()->parentWidget(), box);
    EXPECT_TRUE(box->rect().contains(rules()->geometry()));
    for (const char* path : {"Page.RollBox.Label", kRuleText}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(rules()->geometry().intersects(object(path)->geometry()));
    }
    EXPECT_TRUE(rules()->isVisible());
    // The room the closed list gives its line: the width less the arrow and the margins.
    const int room = rules()->width() - rules()->height() - 8;
    for (int i = 0; i < rules()->count(); ++i) {
        SCOPED_TRACE(rules()->itemText(i).toStdString());
        EXPECT_LE(QFontMetrics(rules()->font()).horizontalAdvance(rules()->itemText(i)), room);
    }
}

// The open list shows every line of it in dark letters on its light ground, not only the one
// chosen.
TEST_F(OffsetFormTest, TheOpenListShowsEveryLine) {
    ASSERT_TRUE(form().moveTo(rules()));
    rules()->showPopup();
    QAbstractItemView* view = rules()->view();
    ASSERT_TRUE(view->isVisible());
    const QImage shown = view->grab().toImage();
    for (int i = 0; i < rules()->count(); ++i) {
        SCOPED_TRACE(rules()->itemText(i).toStdString());
        const QRect line = view->visualRect(rules()->model()->index(i, 0));
        ASSERT_TRUE(line.isValid());
        EXPECT_GE(pixelsNear(shown.copy(line), i == rules()->currentIndex() ? kWhite : kBlack), 40);
    }
    rules()->hidePopup();
}

// The colours the form chooses read well: black on the grey page, white on the blue of the
// entries and the list, on the navy of the due date and the dark red of the note.
TEST_F(OffsetFormTest, ItsColoursComeFromThePaletteAndRead) {
    const auto* ruleText = static_cast<QLabel*>(object(kRuleText));
    EXPECT_GE(contrast(ruleText->palette().color(ruleText->foregroundRole()), kGrey),
              kTextContrast);
    const QImage list = rules()->grab().toImage();
    EXPECT_GE(pixelsNear(list, kBlue, 0), rules()->width() * 10)
        << "the list is drawn on the entries' blue";
    EXPECT_GE(pixelsNear(list, kWhite, 0), 40) << "its rule written in white";
    EXPECT_GE(contrast(kWhite, kBlue), kTextContrast);

    const auto* noteText = static_cast<QLabel*>(object(kNote));
    EXPECT_EQ(noteText->palette().color(noteText->foregroundRole()), kWhite);
    EXPECT_GE(contrast(kWhite, kDarkRed), kTextContrast);

    fill(QStringLiteral("7/3/1995"), QStringLiteral("1"));
    alt(Qt::Key_C);
    ASSERT_EQ(due(), QStringLiteral("Wednesday 7/5/1995"));
    const QImage dueDate = value(kDue)->grab().toImage();
    EXPECT_GE(pixelsNear(dueDate, kNavy, 0), dueDate.width() * 4) << "the answer on navy";
    EXPECT_GE(pixelsNear(dueDate, kWhite, 0), 10) << "written in white";
    for (const char* path : {kStart, kWorkDays}) {
        SCOPED_TRACE(path);
        EXPECT_GE(pixelsNear(value(path)->grab().toImage(), kBlue, 0), 100);
    }
}

// The focus shows clearly in the entries, on the list and on both buttons.
TEST_F(OffsetFormTest, TheFocusIsPlainToSeeWhereverItIs) {
    expectFocusShows(kWorkDays);
    expectFocusShows(kStart);
    fill(QStringLiteral("7/3/1995"), QStringLiteral("1"));
    expectFocusShows(kCalc);
    expectFocusShows(kDone);
    // On the list, Qt's own focus frame, which the list without the focus does not have.
    ASSERT_TRUE(form().moveTo(rules()));
    const QImage focusedList = rules()->grab().toImage();
    rules()->clearFocus();
    EXPECT_NE(focusedList, rules()->grab().toImage());
}

// Every field, the list and both buttons have a name for a screen reader, from their labels, and
// the entries and the list their help as description.
TEST_F(OffsetFormTest, EveryObjectIsNamedAfterItsLabel) {
    const std::pair<QWidget*, const char*> names[] = {
        {value(kStart), "Start date"}, {value(kWorkDays), "Number of work days"},
        {rules(), "Roll rule"},        {value(kDue), "Due date"},
        {object(kCalc), "Calculate"},  {object(kDone), "Done"},
    };
    for (const auto& [widget, name] : names) {
        EXPECT_EQ(widget->accessibleName(), QString::fromUtf8(name));
    }
    const std::vector<QWidget*> described{value(kStart), value(kWorkDays), rules(), value(kDue)};
    for (QWidget* widget : described) {
        EXPECT_FALSE(widget->accessibleDescription().isEmpty())
            << widget->accessibleName().toStdString();
    }
}

TEST_F(OffsetFormTest, AllFieldsStartEmpty) {
    for (const char* path : {kStart, kWorkDays, kDue}) {
        EXPECT_EQ(value(path)->text(), QString()) << path;
    }
    EXPECT_EQ(note(), QString());
}

}  // namespace
}  // namespace trellium::testing
