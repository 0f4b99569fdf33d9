#include "description_validator.h"

#include "trellium/host/objects.h"
#include "trellium/text/text.h"

namespace trellium::forms {

namespace {

bool isPlain(const QString& text) {
    return text::isPlainDescription(text.toStdString());
}

}  // namespace

QString firstControlCharacterOf(const QString& text) {
    for (const QChar c : text) {
        if (!text::holdsControlCharacter(QString(c).toStdString())) {
            continue;
        }
        if (c == '\t') {
            return QStringLiteral("a tab");
        }
        if (c == '\n' || c == '\r') {
            return QStringLiteral("a line break");
        }
        return QStringLiteral("a control character (U+%1)")
            .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, '0'));
    }
    return {};
}

DescriptionValidator::DescriptionValidator(QLineEdit* edit)
    : QValidator(edit), held_(edit->text()) {
    // Whatever the field comes to hold, the program's texts included, is where a change starts.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
}

QValidator::State DescriptionValidator::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    if (isPlain(input) || !isPlain(held_)) {
        return Acceptable;
    }
    // What the user puts in at once is refused whole, and the user told why. A text that the
    // program sets is refused too, but stands in the field as it was set (the form tells of it),
    // and keys cannot type such a character.
    if (takingPaste()) {
        emit const_cast<DescriptionValidator*>(this)->refused(
            tr("A description is plain text on one line: the text pasted holds %1, so it was not "
               "taken.")
                .arg(firstControlCharacterOf(input)));
    }
    return Invalid;
}

bool DescriptionValidator::takingPaste() const {
    const auto* field = qobject_cast<const host::ValueArea*>(parent());
    return field != nullptr && field->takingPaste();
}

}  // namespace trellium::forms
