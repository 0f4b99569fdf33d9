// The object tree of the difference form: what the user sees where, and which fields take typing.
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include "forms/common/picture_validator.h"
#include "host/objects.h"
#include "tests/forms/difference/difference_form_fixture.h"

namespace trellium::testing {
namespace {

using host::FontStyle;
using host::Frame;
using host::Kind;

const QColor kGrey(192, 192, 192);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(194, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// One object as the user should see it. Value areas: fill is their colour, font the value's.
struct Expected {
    const char* path;  // unnamed steps are ""
    Kind kind;
    host::Twips rect;
    std::optional<QColor> fill = std::nullopt;
    Frame frame = Frame::None;
    QString text = {};
    FontStyle font = FontStyle::Bold10;
    QColor textColor = kBlack;
    bool underlinedFirstLetter = false;
};

// Every object below the page, in drawing order, each child right after its parent.
const std::vector<Expected> kObjects{
    {"Page.CalcButton", Kind::Button, {2122, 1095, 1350, 570}},
    {"Page.CalcButton.",
     Kind::Text,
     {142, 142, 1065, 285},
     kGrey,
     Frame::None,
     "Calculate",
     FontStyle::Bold12,
     kBlue,
     true},
    {"Page.DoneButton", Kind::Button, {4042, 1095, 1350, 570}},
    {"Page.DoneButton.",
     Kind::Text,
     {367, 142, 615, 285},
     kGrey,
     Frame::None,
     "Done",
     FontStyle::Bold12,
     kRed,
     true},
    {"Page.ElapsedWorkDayCountField",
     Kind::Field,
     {2790, 352, 4425, 390},
     std::nullopt,
     Frame::Heading},
    {"Page.ElapsedWorkDayCountField.", Kind::EditRegion, {2880, 45, 1470, 300}, kDarkRed},
    {"Page.ElapsedWorkDayCountField.",
     Kind::Text,
     {75, 45, 2670, 240},
     std::nullopt,
     Frame::None,
     "Count of Elapsed Work Days"},
    {"Page.StartDateField", Kind::Field, {300, 127, 2205, 360}, std::nullopt, Frame::Heading},
    {"Page.StartDateField.", Kind::EditRegion, {615, 45, 1470, 300}, kBlue},
    {"Page.StartDateField.", Kind::Text, {45, 45, 495, 240}, std::nullopt, Frame::None, "From"},
    {"Page.EndDateField", Kind::Field, {300, 547, 2205, 360}, std::nullopt, Frame::Heading},
    {"Page.EndDateField.", Kind::EditRegion, {615, 45, 1470, 300}, kBlue},
    {"Page.EndDateField.", Kind::Text, {45, 45, 240, 240}, std::nullopt, Frame::None, "To"},
};

// The objects of the tree under widget, depth first, children in drawing order.
void collect(QWidget* widget, std::vector<QWidget*>& out) {
    for (QObject* child : widget->children()) {
        auto* object = qobject_cast<QWidget*>(child);
        if (object != nullptr && host::kindOf(object)) {
            out.push_back(object);
            collect(object, out);
        }
    }
}

void expectFont(const QFont& actual, FontStyle style) {
    const QFont wanted = host::fontOf(style);
    EXPECT_EQ(actual.family(), wanted.family());
    EXPECT_EQ(actual.pixelSize(), wanted.pixelSize());
    EXPECT_EQ(actual.bold(), wanted.bold());
}

void expectText(QWidget* widget, const Expected& row) {
    auto* text = qobject_cast<host::TextObject*>(widget);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fill(), row.fill);
    EXPECT_EQ(text->frame(), row.frame);
    expectFont(text->font(), row.font);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), row.textColor);

    // What the label shows, and which letters are underlined.
    QTextDocument shown;
    shown.setDefaultFont(text->font());
    if (text->textFormat() == Qt::RichText) {
        shown.setHtml(text->text());
    } else {
        shown.setPlainText(text->text());
    }
    EXPECT_EQ(shown.toPlainText(), row.text);
    QString underlined;
    for (QTextBlock::iterator it = shown.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().fontUnderline() || text->font().underline()) {
            underlined += fragment.text();
        }
    }
    EXPECT_EQ(underlined, row.underlinedFirstLetter ? row.text.left(1) : QString());
}

// The value area as drawn: a black frame one pixel wide around its colour, the value in white
// Arial 10 bold.
void expectValueArea(QWidget* widget, const Expected& row) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    ASSERT_NE(edit, nullptr);
    expectFont(edit->font(), FontStyle::Bold10);
    EXPECT_FALSE(edit->isReadOnly());

    const QImage empty = edit->grab().toImage();
    EXPECT_EQ(empty.pixelColor(0, 0), kBlack);
    EXPECT_EQ(empty.pixelColor(empty.width() - 1, empty.height() - 1), kBlack);
    EXPECT_EQ(empty.pixelColor(1, 1), *row.fill) << "the frame is one pixel wide";
    EXPECT_EQ(empty.pixelColor(empty.width() - 2, empty.height() / 2), *row.fill);

    edit->setText(QStringLiteral("12/28/1999"));
    const QImage written = edit->grab().toImage();
    bool white = false;
    for (int x = 0; x < written.width() && !white; ++x) {
        for (int y = 0; y < written.height() && !white; ++y) {
            white = written.pixelColor(x, y) == kWhite;
        }
    }
    EXPECT_TRUE(white) << "the value is written in white";
}

