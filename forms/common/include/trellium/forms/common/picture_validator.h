// Typing rules of an input field that carries an entry picture: the Qt side of entry/typing.h,
// which holds the rules themselves (the slash fill, the warnings about day-first typing, pastes
// taken whole or refused whole).
//
// PictureValidator maps the rules onto QValidator's states: a full match is Acceptable, a
// beginning of a match (the blank field included) is Intermediate, and a change that the rules
// refuse is Invalid, so QLineEdit keeps the text as it was. The picture is the only check on the
// shape of the text; whether the text names a real calendar day is not its business.
//
// Only the user pastes: the validator's parent, the field's value area (host::ValueArea), says
// while a paste or a drop of the user's runs. A text that the program sets is no paste and is
// never cut down; one that the picture refuses stands in the field as it was set, and the field
// rule below holds it there. The validator remembers the text it last let through (which tells
// typing from deleting): use one validator per field, as the create functions below do.
//
// The field rule: a field holds nothing or a full match. mayLeave() tells whether the focus may
// leave a field holding the given text; where it may not, the form beeps, shows
// incompleteMessage() on the status line and keeps the focus in the field.
// A blank field is only Intermediate to QValidator (QLineEdit::hasAcceptableInput() is false for
// it); whether a blank field will do is for the form to decide.
#pragma once

#include <QString>
#include <QValidator>

#include "trellium/entry/picture.h"
#include "trellium/entry/typing.h"

namespace trellium::forms {

using entry::Picture;

class PictureValidator : public QValidator {
    Q_OBJECT

  public:
    PictureValidator(const entry::EntryKind& kind, QObject* parent = nullptr);
    // A field of its own picture: the kind of entry whose picture it is, or else one that says
    // incompleteMessage of whatever the picture refuses.
    PictureValidator(Picture picture, QString incompleteMessage, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // True when a field holding the text may be left: blank or a full match.
    bool mayLeave(const QString& text) const;

    // What the status line says when leaving a field is refused.
    const QString& incompleteMessage() const { return incompleteMessage_; }

    const Picture& picture() const { return *kind_.picture; }

  signals:
    // Something the user must hear of at once, with a beep: a paste refused, or typing that the
    // slash fill reads as another date than the user may mean.
    void notice(const QString& message);

  private:
    // Whether the text comes from a paste or a drop of the user's into the value area.
    bool takingPaste() const;

    // Kept for a picture of no kind of the system's.
    Picture ownPicture_;
    entry::EntryKind kind_;
    QString incompleteMessage_;
    mutable entry::EntryTyping typing_;
};

// Validators for the date fields, the work-day-number field and the Days-Off form's month field,
// owned by parent: the value area whose typing they rule.
PictureValidator* createDateValidator(QObject* parent);
PictureValidator* createWorkDayNumberValidator(QObject* parent);
PictureValidator* createMonthValidator(QObject* parent);

}  // namespace trellium::forms
