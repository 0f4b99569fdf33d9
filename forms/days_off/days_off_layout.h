// The object tree of the Days-Off form: its boxes, headings, fields and buttons. The list of rows
// and the month grid are widgets of their own, set into the boxes at the places given here.
#pragma once

#include <vector>

#include "trellium/host/objects.h"

namespace trellium::forms {

// The page and its objects in drawing order, each child after its parent. Rectangles in twips.
const std::vector<host::ObjectSpec>& daysOffFormObjects();

// Where the list of rows stands in Page.RowsBox, and the month grid in Page.CalendarBox.
inline constexpr host::Twips kRowsListArea{120, 600, 8160, 5265};
inline constexpr host::Twips kMonthGridArea{90, 1110, 5475, 3750};
// Where the seven days of the weekend stand in Page.WeekendBox, Monday to Sunday from the left,
// each a box to tick this wide.
inline constexpr host::Twips kWeekendDaysArea{1440, 135, 10500, 330};
inline constexpr int kWeekendDayWidth = 1500;

// Each object that has a shortcut key, with the letter of its text that shows it (from 0). The
// letter's key with Alt works the object: pushes a button, puts the focus in a field or the list.
struct ShortcutLetter {
    const char* path;  // the object's text: a button's or field's label, or a heading
    int letter;
};
const std::vector<ShortcutLetter>& daysOffShortcutLetters();

}  // namespace trellium::forms
