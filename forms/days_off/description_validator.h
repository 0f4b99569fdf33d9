// The typing rule of the description field. A description is plain text on one line
// (days_off::isPlainDescription): a control character, such as a tab or a line break in a pasted
// text, would show in the field as nothing or as a space, and the row could not be kept. So a
// change that would bring one into a description that holds none is refused whole, and refused()
// says which character it was, for the form to tell the user at once. A text that the program
// puts in the field stands as it is, control characters and all; the form says so when it does.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>

namespace trellium::forms {

class DescriptionValidator : public QValidator {
    Q_OBJECT

  public:
    // The rule of the field `edit`, which owns it.
    explicit DescriptionValidator(QLineEdit* edit);

    State validate(QString& input, int& pos) const override;

  signals:
    // A change was refused; the message says why, naming the character.
    void refused(const QString& message);

  private:
    // Whether the field takes a paste or a drop of the user's.
    bool takingPaste() const;

    // The text the field holds: the one a change starts from.
    QString held_;
};

// The first control character of the text in words: "a tab", "a line break", "a control character
// (U+001B)"; "" for a text that holds none.
QString firstControlCharacterOf(const QString& text);

}  // namespace trellium::forms
