// The events of the difference form: caption, the blank-date gate before Calculate, Done and
// Alt+D, leaving a half-typed date, and the hover help on the status line.
#include <QMenu>
#include <QMenuBar>

#include "tests/forms/difference/difference_form_fixture.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/common/picture_validator.h"

namespace trellium::testing {
namespace {

const QString kCaption = QStringLiteral("Calculate the Number of Work days Between Any Two Dates");

TEST_F(DifferenceFormTest, OpeningSetsTheCaptionAndDoneClearsIt) {
    EXPECT_EQ(window.windowTitle(), kCaption);
    EXPECT_EQ(focused(), object(kStart));

    click(kDone);

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QString());
}

TEST_F(DifferenceFormTest, ClosingTheWindowClearsTheCaption) {
    window.close();
    EXPECT_EQ(window.windowTitle(), QString());
}

// The number of the program's windows that the user can see.
int visibleWindows() {
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        count += top->isVisible() && qobject_cast<host::HostWindow*>(top) != nullptr;
    }
    return count;
}

// The Forms menu offers the form under its menu text. Chosen while the form is open, it brings
// the form's window to the front rather than opening a second one, and what the user typed stays.
TEST_F(DifferenceFormTest, TheFormsMenuOffersItAndBringsItsOpenWindowForward) {
    QAction* entry = nullptr;
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Work-Day &Difference")) {
                entry = action;
            }
        }
    }
    ASSERT_NE(entry, nullptr);
    type(kStart, QStringLiteral("5/1/1995"));
    const int before = visibleWindows();

    entry->trigger();

    EXPECT_EQ(visibleWindows(), before);
    EXPECT_EQ(desktop.windowOf(QStringLiteral("difference")), &window);
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_EQ(window.windowTitle(), kCaption);
    EXPECT_EQ(value(kStart)->text(), QStringLiteral("5/1/1995"));
}

// How the user tries to reach Calculate.
enum class Approach { AltC, EnterInADate, TabOntoCalculate, BacktabOntoCalculate, ClickCalculate };

std::ostream& operator<<(std::ostream& out, Approach approach) {
    switch (approach) {
        case Approach::AltC:
            return out << "AltC";
        case Approach::EnterInADate:
            return out << "EnterInADate";
        case Approach::TabOntoCalculate:
            return out << "TabOntoCalculate";
        case Approach::BacktabOntoCalculate:
            return out << "BacktabOntoCalculate";
        case Approach::ClickCalculate:
            return out << "ClickCalculate";
    }
    return out;
}

struct BlankCase {
    const char* start;
    const char* end;
    const char* message;
    const char* focus;  // the blank field that gets the focus
};

std::ostream& operator<<(std::ostream& out, const BlankCase& c) {
    return out << "start '" << c.start << "' end '" << c.end << "'";
}

class DifferenceGateTest : public DifferenceFormTest,
                           public ::testing::WithParamInterface<std::tuple<BlankCase, Approach>> {};

