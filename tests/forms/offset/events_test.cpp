// The events of the work-day offset form: caption and menu, the gate before Calculate, the
// picture of the number of work days, leaving half an entry, the Alt keys, the Tab order, the
// list of rules and what it says, and the hover help on the status line.
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

#include "tests/forms/offset/offset_form_fixture.h"
#include "trellium/entry/entry_rules.h"

namespace trellium::testing {
namespace {

const QString kCaption = QStringLiteral("Calculate the Date Some Work Days Away");
const QString kIncompleteNumber =
    QStringLiteral("Incomplete number of work days.  Range: -99999 - 99999.");

TEST_F(OffsetFormTest, OpeningSetsTheCaptionAndDoneClearsIt) {
    EXPECT_EQ(window.windowTitle(), kCaption);
    EXPECT_EQ(focused(), object(kStart));
    EXPECT_EQ(form().roll(), WorkDayRoll::kWorkday) << "the spreadsheet's rule at first";
    EXPECT_FALSE(object(kNotes)->isVisible());

    click(kDone);

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QString());
}

// The Forms menu offers the form under its menu text, and opens it by its command.
TEST_F(OffsetFormTest, TheFormsMenuOffersIt) {
    QStringList texts;
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            texts << action->text();
        }
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Work-Day Off&set")))
        << texts.join(',').toStdString();
    EXPECT_EQ(forms::offsetFormEntry().command, QStringLiteral("offset"));
}

// How the user tries to reach Calculate.
enum class Approach { AltC, EnterInAnEntry, TabOntoCalculate, ClickCalculate };

std::ostream& operator<<(std::ostream& out, Approach approach) {
    switch (approach) {
        case Approach::AltC:
            return out << "AltC";
        case Approach::EnterInAnEntry:
            return out << "EnterInAnEntry";
        case Approach::TabOntoCalculate:
            return out << "TabOntoCalculate";
        case Approach::ClickCalculate:
            return out << "ClickCalculate";
    }
    return out;
}

struct GateCase {
    const char* start;
    const char* workDays;
    const char* message;
    const char* focus;  // the entry that gets the focus
};

std::ostream& operator<<(std::ostream& out, const GateCase& c) {
    return out << "start '" << c.start << "' number '" << c.workDays << "'";
}

class OffsetGateTest : public OffsetFormTest,
                       public ::testing::WithParamInterface<std::tuple<GateCase, Approach>> {};

// Until both entries are there, each whole, Calculate neither takes the focus nor runs: the user
// hears one beep, reads what is missing (the start date first), and finds the focus there; a due
// date standing already stays, for nothing was calculated.
TEST_P(OffsetGateTest, AMissingEntryKeepsCalculateAwayAndPointsToIt) {
    const auto& [c, approach] = GetParam();
    // The focus starts in the number, or for Tab in the due date just before Calculate.
    ASSERT_TRUE(form().moveTo(object(approach == Approach::TabOntoCalculate ? kDue : kWorkDays)));
    value(kStart)->setText(QString::fromUtf8(c.start));
    value(kWorkDays)->setText(QString::fromUtf8(c.workDays));
    value(kDue)->setText(QStringLiteral("Friday 7/14/1995"));

    switch (approach) {
        case Approach::AltC:
            alt(Qt::Key_C);
            break;
        case Approach::EnterInAnEntry:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Approach::TabOntoCalculate:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case Approach::ClickCalculate:
            click(kCalc);
            break;
    }

    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(window.statusText(), QString::fromUtf8(c.message));
    EXPECT_EQ(focused(), object(c.focus));
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(due(), QStringLiteral("Friday 7/14/1995"));
    EXPECT_EQ(value(kStart)->text(), QString::fromUtf8(c.start));
    EXPECT_EQ(value(kWorkDays)->text(), QString::fromUtf8(c.workDays));
}

INSTANTIATE_TEST_SUITE_P(
    MissingEntries, OffsetGateTest,
    ::testing::Combine(::testing::Values(GateCase{"", "", "Must enter start date.", kStart},
                                         GateCase{"", "5", "Must enter start date.", kStart},
                                         GateCase{"7/3/1995", "",
                                                  "Must enter the number of work days.", kWorkDays},
                                         GateCase{"7/3/1995", "-",
                                                  "Incomplete number of work days.  Range: "
                                                  "-99999 - 99999.",
                                                  kWorkDays}),
                       ::testing::Values(Approach::AltC, Approach::EnterInAnEntry,
                                         Approach::TabOntoCalculate, Approach::ClickCalculate)));

