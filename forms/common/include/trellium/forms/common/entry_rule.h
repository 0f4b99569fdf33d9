// The field rule of the entry pictures: an input field holds nothing or a whole entry, never
// only the beginning of one. The focus may leave a field only so (except towards Done, which may
// always close the form), and no calculation reads a field that holds half an entry.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/host/form_host.h"

namespace trellium::forms {

class PictureValidator;

// Puts the picture on the field: typing and pasting are held to it, and what the user must hear
// of at once (a paste refused whole, a date typed day first) comes with a beep and a line on the
// status line.
void holdToPicture(host::FormHost& host, QLineEdit* edit, PictureValidator* picture);

// A prompt that asked the user for an entry ("Must enter date.") leaves the status line as soon
// as any of the fields is edited, unless something else has been said since.
void withdrawOnEdit(host::FormHost& host, const std::vector<QLineEdit*>& edits,
                    const QStringList& prompts);

// True when the field holds nothing, a whole entry, or carries no picture.
bool holdsWholeEntry(const QLineEdit* edit);

// When the field holds only the beginning of an entry: a beep, the field's incomplete-entry
// message on the status line, and false. Otherwise true, with nothing said.
bool warnUnlessWhole(host::FormHost& host, const QLineEdit* edit);

// The day that a date field's entry names, the field rule asked first: for only the beginning of
// a date, warnUnlessWhole's beep and message. The date picture lets every month have 31 days, so
// a whole entry such as 2/30/1995 may still name no day: a stop box then says "2/30/1995 is not a
// date of the calendar.", after beforeStop has run (a form takes away there what it shows for
// the date). Either way nullopt, the focus left to the caller. The field holds some text: whether
// an empty one will do is for the form to decide first.
std::optional<Date> readEnteredDate(host::FormHost& host, const QLineEdit* edit,
                                    const std::function<void()>& beforeStop = {});

}  // namespace trellium::forms
