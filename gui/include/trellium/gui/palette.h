// The colours the forms are drawn in, as RGB triples.
#pragma once

#include <QColor>

namespace trellium::gui::palette {

inline const QColor kGrey(192, 192, 192);  // the page, the boxes
inline const QColor kTeal(0, 128, 128);    // value areas of the calculation form's inputs
inline const QColor kNavy(0, 0, 128);      // value areas of the calculation form's results
inline const QColor kDarkRed(194, 0, 0);   // the notes, the difference form's count
inline const QColor kYellow(255, 255, 0);  // help bubbles
inline const QColor kRed(255, 0, 0);       // texts
inline const QColor kBlue(0, 0, 255);      // texts, the difference form's dates
inline const QColor kBlack(0, 0, 0);       // texts

}  // namespace trellium::gui::palette
