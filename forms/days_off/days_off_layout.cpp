// Where everything on the Days-Off form is, what it says and how it looks: the rows on the left,
// the month on the right, the entry of a row beneath them, the weekend under it and the buttons
// along the foot. Drawn
// on a grid of whole pixels, each rectangle given in twips (15 to the pixel) relative to its
// parent. The form looks as the other forms do, but for its reds, which are deep enough to read
// on the grey (days_off_colours.h).
#include "days_off_layout.h"

#include "trellium/forms/common/layout_builder.h"
#include "trellium/forms/days_off/days_off_colours.h"
#include "trellium/gui/palette.h"

namespace trellium::forms {

namespace {

using host::FontStyle;
using host::Frame;
using host::ObjectSpec;
using namespace gui::palette;

// A rectangle given in pixels.
constexpr host::Twips px(int x, int y, int width, int height) {
    // Fifteen twips to the pixel keeps each edge on a whole pixel: px(8, 8, 560, 400) gives {120,
    // 120, 8400, 6000}. The areas in the header, kRowsListArea and kMonthGridArea, are written in
    // twips already, so convert before comparing them with a box that is resized here.
    return {x * 15, y * 15, width * 15, height * 15};
}

// The labels in the deep red, their fields framed as the headings are, the values in bold;
// the buttons' shortcut letters are underlined by the form itself (daysOffShortcutLetters).
LayoutStyle daysOffStyle() {
    return {.pageFill = kGrey,
            .fieldFrame = Frame::Heading,
            .fieldLabelName = "Label",
            .fieldLabelFont = FontStyle::Bold9,
            .fieldLabelColour = colours::kLabelRed,
            .valueFont = FontStyle::Bold9,
            .valueFrameWidth = 1,
            .buttonLabelName = "Label",
            .buttonLabelFont = FontStyle::Bold10,
            .buttonLabelFill = std::nullopt,
            .underlineButtonLetter = false};
}

std::vector<ObjectSpec> makeObjects() {
    constexpr const char* kRows = "Page.RowsBox";
    constexpr const char* kCalendar = "Page.CalendarBox";
    constexpr const char* kEntry = "Page.EntryBox";
    constexpr const char* kWeekend = "Page.WeekendBox";
    const LayoutBuilder make(daysOffStyle());
    return {
        make.page(px(0, 0, 960, 564)),

        make.box("RowsBox", px(8, 8, 560, 400)),
        make.heading(kRows, px(150, 8, 260, 24), "Rows of the Days-Off Table", colours::kLabelRed,
                     kGrey),

        make.box("CalendarBox", px(576, 8, 376, 400)),
        make.heading(kCalendar, px(58, 8, 260, 24), "Month Calendar", colours::kLabelRed, kGrey),
        make.button(kCalendar, "PrevMonthButton", px(8, 40, 90, 28)),
        make.buttonLabel("Page.CalendarBox.PrevMonthButton", px(4, 4, 82, 20), "Previous", kBlack),
        make.text(kCalendar, "MonthTitle", px(100, 40, 176, 28), {}, FontStyle::Bold12, kBlue,
                  Qt::AlignCenter),
        make.button(kCalendar, "NextMonthButton", px(278, 40, 90, 28)),
        make.buttonLabel("Page.CalendarBox.NextMonthButton", px(4, 4, 82, 20), "Next", kBlack),
        make.text(kCalendar, "MonthSummary", px(8, 326, 360, 18), {}, FontStyle::Bold9, kBlack),
        make.text(kCalendar, "DayText", px(8, 344, 360, 18), {}, FontStyle::Bold9, kBlue),
        make.labeledField(kCalendar, "MonthField", px(8, 362, 360, 30)),
        make.valueArea("Page.CalendarBox.MonthField", px(196, 4, 158, 22), kTeal),
        make.fieldLabel("Page.CalendarBox.MonthField", px(6, 6, 186, 18),
                        "Month [Example: 5/1995] :"),

        make.box("EntryBox", px(8, 416, 944, 48)),
        make.labeledField(kEntry, "DateField", px(8, 9, 210, 30)),
        make.valueArea("Page.EntryBox.DateField", px(52, 4, 152, 22), kTeal),
        make.fieldLabel("Page.EntryBox.DateField", px(6, 6, 44, 18), "Date :"),
        make.labeledField(kEntry, "DescriptionField", px(226, 9, 410, 30)),
        make.valueArea("Page.EntryBox.DescriptionField", px(104, 4, 300, 22), kTeal),
        make.fieldLabel("Page.EntryBox.DescriptionField", px(6, 6, 96, 18), "Description :"),
        make.button(kEntry, "AddButton", px(648, 7, 90, 34)),
        make.buttonLabel("Page.EntryBox.AddButton", px(4, 6, 82, 22), "Add", kBlue),
        make.button(kEntry, "ChangeButton", px(746, 7, 90, 34)),
        make.buttonLabel("Page.EntryBox.ChangeButton", px(4, 6, 82, 22), "Change", kBlue),
        make.button(kEntry, "DeleteButton", px(844, 7, 92, 34)),
        make.buttonLabel("Page.EntryBox.DeleteButton", px(4, 6, 84, 22), "Delete", kBlue),

        make.box("WeekendBox", px(8, 472, 944, 36)),
        make.text(kWeekend, "Label", px(14, 11, 78, 18), "Weekend :", FontStyle::Bold9,
                  colours::kLabelRed),
        make.text(kWeekend, "", px(800, 11, 136, 18), "never work days", FontStyle::Regular9,
                  kBlack),

        make.button("Page", "UndoButton", px(8, 516, 100, 40)),
        make.buttonLabel("Page.UndoButton", px(4, 9, 92, 22), "Undo", kBlack),
        make.button("Page", "RedoButton", px(116, 516, 100, 40)),
        make.buttonLabel("Page.RedoButton", px(4, 9, 92, 22), "Redo", kBlack),
        make.button("Page", "ImportButton", px(260, 516, 110, 40)),
        make.buttonLabel("Page.ImportButton", px(4, 9, 102, 22), "Import...", kBlack),
        make.button("Page", "ExportButton", px(378, 516, 110, 40)),
        make.buttonLabel("Page.ExportButton", px(4, 9, 102, 22), "Export...", kBlack),
        make.button("Page", "NewFromRulesButton", px(496, 516, 160, 40)),
        make.buttonLabel("Page.NewFromRulesButton", px(4, 9, 152, 22), "New from Rules...", kBlack),
        make.button("Page", "SaveButton", px(736, 516, 100, 40)),
        make.buttonLabel("Page.SaveButton", px(4, 9, 92, 22), "Save", kBlue),
        make.button("Page", "DoneButton", px(852, 516, 100, 40)),
        make.buttonLabel("Page.DoneButton", px(4, 9, 92, 22), "Done", colours::kLabelRed),
    };
}

}  // namespace

// The list is built at the first call and kept until the program ends, so callers may hold the
// reference, and the strings and colours are not made while the program loads.
const std::vector<host::ObjectSpec>& daysOffFormObjects() {
    static const std::vector<host::ObjectSpec> objects = makeObjects();
    return objects;
}

const std::vector<ShortcutLetter>& daysOffShortcutLetters() {
    static const std::vector<ShortcutLetter> letters{
        {"Page.RowsBox.Label", 1},                      // Rows: Alt+O
        {"Page.CalendarBox.PrevMonthButton.Label", 0},  // Previous: Alt+P
        {"Page.CalendarBox.NextMonthButton.Label", 0},  // Next: Alt+N
        {"Page.CalendarBox.MonthField.Label", 0},       // Month: Alt+M
        {"Page.EntryBox.DateField.Label", 2},           // Date: Alt+T
        {"Page.EntryBox.DescriptionField.Label", 1},    // Description: Alt+E
        {"Page.EntryBox.AddButton.Label", 0},           // Add: Alt+A
        {"Page.EntryBox.ChangeButton.Label", 0},        // Change: Alt+C
        {"Page.EntryBox.DeleteButton.Label", 2},        // Delete: Alt+L
        {"Page.WeekendBox.Label", 3},                   // Weekend: Alt+K
        {"Page.UndoButton.Label", 0},                   // Undo: Alt+U
        {"Page.RedoButton.Label", 0},                   // Redo: Alt+R
        {"Page.ImportButton.Label", 0},                 // Import: Alt+I
        {"Page.ExportButton.Label", 1},                 // Export: Alt+X
        {"Page.NewFromRulesButton.Label", 2},           // New from Rules: Alt+W
        {"Page.SaveButton.Label", 0},                   // Save: Alt+S
        {"Page.DoneButton.Label", 0},                   // Done: Alt+D
    };
    return letters;
}

}  // namespace trellium::forms
