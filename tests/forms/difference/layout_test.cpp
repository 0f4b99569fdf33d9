// What a person sees of the difference form as built, and which fields take typing.
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include "tests/forms/difference/difference_form_fixture.h"
#include "tests/support/layout_checks.h"
#include "trellium/forms/common/picture_validator.h"
#include "trellium/host/objects.h"

namespace trellium::testing {
namespace {

using host::Kind;
using namespace design;

// The label of a labeled field, or the label on a button: its one text child.
host::TextObject* labelOf(QWidget* object) {
    for (QObject* child : object->children()) {
        if (host::kindOf(child) == Kind::Text) {
            return qobject_cast<host::TextObject*>(child);
        }
    }
    return nullptr;
}

// Arial, or Liberation Sans, which has its metrics, where Arial is missing; bold, at a size.
void expectFont(const QFont& actual, int pixels) {
    const QString family = QFontInfo(actual).family();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
    EXPECT_EQ(actual.pixelSize(), pixels);
    EXPECT_TRUE(actual.bold());
}

// The letters of the text that are drawn underlined.
QString underlinedLetters(const host::TextObject* text) {
    QTextDocument shown;
    shown.setDefaultFont(text->font());
    if (text->textFormat() == Qt::RichText) {
        shown.setHtml(text->text());
    } else {
        shown.setPlainText(text->text());
    }
    QString underlined;
    for (QTextBlock::iterator it = shown.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().fontUnderline() || text->font().underline()) {
            underlined += fragment.text();
        }
    }
    return underlined;
}

// The value area as drawn: a black frame one pixel wide around its colour, the value in white.
void expectValueArea(QLineEdit* edit, QColor fill) {
    const QImage empty = edit->grab().toImage();
    EXPECT_EQ(empty.pixelColor(0, 0), kBlack);
    EXPECT_EQ(empty.pixelColor(empty.width() - 1, empty.height() - 1), kBlack);
    EXPECT_EQ(empty.pixelColor(1, 1), fill) << "the frame is one pixel wide";
    EXPECT_EQ(empty.pixelColor(empty.width() - 2, empty.height() / 2), fill);

    edit->setText(QStringLiteral("12/28/1999"));
    EXPECT_GE(pixelsNear(edit->grab().toImage(), kWhite, 0), 10) << "the value is written in white";
    edit->clear();
}

// Nothing sticks out of its parent or lies over its neighbour, every text shows whole in the
// form's fonts, and every field and button can be seen and clicked: as the form opens, and with
// a count shown.
TEST_F(DifferenceFormTest, WhatAPersonSeesHoldsTogether) {
    QWidget* page = form().page();
    {
        SCOPED_TRACE("as the form opens");
        expectWhatAPersonSeesHoldsTogether(page);
    }
    enterDates(QStringLiteral("7/5/1995"), QStringLiteral("6/30/1995"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(count(), QStringLiteral("-2"));
    expectWhatAPersonSeesHoldsTogether(page);
}

// A handful of what the form's design gives, as a person checks it against the design: where
// the fields and buttons stand (in twips, 15 to the pixel), what their labels say and in which
// letters and colours, and the colours and frames of the value areas.
TEST_F(DifferenceFormTest, PlacesTextsAndColoursStandAsDesigned) {
    EXPECT_EQ(window.centralWidget()->size(), host::toPixels({0, 0, 8310, 1920}).size());
    QWidget* page = form().page();
    EXPECT_EQ(page->geometry(), host::toPixels({0, 0, 7544, 1919}));
    EXPECT_EQ(page->grab().toImage().pixelColor(2, 2), kGrey);

    struct Place {
        const char* path;
        host::Twips rect;
        const char* label;
        QColor ink;
    };
    const std::vector<Place> places{
        {kCalc, {2122, 1095, 1350, 570}, "Calculate", kBlue},
        {kDone, {4042, 1095, 1350, 570}, "Done", kRed},
        {kCount, {2790, 352, 4425, 390}, "Count of Elapsed Work Days", kBlack},
        {kStart, {300, 127, 2205, 360}, "From", kBlack},
        {kEnd, {300, 547, 2205, 360}, "To", kBlack},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.path);
        EXPECT_EQ(object(place.path)->geometry(), host::toPixels(place.rect));
        host::TextObject* label = labelOf(object(place.path));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(shownText(label), QString::fromUtf8(place.label));
        EXPECT_GE(pixelsNear(label->grab().toImage(), place.ink), 10) << "drawn in its colour";
    }
    // The button labels: Arial 12 bold on grey, the shortcut's letter underlined. The field
    // labels: Arial 10 bold, nothing underlined. At 96 dots per inch, 16 and 13 pixels.
    for (const auto& [path, underlined] : {std::pair{kCalc, "C"}, std::pair{kDone, "D"}}) {
        SCOPED_TRACE(path);
        host::TextObject* label = labelOf(object(path));
        expectFont(label->font(), 16);
        EXPECT_EQ(underlinedLetters(label), QString::fromUtf8(underlined));
        EXPECT_EQ(label->grab().toImage().pixelColor(0, 0), kGrey);
    }
    for (const char* path : {kCount, kStart, kEnd}) {
        SCOPED_TRACE(path);
        expectFont(labelOf(object(path))->font(), 13);
        EXPECT_EQ(underlinedLetters(labelOf(object(path))), QString());
        // The values in white Arial 10 bold, on blue for the dates and dark red for the count.
        expectFont(value(path)->font(), 13);
        expectValueArea(value(path), path == std::string(kCount) ? kDarkRed : kBlue);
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
