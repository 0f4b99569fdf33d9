// The colours that the Days-Off form chooses for itself, beside the forms' palette. Every text it
// draws reads at a contrast of at least 4.5:1 against what it stands on (WCAG 2, level AA), and
// the ring that shows the keyboard focus in the calendar at least 3:1 against the day it rings.
#pragma once

#include <QColor>

#include "trellium/gui/palette.h"

namespace trellium::forms::colours {

// The headings, the labels of the fields and Done: the red of the other forms' labels, deep
// enough to read on the grey of the page (4.9:1, where the bright red gives 2.2:1).
inline const QColor kLabelRed(153, 0, 0);

// The rows of the list: black on white, a marked row in the red of the notes, and a row that the
// table as saved does not hold on a pale yellow.
inline const QColor kRowText = gui::palette::kBlack;
inline const QColor kMarkedRowText = gui::palette::kDarkRed;
inline const QColor kRowFill(255, 255, 255);
inline const QColor kUnsavedRowFill(255, 244, 204);

// The days of the calendar: a work day's number in white on navy, a day off in white on the red
// of the notes, a Saturday or Sunday in black on a mid grey, a day of another month in a lighter
// grey; today framed in yellow.
inline const QColor kWorkDayFill = gui::palette::kNavy;
inline const QColor kDayOffFill = gui::palette::kDarkRed;
inline const QColor kDayText(255, 255, 255);
inline const QColor kWeekendFill(128, 128, 128);
inline const QColor kWeekendText = gui::palette::kBlack;
inline const QColor kNoDayFill(168, 168, 168);
inline const QColor kPlainDayFill(255, 255, 255);
inline const QColor kPlainDayText = gui::palette::kBlack;
inline const QColor kTodayFrame = gui::palette::kYellow;

}  // namespace trellium::forms::colours