// Until both dates are entered, Calculate neither takes the focus nor runs: the user hears a
// beep, reads which date is missing (the start date first), and finds the focus in it.
TEST_P(DifferenceGateTest, BlankDateKeepsCalculateAwayAndPointsToIt) {
    const auto& [c, approach] = GetParam();
    if (*c.start != '\0') {
        type(kStart, QString::fromUtf8(c.start));
    }
    if (*c.end != '\0') {
        type(kEnd, QString::fromUtf8(c.end));
    }
    value(kCount)->setText(QStringLiteral("21"));
    // Start from the other date field, so that the focus has to move to the blank one.
    const char* from = std::string_view(c.focus) == kStart ? kEnd : kStart;
    ASSERT_TRUE(form().moveTo(object(from)));

    switch (approach) {
        case Approach::AltC:
            alt(Qt::Key_C);
            break;
        case Approach::EnterInADate:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Approach::TabOntoCalculate:
            ASSERT_TRUE(form().moveTo(object(kEnd)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case Approach::BacktabOntoCalculate:
            ASSERT_TRUE(form().moveTo(object(kDone)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Approach::ClickCalculate:
            click(kCalc);
            break;
    }

    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(window.statusText(), QString::fromUtf8(c.message));
    EXPECT_EQ(focused(), object(c.focus));
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(count(), QStringLiteral("21"));
    EXPECT_EQ(value(kStart)->text(), QString::fromUtf8(c.start));
    EXPECT_EQ(value(kEnd)->text(), QString::fromUtf8(c.end));
}

INSTANTIATE_TEST_SUITE_P(
    BlankDates, DifferenceGateTest,
    ::testing::Combine(
        ::testing::Values(BlankCase{"", "", "Must enter start date.", kStart},
                          BlankCase{"5/1/1995", "", "Must enter end date.", kEnd},
                          BlankCase{"", "5/31/1995", "Must enter start date.", kStart}),
        ::testing::Values(Approach::AltC, Approach::EnterInADate, Approach::TabOntoCalculate,
                          Approach::BacktabOntoCalculate, Approach::ClickCalculate)));

// Alt+C goes on to the host's own handling of the key only when it calculated; when the gate
// stopped it, the key goes no further.
TEST_F(DifferenceFormTest, AltCIsStoppedExactlyWhenTheGateRefuses) {
    struct Case {
        const char* start;
        const char* end;
        bool stopped;
        const char* count;
    };
    const Case cases[] = {
        {"", "", true, ""},
        {"5/1/1995", "", true, ""},
        {"5/1/1995", "5/31/1995", false, "21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end);
        value(kStart)->setText(QString::fromUtf8(c.start));
        value(kEnd)->setText(QString::fromUtf8(c.end));
        value(kCount)->clear();
        host::KeyEvent key(true, QStringLiteral("C"));
        form().keyPhysical(key);
        EXPECT_EQ(key.isDefaultDisabled(), c.stopped);
        EXPECT_EQ(count(), QString::fromUtf8(c.count));
    }
    // Other keys, and C without Alt, are not looked at.
    for (const host::KeyEvent& other :
         {host::KeyEvent(false, QStringLiteral("C")), host::KeyEvent(true, QStringLiteral("X"))}) {
        host::KeyEvent key = other;
        value(kCount)->clear();
        form().keyPhysical(key);
        EXPECT_FALSE(key.isDefaultDisabled());
        EXPECT_EQ(count(), QString());
        EXPECT_TRUE(window.isVisible());
    }
}

// Alt+D closes the form from any object, whatever the dates hold, half-typed ones included.
TEST_F(DifferenceFormTest, AltDClosesFromAnywhere) {
    struct Case {
        const char* focus;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {kStart, "", ""},
        {kEnd, "", ""},
        {kStart, "5/1/", ""},
        {kEnd, "5/1/1995", "5/3"},
        {kCalc, "5/1/1995", "5/31/1995"},
        {kDone, "2/30/1995", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.focus << " with '" << c.start << "' '" << c.end << "'");
        value(kStart)->clear();
        value(kEnd)->clear();
        window.openForm();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        if (*c.start != '\0') {
            type(kStart, QString::fromUtf8(c.start));
        }
        if (*c.end != '\0') {
            type(kEnd, QString::fromUtf8(c.end));
        }
        if (std::string_view(c.focus) != kEnd) {
            ASSERT_TRUE(form().moveTo(object(c.focus)));
        }
        ASSERT_EQ(window.windowTitle(), kCaption);

        alt(Qt::Key_D);

        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), QString());
    }
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(beeps(), 0);
}

// A date field holds nothing or a whole date: the focus may not leave half a date, except for
// Done, which may always close the form.
TEST_F(DifferenceFormTest, HalfTypedDateKeepsTheFocusButNotFromDone) {
    type(kStart, QStringLiteral("5/1/"));
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"click into the end date", [this] { QTest::mouseClick(value(kEnd), Qt::LeftButton); }},
        {"click Calculate", [this] { click(kCalc); }},
        {"moveTo the end date", [this] { form().moveTo(object(kEnd)); }},
    };
    int expectedBeeps = 0;
    for (const auto& [how, leave] : ways) {
        SCOPED_TRACE(how);
        window.message(QString());
        leave();
        EXPECT_EQ(beeps(), ++expectedBeeps);
        EXPECT_EQ(window.statusText(), QString::fromStdString(entry::incompleteDateMessage()));
        EXPECT_EQ(focused(), object(kStart));
        EXPECT_EQ(value(kStart)->text(), QStringLiteral("5/1/"));
    }

    click(kDone);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QString());
}

