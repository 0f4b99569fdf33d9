// The object tree of the work-day offset form. The list of roll rules is a widget of its own, set
// into Page.RollBox at the place given here.
#pragma once

#include <vector>

#include "trellium/host/objects.h"

namespace trellium::forms {

// The page and its objects in drawing order, each child after its parent. Rectangles in twips.
const std::vector<host::ObjectSpec>& offsetFormObjects();

// Where the list of roll rules stands in Page.RollBox.
inline constexpr host::Twips kRollRuleArea{1500, 75, 6420, 360};

// Each object that has a shortcut key, with the letter of its label that shows it (from 0). The
// letter's key with Alt puts the focus in the field or the list; Calculate and Done have theirs
// first, underlined by the layout itself.
struct OffsetShortcut {
    const char* label;  // the label's path
    int letter;
};
inline constexpr OffsetShortcut kOffsetShortcuts[] = {
    {"Page.StartDateField.Label", 0},  // Start date: Alt+S
    {"Page.WorkDaysField.Label", 0},   // Number of work days: Alt+N
    {"Page.RollBox.Label", 0},         // Roll rule: Alt+R
};

}  // namespace trellium::forms
