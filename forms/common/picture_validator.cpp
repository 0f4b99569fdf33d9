#include "forms/common/picture_validator.h"

#include <utility>

#include "entry/entry_rules.h"
#include "host/objects.h"

namespace trellium::forms {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace

PictureValidator::PictureValidator(Picture picture, QString incompleteMessage, QObject* parent)
    : QValidator(parent),
      picture_(std::move(picture)),
      incompleteMessage_(std::move(incompleteMessage)) {}

QValidator::State PictureValidator::validate(QString& input, int& pos) const {
    const QString previous = lastText_;
    State state = keystroke(input, pos, previous);
    if (state == Invalid && takingPaste()) {
        state = enterAsTyped(input, pos, previous);
    }
    if (state != Invalid) {
        lastText_ = input;
    }
    return state;
}

QValidator::State PictureValidator::keystroke(QString& input, int& pos,
                                              const QString& previous) const {
    const bool cursorAtEnd = pos == input.size();
    if (!picture_.isBeginning(utf8(input)) &&
        !(cursorAtEnd && insertMissingSeparator(input, pos))) {
        return Invalid;
    }
    // A text that is a beginning of what the field held before has just been cut back (Backspace,
    // Delete, a cut): filling the separator in again would undo the user's deletion.
    if (cursorAtEnd && !previous.startsWith(input)) {
        appendSeparators(input, pos);
    }
    return picture_.matches(utf8(input)) ? Acceptable : Intermediate;
}

QValidator::State PictureValidator::enterAsTyped(QString& input, int& pos,
                                                 const QString& previous) const {
    // What was put in: what input holds between the beginning and the end it shares with the
    // text before. A single character is a keystroke, and the picture has refused it.
    qsizetype head = 0;
    while (head < input.size() && head < previous.size() && input[head] == previous[head]) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < input.size() - head && tail < previous.size() - head &&
           input[input.size() - 1 - tail] == previous[previous.size() - 1 - tail]) {
        ++tail;
    }
    const QString pasted = input.mid(head, input.size() - head - tail);
    // A paste leaves the cursor right after what it put in; anything else is no paste.
    if (pasted.size() < 2 || pos != input.size() - tail) {
        return Invalid;
    }
    QString text = previous.left(head) + previous.mid(previous.size() - tail);
    int cursor = static_cast<int>(head);
    bool refused = false;
    bool anyTaken = false;
    bool filledIn = false;  // the last key taken brought a separator with it
    for (const QChar key : pasted.trimmed()) {
        QString typed = text.left(cursor) + key + text.mid(cursor);
        int typedCursor = cursor + 1;
        if (keystroke(typed, typedCursor, text) == Invalid) {
            // The slash of "5/8/1995" after the one that "5" filled in is no misfit.
            refused = refused || !(filledIn && cursor > 0 && text[cursor - 1] == key);
            filledIn = false;
            continue;
        }
        filledIn = typedCursor > cursor + 1;
        anyTaken = true;
        text = typed;
        cursor = typedCursor;
    }
    if (refused) {
        emit const_cast<PictureValidator*>(this)->pasteRefused(incompleteMessage_);
    }
    // A paste of which nothing fits changes nothing, as keys that all are refused do not.
    if (!anyTaken) {
        return Invalid;
    }
    input = text;
    pos = cursor;
    return picture_.matches(utf8(input)) ? Acceptable : Intermediate;
}

bool PictureValidator::takingPaste() const {
    const auto* field = qobject_cast<const host::ValueArea*>(parent());
    return field != nullptr && field->takingPaste();
}

bool PictureValidator::mayLeave(const QString& text) const {
    return text.isEmpty() || picture_.matches(utf8(text));
}

// The separator that alone may follow the text, or a null QChar. A separator is an ASCII
// character other than a digit that cannot follow itself; digits are always left to the user.
QChar PictureValidator::separatorAfter(const QString& text) const {
    const std::string next = picture_.nextCharacters(utf8(text));
    if (next.size() != 1) {
        return {};
    }
    const char c = next.front();
    const bool ascii = static_cast<unsigned char>(c) < 0x80;
    if (!ascii || (c >= '0' && c <= '9')) {
        return {};
    }
    if (picture_.nextCharacters(utf8(text) + c).find(c) != std::string::npos) {
        return {};
    }
    return QLatin1Char(c);
}

// A text that is no beginning may be one with the separator missing in front of its last
// character, as when a digit is typed after the slash was deleted.
bool PictureValidator::insertMissingSeparator(QString& input, int& pos) const {
    if (input.isEmpty()) {
        return false;
    }
    const QString head = input.left(input.size() - 1);
    const QChar separator = separatorAfter(head);
    if (separator.isNull()) {
        return false;
    }
    const QString withSeparator = head + separator + input.back();
    if (!picture_.isBeginning(utf8(withSeparator))) {
        return false;
    }
    input = withSeparator;
    pos = static_cast<int>(input.size());
    return true;
}

void PictureValidator::appendSeparators(QString& input, int& pos) const {
    for (QChar separator = separatorAfter(input); !separator.isNull();
         separator = separatorAfter(input)) {
        input += separator;
    }
    pos = static_cast<int>(input.size());
}

PictureValidator* createDateValidator(QObject* parent) {
    return new PictureValidator(entry::datePicture(),
                                QString::fromStdString(entry::incompleteDateMessage()), parent);
}

PictureValidator* createWorkDayNumberValidator(QObject* parent) {
    return new PictureValidator(entry::workDayNumberPicture(),
                                QString::fromStdString(entry::incompleteWorkDayNumberMessage()),
                                parent);
}

}  // namespace trellium::forms