// Half a date is never counted from, however the user asks.
TEST_F(OffsetFormTest, HalfADateIsNeverCountedFrom) {
    type(kWorkDays, QStringLiteral("5"));
    type(kStart, QStringLiteral("7/3/19"));
    alt(Qt::Key_C);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(window.statusText(), QString::fromStdString(entry::incompleteDateMessage()));
    EXPECT_EQ(focused(), object(kStart));
    EXPECT_EQ(due(), QString());
    EXPECT_TRUE(shownBoxes().empty());
}

struct Typing {
    const char* keys;
    const char* held;
};

std::ostream& operator<<(std::ostream& out, const Typing& typing) {
    return out << typing.keys;
}

class OffsetNumberPictureTest : public OffsetFormTest,
                                public ::testing::WithParamInterface<Typing> {};

// The number of work days is held to its picture as the user types: a whole number from -99999 to
// 99999, without a leading zero or a plus sign.
TEST_P(OffsetNumberPictureTest, TheNumberTakesOnlyWhatThePictureAllows) {
    type(kWorkDays, QString::fromUtf8(GetParam().keys));
    EXPECT_EQ(value(kWorkDays)->text(), QString::fromUtf8(GetParam().held));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OffsetNumberPictureTest,
    ::testing::Values(Typing{"10", "10"}, Typing{"-10", "-10"}, Typing{"0", "0"},
                      Typing{"99999", "99999"}, Typing{"-99999", "-99999"},
                      // six digits are too many
                      Typing{"100000", "10000"}, Typing{"-123456", "-12345"},
                      // no leading zero, no minus zero, one minus first
                      Typing{"012", "0"}, Typing{"-0", "-"}, Typing{"--5", "-5"}, Typing{"5-", "5"},
                      Typing{"+5", "5"}, Typing{"1.5", "15"}, Typing{"a7", "7"}));

// The number read from a whole entry, and nothing from any other text.
TEST(OffsetNumberEntry, ReadsOnlyWholeEntries) {
    const std::pair<const char*, std::optional<LongInt>> cases[] = {
        {"0", 0},
        {"17", 17},
        {"-17", -17},
        {"99999", 99999},
        {"-99999", -99999},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"007", std::nullopt},
        {"+5", std::nullopt},
        {"100000", std::nullopt},
        {" 5", std::nullopt},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(forms::readWorkDayCount(QString::fromUtf8(text)), number) << text;
    }
}

// Leaving half a number is refused with its message, except for Done; a paste that is no number
// is refused whole and says what a number of work days is.
TEST_F(OffsetFormTest, HalfANumberKeepsTheFocusAndABadPasteIsRefused) {
    type(kWorkDays, QStringLiteral("-"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(window.statusText(), kIncompleteNumber);
    EXPECT_EQ(focused(), object(kWorkDays));
    click(kStart);
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(focused(), object(kWorkDays));

    value(kWorkDays)->clear();
    QApplication::clipboard()->setText(QStringLiteral("12 days"));
    QTest::keyClick(value(kWorkDays), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(value(kWorkDays)->text(), QString());
    EXPECT_EQ(beeps(), 3);
    EXPECT_EQ(window.statusText(),
              QStringLiteral(
                  "Not pasted: a number of work days is a whole number from -99999 to 99999."));
    QApplication::clipboard()->setText(QStringLiteral(" -250\n"));
    QTest::keyClick(value(kWorkDays), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(value(kWorkDays)->text(), QStringLiteral("-250"));

    value(kWorkDays)->setText(QStringLiteral("-"));
    click(kDone);
    EXPECT_FALSE(window.isVisible()) << "Done closes the form whatever the entries hold";
}

// A click on the list of rules goes through the same gate as a click into a field: half a date
// keeps the focus, and the list stays closed.
TEST_F(OffsetFormTest, AClickOnTheRulesCannotTakeTheFocusFromHalfADate) {
    type(kStart, QStringLiteral("7/3/"));
    QTest::mouseClick(rules(), Qt::LeftButton);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(window.statusText(), QString::fromStdString(entry::incompleteDateMessage()));
    EXPECT_EQ(focused(), object(kStart));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // With the date whole, the click opens the list, which keeps the focus once it closes.
    typeKeys(QStringLiteral("1995"));
    QTest::mouseClick(rules(), Qt::LeftButton);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), rules());
    EXPECT_EQ(beeps(), 1);
}

// Tab runs down the entries in the order they are read, through the due date, along the buttons
// and round again; Shift+Tab runs back.
TEST_F(OffsetFormTest, TabFollowsTheReadingOrder) {
    fill(QStringLiteral("7/3/1995"), QStringLiteral("1"));
    ASSERT_TRUE(form().moveTo(object(kStart)));
    const std::vector<QWidget*> forward{value(kWorkDays), rules(),       value(kDue),
                                        object(kCalc),    object(kDone), value(kStart)};
    for (QWidget* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    for (auto next = forward.rbegin() + 1; next != forward.rend(); ++next) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), *next) << (*next)->objectName().toStdString();
    }
    EXPECT_TRUE(value(kDue)->isReadOnly());
}

