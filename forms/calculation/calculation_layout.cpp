// Where everything on the calculation form is, what it says and how it looks. Rectangles are in
// twips (15 to the pixel), relative to the parent; children follow their parent in drawing order.
#include "trellium/calculation/calculation_procedure.h"
#include "trellium/calculation/result_fields.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/calculation/calculation_form.h"
#include "trellium/forms/common/layout_builder.h"
#include "trellium/gui/palette.h"

namespace trellium::forms {

namespace {

using host::FontStyle;
using host::Frame;
using host::Kind;
using namespace gui::palette;
using host::ObjectSpec;

// The caption that stands beside the result field at path, as the results table gives it.
QString captionOf(std::string_view path) {
    // The caption is looked up, not repeated here, so the label on the form and the results table
    // cannot drift apart. The first entry with the path wins.
    for (const auto& field : calculation::kResultFields) {
        // The comparison is exact, and table paths start below the page:
        // "CalcDateBox.PrevWorkDayField" matches, while the same path with "Page." in front would
        // not. The form puts that prefix on itself when it resolves the result fields.
        if (field.path == path) {
            // The qualification matters: it picks the function that takes a table entry and
            // returns a std::string, not this one.
            return QString::fromStdString(calculation::captionOf(field));
        }
    }
    // A path that the table lacks stops the building of the whole layout, so a renamed result
    // field shows up when the form is first made instead of as a blank caption.
    throw host::LayoutError("no result field " + std::string(path));
}

// The hover help of the work-day-number field, as its bubble breaks it.
constexpr const char* kWorkDayNumberHelp =
    "Leave blank for calculations based on\r\nthe date or enter a work-day number for the month "
    "and year specified by the date.";
// Serves both as the text of the bubble and as the help of ThisDateField. It holds no line break,
// so unlike the work-day-number help it needs no pass through oneLine.
constexpr const char* kThisDateHelp =
    "The work day number of the given date or the type of non-work day.";

// A help text on one line, as assistive technology reads it.
QString oneLine(const char* text) {
    // Each CR LF pair becomes one space, so "based on\r\nthe date" reads "based on the date". A
    // lone \n or \r would stay as it is.
    return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// The rectangle counts from the corner of the bubble's group, not of the page. The form shows,
// hides and raises the group alone, so an ellipse needs no handling of its own.
ObjectSpec ellipse(const char* parent, host::Twips rect) {
    return {.parent = parent, .name = "", .kind = Kind::Ellipse, .rect = rect, .fill = kYellow};
}

// A bubble's help text, which stays inside the bubble's large ellipse.
ObjectSpec bubbleText(const char* parent, host::Twips rect, QString text, host::Twips ellipse) {
    // Both rectangles are relative to the same bubble. The text's own one may reach past the
    // ellipse: in the work-day-number bubble it runs from 15 to 4425 across, the ellipse only from
    // 60 to 4350. That is why the ellipse is passed along as a limit.
    return {.parent = parent,
            .name = "",
            .kind = Kind::Text,
            .rect = rect,
            .text = std::move(text),
            .font = FontStyle::Regular9,
            .textColor = Qt::black,
            .align = Qt::AlignCenter,
            .insideEllipse = ellipse};
}

// A result field without a label of its own, named by the text of the box beside it.
ObjectSpec resultField(const char* parent, const char* name, host::Twips rect,
                       const char* labelledBy) {
    // The label is given by its bare name, and "Label2" exists in both result boxes, so it means
    // the one under the same parent. List order cannot stand in for the name: one box lists its
    // fields ahead of their labels, the other after them and in reverse.
    return {.parent = parent,
            .name = name,
            .kind = Kind::Field,
            .rect = rect,
            .fill = kNavy,
            .frame = Frame::Value,
            .labelledBy = labelledBy};
}

// The caption of a result, in blue beside its field.
ObjectSpec resultLabel(const LayoutBuilder& make, const char* parent, const char* name,
                       host::Twips rect, const QString& text) {
    // The parent is usually the box, but for ThisDateField it is the field itself. The form finds
    // that label as "Page.CalcWorkDayNumBox.ThisDateField.Label1" and rewrites its text after a
    // calculation, so its parent and name must stay in step with the form.
    return make.text(parent, name, rect, text, FontStyle::Bold10, kBlue);
}

// The labels in red, their fields unframed, the values in the value areas' own font; a button's
// label carries its shortcut letter first and underlined.
LayoutStyle calculationStyle() {
    // This reaches only what LayoutBuilder makes. The specs written out by hand, among them the
    // bubbles, the result fields and the message box, carry their own fonts and colours and must
    // be changed separately.
    return {.pageFill = kGrey,
            .fieldFrame = Frame::None,
            .fieldLabelName = "Label",
            .fieldLabelFont = FontStyle::Bold9,
            .fieldLabelColour = kRed,
            .valueFont = FontStyle::Regular9,
            .valueFrameWidth = 0,
            .buttonLabelName = "Label",
            .buttonLabelFont = FontStyle::Bold10,
            .buttonLabelFill = std::nullopt,
            .underlineButtonLetter = true};
}

std::vector<ObjectSpec> makeLayout() {
    // These paths repeat the parent and name given in the specs below. Renaming a group or box
    // means changing its constant too, and for the bubbles also the path that the form resolves.
    constexpr const char* kThisBubble = "Page.ThisWorkDayBubbleInfo";
    constexpr const char* kNumberBubble = "Page.WorkDayFieldBubbleInfo";
    constexpr const char* kDateBubble = "Page.DateFieldBubbleInfo";
    constexpr const char* kNumbers = "Page.CalcWorkDayNumBox";
    constexpr const char* kDates = "Page.CalcDateBox";
    // The large ellipse of each bubble, which carries its text.
    constexpr host::Twips kThisBubbleEllipse{540, 315, 3090, 795};
    // Shared by the ellipse and its text, so the two cannot disagree. It ends at 4350 across and
    // 1290 down, just within the group's 4440 by 1305; a larger ellipse needs a larger group.
    constexpr host::Twips kNumberBubbleEllipse{60, 405, 4290, 885};
    constexpr host::Twips kDateBubbleEllipse{540, 315, 2970, 705};
    const LayoutBuilder make(calculationStyle());
    // The bubbles come first and so lie beneath the boxes they overlap; the form raises one while
    // the mouse is over its field and lowers it afterwards. Nested positions add up: the value
    // area of ThisDateField sits at 157 + 3713 = 3870, in line with the result fields below it.
    // Result rows are 589 twips apart (699, 1288, 1877, 2466) in both boxes, so moving one means
    // moving its neighbour.
    return {
        make.page({0, 0, 10859, 6119}),

        {.parent = "Page",
         .name = "ThisWorkDayBubbleInfo",
         .kind = Kind::Group,
         .rect = {5070, 2129, 3660, 1140}},
        ellipse(kThisBubble, kThisBubbleEllipse),
        bubbleText(kThisBubble, {675, 481, 2805, 510}, kThisDateHelp, kThisBubbleEllipse),
        ellipse(kThisBubble, {195, 151, 945, 300}),
        ellipse(kThisBubble, {0, 0, 435, 210}),

        {.parent = "Page",
         .name = "WorkDayFieldBubbleInfo",
         .kind = Kind::Group,
         .rect = {5970, 809, 4440, 1305}},
        ellipse(kNumberBubble, {3135, 196, 945, 300}),
        ellipse(kNumberBubble, {3705, 15, 510, 210}),
        ellipse(kNumberBubble, kNumberBubbleEllipse),
        bubbleText(kNumberBubble, {15, 526, 4410, 675}, kWorkDayNumberHelp, kNumberBubbleEllipse),

        {.parent = "Page",
         .name = "DateFieldBubbleInfo",
         .kind = Kind::Group,
         .rect = {3225, 824, 3555, 1050}},
        ellipse(kDateBubble, {195, 151, 945, 300}),
        ellipse(kDateBubble, kDateBubbleEllipse),
        ellipse(kDateBubble, {0, 0, 435, 210}),
        bubbleText(kDateBubble, {645, 421, 2805, 510}, QString::fromStdString(entry::dateHelp()),
                   kDateBubbleEllipse),

        make.box("UserInfoBox", {105, 90, 10695, 990}),
        make.labeledField("Page.UserInfoBox", "DateField", {120, 495, 4815, 390},
                          {.help = QString::fromStdString(entry::dateHelp())}),
        make.valueArea("Page.UserInfoBox.DateField", {2655, 30, 2145, 345}, kTeal),
        make.fieldLabel("Page.UserInfoBox.DateField", {15, 90, 2190, 225},
                        "Date [Example: 5/7/1989] :"),
        make.labeledField("Page.UserInfoBox", "WorkDayNumField", {5775, 525, 4845, 375},
                          {.help = oneLine(kWorkDayNumberHelp)}),
        make.valueArea("Page.UserInfoBox.WorkDayNumField", {2685, 15, 2145, 345}, kTeal),
        make.fieldLabel("Page.UserInfoBox.WorkDayNumField", {15, 60, 2505, 225},
                        QString::fromStdString(entry::workDayNumberLabel())),
        make.heading("Page.UserInfoBox", {3187, 75, 4470, 345}, "User-Specified Information", kRed,
                     kGrey),

        make.button("Page", "DoneButton", {6543, 5504, 1665, 555}),
        make.buttonLabel("Page.DoneButton", {585, 157, 495, 240}, "Done", kRed),
        make.button("Page", "CalcButton", {2621, 5504, 1665, 555}, kCalcButtonHelp),
        make.buttonLabel("Page.CalcButton", {382, 157, 900, 240}, "Calculate", kBlue),

        make.box("NotesBox", {105, 4260, 10695, 1200}, Frame::Notes),
        make.text("Page.NotesBox", "", {4478, 60, 1665, 240}, calculation::kNotesHeading,
                  FontStyle::Bold10Underlined, kDarkRed, Qt::AlignCenter),
        {.parent = "Page.NotesBox",
         .name = "MessageBox",
         .kind = Kind::Text,
         .rect = {45, 330, 10605, 825},
         .fill = kDarkRed,
         .frame = Frame::Box,
         .text = calculation::kOpeningNote,
         .font = FontStyle::Bold10,
         .textColor = Qt::white,
         .align = Qt::AlignLeft | Qt::AlignTop},

        make.box("CalcWorkDayNumBox", {105, 1198, 5235, 3015}),
        make.heading(kNumbers, {382, 105, 4470, 345}, calculation::kNumbersHeading, kBlue),
        make.labeledField(kNumbers, "ThisDateField", {157, 699, 4958, 357},
                          {.help = kThisDateHelp, .readOnly = true, .fill = kGrey}),
        make.valueArea("Page.CalcWorkDayNumBox.ThisDateField", {3713, 6, 1245, 345}, kNavy),
        resultLabel(make, "Page.CalcWorkDayNumBox.ThisDateField", "Label1", {0, 6, 3675, 240},
                    captionOf("CalcWorkDayNumBox.ThisDateField")),
        resultField(kNumbers, "PrevWorkDayField", {3870, 1288, 1245, 345}, "Label2"),
        resultLabel(make, kNumbers, "Label2", {157, 1162, 3705, 480},
                    captionOf("CalcWorkDayNumBox.PrevWorkDayField")),
        resultField(kNumbers, "TotalWorkDaysInThisMonthField", {3870, 1877, 1245, 345}, "Label3"),
        resultLabel(make, kNumbers, "Label3", {157, 1745, 3705, 480},
                    captionOf("CalcWorkDayNumBox.TotalWorkDaysInThisMonthField")),
        resultField(kNumbers, "TotalWorkDaysInPrevMonthField", {3870, 2466, 1245, 345}, "Label4"),
        resultLabel(make, kNumbers, "Label4", {157, 2300, 3705, 480},
                    captionOf("CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField")),

        make.box("CalcDateBox", {5460, 1198, 5310, 3015}),
        make.heading(kDates, {382, 105, 4470, 345}, calculation::kDatesHeading, kBlue),
        resultLabel(make, kDates, "Label1", {60, 751, 3802, 315},
                    captionOf("CalcDateBox.ThisWorkDayField")),
        resultLabel(make, kDates, "Label2", {60, 1313, 3802, 315},
                    captionOf("CalcDateBox.PrevWorkDayField")),
        resultLabel(make, kDates, "Label3", {60, 1712, 3802, 555},
                    captionOf("CalcDateBox.PrevMonthWorkDayField")),
        resultLabel(make, kDates, "Label4", {60, 2331, 3802, 480},
                    captionOf("CalcDateBox.PrevYearWorkDayField")),
        resultField(kDates, "PrevYearWorkDayField", {3855, 2466, 1335, 345}, "Label4"),
        resultField(kDates, "PrevMonthWorkDayField", {3855, 1877, 1335, 345}, "Label3"),
        resultField(kDates, "PrevWorkDayField", {3855, 1288, 1335, 345}, "Label2"),
        resultField(kDates, "ThisWorkDayField", {3855, 699, 1335, 345}, "Label1"),
    };
}

}  // namespace

const std::vector<ObjectSpec>& calculationFormLayout() {
    // Built on the first call and then shared by every form, so the returned reference stays good
    // until the program ends. If building throws, nothing is kept and the next call tries again.
    static const std::vector<ObjectSpec> layout = makeLayout();
    return layout;
}

}  // namespace trellium::forms
