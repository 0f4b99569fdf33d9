#include "difference_layout.h"

#include "trellium/gui/palette.h"

namespace trellium::forms {

namespace {

using host::FontStyle;
using host::Frame;
using host::Kind;
using namespace gui::palette;

// The outer rectangle of a labeled field: no fill, framed as the box headings are.
host::ObjectSpec labeledField(const char* name, host::Twips rect, bool tabStop,
                              const char* help = "") {
    return {.parent = "Page",
            .name = name,
            .kind = Kind::Field,
            .rect = rect,
            .frame = Frame::Heading,
            .labeled = true,
            .tabStop = tabStop,
            .help = QString::fromUtf8(help)};
}

// A value area: the value in white Arial 10 bold, in a frame of the value style one pixel thick.
host::ObjectSpec valueArea(const char* field, host::Twips rect, QColor fill) {
    return {.parent = field,
            .name = "",
            .kind = Kind::EditRegion,
            .rect = rect,
            .fill = fill,
            .frame = Frame::Value,
            .valueFont = FontStyle::Bold10,
            .frameWidth = 1};
}

host::ObjectSpec fieldLabel(const char* field, host::Twips rect, const char* text) {
    return {.parent = field,
            .name = "",
            .kind = Kind::Text,
            .rect = rect,
            .text = QString::fromUtf8(text),
            .font = FontStyle::Bold10,
            .textColor = kBlack};
}

// A button's label: its shortcut letter first and underlined, on the page's grey.
host::ObjectSpec buttonLabel(const char* button, host::Twips rect, const char* text,
                             QColor colour) {
    return {.parent = button,
            .name = "",
            .kind = Kind::Text,
            .rect = rect,
            .fill = kGrey,
            .text = QString::fromUtf8(text),
            .font = FontStyle::Bold12,
            .textColor = colour,
            .underlineFirstLetter = true,
            .align = Qt::AlignCenter};
}

host::ObjectSpec button(const char* name, host::Twips rect) {
    return {.parent = "Page", .name = name, .kind = Kind::Button, .rect = rect, .tabStop = true};
}

}  // namespace

const std::vector<host::ObjectSpec>& differenceFormObjects() {
    static const std::vector<host::ObjectSpec> objects{
        {.parent = "",
         .name = "Page",
         .kind = Kind::Page,
         .rect = {0, 0, 7544, 1919},
         .fill = kGrey},

        button("CalcButton", {2122, 1095, 1350, 570}),
        buttonLabel("Page.CalcButton", {142, 142, 1065, 285}, "Calculate", kBlue),
        button("DoneButton", {4042, 1095, 1350, 570}),
        buttonLabel("Page.DoneButton", {367, 142, 615, 285}, "Done", kRed),

        labeledField("ElapsedWorkDayCountField", {2790, 352, 4425, 390}, false),
        valueArea("Page.ElapsedWorkDayCountField", {2880, 45, 1470, 300}, kDarkRed),
        fieldLabel("Page.ElapsedWorkDayCountField", {75, 45, 2670, 240},
                   "Count of Elapsed Work Days"),

        labeledField("StartDateField", {300, 127, 2205, 360}, true, kStartDateHelp),
        valueArea("Page.StartDateField", {615, 45, 1470, 300}, kBlue),
        fieldLabel("Page.StartDateField", {45, 45, 495, 240}, "From"),

        labeledField("EndDateField", {300, 547, 2205, 360}, true, kEndDateHelp),
        valueArea("Page.EndDateField", {615, 45, 1470, 300}, kBlue),
        fieldLabel("Page.EndDateField", {45, 45, 240, 240}, "To"),
    };
    return objects;
}

}  // namespace trellium::forms
