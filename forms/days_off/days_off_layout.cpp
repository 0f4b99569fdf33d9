// Where everything on the Days-Off form is, what it says and how it looks: the rows on the left,
// the month on the right, the entry of a row beneath them and the buttons along the foot. Drawn
// on a grid of whole pixels, each rectangle given in twips (15 to the pixel) relative to its
// parent. The form looks as the other forms do, but for its reds, which are deep enough to read
// on the grey (days_off_colours.h).
#include "days_off_layout.h"

#include "trellium/forms/days_off/days_off_colours.h"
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

ObjectSpec box(const char* name, host::Twips rect) {
    return {.parent = "Page",
            .name = name,
            .kind = Kind::Box,
            .rect = rect,
            .fill = kGrey,
            .frame = Frame::Box};
}

ObjectSpec heading(const char* parent, const char* name, host::Twips rect, const char* text) {
    return {.parent = parent,
            .name = name,
            .kind = Kind::Text,
            .rect = rect,
            .fill = kGrey,
            .frame = Frame::Heading,
            .text = QString::fromUtf8(text),
            .font = FontStyle::Bold10,
            .textColor = colours::kLabelRed,
            .align = Qt::AlignCenter};
}

// A field with its label: the outer rectangle framed as the headings are.
ObjectSpec labeledField(const char* parent, const char* name, host::Twips rect) {
    return {.parent = parent,
            .name = name,
            .kind = Kind::Field,
            .rect = rect,
            .frame = Frame::Heading,
            .labeled = true,
            .tabStop = true};
}

// An input's value area: white on the teal of the calculation form's inputs.
ObjectSpec valueArea(const char* field, host::Twips rect) {
    return {.parent = field,
            .name = "",
            .kind = Kind::EditRegion,
            .rect = rect,
            .fill = kTeal,
            .frame = Frame::Value,
            .valueFont = FontStyle::Bold9,
            .frameWidth = 1};
}

ObjectSpec fieldLabel(const char* field, host::Twips rect, const char* text) {
    return {.parent = field,
            .name = "Label",
            .kind = Kind::Text,
            .rect = rect,
            .text = QString::fromUtf8(text),
            .font = FontStyle::Bold9,
            .textColor = colours::kLabelRed};
}

ObjectSpec button(const char* parent, const char* name, host::Twips rect) {
    return {.parent = parent, .name = name, .kind = Kind::Button, .rect = rect, .tabStop = true};
}

ObjectSpec buttonLabel(const char* button, host::Twips rect, const char* text, QColor colour) {
    return {.parent = button,
            .name = "Label",
            .kind = Kind::Text,
            .rect = rect,
            .text = QString::fromUtf8(text),
            .font = FontStyle::Bold10,
            .textColor = colour,
            .align = Qt::AlignCenter};
}

std::vector<ObjectSpec> makeObjects() {
    constexpr const char* kRows = "Page.RowsBox";
    constexpr const char* kCalendar = "Page.CalendarBox";
    constexpr const char* kEntry = "Page.EntryBox";
    return {
        {.parent = "",
         .name = "Page",
         .kind = Kind::Page,
         .rect = px(0, 0, 960, 522),
         .fill = kGrey},

        box("RowsBox", px(8, 8, 560, 400)),
        heading(kRows, "Label", px(150, 8, 260, 24), "Rows of the Days-Off Table"),

        box("CalendarBox", px(576, 8, 376, 400)),
        heading(kCalendar, "Label", px(58, 8, 260, 24), "Month Calendar"),
        button(kCalendar, "PrevMonthButton", px(8, 40, 90, 28)),
        buttonLabel("Page.CalendarBox.PrevMonthButton", px(4, 4, 82, 20), "Previous", kBlack),
        {.parent = kCalendar,
         .name = "MonthTitle",
         .kind = Kind::Text,
         .rect = px(100, 40, 176, 28),
         .text = {},
         .font = FontStyle::Bold12,
         .textColor = kBlue,
         .align = Qt::AlignCenter},
        button(kCalendar, "NextMonthButton", px(278, 40, 90, 28)),
        buttonLabel("Page.CalendarBox.NextMonthButton", px(4, 4, 82, 20), "Next", kBlack),
        {.parent = kCalendar,
         .name = "MonthSummary",
         .kind = Kind::Text,
         .rect = px(8, 326, 360, 18),
         .text = {},
         .font = FontStyle::Bold9,
         .textColor = kBlack},
        {.parent = kCalendar,
         .name = "DayText",
         .kind = Kind::Text,
         .rect = px(8, 344, 360, 18),
         .text = {},
         .font = FontStyle::Bold9,
         .textColor = kBlue},
        labeledField(kCalendar, "MonthField", px(8, 362, 360, 30)),
        valueArea("Page.CalendarBox.MonthField", px(196, 4, 158, 22)),
        fieldLabel("Page.CalendarBox.MonthField", px(6, 6, 186, 18), "Month [Example: 5/1995] :"),

        box("EntryBox", px(8, 416, 944, 48)),
        labeledField(kEntry, "DateField", px(8, 9, 210, 30)),
        valueArea("Page.EntryBox.DateField", px(52, 4, 152, 22)),
        fieldLabel("Page.EntryBox.DateField", px(6, 6, 44, 18), "Date :"),
        labeledField(kEntry, "DescriptionField", px(226, 9, 410, 30)),
        valueArea("Page.EntryBox.DescriptionField", px(104, 4, 300, 22)),
        fieldLabel("Page.EntryBox.DescriptionField", px(6, 6, 96, 18), "Description :"),
        button(kEntry, "AddButton", px(648, 7, 90, 34)),
        buttonLabel("Page.EntryBox.AddButton", px(4, 6, 82, 22), "Add", kBlue),
        button(kEntry, "ChangeButton", px(746, 7, 90, 34)),
        buttonLabel("Page.EntryBox.ChangeButton", px(4, 6, 82, 22), "Change", kBlue),
        button(kEntry, "DeleteButton", px(844, 7, 92, 34)),
        buttonLabel("Page.EntryBox.DeleteButton", px(4, 6, 84, 22), "Delete", kBlue),

        button("Page", "UndoButton", px(8, 474, 100, 40)),
        buttonLabel("Page.UndoButton", px(4, 9, 92, 22), "Undo", kBlack),
        button("Page", "RedoButton", px(116, 474, 100, 40)),
        buttonLabel("Page.RedoButton", px(4, 9, 92, 22), "Redo", kBlack),
        button("Page", "ImportButton", px(260, 474, 110, 40)),
        buttonLabel("Page.ImportButton", px(4, 9, 102, 22), "Import...", kBlack),
        button("Page", "ExportButton", px(378, 474, 110, 40)),
        buttonLabel("Page.ExportButton", px(4, 9, 102, 22), "Export...", kBlack),
        button("Page", "NewFromRulesButton", px(496, 474, 160, 40)),
        buttonLabel("Page.NewFromRulesButton", px(4, 9, 152, 22), "New from Rules...", kBlack),
        button("Page", "SaveButton", px(736, 474, 100, 40)),
        buttonLabel("Page.SaveButton", px(4, 9, 92, 22), "Save", kBlue),
        button("Page", "DoneButton", px(852, 474, 100, 40)),
        buttonLabel("Page.DoneButton", px(4, 9, 92, 22), "Done", colours::kLabelRed),
    };
}

}  // namespace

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
