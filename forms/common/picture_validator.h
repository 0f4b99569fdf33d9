// Typing rules of an input field that carries an entry picture.
//
// PictureValidator maps the picture onto QValidator's states: a full match is Acceptable, a
// beginning of a match (the blank field included) is Intermediate, and anything else is Invalid,
// so QLineEdit refuses a keystroke that would leave no possible match and the text stays as it
// was. The picture is the only check on the shape of the text; whether the text names a real
// calendar day is not its business.
//
// Separators fill themselves in. When the cursor is at the end of the text and the only character
// that may come next is a separator (the slash of a date), the separator is appended at once:
// "5" becomes "5/" (no month begins with 5 and goes on) and "12" becomes "12/", while "1" stays
// "1" because 0, 1, 2 or a slash may follow. Only characters other than digits are filled in,
// and only ones that could not be typed again right after themselves, so a user who types the
// slash anyway has that keystroke refused and the text is the same as if it had been typed by
// hand: "12/31/1995" and "12311995" both give 12/31/1995.
//
// Nothing is filled in when the new text is a beginning of the text the field held before, that
// is when the user has just deleted back to it: Backspace over a slash that was filled in removes
// it and it stays removed ("12/" becomes "12"; a second Backspace gives "1"). Typing a digit
// where only the separator may go puts the separator in front of the digit ("12" then 3 gives
// "12/3"), so a deleted slash never leaves the user stuck. Inside the text (cursor not at the
// end) nothing is filled in. For all this the validator remembers the text it last let through:
// use one validator per field, as the create functions below do.
//
// A paste (or a drop) is entered as if typed. When the text it would make is no beginning of a
// match as it stands, the pasted piece is trimmed of spaces and line breaks at both ends and its
// characters go through the picture one at a time, as keystrokes at the place of the paste:
// " 5/8/1995 " and "5/8/1995" with a line break after it give 5/8/1995, "12311995" gives
// 12/31/1995. Characters that still do not fit are refused as a keystroke would be, and
// pasteRefused() tells the field's owner, which lets the user know. Only the user pastes: the
// validator's parent, the field's value area (host::ValueArea), says while a paste or a drop of
// the user's runs. A text that the program sets is no paste and is never cut down; one that the
// picture refuses stands in the field as it was set, and the field rule below holds it there.
//
// The field rule: a field holds nothing or a full match. mayLeave() tells whether the focus may
// leave a field holding the given text; where it may not, the form beeps, shows
// incompleteMessage() on the status line and keeps the focus in the field.
// A blank field is only Intermediate to QValidator (QLineEdit::hasAcceptableInput() is false for
// it); whether a blank field will do is for the form to decide.
#pragma once

#include <QString>
#include <QValidator>

#include "entry/picture.h"

namespace trellium::forms {

using entry::Picture;

class PictureValidator : public QValidator {
    Q_OBJECT

  public:
    PictureValidator(Picture picture, QString incompleteMessage, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // True when a field holding the text may be left: blank or a full match.
    bool mayLeave(const QString& text) const;

    // What the status line says when leaving a field is refused.
    const QString& incompleteMessage() const { return incompleteMessage_; }

    const Picture& picture() const { return picture_; }

  signals:
    // Some of a pasted text did not fit the picture and was left out; message is the field's
    // incomplete-entry message, which names the shape an entry must have.
    void pasteRefused(const QString& message);

  private:
    // One keystroke's worth of change from previous to input, as the picture takes it.
    State keystroke(QString& input, int& pos, const QString& previous) const;
    // A paste that made input from previous, entered key by key; Invalid when nothing of it fits.
    State enterAsTyped(QString& input, int& pos, const QString& previous) const;
    QChar separatorAfter(const QString& text) const;
    bool insertMissingSeparator(QString& input, int& pos) const;
    void appendSeparators(QString& input, int& pos) const;

    Picture picture_;
    QString incompleteMessage_;
    // Whether the text comes from a paste or a drop of the user's into the value area.
    bool takingPaste() const;

    // The text of the last keystroke that was let through; tells typing from deleting.
    mutable QString lastText_;
};

// Validators for the date fields and the work-day-number field, owned by parent: the value area
// whose typing they rule.
PictureValidator* createDateValidator(QObject* parent);
PictureValidator* createWorkDayNumberValidator(QObject* parent);

}  // namespace trellium::forms
