// Where everything on the work-day offset form is, what it says and how it looks: the entries down
// the left, one under the other in the order they are read (the start date, the number of work
// days, the roll rule with what it does beneath it), then the due date, the notes, and the buttons
// along the foot. Drawn on a grid of whole pixels, each rectangle given in twips (15 to the pixel)
// relative to its parent. The form looks as the difference form does: black labels on the grey
// page, the entries on blue, the answer on navy and the notes on dark red.
#include "offset_layout.h"

#include "trellium/forms/common/layout_builder.h"
#include "trellium/forms/offset/offset_texts.h"
#include "trellium/gui/palette.h"

namespace trellium::forms {

namespace {

using host::FontStyle;
using host::Frame;
using host::Kind;
using host::ObjectSpec;
using namespace gui::palette;

// A rectangle given in pixels.
constexpr host::Twips px(int x, int y, int width, int height) {
    return {x * 15, y * 15, width * 15, height * 15};
}

// The labels in black Arial 10 bold, named so that the form can underline their shortcut
// letters; each value area in a frame one pixel thick; a button's label on the page's grey, its
// shortcut letter first and underlined.
LayoutStyle offsetStyle() {
    return {.pageFill = kGrey,
            .fieldFrame = Frame::Heading,
            .fieldLabelName = "Label",
            .fieldLabelFont = FontStyle::Bold10,
            .fieldLabelColour = kBlack,
            .valueFont = FontStyle::Bold10,
            .valueFrameWidth = 1,
            .buttonLabelName = "",
            .buttonLabelFont = FontStyle::Bold12,
            .buttonLabelFill = kGrey,
            .underlineButtonLetter = true};
}

std::vector<ObjectSpec> makeObjects() {
    constexpr const char* kRoll = "Page.RollBox";
    constexpr const char* kNotes = "Page.NotesBox";
    const LayoutBuilder make(offsetStyle());
    return {
        make.page(px(0, 0, 560, 318)),

        make.labeledField("Page", "StartDateField", px(12, 12, 340, 28),
                          {.help = QString::fromUtf8(kOffsetStartHelp)}),
        make.valueArea("Page.StartDateField", px(186, 4, 148, 20), kBlue),
        make.fieldLabel("Page.StartDateField", px(6, 5, 170, 18), "Start date"),

        make.labeledField("Page", "WorkDaysField", px(12, 48, 340, 28), {.help = workDaysHelp()}),
        make.valueArea("Page.WorkDaysField", px(186, 4, 148, 20), kBlue),
        make.fieldLabel("Page.WorkDaysField", px(6, 5, 170, 18), "Number of work days"),

        make.box("RollBox", px(12, 84, 536, 66), Frame::Heading),
        make.text(kRoll, "Label", px(6, 8, 90, 18), "Roll rule", FontStyle::Bold10, kBlack),
        make.text(kRoll, "RuleText", px(6, 33, 522, 30), {}, FontStyle::Regular9, kBlack,
                  Qt::AlignLeft | Qt::AlignTop),

        make.labeledField("Page", "DueDateField", px(12, 158, 340, 28),
                          {.help = QString::fromUtf8(kDueDateHelp), .readOnly = true}),
        make.valueArea("Page.DueDateField", px(186, 4, 148, 20), kNavy),
        make.fieldLabel("Page.DueDateField", px(6, 5, 170, 18), "Due date"),

        make.box("NotesBox", px(12, 194, 536, 72), Frame::Notes),
        make.text(kNotes, "", px(228, 4, 80, 16), "Notes", FontStyle::Bold10Underlined, kBlack,
                  Qt::AlignCenter),
        {.parent = kNotes,
         .name = "NoteText",
         .kind = Kind::Text,
         .rect = px(6, 22, 524, 46),
         .fill = kDarkRed,
         .frame = Frame::Box,
         .font = FontStyle::Bold9,
         .textColor = Qt::white,
         .align = Qt::AlignLeft | Qt::AlignTop},

        make.button("Page", "CalcButton", px(130, 274, 120, 36)),
        make.buttonLabel("Page.CalcButton", px(10, 9, 100, 18), "Calculate", kBlue),
        make.button("Page", "DoneButton", px(310, 274, 120, 36)),
        make.buttonLabel("Page.DoneButton", px(10, 9, 100, 18), "Done", kRed),
    };
}

}  // namespace

const std::vector<host::ObjectSpec>& offsetFormObjects() {
    static const std::vector<host::ObjectSpec> objects = makeObjects();
    return objects;
}

}  // namespace trellium::forms
