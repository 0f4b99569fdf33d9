#include "picture_validator.h"

#include <utility>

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
    const bool cursorAtEnd = pos == input.size();
    if (!picture_.isBeginning(utf8(input)) &&
        !(cursorAtEnd && insertMissingSeparator(input, pos))) {
        return Invalid;
    }
    // A text that is a beginning of what the field held before has just been cut back (Backspace,
    // Delete, a cut): filling the separator in again would undo the user's deletion.
    if (cursorAtEnd && !lastText_.startsWith(input)) {
        appendSeparators(input, pos);
    }
    lastText_ = input;
    return picture_.matches(utf8(input)) ? Acceptable : Intermediate;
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
    return new PictureValidator(datePicture(), QString::fromLatin1(kIncompleteDateMessage), parent);
}

PictureValidator* createWorkDayNumberValidator(QObject* parent) {
    return new PictureValidator(workDayNumberPicture(),
                                QString::fromLatin1(kIncompleteWorkDayNumberMessage), parent);
}

}  // namespace trellium::forms
