// The field rule of the entry pictures: an input field holds nothing or a whole entry, never
// only the beginning of one. The focus may leave a field only so (except towards Done, which may
// always close the form), and no calculation reads a field that holds half an entry.
#pragma once

#include <QLineEdit>

#include "form_host.h"

namespace trellium::forms {

class PictureValidator;

// Puts the picture on the field: typing and pasting are held to it, and a paste that the picture
// cannot take whole brings a beep and the picture's incomplete-entry message on the status line.
void holdToPicture(host::FormHost& host, QLineEdit* edit, PictureValidator* picture);

// True when the field holds nothing, a whole entry, or carries no picture.
bool holdsWholeEntry(const QLineEdit* edit);

// When the field holds only the beginning of an entry: a beep, the field's incomplete-entry
// message on the status line, and false. Otherwise true, with nothing said.
bool warnUnlessWhole(host::FormHost& host, const QLineEdit* edit);

}  // namespace trellium::forms