// After the Forms menu was opened and closed with the mouse and Escape, the menu bar holds the
// keyboard. A half-typed date keeps the focus against a click into the other date, and the
// keyboard comes back to it, so the user can finish the date.
TEST_F(DifferenceFormTest, AfterTheMenuAHalfTypedDateTakesTypingAgain) {
    type(kStart, QStringLiteral("5/1/"));
    clickFormsMenuThenEscape();
    click(kEnd);
    EXPECT_EQ(window.statusText(), QString::fromStdString(entry::incompleteDateMessage()));
    typeKeys(QStringLiteral("1995"));
    EXPECT_EQ(value(kStart)->text(), QStringLiteral("5/1/1995"));

    clickFormsMenuThenEscape();
    click(kStart);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(value(kStart)->text(), QStringLiteral("5/1/199"));
}

// Once a date is whole, or empty again, the focus moves freely.
TEST_F(DifferenceFormTest, WholeOrEmptyDateLetsTheFocusGo) {
    for (const char* keys : {"5/1/1995", ""}) {
        SCOPED_TRACE(keys);
        ASSERT_TRUE(form().moveTo(object(kStart)));
        value(kStart)->clear();
        QTest::keyClicks(value(kStart), QString::fromUtf8(keys));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), object(kEnd));
    }
    EXPECT_EQ(beeps(), 0);
}

// Pointing at a date field tells on the status line what to enter; pointing away clears it.
TEST_F(DifferenceFormTest, HoverOverADateTellsWhatToEnter) {
    const std::pair<const char*, const char*> help[] = {{kStart, "Enter start date."},
                                                        {kEnd, "Enter end date."}};
    for (const auto& [path, text] : help) {
        SCOPED_TRACE(path);
        enter(object(path));
        EXPECT_EQ(window.statusText(), QString::fromUtf8(text));
        leave(object(path));
        EXPECT_EQ(window.statusText(), QString());
    }
}

// The other objects carry no hover help and leave the status line as it is.
TEST_F(DifferenceFormTest, HoverElsewhereLeavesTheStatusLineAlone) {
    for (const char* path : {kCount, kCalc, kDone}) {
        SCOPED_TRACE(path);
        window.message(QStringLiteral("Must enter start date."));
        enter(object(path));
        EXPECT_EQ(window.statusText(), QStringLiteral("Must enter start date."));
        leave(object(path));
        EXPECT_EQ(window.statusText(), QStringLiteral("Must enter start date."));
    }
}

// The prompt for a missing date goes as soon as the user types into a date; what the typing
// itself says (a date typed day first) stays.
TEST_F(DifferenceFormTest, ThePromptForAMissingDateGoesWhileTheUserTypes) {
    for (const char* path : {kStart, kEnd}) {
        SCOPED_TRACE(path);
        value(kStart)->clear();
        value(kEnd)->clear();
        if (std::string(path) == kEnd) {
            type(kStart, QStringLiteral("5/1/1995"));
        }
        alt(Qt::Key_C);
        ASSERT_NE(window.statusText(), QString());
        ASSERT_EQ(focused(), object(path));
        typeKeys(QStringLiteral("5"));
        EXPECT_EQ(window.statusText(), QString());
    }
    value(kEnd)->clear();
    alt(Qt::Key_C);
    typeKeys(QStringLiteral("25"));
    EXPECT_EQ(window.statusText(), QString::fromStdString(entry::dateOrderMessage()));
}

}  // namespace
}  // namespace trellium::testing
