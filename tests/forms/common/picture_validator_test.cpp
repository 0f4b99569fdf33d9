/*
 * Drives real line edits with simulated keys, pastes, menu picks and drops, and checks how the
 * picture validator steers their text. Most tests build a fresh field for each case, act on it as
 * a user would, then compare the text, the acceptance and the notices sent out. Four situations
 * are kept apart: keys typed at the end may bring a filled-in separator, edits inside the text
 * bring none, pastes go in whole or not at all, and texts set by the program stand untouched. The
 * last group calls the validator directly, then tries it with pictures other than the forms' own.
 */
#include "trellium/forms/common/picture_validator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>
#include <ostream>
#include <string>

#include "trellium/entry/entry_rules.h"
#include "trellium/host/objects.h"

namespace trellium::forms {
namespace {

using entry::compilePicture;
using entry::datePicture;
using entry::PictureResult;
using entry::workDayNumberPicture;

// Picks the validator under test, and with it the refusal message expected in the paste tests.
enum class Field { kDate, kWorkDayNumber };

// A value area of a form's field, which tells the user's pastes from texts the program sets.
std::unique_ptr<QLineEdit> fieldWithPicture(Field field) {
    auto edit = std::make_unique<host::ValueArea>(nullptr);
    // The edit is passed as the validator's parent because setValidator takes no ownership; as a
    // child, the validator is deleted together with the edit.
    edit->setValidator(field == Field::kDate ? createDateValidator(edit.get())
                                             : createWorkDayNumberValidator(edit.get()));
    return edit;
}

// Pastes the text as the user does, with Ctrl+V.
void paste(QLineEdit& edit, const QString& text) {
    // The text travels through the application's one clipboard and stays there afterwards, so a
    // test that pastes must set its own text first.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

// Requires an edit whose validator is a PictureValidator, as the cast's result is dereferenced
// unchecked. The reference is good only while the edit lives.
const PictureValidator& validatorOf(const QLineEdit& edit) {
    return *qobject_cast<const PictureValidator*>(edit.validator());
}

// Types the keys one at a time; '\b' stands for Backspace.
void type(QLineEdit& edit, const std::string& keys) {
    // The validator sees the text after every single key, so a refused key drops out and the
    // following ones still go in. The keys must be Latin-1, as each char is turned into one
    // character.
    for (char key : keys) {
        if (key == '\b') {
            QTest::keyClick(&edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(&edit, QString(QLatin1Char(key)));
        }
    }
}

// Makes Backspace visible in failure output, where a raw '\b' would be lost: "12\b3" is shown as
// 12<BS>3.
std::string printable(const std::string& keys) {
    std::string out;
    for (char key : keys) {
        out += key == '\b' ? std::string("<BS>") : std::string(1, key);
    }
    return out;
}

// --- Typing at the end of the field ----------------------------------------------------------

struct TypingCase {
    Field field;
    // May contain '\b' for Backspace.
    std::string keys;
    const char* text;  // what the field shows afterwards
    // Whether that text is a full match, not merely the beginning of one.
    bool acceptable;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of TypingCase.
void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << (c.field == Field::kDate ? "date" : "work-day number") << " field, keys \""
         << printable(c.keys) << "\"";
}

class PictureTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(PictureTyping, ShowsOnlyBeginningsOfMatches) {
    const TypingCase& c = GetParam();
    const std::unique_ptr<QLineEdit> edit = fieldWithPicture(c.field);
    type(*edit, c.keys);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_EQ(edit->hasAcceptableInput(), c.acceptable);
    // The rule for leaving a field is looser than acceptance by one case: an empty field may be
    // left although it is no full match.
    EXPECT_EQ(validatorOf(*edit).mayLeave(edit->text()), c.acceptable || edit->text().isEmpty());
}

// Two traces show the pattern. "12311995" becomes "12/" after the 2, "12/31/" after the second 1,
// and then takes the year. "12/31/2100" ends as "12/31/200": after "12/31/2" the 1 is refused
// because no year begins with 21, and the two zeros that follow are still taken. A slash is filled
// in only when nothing else can follow, so "1" waits, as 10, 11 and 12 are still possible, while
// "5" gets its slash at once.
INSTANTIATE_TEST_SUITE_P(
    DateField, PictureTyping,
    ::testing::Values(
        // A slash that alone can come next is filled in.
        TypingCase{Field::kDate, "5", "5/", false}, TypingCase{Field::kDate, "12", "12/", false},
        TypingCase{Field::kDate, "10", "10/", false}, TypingCase{Field::kDate, "1", "1", false},
        TypingCase{Field::kDate, "1/3", "1/3", false},
        TypingCase{Field::kDate, "1/31", "1/31/", false},
        TypingCase{Field::kDate, "12311995", "12/31/1995", true},
        TypingCase{Field::kDate, "581995", "5/8/1995", true},
        TypingCase{Field::kDate, "1151995", "11/5/1995", true},
        // Slashes typed by hand are taken or, where one was just filled in, refused.
        TypingCase{Field::kDate, "12/31/1995", "12/31/1995", true},
        TypingCase{Field::kDate, "5/8/1995", "5/8/1995", true},
        TypingCase{Field::kDate, "1/15/1995", "1/15/1995", true},
        TypingCase{Field::kDate, "1/1/1900", "1/1/1900", true},
        // Keystrokes that leave no possible date are refused.
        TypingCase{Field::kDate, "0", "", false}, TypingCase{Field::kDate, "/", "", false},
        TypingCase{Field::kDate, "a", "", false}, TypingCase{Field::kDate, " ", "", false},
        TypingCase{Field::kDate, "13", "1", false}, TypingCase{Field::kDate, "5 8", "5/8/", false},
        TypingCase{Field::kDate, "5-8-1995", "5/8/1995", true},
        TypingCase{Field::kDate, "01/05/1995", "1/5/1995", true},
        TypingCase{Field::kDate, "1/1/19001", "1/1/1900", true},
        TypingCase{Field::kDate, "12/31/2100", "12/31/200", false},
        // Backspace removes a filled-in slash for good; the next digit brings it back.
        TypingCase{Field::kDate, "12\b", "12", false},
        TypingCase{Field::kDate, "12\b\b", "1", false},
        TypingCase{Field::kDate, "12\b\b2", "12/", false},
        TypingCase{Field::kDate, "12\b3", "12/3", false},
        TypingCase{Field::kDate, "12\b/", "12/", false},
        TypingCase{Field::kDate, "5\b", "5", false}, TypingCase{Field::kDate, "5\b\b", "", false},
        TypingCase{Field::kDate, "5\b\b7", "7/", false},
        TypingCase{Field::kDate, "1/31\b\b", "1/3", false},
        TypingCase{Field::kDate, "1/31\b\b1", "1/31/", false},
        TypingCase{Field::kDate, "12/31/1995\b\b\b\b\b", "12/31", false},
        TypingCase{Field::kDate, "12/31/1995\b\b\b\b\b\b", "12/3", false},
        TypingCase{Field::kDate, "12/31/1995\b\b\b\b\b1999", "12/31/1999", true}));

// The range is 1 to 23, and a refused key leaves the text before it standing: in "24" the 4 is
// dropped and "2" remains, in "05" the 0 is dropped and the 5 goes in. "1.0" therefore ends as
// "10", not as "1".
INSTANTIATE_TEST_SUITE_P(WorkDayNumberField, PictureTyping,
                         ::testing::Values(TypingCase{Field::kWorkDayNumber, "1", "1", true},
                                           TypingCase{Field::kWorkDayNumber, "9", "9", true},
                                           TypingCase{Field::kWorkDayNumber, "23", "23", true},
                                           TypingCase{Field::kWorkDayNumber, "24", "2", true},
                                           TypingCase{Field::kWorkDayNumber, "30", "3", true},
                                           TypingCase{Field::kWorkDayNumber, "123", "12", true},
                                           TypingCase{Field::kWorkDayNumber, "0", "", false},
                                           TypingCase{Field::kWorkDayNumber, "05", "5", true},
                                           TypingCase{Field::kWorkDayNumber, "-5", "5", true},
                                           TypingCase{Field::kWorkDayNumber, "+5", "5", true},
                                           TypingCase{Field::kWorkDayNumber, "1.0", "10", true},
                                           TypingCase{Field::kWorkDayNumber, "1 9", "19", true},
                                           TypingCase{Field::kWorkDayNumber, "/", "", false},
                                           TypingCase{Field::kWorkDayNumber, "2\b", "", false},
                                           TypingCase{Field::kWorkDayNumber, "21\b3", "23", true}));

// --- Editing inside the text -----------------------------------------------------------------

struct EditingCase {
    const char* before;
    // The number of characters to the left of the cursor, so 0 is the very start.
    int cursor;
    Qt::Key key;
    const char* after;
};

// An edit inside the text is judged by the whole text it would leave. A 2 typed after the 1 of
// "1/5/1995" gives month 12 and is taken; a 3 would give month 13 and is refused. Deleting the
// first slash of "12/31/1995" would leave "1231/1995", which begins no date, so the slash stays.
// Deleting the 3 leaves "12/1/1995", which is a date.
TEST(PictureEditing, InsideTheTextOnlyBeginningsAreLetThroughAndNothingIsFilledIn) {
    const EditingCase cases[] = {
        {"1/5/1995", 1, Qt::Key_2, "12/5/1995"},
        {"1/5/1995", 1, Qt::Key_3, "1/5/1995"},
        {"1/5/1995", 0, Qt::Key_1, "11/5/1995"},
        {"1/3/1995", 3, Qt::Key_0, "1/30/1995"},
        {"1/3/1995", 3, Qt::Key_2, "1/3/1995"},
        {"12/", 2, Qt::Key_Backspace, "1/"},
        {"12/31/1995", 2, Qt::Key_Delete, "12/31/1995"},
        {"12/31/1995", 3, Qt::Key_Backspace, "12/31/1995"},
        {"12/31/1995", 4, Qt::Key_Backspace, "12/1/1995"},
        {"5/", 1, Qt::Key_Backspace, "5/"},  // "/" alone begins no date
    };
    for (const EditingCase& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " at " + std::to_string(c.cursor));
        const std::unique_ptr<QLineEdit> edit = fieldWithPicture(Field::kDate);
        edit->setText(QString::fromLatin1(c.before));
        // The cursor positions count on exactly this text, so the case stops here if it did not go
        // in unchanged.
        ASSERT_EQ(edit->text().toStdString(), c.before);
        // Has to come after setText, which moves the cursor to the end.
        edit->setCursorPosition(c.cursor);
        QTest::keyClick(edit.get(), c.key);
        EXPECT_EQ(edit->text().toStdString(), c.after);
    }
}

// --- Pasting -------------------------------------------------------------------------------

struct PasteCase {
    Field field;
    const char* before;  // selected as a whole before the paste, as a user replaces an entry
    const char* pasted;
    const char* after;
    bool refused;  // refused whole, and the field's owner is told so
};

// The rules themselves are entry/typing.h's; here they reach a real field by every key.
TEST(PicturePaste, APasteIsTakenWholeOrRefusedWhole) {
    // Several of these differ from typing on purpose. Typed, "24" leaves "2" and "-5" leaves "5";
    // pasted, "24" and "-1" are refused and the old entry stays. White space around the text is
    // dropped, and a date written year first is turned round, so "1995-07-03" becomes "7/3/1995".
    // A paste of white space alone changes nothing and is not reported either.
    const PasteCase cases[] = {
        {Field::kDate, "", " 5/8/1995 ", "5/8/1995", false},
        {Field::kDate, "", "\t5/8/1995\r\n", "5/8/1995", false},
        {Field::kDate, "", "12311995", "12/31/1995", false},
        {Field::kDate, "1/1/1900", "12311995", "12/31/1995", false},
        {Field::kDate, "", "5/8/19", "5/8/19", false},  // half a date, as typing gives it
        {Field::kDate, "", "1995-07-03", "7/3/1995", false},
        // What typing would change or cut down is refused whole, and said so.
        {Field::kDate, "", "5/8/1995x", "", true},
        {Field::kDate, "", "31/12/1995", "", true},
        {Field::kDate, "7/4/1995", "31/12/1995", "7/4/1995", true},
        {Field::kDate, "", "5/32/1995", "", true},
        {Field::kDate, "7/4/1995", "hello", "7/4/1995", true},
        {Field::kDate, "7/4/1995", "\n", "7/4/1995", false},
        {Field::kDate, "7/4/1995", " ", "7/4/1995", false},
        {Field::kWorkDayNumber, "", " 23\n", "23", false},
        {Field::kWorkDayNumber, "", "24", "", true},
        {Field::kWorkDayNumber, "7", "-1", "7", true},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "'" << c.before << "' pasted over with '" << c.pasted << "'");
        const std::unique_ptr<QLineEdit> edit = fieldWithPicture(c.field);
        edit->setText(QString::fromLatin1(c.before));
        // With everything selected the paste replaces the old entry, so a refusal must also leave
        // the selected text in place instead of deleting it.
        edit->selectAll();
        QStringList notices;
        // Connected after setText, so the list holds only what the paste itself brings about.
        QObject::connect(&validatorOf(*edit), &PictureValidator::notice,
                         [&](const QString& message) { notices << message; });
        paste(*edit, QString::fromLatin1(c.pasted));
        EXPECT_EQ(edit->text().toStdString(), c.after);
        const QString refusal = QString::fromStdString(
            c.field == Field::kDate ? entry::datePasteRefusedMessage()
                                    : entry::workDayNumberPasteRefusedMessage());
        // Comparing whole lists also demands that a refusal is reported exactly once and that an
        // accepted paste reports nothing.
        EXPECT_EQ(notices, c.refused ? QStringList{refusal} : QStringList{});
    }
}

// Typing a date day first changes it into another date, and the field's owner hears of it.
TEST(PictureTypingNotices, ADayTypedWhereTheMonthGoesIsPointedOut) {
    const std::unique_ptr<QLineEdit> edit = fieldWithPicture(Field::kDate);
    QStringList notices;
    QObject::connect(&validatorOf(*edit), &PictureValidator::notice,
                     [&](const QString& message) { notices << message; });
    // The right order comes first, to show that an ordinary date raises no notice.
    type(*edit, "5/8/1995");
    EXPECT_EQ(notices, QStringList{});
    edit->clear();
    type(*edit, "31/12/1995");
    // The 3 is taken as the month and gets its slash, and the 1 and the typed slash make "3/1/".
    // The year then takes a 1, refuses 2, slash and 1, and takes 995, which leaves a full date
    // that the user did not mean.
    EXPECT_EQ(edit->text(), QStringLiteral("3/1/1995"));
    ASSERT_FALSE(notices.isEmpty());
    // Only the first message is compared, so further ones may follow it.
    EXPECT_EQ(notices.front(), QString::fromStdString(entry::dateOrderMessage()));
}

// A paste goes in where the cursor stands, as keys typed there would.
TEST(PicturePaste, APasteInsideTheTextGoesInAtTheCursor) {
    const std::unique_ptr<QLineEdit> edit = fieldWithPicture(Field::kDate);
    type(*edit, "1/");
    paste(*edit, QStringLiteral(" 31 "));
    // The spaces are dropped, 31 goes in after "1/", and the closing slash is filled in as it
    // would be for typed keys.
    EXPECT_EQ(edit->text(), QStringLiteral("1/31/"));
    type(*edit, "1995");
    EXPECT_EQ(edit->text(), QStringLiteral("1/31/1995"));
}

// The ways differ in the event that reaches the field: two shortcuts, a menu action and a drop.
enum class PasteWay { kCtrlV, kShiftInsert, kContextMenu, kDrop };

// Every way the user has of putting a text in at once is a paste, entered as if typed.
TEST(PicturePaste, EveryWayOfPastingIsEnteredAsTyped) {
    for (const PasteWay way :
         {PasteWay::kCtrlV, PasteWay::kShiftInsert, PasteWay::kContextMenu, PasteWay::kDrop}) {
        // The trace shows the way as its position in PasteWay, counted from 0.
        SCOPED_TRACE(static_cast<int>(way));
        const std::unique_ptr<QLineEdit> edit = fieldWithPicture(Field::kDate);
        const QString text = QStringLiteral("12311995");
        // The shortcuts and the menu read the clipboard; the drop carries its own copy of the
        // text.
        QApplication::clipboard()->setText(text);
        switch (way) {
            case PasteWay::kCtrlV:
                QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
                break;
            case PasteWay::kShiftInsert:
                QTest::keyClick(edit.get(), Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case PasteWay::kContextMenu: {
                // The menu stays open until its Paste is chosen.
                QTimer::singleShot(0, [] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(menu, nullptr);
                    for (QAction* action : menu->actions()) {
                        // Only the start of the text is compared, because Qt may append the
                        // shortcut to the action's text.
                        if (action->text().startsWith(QStringLiteral("&Paste"))) {
                            action->trigger();
                        }
                    }
                    // Triggering an action from code does not close the menu, so it is closed here
                    // to let the test go on.
                    menu->close();
                });
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                        edit->mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(edit.get(), &event);
                break;
            }
            case PasteWay::kDrop: {
                // The events hold only a pointer to this data, so it must outlive both of them.
                QMimeData dropped;
                dropped.setText(text);
                // The drag enters the field before the drop, as in a real drag; Qt passes a drop
                // on to the widget that the drag has entered.
                QDragEnterEvent entering(QPoint(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton,
                                         Qt::NoModifier);
                QApplication::sendEvent(edit.get(), &entering);
                QDropEvent event(QPointF(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(edit.get(), &event);
                break;
            }
        }
        EXPECT_EQ(edit->text(), QStringLiteral("12/31/1995"));
    }
}

// A text that the program sets is its own, not the user's paste: it stands as it was set, even
// where the picture refuses it, and nothing is said about it.
TEST(PicturePaste, ATextTheProgramSetsIsNeverCutDown) {
    // "12311995" marks the difference from a paste: pasted it becomes "12/31/1995", but set by the
    // program it keeps its form without slashes and so is not acceptable.
    const struct {
        const char* before;
        const char* set;
        bool acceptable;
    } cases[] = {
        {"5/29/1995", "1/1/2150", false},
        {"", "12311995", false},
        {"5/29/1995", "7/4/1995", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const std::unique_ptr<QLineEdit> edit = fieldWithPicture(Field::kDate);
        edit->setText(QString::fromLatin1(c.before));
        int refusals = 0;
        // Connected between the two setText calls, so that only the second one is counted.
        QObject::connect(&validatorOf(*edit), &PictureValidator::notice,
                         [&refusals] { ++refusals; });
        edit->setText(QString::fromLatin1(c.set));
        EXPECT_EQ(edit->text().toStdString(), c.set);
        EXPECT_EQ(edit->hasAcceptableInput(), c.acceptable);
        // No text here is empty, so leaving the field and acceptance must agree.
        EXPECT_EQ(validatorOf(*edit).mayLeave(edit->text()), c.acceptable);
        EXPECT_EQ(refusals, 0);
    }
}

// --- The validator's states and the field rule --------------------------------------------------

struct StateCase {
    Field field;
    const char* text;
    QValidator::State state;
    // Differs from acceptance for the empty text, which is Intermediate and may still be left.
    bool mayLeave;
};

// The picture checks the form of a date, not the calendar, which is why "2/30/1995" is Acceptable.
// Intermediate means that more keys could complete the text, as with "12/31/20"; Invalid means
// that none could, as with "13".
TEST(PictureValidatorStates, FullMatchIsAcceptableABeginningIntermediate) {
    const StateCase cases[] = {
        {Field::kDate, "1/1/1900", QValidator::Acceptable, true},
        {Field::kDate, "12/31/2099", QValidator::Acceptable, true},
        {Field::kDate, "2/30/1995", QValidator::Acceptable, true},
        {Field::kDate, "", QValidator::Intermediate, true},
        {Field::kDate, "1", QValidator::Intermediate, false},
        {Field::kDate, "12/", QValidator::Intermediate, false},
        {Field::kDate, "12/31/20", QValidator::Intermediate, false},
        {Field::kDate, "13", QValidator::Invalid, false},
        {Field::kDate, "12/31/2100", QValidator::Invalid, false},
        {Field::kDate, " ", QValidator::Invalid, false},
        {Field::kWorkDayNumber, "1", QValidator::Acceptable, true},
        {Field::kWorkDayNumber, "2", QValidator::Acceptable, true},
        {Field::kWorkDayNumber, "23", QValidator::Acceptable, true},
        {Field::kWorkDayNumber, "", QValidator::Intermediate, true},
        {Field::kWorkDayNumber, "0", QValidator::Invalid, false},
        {Field::kWorkDayNumber, "24", QValidator::Invalid, false},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<QLineEdit> edit = fieldWithPicture(c.field);
        const PictureValidator& validator = validatorOf(*edit);
        // With the cursor at the start nothing is filled in, so the text comes back unchanged.
        QString text = QString::fromLatin1(c.text);
        int cursor = 0;
        EXPECT_EQ(validator.validate(text, cursor), c.state);
        EXPECT_EQ(text.toStdString(), c.text);
        // Asks with the case's own text, since validate may change the string it is given.
        EXPECT_EQ(validator.mayLeave(QString::fromLatin1(c.text)), c.mayLeave);
    }
}

TEST(PictureValidatorStates, PutsTheCursorAfterAFilledInSlash) {
    // Without a parent no edit owns the validator, so the smart pointer does.
    const std::unique_ptr<PictureValidator> validator(createDateValidator(nullptr));
    QString text = QStringLiteral("12");
    // The cursor stands at the end of "12", the place where a slash may be filled in.
    int cursor = 2;
    EXPECT_EQ(validator->validate(text, cursor), QValidator::Intermediate);
    EXPECT_EQ(text, QStringLiteral("12/"));
    // The cursor moves past the new slash, so the next digit lands behind it and not in front.
    EXPECT_EQ(cursor, 3);

    const std::unique_ptr<QLineEdit> edit = fieldWithPicture(Field::kDate);
    type(*edit, "1/3");
    // No slash is filled in yet, because 30 and 31 are still possible; the 1 settles the day and
    // moves the cursor by two.
    EXPECT_EQ(edit->cursorPosition(), 3);
    type(*edit, "1");
    EXPECT_EQ(edit->text(), QStringLiteral("1/31/"));
    EXPECT_EQ(edit->cursorPosition(), 5);
}

TEST(PictureValidatorStates, EachFieldHasItsIncompleteMessage) {
    const std::unique_ptr<QLineEdit> date = fieldWithPicture(Field::kDate);
    const std::unique_ptr<QLineEdit> number = fieldWithPicture(Field::kWorkDayNumber);
    EXPECT_EQ(validatorOf(*date).incompleteMessage(),
              QStringLiteral("Incomplete date.  Format: 5/8/1995."));
    EXPECT_EQ(validatorOf(*number).incompleteMessage(),
              QStringLiteral("Incomplete work-day number.  Range: 1 - 23."));
    // Equal roots tie each field to the picture that the entry rules give for it, so the two
    // cannot be mixed up.
    EXPECT_EQ(validatorOf(*date).picture().root(), datePicture().root());
    EXPECT_EQ(validatorOf(*number).picture().root(), workDayNumberPicture().root());
    // This parent link is what frees the validator along with its field.
    EXPECT_EQ(date->validator()->parent(), date.get());
}

TEST(PictureValidatorStates, WorksWithAnyPicture) {
    // Braces hold alternatives, square brackets an optional part, and # takes a digit. A 9 can
    // only be followed by the colon, whereas a 1 could still become 10, 11 or 12.
    const PictureResult time = compilePicture("{1[{0,1,2}],2,3,4,5,6,7,8,9}:{0,1,2,3,4,5}#{am,pm}");
    ASSERT_TRUE(time.ok());
    QLineEdit edit;
    edit.setValidator(
        new PictureValidator(time.picture(), QStringLiteral("Incomplete time."), &edit));
    // The colon and the m of am or pm are the only possible next characters and are filled in;
    // the digits are not, even where only one can follow.
    type(edit, "930a");
    // The 9 brings the colon and the a brings the m, so four keys give six characters.
    EXPECT_EQ(edit.text(), QStringLiteral("9:30am"));
    EXPECT_TRUE(edit.hasAcceptableInput());
    type(edit, "\b\b");
    // Deleting must not fill in again: the first Backspace leaves "9:30a", and if the m came
    // straight back the second could never reach "9:30".
    EXPECT_EQ(edit.text(), QStringLiteral("9:30"));
    EXPECT_FALSE(validatorOf(edit).mayLeave(edit.text()));
    EXPECT_EQ(validatorOf(edit).incompleteMessage(), QStringLiteral("Incomplete time."));
}

// A date's slash can be filled in without this trouble, because a second slash typed after it is
// refused. Here the second hyphen would be taken, and "5-7" typed as usual would end as "5--7".
TEST(PictureValidatorStates, LeavesASeparatorThatMayFollowItselfToTheUser) {
    // After "5" only a hyphen may come, but a second hyphen may follow it: filling the first one
    // in would make a hyphen typed out of habit into a second one.
    const PictureResult doubled = compilePicture("#[-]-#");
    ASSERT_TRUE(doubled.ok());
    QLineEdit edit;
    edit.setValidator(new PictureValidator(doubled.picture(), QString(), &edit));
    type(edit, "5");
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    type(edit, "-7");
    // The single hyphen matches the required one, with the optional one left out.
    EXPECT_EQ(edit.text(), QStringLiteral("5-7"));
    EXPECT_TRUE(edit.hasAcceptableInput());
}

}  // namespace
}  // namespace trellium::forms
