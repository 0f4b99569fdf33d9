// The month calendar as assistive technology (a screen reader, over AT-SPI) meets it: a list of
// the days of the shown month, each an item named by what the day is (MonthCalendar::
// accessibleTextOf), the current day the selected one and, while the grid has the keyboard
// focus, the focused one. The list itself keeps the name and description the widget is given.
#pragma once

namespace trellium::forms {

// Lets Qt's accessibility make the calendar's interface, for every calendar; once is enough.
void installMonthCalendarAccessibility();

}  // namespace trellium::forms
