// What a person sees of the calculation form as built: objects that hold together on the page with
// every text whole, and the places, texts and colours that the form's design gives, spot-checked.
#include <QLabel>
#include <QLineEdit>
#include <string>
#include <tuple>
#include <vector>

#include "tests/forms/calculation/form_fixture.h"
#include "tests/support/layout_checks.h"
#include "tests/support/worked_examples.h"
#include "trellium/host/objects.h"

namespace trellium::testing {
namespace {

using host::Twips;
using namespace design;

class CalculationLayoutTest : public CalculationFormTest {
  protected:
    void calculate(const char* date, const char* number) {
        dateEdit()->clear();
        numberEdit()->clear();
        type(dateEdit(), date);
        if (*number != '\0') {
            type(numberEdit(), number);
        }
        click("Page.CalcButton");
    }
    // Whether most of what the object shows is the colour.
    bool mostly(const char* path, QColor colour) {
        const QImage shown = object(path)->grab().toImage();
        return pixelsNear(shown, colour, 8) * 2 > shown.width() * shown.height();
    }
};

// Nothing sticks out of its parent or lies over its neighbour, every text shows whole in the
// form's fonts, and every field and button can be seen and clicked: as the form opens, and with
// the longest texts that a calculation writes (both wordings of the first result's label, and
// the notes of a work-day number that the month does not have).
TEST_F(CalculationLayoutTest, WhatAPersonSeesHoldsTogetherWithEveryText) {
    QWidget* page = object("Page");
    {
        SCOPED_TRACE("as the form opens");
        expectWhatAPersonSeesHoldsTogether(page);
    }
    for (const auto& example : {kWorkedExamples[2], kWorkedExamples[0]}) {
        SCOPED_TRACE(example.name);
        calculate(example.date, example.number);
        ASSERT_EQ(text("Page.CalcWorkDayNumBox.ThisDateField.Label1"), example.label);
        ASSERT_EQ(text("Page.NotesBox.MessageBox").toStdString(), example.notes);
        expectWhatAPersonSeesHoldsTogether(page);
    }
}

// A handful of what the form's design gives, as a person checks it against the design: where
// the boxes, buttons and a field stand (in twips, 15 to the pixel), what the texts say, and the
// colours.
TEST_F(CalculationLayoutTest, PlacesTextsAndColoursStandAsDesigned) {
    EXPECT_EQ(window.centralWidget()->size(), host::toPixels({0, 0, 11190, 6120}).size());
    const std::vector<std::pair<const char*, Twips>> places{
        {"Page", {0, 0, 10859, 6119}},
        {"Page.UserInfoBox", {105, 90, 10695, 990}},
        {"Page.CalcWorkDayNumBox", {105, 1198, 5235, 3015}},
        {"Page.CalcDateBox", {5460, 1198, 5310, 3015}},
        {"Page.NotesBox", {105, 4260, 10695, 1200}},
        {"Page.CalcButton", {2621, 5504, 1665, 555}},
        {"Page.DoneButton", {6543, 5504, 1665, 555}},
        {"Page.UserInfoBox.DateField", {120, 495, 4815, 390}},
        {"Page.CalcDateBox.PrevMonthWorkDayField", {3855, 1877, 1335, 345}},
        {"Page.CalcWorkDayNumBox.Label3", {157, 1745, 3705, 480}},
    };
    for (const auto& [path, twips] : places) {
        EXPECT_EQ(object(path)->geometry(), host::toPixels(twips)) << path;
    }

    const std::vector<std::pair<const char*, std::string>> texts{
        {"Page.UserInfoBox.DateField.Label", "Date [Example: 5/7/1989] :"},
        {"Page.UserInfoBox.WorkDayNumField.Label", "Work-Day No. [Range: 1 - 23] :"},
        {"Page.UserInfoBox.Label", "User-Specified Information"},
        {"Page.CalcWorkDayNumBox.Label", "Work-Day Information"},
        {"Page.CalcDateBox.Label", "Date Information"},
        {"Page.CalcWorkDayNumBox.ThisDateField.Label1",
         "This work-day number" + std::string(26, '.')},
        {"Page.CalcWorkDayNumBox.Label2",
         "The work-day number of the Previous work day" + std::string(46, '.')},
        {"Page.CalcWorkDayNumBox.Label4",
         "Total number of work days in the previous month" + std::string(36, '.')},
        {"Page.CalcDateBox.Label2", "Previous work day's date" + std::string(23, '.')},
        {"Page.CalcDateBox.Label4",
         "The date of the same work day in the same month of the previous year" +
             std::string(10, '.')},
    };
    for (const auto& [path, words] : texts) {
        EXPECT_EQ(text(path).toStdString(), words) << path;
    }

    calculate("5/8/1995", "");  // the notes box shows
    const std::vector<std::pair<const char*, QColor>> fills{
        {"Page", kGrey},
        {"Page.UserInfoBox.DateField.", kTeal},
        {"Page.UserInfoBox.WorkDayNumField.", kTeal},
        {"Page.CalcWorkDayNumBox.ThisDateField.", kNavy},
        {"Page.CalcDateBox.ThisWorkDayField", kNavy},
        {"Page.CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField", kNavy},
        {"Page.NotesBox.MessageBox", kDarkRed},
    };
    for (const auto& [path, colour] : fills) {
        EXPECT_TRUE(mostly(path, colour)) << path;
    }
    const std::vector<std::pair<const char*, QColor>> inks{
        {"Page.UserInfoBox.DateField.Label", kRed},
        {"Page.UserInfoBox.Label", kRed},
        {"Page.CalcDateBox.Label1", kBlue},
        {"Page.CalcWorkDayNumBox.Label3", kBlue},
    };
    for (const auto& [path, colour] : inks) {
        EXPECT_GE(pixelsNear(object(path)->grab().toImage(), colour), 20) << path;
    }
    // Every field shows its value in white, in Arial 9 regular: 12 pixels at 96 dots per inch.
    for (const char* path : {"Page.UserInfoBox.DateField", "Page.CalcDateBox.ThisWorkDayField"}) {
        EXPECT_EQ(value(path)->font().pixelSize(), 12) << path;
        EXPECT_FALSE(value(path)->font().bold()) << path;
        EXPECT_GE(pixelsNear(value(path)->grab().toImage(), Qt::white), 20) << path;
    }
}

// The value areas of the two result boxes stand row by row at the same heights, the boxes side
// by side, and Calculate to the left of Done.
TEST_F(CalculationLayoutTest, TheResultsLineUpRowByRow) {
    QWidget* page = object("Page");
    const auto top = [&](const char* path) { return value(path)->mapTo(page, QPoint()).y(); };
    const std::vector<std::pair<const char*, const char*>> rows{
        {"Page.CalcWorkDayNumBox.ThisDateField", "Page.CalcDateBox.ThisWorkDayField"},
        {"Page.CalcWorkDayNumBox.PrevWorkDayField", "Page.CalcDateBox.PrevWorkDayField"},
        {"Page.CalcWorkDayNumBox.TotalWorkDaysInThisMonthField",
         "Page.CalcDateBox.PrevMonthWorkDayField"},
        {"Page.CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField",
         "Page.CalcDateBox.PrevYearWorkDayField"},
    };
    int above = -1;
    for (const auto& [numbers, dates] : rows) {
        EXPECT_LE(std::abs(top(numbers) - top(dates)), 1) << numbers << " beside " << dates;
        EXPECT_GT(top(numbers), above) << numbers << " stands below the row before";
        above = top(numbers);
    }
    EXPECT_LT(object("Page.CalcWorkDayNumBox")->geometry().right(),
              object("Page.CalcDateBox")->geometry().left());
    EXPECT_LT(object("Page.CalcButton")->geometry().right(),
              object("Page.DoneButton")->geometry().left());
}

// The labels on the buttons are drawn in their own colours, Calculate in blue and Done in red,
// in Arial 10 bold with the shortcut's letter underlined.
TEST_F(CalculationFormTest, ButtonLabelsShowInTheirColours) {
    const std::vector<std::tuple<const char*, QColor, const char*>> cases{
        {"Page.CalcButton", QColor(0, 0, 255), "<u>C</u>alculate"},
        {"Page.DoneButton", QColor(255, 0, 0), "<u>D</u>one"},
    };
    for (const auto& [path, colour, text] : cases) {
        SCOPED_TRACE(path);
        const QImage face = object(path)->grab().toImage();
        EXPECT_GE(pixelsNear(face, colour), 20) << "the label is drawn in its colour";
        const auto* label = qobject_cast<QLabel*>(object((std::string(path) + ".Label").c_str()));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font().pixelSize(), host::fontOf(host::FontStyle::Bold10).pixelSize());
        EXPECT_TRUE(label->font().bold());
    }
}

// The largest ellipse of a bubble: the one that carries its text.
const host::Ellipse* largestEllipse(QWidget* bubble) {
    const host::Ellipse* largest = nullptr;
    for (const auto* ellipse : bubble->findChildren<host::Ellipse*>()) {
        const QSize size = ellipse->size();
        if (largest == nullptr ||
            size.width() * size.height() > largest->width() * largest->height()) {
            largest = ellipse;
        }
    }
    return largest;
}

// Every bubble's help text, as drawn, stays inside the ellipse that carries it: no letter of it
// lies over the ellipse's edge or beyond, whatever font stands in for Arial.
TEST_F(CalculationFormTest, EachBubbleTextStaysInsideItsEllipse) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Page.UserInfoBox.DateField", "Page.DateFieldBubbleInfo"},
        {"Page.UserInfoBox.WorkDayNumField", "Page.WorkDayFieldBubbleInfo"},
        {"Page.CalcWorkDayNumBox.ThisDateField", "Page.ThisWorkDayBubbleInfo"},
    };
    for (const auto& [field, path] : cases) {
        SCOPED_TRACE(path);
        enter(object(field));
        QWidget* bubble = object(path);
        const host::Ellipse* ellipse = largestEllipse(bubble);
        ASSERT_NE(ellipse, nullptr);
        const QImage drawn = bubble->grab().toImage();
        const QRectF oval = QRectF(ellipse->geometry());
        const QPointF centre = oval.center();
        int ink = 0;
        int outside = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.alpha() < 128 || c.lightness() > 100) {
                    continue;  // not the black of the text
                }
                ++ink;
                const double dx = (x + 0.5 - centre.x()) / (oval.width() / 2);
                const double dy = (y + 0.5 - centre.y()) / (oval.height() / 2);
                outside += dx * dx + dy * dy > 1.0;
            }
        }
        EXPECT_GT(ink, 200) << "the text is drawn";
        EXPECT_EQ(outside, 0) << "pixels of the text outside its ellipse";
        leave(object(field));
    }
}

