/*
 * Describes the difference form's page as a flat list of objects, which the form's constructor
 * takes and then searches by dotted name. One style holds the shared fonts, frames and fills, and
 * the list adds each object's place, text and colour.
 */
#include "difference_layout.h"

#include "trellium/forms/common/layout_builder.h"
#include "trellium/gui/palette.h"

namespace trellium::forms {

namespace {

using host::FontStyle;
using host::Frame;
using namespace gui::palette;

// The labels in black and the values in white Arial 10 bold, each value area in a frame of the
// value style one pixel thick; a button's label is drawn on the page's grey, its shortcut letter
// first and underlined.
LayoutStyle differenceStyle() {
    // Designated initialisers must keep the order in which LayoutStyle declares its members.
    return {.pageFill = kGrey,
            .fieldFrame = Frame::Heading,
            .fieldLabelName = "",
            .fieldLabelFont = FontStyle::Bold10,
            .fieldLabelColour = kBlack,
            .valueFont = FontStyle::Bold10,
            .valueFrameWidth = 1,
            .buttonLabelName = "",
            .buttonLabelFont = FontStyle::Bold12,
            .buttonLabelFill = kGrey,
            .underlineButtonLetter = true};
}

// A child's rectangle is relative to its parent: the start date's value area at 615, 45 in a field
// at 300, 127 lies at 915, 172 on the page. DifferenceForm resolves names such as
// "Page.StartDateField", so a rename here needs the same change there. The count field is output,
// hence no tab stop.
std::vector<host::ObjectSpec> makeObjects() {
    const LayoutBuilder make(differenceStyle());
    return {
        make.page({0, 0, 7544, 1919}),

        make.button("Page", "CalcButton", {2122, 1095, 1350, 570}),
        make.buttonLabel("Page.CalcButton", {142, 142, 1065, 285}, "Calculate", kBlue),
        make.button("Page", "DoneButton", {4042, 1095, 1350, 570}),
        make.buttonLabel("Page.DoneButton", {367, 142, 615, 285}, "Done", kRed),

        make.labeledField("Page", "ElapsedWorkDayCountField", {2790, 352, 4425, 390},
                          {.tabStop = false}),
        make.valueArea("Page.ElapsedWorkDayCountField", {2880, 45, 1470, 300}, kDarkRed),
        make.fieldLabel("Page.ElapsedWorkDayCountField", {75, 45, 2670, 240},
                        "Count of Elapsed Work Days"),

        make.labeledField("Page", "StartDateField", {300, 127, 2205, 360},
                          {.help = kStartDateHelp}),
        make.valueArea("Page.StartDateField", {615, 45, 1470, 300}, kBlue),
        make.fieldLabel("Page.StartDateField", {45, 45, 495, 240}, "From"),

        make.labeledField("Page", "EndDateField", {300, 547, 2205, 360}, {.help = kEndDateHelp}),
        make.valueArea("Page.EndDateField", {615, 45, 1470, 300}, kBlue),
        make.fieldLabel("Page.EndDateField", {45, 45, 240, 240}, "To"),
    };
}

}  // namespace

const std::vector<host::ObjectSpec>& differenceFormObjects() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls share one list.
    static const std::vector<host::ObjectSpec> objects = makeObjects();
    return objects;
}

}  // namespace trellium::forms
