// What assistive technology (a screen reader, over AT-SPI) is told of a form's objects. Every
// field, result and button is named after the text that labels it, its words without the dots
// that lead the eye to the value and without the colon ("Date [Example: 5/7/1989] :" names the
// field "Date [Example: 5/7/1989]"), and described by its hover help. A list or a calendar that a
// form sets into one of its boxes takes the box's heading as its name. Results and the status
// line need nothing of their own: their texts reach assistive technology as they change.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <vector>

#include "trellium/host/objects.h"

namespace trellium::host {

// The name that a label's words give the object it labels:
//   "Date [Example: 5/7/1989] :"                      "Date [Example: 5/7/1989]"
//   "This work-day number.........................."  "This work-day number"
//   "Import..."                                        "Import"
QString accessibleNameOf(const QString& label);

// The plain words of a text of the tree, kept for the names it gives; buildTree keeps them.
inline constexpr const char* kWordsProperty = "words";
void keepWords(QLabel* text, const QString& words);

// Names and describes the objects of the tree built from rows under page: a labeled field's value
// area after its label, an unlabeled field after the text its row names (labelledBy), a button
// after its label; each with its row's help as its description.
void nameObjects(QWidget* page, const std::vector<ObjectSpec>& rows);

// Widgets that a form sets into its boxes, outside the tree (a list, a calendar), and that take
// the focus, are named after the heading of their box unless they have a name already.
void nameByBoxHeadings(QWidget* page);

// Puts the words in a text of the tree; the object it labels takes them as its new name.
void setText(QLabel* text, const QString& words);

}  // namespace trellium::host
