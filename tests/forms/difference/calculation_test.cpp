// Calculations on the difference form: the count the user reads, where the focus ends, and what
// the user is told when the library, the days-off table or a date fails.
#include <filesystem>
#include <tuple>

#include "tests/forms/difference/difference_form_fixture.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/common/picture_validator.h"

namespace trellium::testing {
namespace {

// How the user asks for a calculation.
enum class Trigger { ClickCalculate, AltC, SpaceOnCalculate, EnterInADate, EnterOnCalculate };

std::ostream& operator<<(std::ostream& out, Trigger trigger) {
    switch (trigger) {
        case Trigger::ClickCalculate:
            return out << "ClickCalculate";
        case Trigger::AltC:
            return out << "AltC";
        case Trigger::SpaceOnCalculate:
            return out << "SpaceOnCalculate";
        case Trigger::EnterInADate:
            return out << "EnterInADate";
        case Trigger::EnterOnCalculate:
            return out << "EnterOnCalculate";
    }
    return out;
}

struct CountCase {
    const char* start;
    const char* end;
    const char* count;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c) {
    return out << c.start << " to " << c.end;
}

class DifferenceCountTest : public DifferenceFormTest,
                            public ::testing::WithParamInterface<std::tuple<CountCase, Trigger>> {
  protected:
    void calculate(Trigger trigger) {
        switch (trigger) {
            case Trigger::ClickCalculate:
                click(kCalc);
                break;
            case Trigger::AltC:
                alt(Qt::Key_C);
                break;
            case Trigger::SpaceOnCalculate:
            case Trigger::EnterOnCalculate:
                ASSERT_TRUE(form().moveTo(object(kEnd)));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(focused(), object(kCalc));
                QTest::keyClick(object(kCalc), trigger == Trigger::SpaceOnCalculate
                                                   ? Qt::Key_Space
                                                   : Qt::Key_Return);
                break;
            case Trigger::EnterInADate:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
                break;
        }
    }
};

// The signed count of work days after the start date up to and including the end date, with
// 5/29/1995 and 7/4/1995 listed as days off; the focus then waits in the end date.
TEST_P(DifferenceCountTest, ShowsTheSignedCountAndWaitsInTheEndDate) {
    const auto& [c, trigger] = GetParam();
    enterDates(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
    ASSERT_EQ(value(kStart)->text(), QString::fromUtf8(c.start));
    ASSERT_EQ(value(kEnd)->text(), QString::fromUtf8(c.end));
    ASSERT_TRUE(form().moveTo(object(kStart)));

    calculate(trigger);

    EXPECT_EQ(count(), QString::fromUtf8(c.count));
    EXPECT_EQ(focused(), object(kEnd));
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(beeps(), 0);
    // The calculation never writes the dates.
    EXPECT_EQ(value(kStart)->text(), QString::fromUtf8(c.start));
    EXPECT_EQ(value(kEnd)->text(), QString::fromUtf8(c.end));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DifferenceCountTest,
    ::testing::Combine(::testing::Values(CountCase{"5/1/1995", "5/31/1995", "21"},
                                         CountCase{"5/31/1995", "5/1/1995", "-21"},
                                         CountCase{"7/1/1995", "7/10/1995", "5"},
                                         CountCase{"6/30/1995", "7/5/1995", "2"},
                                         CountCase{"5/8/1995", "5/8/1995", "0"},
                                         CountCase{"7/8/1995", "7/9/1995", "0"},
                                         // a leap day is a day like any other
                                         CountCase{"2/28/1996", "3/1/1996", "2"}),
                       ::testing::Values(Trigger::ClickCalculate, Trigger::AltC,
                                         Trigger::SpaceOnCalculate, Trigger::EnterInADate,
                                         Trigger::EnterOnCalculate)));

// The focus waits in the end date so that the user can type another one; each calculation
// replaces the count of the one before.
TEST_F(DifferenceFormTest, AnotherEndDateGivesAFreshCount) {
    enterDates(QStringLiteral("5/1/1995"), QStringLiteral("5/31/1995"));
    alt(Qt::Key_C);
    ASSERT_EQ(count(), QStringLiteral("21"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5/8/1995"));
    ASSERT_EQ(value(kEnd)->text(), QStringLiteral("5/8/1995"));
    alt(Qt::Key_C);

    EXPECT_EQ(count(), QStringLiteral("5"));
    EXPECT_EQ(focused(), object(kEnd));
    EXPECT_TRUE(shownBoxes().empty());
}

// A count answers the question of the moment: a warning of an earlier attempt does not stay
// beside it, and a count does not stay beside dates that have changed since.
TEST_F(DifferenceFormTest, NoStaleTextStandsBesideACount) {
    type(kStart, QStringLiteral("5/1/1995"));
    alt(Qt::Key_C);
    ASSERT_EQ(window.statusText(), QStringLiteral("Must enter end date."));
    QTest::keyClicks(value(kEnd), QStringLiteral("5/31/1995"));
    alt(Qt::Key_C);
    EXPECT_EQ(count(), QStringLiteral("21"));
    EXPECT_EQ(window.statusText(), QString()) << "a successful count clears the status line";

    // Any edit of either date empties the count: typing, deleting, pasting.
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"typing over the end date",
         [&] {
             QTest::keyClick(value(kEnd), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(value(kEnd), QStringLiteral("7/4/"));
         }},
        {"Backspace in the end date", [&] { QTest::keyClick(value(kEnd), Qt::Key_Backspace); }},
        {"typing in the start date",
         [&] {
             ASSERT_TRUE(form().moveTo(object(kStart)));
             QTest::keyClick(value(kStart), Qt::Key_End);
             QTest::keyClick(value(kStart), Qt::Key_Backspace);
             QTest::keyClicks(value(kStart), QStringLiteral("6"));
         }},
    };
    for (const auto& [how, edit] : edits) {
        SCOPED_TRACE(how);
        value(kStart)->clear();
        value(kEnd)->clear();
        enterDates(QStringLiteral("5/1/1995"), QStringLiteral("5/31/1995"));
        alt(Qt::Key_C);
        ASSERT_EQ(count(), QStringLiteral("21"));
        edit();
        EXPECT_EQ(count(), QString());
    }
}

// When the library cannot be opened the user is told so; no count of an earlier calculation stays
// beside the dates, and the focus stays where it was.
TEST_F(DifferenceFormTest, MissingLibraryStopsWithNoCountAndTheFocusUnchanged) {
    enterDates(QStringLiteral("5/1/1995"), QStringLiteral("5/31/1995"));
    alt(Qt::Key_C);
    ASSERT_EQ(count(), QStringLiteral("21"));
    ASSERT_TRUE(form().moveTo(object(kStart)));

    // The working directory holds the days-off table, not the library.
    form().setLibraryLocation({kLibraryName, std::vector{dir.path()}});
    alt(Qt::Key_C);

    const std::vector<ShownBox> stop{{host::BoxKind::Stop, QStringLiteral("Oops..."),
                                      QStringLiteral("Failed to open the library Trellium.")}};
    EXPECT_EQ(shownBoxes(), stop);
    EXPECT_EQ(count(), QString());
    EXPECT_EQ(focused(), object(kStart));
}

// Ways in which the library gives no count, each with the box in which it says why.
enum class LibraryFailure { DaysOffTableMissing, BlankDateBehindTheGate };

std::ostream& operator<<(std::ostream& out, LibraryFailure failure) {
    return out << (failure == LibraryFailure::DaysOffTableMissing ? "DaysOffTableMissing"
                                                                  : "BlankDateBehindTheGate");
}

class DifferenceLibraryFailureTest : public DifferenceFormTest,
                                     public ::testing::WithParamInterface<LibraryFailure> {};

// The count field is emptied, not left showing the count for other dates, and the calculation
// ends as usual with the focus in the end date.
TEST_P(DifferenceLibraryFailureTest, EmptiesTheCountField) {
    enterDates(QStringLiteral("5/1/1995"), QStringLiteral("5/31/1995"));
    alt(Qt::Key_C);
    ASSERT_EQ(count(), QStringLiteral("21"));
    ASSERT_TRUE(form().moveTo(object(kStart)));

    ShownBox box{};
    switch (GetParam()) {
        case LibraryFailure::DaysOffTableMissing:
            std::filesystem::remove(dir.tablePath());
            alt(Qt::Key_C);
            box = {host::BoxKind::Error, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the Days-off table.")};
            break;
        case LibraryFailure::BlankDateBehindTheGate:
            // Only the gate keeps a blank date away from the calculation; past it, the library
            // answers for it.
            value(kStart)->clear();
            form().calcButton().ButtonAction();
            box = {host::BoxKind::Stop, QStringLiteral("Oops..."),
                   QStringLiteral("One of the dates is blank.")};
            break;
    }

    EXPECT_EQ(shownBoxes(), std::vector<ShownBox>{box});
    EXPECT_EQ(count(), QString());
    EXPECT_EQ(focused(), object(kEnd));
}

INSTANTIATE_TEST_SUITE_P(Failures, DifferenceLibraryFailureTest,
                         ::testing::Values(LibraryFailure::DaysOffTableMissing,
                                           LibraryFailure::BlankDateBehindTheGate));

// The date picture lets every month have 31 days. A date that names no day of the calendar is
// reported by name and gives no count at all, rather than a count for some other day.
TEST_F(DifferenceFormTest, DateOffTheCalendarIsNamedAndGivesNoCount) {
    struct Unreal {
        const char* start;
        const char* end;
        const char* path;  // the field that holds the unreal date
        const char* named;
    };
    const Unreal cases[] = {
        {"2/30/1995", "5/31/1995", kStart, "2/30/1995"},
        {"5/1/1995", "2/29/1995", kEnd, "2/29/1995"},  // 1995 is no leap year
        {"4/31/1995", "6/31/1995", kStart, "4/31/1995"},
        {"5/1/1995", "2/29/1900", kEnd, "2/29/1900"},  // nor is 1900
    };
    for (const Unreal& c : cases) {
        SCOPED_TRACE(c.named);
        value(kStart)->clear();
        value(kEnd)->clear();
        value(kCount)->setText(QStringLiteral("21"));
        const size_t boxesBefore = shownBoxes().size();
        enterDates(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        ASSERT_EQ(value(c.path)->text(), QString::fromUtf8(c.named));

        alt(Qt::Key_C);

        // One box: no library box follows it, so the library was not asked.
        ASSERT_EQ(shownBoxes().size(), boxesBefore + 1);
        const ShownBox stop{
            host::BoxKind::Stop, QStringLiteral("Oops..."),
            QString::fromUtf8(c.named) + QStringLiteral(" is not a date of the calendar.")};
        EXPECT_EQ(shownBoxes().back(), stop);
        EXPECT_EQ(count(), QString());
        EXPECT_EQ(focused(), object(c.path));
    }
}

// Half a date is never counted with. Whichever way the user asks for the count, the answer is the
// one that leaving the field gives: a beep, the incomplete-entry message, the focus in that date,
// and no box. A calculation that ends so leaves no count; a click on Calculate is refused by the
// focus gate before any calculation begins, and changes nothing.
TEST_F(DifferenceFormTest, HalfTypedDateGivesNoCountByAnyRoad) {
    // Done takes the focus from half a date; from Done the keyboard reaches Calculate.
    auto toCalculateThroughDone = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(focused(), object(kCalc));
    };
    const std::vector<std::tuple<const char*, std::function<void()>, bool>> roads{
        {"Alt+C", [&] { alt(Qt::Key_C); }, true},
        {"Enter in the date", [&] { QTest::keyClick(value(kStart), Qt::Key_Return); }, true},
        {"click on Calculate", [&] { click(kCalc); }, false},
        {"Space on Calculate",
         [&] {
             toCalculateThroughDone();
             QTest::keyClick(object(kCalc), Qt::Key_Space);
         },
         true},
        {"Enter on Calculate",
         [&] {
             toCalculateThroughDone();
             QTest::keyClick(object(kCalc), Qt::Key_Return);
         },
         true},
    };
    type(kEnd, QStringLiteral("5/31/1995"));
    for (const auto& [how, road, calculates] : roads) {
        SCOPED_TRACE(how);
        value(kStart)->clear();
        type(kStart, QStringLiteral("5/1/19"));
        value(kCount)->setText(QStringLiteral("21"));
        window.message(QString());
        const int beepsBefore = beeps();

        road();

        EXPECT_EQ(beeps() - beepsBefore, 1);
        EXPECT_EQ(window.statusText(), QString::fromStdString(entry::incompleteDateMessage()));
        EXPECT_EQ(count(), calculates ? QString() : QStringLiteral("21"));
        EXPECT_EQ(focused(), object(kStart));
    }
    EXPECT_TRUE(shownBoxes().empty());
}

// The count came from the table of the folder the program worked in: in another folder it goes,
// and the dates stay.
TEST_F(DifferenceFormTest, AnotherWorkingFolderTakesTheCountAwayAndKeepsTheDates) {
    enterDates(QStringLiteral("5/1/1995"), QStringLiteral("5/31/1995"));
    alt(Qt::Key_C);
    ASSERT_EQ(count(), QStringLiteral("21"));
    window.followWorkingFolder();
    EXPECT_EQ(count(), QString());
    EXPECT_EQ(value(kStart)->text(), QStringLiteral("5/1/1995"));
}

}  // namespace
}  // namespace trellium::testing