// Alt+S, Alt+N and Alt+R put the focus in the start date, the number and the list, the field's
// text chosen so that typing replaces it; Alt+D closes from anywhere.
TEST_F(OffsetFormTest, TheAltKeysReachEveryEntry) {
    fill(QStringLiteral("7/3/1995"), QStringLiteral("12"));
    alt(Qt::Key_S);
    EXPECT_EQ(focused(), object(kStart));
    EXPECT_EQ(value(kStart)->selectedText(), QStringLiteral("7/3/1995"));
    alt(Qt::Key_N);
    EXPECT_EQ(focused(), object(kWorkDays));
    EXPECT_EQ(value(kWorkDays)->selectedText(), QStringLiteral("12"));
    typeKeys(QStringLiteral("3"));
    EXPECT_EQ(value(kWorkDays)->text(), QStringLiteral("3"));
    alt(Qt::Key_R);
    EXPECT_EQ(QApplication::focusWidget(), rules());
    QTest::keyClick(rules(), Qt::Key_Down);
    EXPECT_EQ(form().roll(), WorkDayRoll::kForward);
    // The letters shown underlined are the keys.
    for (const auto& [path, letter] :
         {std::pair{"Page.StartDateField.Label", "S"}, std::pair{"Page.WorkDaysField.Label", "N"},
          std::pair{"Page.RollBox.Label", "R"}}) {
        const auto* label = static_cast<QLabel*>(object(path));
        EXPECT_TRUE(label->text().contains(QStringLiteral("<u>%1</u>").arg(letter)))
            << label->text().toStdString();
    }
    alt(Qt::Key_D);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(beeps(), 0);
}

// Beneath the list stands what the chosen rule does; the list's lines say it shortly, and each
// line's hover text at length.
TEST_F(OffsetFormTest, TheWordsBeneathTheListFollowTheRuleChosen) {
    for (const forms::RollRuleText& rule : forms::kRollRuleTexts) {
        SCOPED_TRACE(rule.item);
        chooseRule(rule.roll);
        EXPECT_EQ(static_cast<QLabel*>(object(kRuleText))->text(),
                  QString::fromUtf8(rule.explanation));
        EXPECT_EQ(rules()->currentText(), QString::fromUtf8(rule.item));
        EXPECT_EQ(rules()->itemData(rules()->currentIndex(), Qt::ToolTipRole).toString(),
                  QString::fromUtf8(rule.explanation));
    }
}

// Pointing at an entry, the list or the due date tells on the status line what it is; pointing
// away clears it. The same help is what a screen reader reads as the description.
TEST_F(OffsetFormTest, HoverTellsWhatEachEntryTakes) {
    const std::vector<std::pair<QWidget*, QString>> help{
        {object(kStart), QStringLiteral("Enter the date to count from.  Format: 5/8/1995.")},
        {object(kWorkDays),
         QStringLiteral("Enter work days: 10 after the start date, -10 before it.  Range: -99999 "
                        "- 99999.")},
        {rules(),
         QStringLiteral("Choose what a start that is a day off becomes before the count.")},
        {object(kDue), QStringLiteral("The date that many work days on, with its weekday.")},
    };
    for (const auto& [widget, text] : help) {
        SCOPED_TRACE(text.toStdString());
        enter(widget);
        EXPECT_EQ(window.statusText(), text);
        leave(widget);
        EXPECT_EQ(window.statusText(), QString());
        QWidget* named =
            host::kindOf(widget) == host::Kind::Field ? host::valueArea(widget) : widget;
        EXPECT_EQ(named->accessibleDescription(), text);
    }
}

// The prompt for a missing entry goes as soon as the user types into it.
TEST_F(OffsetFormTest, ThePromptForAMissingEntryGoesWhileTheUserTypes) {
    type(kStart, QStringLiteral("7/3/1995"));
    alt(Qt::Key_C);
    ASSERT_EQ(window.statusText(), QStringLiteral("Must enter the number of work days."));
    ASSERT_EQ(focused(), object(kWorkDays));
    typeKeys(QStringLiteral("4"));
    EXPECT_EQ(window.statusText(), QString());
}

}  // namespace
}  // namespace trellium::testing
