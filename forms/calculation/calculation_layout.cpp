// Where everything on the calculation form is, what it says and how it looks. Rectangles are in
// twips (15 to the pixel), relative to the parent; children follow their parent in drawing order.
#include "trellium/calculation/calculation_procedure.h"
#include "trellium/calculation/result_fields.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/calculation/calculation_form.h"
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
    for (const auto& field : calculation::kResultFields) {
        if (field.path == path) {
            return QString::fromStdString(calculation::captionOf(field));
        }
    }
    throw host::LayoutError("no result field " + std::string(path));
}

// The hover help of the work-day-number field, as its bubble breaks it.
constexpr const char* kWorkDayNumberHelp =
    "Leave blank for calculations based on\r\nthe date or enter a work-day number for the month "
    "and year specified by the date.";
constexpr const char* kThisDateHelp =
    "The work day number of the given date or the type of non-work day.";

// A help text on one line, as assistive technology reads it.
QString oneLine(const char* text) {
    return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

ObjectSpec ellipse(const char* parent, host::Twips rect) {
    return {.parent = parent, .name = "", .kind = Kind::Ellipse, .rect = rect, .fill = kYellow};
}

// A bubble's help text, which stays inside the bubble's large ellipse.
ObjectSpec bubbleText(const char* parent, host::Twips rect, QString text, host::Twips ellipse) {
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
    return {.parent = parent,
            .name = name,
            .kind = Kind::Field,
            .rect = rect,
            .fill = kNavy,
            .frame = Frame::Value,
            .labelledBy = labelledBy};
}

ObjectSpec resultLabel(const char* parent, const char* name, host::Twips rect, QString text) {
    return {.parent = parent,
            .name = name,
            .kind = Kind::Text,
            .rect = rect,
            .text = std::move(text),
            .font = FontStyle::Bold10,
            .textColor = kBlue};
}

ObjectSpec heading(const char* parent, host::Twips rect, QString text, QColor color,
                   std::optional<QColor> fill) {
    return {.parent = parent,
            .name = "Label",
            .kind = Kind::Text,
            .rect = rect,
            .fill = fill,
            .frame = Frame::Heading,
            .text = std::move(text),
            .font = FontStyle::Bold10,
            .textColor = color,
            .align = Qt::AlignCenter};
}

std::vector<ObjectSpec> makeLayout() {
    constexpr const char* kThisBubble = "Page.ThisWorkDayBubbleInfo";
    constexpr const char* kNumberBubble = "Page.WorkDayFieldBubbleInfo";
    constexpr const char* kDateBubble = "Page.DateFieldBubbleInfo";
    constexpr const char* kNumbers = "Page.CalcWorkDayNumBox";
    constexpr const char* kDates = "Page.CalcDateBox";
    // The large ellipse of each bubble, which carries its text.
    constexpr host::Twips kThisBubbleEllipse{540, 315, 3090, 795};
    constexpr host::Twips kNumberBubbleEllipse{60, 405, 4290, 885};
    constexpr host::Twips kDateBubbleEllipse{540, 315, 2970, 705};
    return {
        {.parent = "",
         .name = "Page",
         .kind = Kind::Page,
         .rect = {0, 0, 10859, 6119},
         .fill = kGrey},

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

        {.parent = "Page",
         .name = "UserInfoBox",
         .kind = Kind::Box,
         .rect = {105, 90, 10695, 990},
         .fill = kGrey,
         .frame = Frame::Box},
        {.parent = "Page.UserInfoBox",
         .name = "DateField",
         .kind = Kind::Field,
         .rect = {120, 495, 4815, 390},
         .labeled = true,
         .tabStop = true,
         .help = QString::fromStdString(entry::dateHelp())},
        {.parent = "Page.UserInfoBox.DateField",
         .name = "",
         .kind = Kind::EditRegion,
         .rect = {2655, 30, 2145, 345},
         .fill = kTeal,
         .frame = Frame::Value},
        {.parent = "Page.UserInfoBox.DateField",
         .name = "Label",
         .kind = Kind::Text,
         .rect = {15, 90, 2190, 225},
         .text = "Date [Example: 5/7/1989] :",
         .font = FontStyle::Bold9,
         .textColor = kRed},
        {.parent = "Page.UserInfoBox",
         .name = "WorkDayNumField",
         .kind = Kind::Field,
         .rect = {5775, 525, 4845, 375},
         .labeled = true,
         .tabStop = true,
         .help = oneLine(kWorkDayNumberHelp)},
        {.parent = "Page.UserInfoBox.WorkDayNumField",
         .name = "",
         .kind = Kind::EditRegion,
         .rect = {2685, 15, 2145, 345},
         .fill = kTeal,
         .frame = Frame::Value},
        {.parent = "Page.UserInfoBox.WorkDayNumField",
         .name = "Label",
         .kind = Kind::Text,
         .rect = {15, 60, 2505, 225},
         .text = QString::fromStdString(entry::workDayNumberLabel()),
         .font = FontStyle::Bold9,
         .textColor = kRed},
        heading("Page.UserInfoBox", {3187, 75, 4470, 345}, "User-Specified Information", kRed,
                kGrey),

        {.parent = "Page",
         .name = "DoneButton",
         .kind = Kind::Button,
         .rect = {6543, 5504, 1665, 555},
         .tabStop = true},
        {.parent = "Page.DoneButton",
         .name = "Label",
         .kind = Kind::Text,
         .rect = {585, 157, 495, 240},
         .text = "Done",
         .font = FontStyle::Bold10,
         .textColor = kRed,
         .underlineFirstLetter = true,
         .align = Qt::AlignCenter},
        {.parent = "Page",
         .name = "CalcButton",
         .kind = Kind::Button,
         .rect = {2621, 5504, 1665, 555},
         .tabStop = true,
         .help = kCalcButtonHelp},
        {.parent = "Page.CalcButton",
         .name = "Label",
         .kind = Kind::Text,
         .rect = {382, 157, 900, 240},
         .text = "Calculate",
         .font = FontStyle::Bold10,
         .textColor = kBlue,
         .underlineFirstLetter = true,
         .align = Qt::AlignCenter},

        {.parent = "Page",
         .name = "NotesBox",
         .kind = Kind::Box,
         .rect = {105, 4260, 10695, 1200},
         .fill = kGrey,
         .frame = Frame::Notes},
        {.parent = "Page.NotesBox",
         .name = "",
         .kind = Kind::Text,
         .rect = {4478, 60, 1665, 240},
         .text = calculation::kNotesHeading,
         .font = FontStyle::Bold10Underlined,
         .textColor = kDarkRed,
         .align = Qt::AlignCenter},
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

        {.parent = "Page",
         .name = "CalcWorkDayNumBox",
         .kind = Kind::Box,
         .rect = {105, 1198, 5235, 3015},
         .fill = kGrey,
         .frame = Frame::Box},
        heading(kNumbers, {382, 105, 4470, 345}, calculation::kNumbersHeading, kBlue, std::nullopt),
        {.parent = kNumbers,
         .name = "ThisDateField",
         .kind = Kind::Field,
         .rect = {157, 699, 4958, 357},
         .fill = kGrey,
         .labeled = true,
         .tabStop = true,
         .readOnly = true,
         .help = kThisDateHelp},
        {.parent = "Page.CalcWorkDayNumBox.ThisDateField",
         .name = "",
         .kind = Kind::EditRegion,
         .rect = {3713, 6, 1245, 345},
         .fill = kNavy,
         .frame = Frame::Value},
        resultLabel("Page.CalcWorkDayNumBox.ThisDateField", "Label1", {0, 6, 3675, 240},
                    captionOf("CalcWorkDayNumBox.ThisDateField")),
        resultField(kNumbers, "PrevWorkDayField", {3870, 1288, 1245, 345}, "Label2"),
        resultLabel(kNumbers, "Label2", {157, 1162, 3705, 480},
                    captionOf("CalcWorkDayNumBox.PrevWorkDayField")),
        resultField(kNumbers, "TotalWorkDaysInThisMonthField", {3870, 1877, 1245, 345}, "Label3"),
        resultLabel(kNumbers, "Label3", {157, 1745, 3705, 480},
                    captionOf("CalcWorkDayNumBox.TotalWorkDaysInThisMonthField")),
        resultField(kNumbers, "TotalWorkDaysInPrevMonthField", {3870, 2466, 1245, 345}, "Label4"),
        resultLabel(kNumbers, "Label4", {157, 2300, 3705, 480},
                    captionOf("CalcWorkDayNumBox.TotalWorkDaysInPrevMonthField")),

        {.parent = "Page",
         .name = "CalcDateBox",
         .kind = Kind::Box,
         .rect = {5460, 1198, 5310, 3015},
         .fill = kGrey,
         .frame = Frame::Box},
        heading(kDates, {382, 105, 4470, 345}, calculation::kDatesHeading, kBlue, std::nullopt),
        resultLabel(kDates, "Label1", {60, 751, 3802, 315},
                    captionOf("CalcDateBox.ThisWorkDayField")),
        resultLabel(kDates, "Label2", {60, 1313, 3802, 315},
                    captionOf("CalcDateBox.PrevWorkDayField")),
        resultLabel(kDates, "Label3", {60, 1712, 3802, 555},
                    captionOf("CalcDateBox.PrevMonthWorkDayField")),
        resultLabel(kDates, "Label4", {60, 2331, 3802, 480},
                    captionOf("CalcDateBox.PrevYearWorkDayField")),
        resultField(kDates, "PrevYearWorkDayField", {3855, 2466, 1335, 345}, "Label4"),
        resultField(kDates, "PrevMonthWorkDayField", {3855, 1877, 1335, 345}, "Label3"),
        resultField(kDates, "PrevWorkDayField", {3855, 1288, 1335, 345}, "Label2"),
        resultField(kDates, "ThisWorkDayField", {3855, 699, 1335, 345}, "Label1"),
    };
}

}  // namespace

const std::vector<ObjectSpec>& calculationFormLayout() {
    static const std::vector<ObjectSpec> layout = makeLayout();
    return layout;
}

}  // namespace trellium::forms