// The checks themselves, on a page built to be wrong in every way they look for: each finds the
// faults it is there for, and names the objects.
TEST(LayoutChecks, FindWhatIsWrongWithABrokenLayout) {
    using host::Kind;
    QWidget window;
    window.resize(120, 120);
    auto* page = new QWidget(&window);
    host::buildTree(
        page,
        {
            {.parent = "", .name = "Page", .kind = Kind::Page, .rect = {0, 0, 1500, 1500}},
            {.parent = "Page", .name = "Box", .kind = Kind::Box, .rect = {150, 150, 600, 600}},
            {.parent = "Page.Box",
             .name = "Out",
             .kind = Kind::Field,
             .rect = {450, 450, 300, 225}},
            {.parent = "Page", .name = "A", .kind = Kind::Button, .rect = {900, 150, 300, 300}},
            {.parent = "Page", .name = "B", .kind = Kind::Button, .rect = {975, 150, 300, 300}},
            {.parent = "Page",
             .name = "Long",
             .kind = Kind::Text,
             .rect = {150, 900, 600, 225},
             .text = "A text far too long for the little room it has"},
            {.parent = "Page",
             .name = "Covered",
             .kind = Kind::Field,
             .rect = {900, 900, 450, 225}},
            {.parent = "Page", .name = "Cover", .kind = Kind::Box, .rect = {900, 900, 450, 225}},
            {.parent = "Page",
             .name = "Hidden",
             .kind = Kind::Field,
             .rect = {150, 1200, 450, 225}},
        });
    window.show();
    host::findObject(page, "Page.Hidden")->hide();

    const auto names = [](const std::vector<std::string>& faults, const char* path) {
        for (const std::string& fault : faults) {
            if (fault.find(path) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    const auto outside = objectsOutsideTheirParent(page);
    EXPECT_EQ(outside.size(), 1u);
    EXPECT_TRUE(names(outside, "Page.Box.Out"));
    const auto overlaps = overlappingSiblings(page);
    EXPECT_EQ(overlaps.size(), 2u);
    EXPECT_TRUE(names(overlaps, "Page.B ")) << "A and B";
    EXPECT_TRUE(names(overlaps, "Page.Cover ")) << "Covered and Cover";
    const auto texts = textsThatDoNotFit(page);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_TRUE(names(texts, "Page.Long"));
    const auto unreachable = unreachableFieldsAndButtons(page);
    EXPECT_EQ(unreachable.size(), 3u) << ::testing::PrintToString(unreachable);
    EXPECT_TRUE(names(unreachable, "Page.A ")) << "B takes its click";
    EXPECT_TRUE(names(unreachable, "Page.Covered"));
    EXPECT_TRUE(names(unreachable, "Page.Hidden"));
}

}  // namespace
}  // namespace trellium::testing