TEST_F(DifferenceFormTest, ObjectsStandWhereTheLayoutPutsThemAndLookAsItSays) {
    QWidget* page = form().page();
    EXPECT_EQ(page->objectName(), QStringLiteral("Page"));
    EXPECT_EQ(page->size(), host::toPixels({0, 0, 7544, 1919}).size());
    EXPECT_EQ(page->palette().color(QPalette::Window), kGrey);
    EXPECT_EQ(window.centralWidget()->size(), host::toPixels({0, 0, 8310, 1920}).size());

    std::vector<QWidget*> objects;
    collect(page, objects);
    ASSERT_EQ(objects.size(), kObjects.size());
    for (size_t i = 0; i < kObjects.size(); ++i) {
        const Expected& row = kObjects[i];
        QWidget* object = objects[i];
        SCOPED_TRACE(::testing::Message() << "object " << i << ": " << row.path);
        EXPECT_EQ(host::pathOf(object), QString::fromUtf8(row.path));
        EXPECT_EQ(host::kindOf(object), row.kind);
        EXPECT_EQ(object->geometry(), host::toPixels(row.rect));
        EXPECT_TRUE(object->isVisibleTo(page));
        switch (row.kind) {
            case Kind::Text:
                expectText(object, row);
                break;
            case Kind::EditRegion:
                expectValueArea(object, row);
                break;
            case Kind::Field: {
                auto* outer = qobject_cast<host::Panel*>(object);
                ASSERT_NE(outer, nullptr);
                EXPECT_EQ(outer->fill(), row.fill);
                EXPECT_EQ(outer->frame(), row.frame);
                break;
            }
            case Kind::Button:
                EXPECT_NE(qobject_cast<QPushButton*>(object), nullptr);
                break;
            default:
                ADD_FAILURE() << "no such object on this form";
        }
    }
}

// The labels on the buttons are drawn in their own colours, not in the buttons' black.
TEST_F(DifferenceFormTest, ButtonLabelsShowInTheirColours) {
    for (const auto& [path, colour] : {std::pair{kCalc, kBlue}, std::pair{kDone, kRed}}) {
        SCOPED_TRACE(path);
        EXPECT_GE(pixelsNear(object(path)->grab().toImage(), colour), 20);
    }
}

// The focus shows clearly in the blue date fields and on both buttons.
TEST_F(DifferenceFormTest, TheFocusIsPlainToSeeWhereverItIs) {
    expectFocusShows(kEnd);
    expectFocusShows(kStart);
    enterDates(QStringLiteral("5/1/1995"), QStringLiteral("5/31/1995"));
    expectFocusShows(kCalc);
    expectFocusShows(kDone);
}

TEST_F(DifferenceFormTest, AllFieldsStartEmpty) {
    for (const char* path : {kStart, kEnd, kCount}) {
        EXPECT_EQ(value(path)->text(), QString()) << path;
    }
}

// Tab visits the dates and the buttons and never stops in the count field.
TEST_F(DifferenceFormTest, TabStopsAreTheDatesAndTheButtons) {
    enterDates(QStringLiteral("5/1/1995"), QStringLiteral("5/31/1995"));
    ASSERT_TRUE(form().moveTo(object(kStart)));
    const std::vector<QWidget*> forward{object(kEnd), object(kCalc), object(kDone), object(kStart)};
    for (QWidget* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), next) << host::pathOf(next).toStdString();
    }
    for (auto next = forward.rbegin() + 1; next != forward.rend(); ++next) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), *next) << host::pathOf(*next).toStdString();
    }
    EXPECT_EQ(value(kCount)->focusPolicy(), Qt::NoFocus);
}

struct Typing {
    const char* keys;
    const char* held;
};

std::ostream& operator<<(std::ostream& out, const Typing& typing) {
    return out << typing.keys;
}

class DifferenceDatePictureTest
    : public DifferenceFormTest,
      public ::testing::WithParamInterface<std::tuple<const char*, Typing>> {};

// Both date fields are held to the date picture as the user types.
TEST_P(DifferenceDatePictureTest, DateFieldTakesOnlyWhatThePictureAllows) {
    const auto& [path, typing] = GetParam();
    type(path, QString::fromUtf8(typing.keys));
    EXPECT_EQ(value(path)->text(), QString::fromUtf8(typing.held));
}

INSTANTIATE_TEST_SUITE_P(BothDates, DifferenceDatePictureTest,
                         ::testing::Combine(::testing::Values(kStart, kEnd),
                                            ::testing::Values(Typing{"12/31/1995", "12/31/1995"},
                                                              // the slashes fill themselves in
                                                              Typing{"5811995", "5/8/1995"},
                                                              Typing{"5/8/1995x", "5/8/1995"},
                                                              Typing{"a5/8/1995", "5/8/1995"},
                                                              // years run from 1900 to 2099
                                                              Typing{"5/8/18", "5/8/1"},
                                                              // the picture checks the shape only
                                                              Typing{"2/30/1995", "2/30/1995"})));

}  // namespace
}  // namespace trellium::testing
